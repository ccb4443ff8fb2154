// The end-to-end check clicks fixed window points; this keeps each point on
// the widget it is meant to press.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "harness.h"

namespace apptest {
namespace {

TEST(EndToEndPoints, EachPointLiesOnItsWidget) {
    AppHarness h;
    std::ifstream file(std::string(STOCHASTICA_TEST_DIR) + "/e2e/points.txt");
    ASSERT_TRUE(file) << "tests/app/e2e/points.txt is missing";
    int checked = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        float x = 0, y = 0;
        fields >> name >> x >> y;
        const ui::Widget& w = h.widget(name, h.app.controlPanel);
        const tk::Point centre = AppHarness::centreOf(w);
        EXPECT_TRUE(w.containsPoint(x, y)) << name << " is now centred at " << centre.x << " " << centre.y;
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

}  // namespace
}  // namespace apptest
