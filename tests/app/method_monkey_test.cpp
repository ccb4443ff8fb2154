// Random clicks and drags over each method's panels, with "COMPOSE" now and
// then: nothing may break (the sanitizer build watches the memory), every
// composition must be playable figures, and the Serialism picks keep their
// rule: a name at most once, and only while its toggle is on.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "method_harness.h"

namespace apptest {
namespace {

void expectPicksFollowTheirToggles(const AppHarness& h, const std::vector<std::string>& picked, const ui::Panel* panel) {
    std::set<std::string> seen;
    for (const std::string& name : picked) {
        EXPECT_TRUE(seen.insert(name).second) << name << " picked twice";
        const auto* toggle = dynamic_cast<const ui::Toggle*>(panel->findWidget(name));
        ASSERT_NE(toggle, nullptr) << name;
        EXPECT_TRUE(toggle->isOn()) << name << " is picked while its toggle is off";
    }
}

class MethodMonkey : public ::testing::TestWithParam<const char*> {};

TEST_P(MethodMonkey, RandomInputOverThePanelsKeepsEverythingSound) {
    AppHarness h;
    ScriptedDialogs dialogs;  // every dialog is cancelled
    chooseMethod(h, GetParam());
    std::mt19937 random(20261214);
    std::uniform_real_distribution<float> unit(0, 1);
    // Mostly somewhere on a widget of a shown method panel, sometimes anywhere over the panels.
    auto target = [&]() -> tk::Point {
        std::vector<const ui::Widget*> live;
        for (const ui::Panel* p : h.app.canvases) {
            if (!p->isShown() || p == h.app.methodPanel) continue;
            for (const auto& w : p->widgets())
                if (w->isShown() && w->takesInput()) live.push_back(w.get());
        }
        if (live.empty() || unit(random) < 0.2f) return {200 + unit(random) * 823, 40 + unit(random) * 527};
        const tk::Rect r = live[static_cast<std::size_t>(unit(random) * live.size()) % live.size()]->screenRect();
        return {r.x + unit(random) * r.width, r.y + unit(random) * r.height};
    };
    for (int step = 0; step < 1500; ++step) {
        const tk::Point at = target();
        const float roll = unit(random);
        if (roll < 0.7f) {
            h.leftClick(at.x, at.y);
        } else if (roll < 0.9f) {
            h.driver.drag(at, {at.x + (unit(random) - 0.5f) * 200, at.y + (unit(random) - 0.5f) * 60});
        } else if (roll < 0.97f) {
            h.click("COMPOSE");
        } else {
            h.frames(1);
        }
    }
    h.click("COMPOSE");
    h.frames(2);
    for (const auto& figure : h.app.composition) {
        ASSERT_NE(figure, nullptr);
        EXPECT_TRUE(figure->figureCode >= 0 && figure->figureCode <= engine::figure::NotAFigure);
    }
    expectPicksFollowTheirToggles(h, h.app.pickedMelodicClasses, h.app.seriesClassesPanel);
    expectPicksFollowTheirToggles(h, h.app.pickedRhythmicClasses, h.app.seriesClassesPanel);
    expectPicksFollowTheirToggles(h, h.app.pickedSeriesNumbers, h.app.seriesNumbersPanel);
    EXPECT_EQ(h.app.motivicSequenceLabels.size(),
              static_cast<std::size_t>(std::count_if(h.app.developmentSequencePanel->widgets().begin(),
                                                     h.app.developmentSequencePanel->widgets().end(),
                                                     [](const auto& w) { return w->widgetKind() == ui::WidgetKind::Label; })) -
                  1)  // the title
        << "every sequence label is in its panel";
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, MethodMonkey, ::testing::ValuesIn(kPanelMethods), methodTestName);

}  // namespace
}  // namespace apptest
