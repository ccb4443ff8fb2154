// The end-to-end checks click fixed window points; these tests keep each
// point on the widget it is meant to press.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "method_harness.h"

namespace apptest {
namespace {

struct WindowPoint {
    std::string name;
    float x = 0, y = 0;
};

// Reads tests/app/e2e/<fileName>: "name x y" a line, blank lines and '#'
// comments passed over. False when the file cannot be opened.
bool readPoints(const std::string& fileName, std::vector<WindowPoint>& points) {
    std::ifstream file(std::string(STOCHASTICA_TEST_DIR) + "/e2e/" + fileName);
    if (!file) return false;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        WindowPoint point;
        fields >> point.name >> point.x >> point.y;
        points.push_back(point);
    }
    return true;
}

TEST(EndToEndPoints, EachPointLiesOnItsWidget) {
    AppHarness h;
    std::vector<WindowPoint> points;
    ASSERT_TRUE(readPoints("points.txt", points)) << "tests/app/e2e/points.txt is missing";
    int checked = 0;
    for (const WindowPoint& point : points) {
        const ui::Widget& w = h.widget(point.name, h.app.controlPanel);
        const tk::Point centre = AppHarness::centreOf(w);
        EXPECT_TRUE(w.containsPoint(point.x, point.y))
            << point.name << " is now centred at " << centre.x << " " << centre.y;
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

TEST(MethodEndToEndPoints, EachPointLiesOnItsWidget) {
    AppHarness h;
    std::vector<WindowPoint> points;
    ASSERT_TRUE(readPoints("method_points.txt", points)) << "tests/app/e2e/method_points.txt is missing";
    int checked = 0;
    for (const WindowPoint& point : points) {
        std::string name = point.name;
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
        EXPECT_TRUE(w.containsPoint(point.x, point.y)) << name << " is now centred at " << centre.x << " " << centre.y;
        ++checked;
    }
    EXPECT_EQ(checked, 13);
}

}  // namespace
}  // namespace apptest
