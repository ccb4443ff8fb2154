// The methods' end-to-end check clicks fixed window points; this keeps each
// point on the widget it is meant to press.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "method_harness.h"

namespace apptest {
namespace {

TEST(MethodEndToEndPoints, EachPointLiesOnItsWidget) {
    AppHarness h;
    std::ifstream file(std::string(STOCHASTICA_TEST_DIR) + "/e2e/method_points.txt");
    ASSERT_TRUE(file) << "tests/app/e2e/method_points.txt is missing";
    int checked = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        float x = 0, y = 0;
        fields >> name >> x >> y;
        std::replace(name.begin(), name.end(), '_', ' ');
        // "markov:" and "motive:" name a button of that method's panel, shown for the check.
        const ui::Panel* panel = h.app.controlPanel;
        if (name.starts_with("markov:")) {
            chooseMethod(h, "Markov Chains");
            panel = h.app.markovPanel;
        } else if (name.starts_with("motive:")) {
            chooseMethod(h, "Motivic Development");
            panel = h.app.motivePanel;
        }
        name = name.substr(name.find(':') + 1);
        const bool isMethod = h.app.methodPanel->findWidget(name) != nullptr;
        const ui::Widget& w = isMethod ? static_cast<const ui::Widget&>(h.option("Method", name, h.app.methodPanel))
                                       : h.widget(name, panel);
        const tk::Point centre = AppHarness::centreOf(w);
        EXPECT_TRUE(w.containsPoint(x, y)) << name << " is now centred at " << centre.x << " " << centre.y;
        ++checked;
    }
    EXPECT_EQ(checked, 12);
}

}  // namespace
}  // namespace apptest
