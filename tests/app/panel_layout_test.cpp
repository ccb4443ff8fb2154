// Where every shared and Independent Stochastic panel stands at start, how
// large it is, whether it shows, and its place in the panel list.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"

namespace apptest {
namespace {

// A height sentinel: for these rows only a positive height is checked, not an exact value.
constexpr float fitted = -1;  // height follows the panel's widgets

// One row per panel: a name for the failure trace, the panel, its starting bounds, whether it
// shows, and its index in `canvases`.
struct Expected {
    const char* what;
    ui::Panel* panel;
    float x, y, width, height;
    bool shown;
    int index;  // place in `canvases`
};

TEST(PanelLayout, EveryPanelStartsAtItsPlaceSizeAndVisibility) {
    AppHarness h;
    app::App& a = h.app;
    // Some panels share a spot on purpose. The three graphs stand at 800,125, and only the pitches
    // graph shows. The fixed and option panels share 800,235, and all start hidden. The console
    // sits in the control panel's lower part: 688 + 80 = 768 = 568 + 200.
    std::vector<Expected> table = {
        {"METHOD", a.methodPanel, 0, 0, 200, 568, true, 0},
        {"STYLE", a.stylePanel, 0, 0, 211, 211, false, 1},
        {"control", a.controlPanel, 724, 568, 300, 200, true, 2},
        {"console", a.consolePanel, 724, 688, 300, 80, true, 3},
        {"score", a.scorePanel, 0, 568, 724, 200, true, 4},
        {"OPTIONS", a.optionsBar, 200, 0, 824, 40, true, 5},
        {"musical parameters", a.stochasticParametersPanel, 210, 40, 200, 360, true, 6},
        {"scale list", a.scalePanel, 410, 40, 210, 360, true, 7},
        {"distribution targets", a.distributionsPanel, 620, 40, 391, 85, true, 8},
        {"QUICK HELP", a.stochasticHelpPanel, 210, 400, 211, fitted, false, 9},
        {"pitches graph", a.pitchesGraphPanel, 800, 125, 211, fitted, true, 10},
        {"durations graph", a.durationsGraphPanel, 800, 125, 211, fitted, false, 11},
        {"notes-silences graph", a.notesSilencesGraphPanel, 800, 125, 211, fitted, false, 12},
        {"Distribution radio", a.distributionRadioPanel, 620, 125, 180, 211, true, 13},
        {"fixed pitch", a.fixedPitchPanel, 800, 235, 211, fitted, false, 14},
        {"fixed duration", a.fixedDurationPanel, 800, 235, 211, fitted, false, 15},
        {"fixed figure", a.fixedFigurePanel, 800, 235, 211, fitted, false, 16},
    };
    // The option panels: per distribution, one for each target in turn.
    for (int d = 0; d < 8; ++d) {
        // The three option-panel lists, in target order: pitches, durations, notes-silences.
        const std::vector<ui::Panel*>* lists[] = {&a.pitchesOptionPanels, &a.durationsOptionPanels,
                                                  &a.notesSilencesOptionPanels};
        // Eight distributions times three targets follow the 17 fixed rows at index 17 + 3d + t.
        // For example, distribution 2's durations panel is at 24, and the last panel is at 40.
        for (int t = 0; t < 3; ++t)
            table.push_back({"option panel", (*lists[t])[static_cast<std::size_t>(d)], 800, 235, 211, fitted, false,
                             17 + 3 * d + t});
    }

    for (const Expected& e : table) {
        SCOPED_TRACE(std::string(e.what) + " (canvases[" + std::to_string(e.index) + "])");
        ASSERT_NE(e.panel, nullptr);
        // The starting bounds as the panel reports them, compared field by field below.
        const tk::Rect& r = e.panel->getBounds();
        EXPECT_EQ(r.x, e.x);
        EXPECT_EQ(r.y, e.y);
        EXPECT_EQ(r.width, e.width);
        if (e.height != fitted) EXPECT_EQ(r.height, e.height);
        else EXPECT_GT(r.height, 0.0f);
        EXPECT_EQ(e.panel->isShown(), e.shown);
        // at() throws if `canvases` is too short, which fails the test instead of reading past the
        // end.
        EXPECT_EQ(a.canvases.at(static_cast<std::size_t>(e.index)), e.panel);
    }

    // The scale list drags within 210 by 210 at its own corner; the console
    // and score lists scroll vertically only and never snap back.
    const tk::Rect area = a.scalePanel->scrollRegion();
    EXPECT_EQ(area.x, 410.0f);
    EXPECT_EQ(area.y, 40.0f);
    EXPECT_EQ(area.width, 210.0f);
    EXPECT_EQ(area.height, 210.0f);
    for (const ui::ScrollPanel* list : {a.scalePanel, a.consolePanel, a.scorePanel}) {
        EXPECT_FALSE(list->scrollsHorizontally());
        EXPECT_TRUE(list->scrollsVertically());
        EXPECT_FALSE(list->snapsBack());
    }
}

TEST(PanelLayout, SharedPanelsHoldTheirWidgetsInOrder) {
    AppHarness h;
    app::App& a = h.app;
    // "Kind:name", labels with their font size: "Label/L:name" (large, medium, small).
    auto kindsAndNames = [](const ui::Panel& p) {
        std::vector<std::string> out;
        for (const auto& w : p.widgets()) {
            std::string kind(ui::kindName(w->widgetKind()));
            if (const auto* label = dynamic_cast<const ui::Label*>(w.get()))
                kind += label->fontSize() == ui::FontSize::Large ? "/L" : label->fontSize() == ui::FontSize::Medium ? "/M" : "/S";
            out.push_back(kind + ":" + w->widgetName());
        }
        return out;
    };
    using V = std::vector<std::string>;
    // Spacers are part of the order too, so adding or removing one changes these lists.
    EXPECT_EQ(kindsAndNames(*a.controlPanel),
              (V{"ImageToggle:Infinite Mode", "ImageButton:COMPOSE", "ImageButton:SAVE", "Spacer:", "ImageButton:PLAY",
                 "ImageToggle:PAUSE", "ImageButton:STOP", "Spacer:", "Slider:TEMPO", "Spacer:", "Label/S:Console log"}));
    EXPECT_EQ(kindsAndNames(*a.stylePanel), (V{"Label/M:STYLE", "Spacer:", "FrameRateSlider:FPS", "Spacer:",
                                               "Slider:THEME", "Spacer:", "Slider:RED", "Slider:GREEN", "Slider:BLUE"}));
    EXPECT_EQ(kindsAndNames(*a.methodPanel), (V{"Label/L:METHOD", "Spacer:", "Radio:Method"}));
    EXPECT_EQ(kindsAndNames(*a.optionsBar), (V{"Label/L:OPTIONS", "Spacer:"}));
    EXPECT_EQ(kindsAndNames(*a.stochasticParametersPanel),
              (V{"Label/M:MUSICAL PARAMETERS", "RangeSlider:Octaves", "Slider:Stems", "Spacer:", "Label/S:Meter",
                 "Radio:Meter", "Label/S:Pattern", "Radio:Pattern", "Spacer:"}));
    EXPECT_EQ(kindsAndNames(*a.stochasticHelpPanel),
              (V{"Label/L:QUICK HELP", "Label/M:MUSICAL PARAMETERS", "Spacer:", "TextArea:", "TextArea:", "TextArea:",
                 "TextArea:", "Spacer:", "Label/M:DISTRIBUTIONS", "Spacer:", "TextArea:"}));
    EXPECT_EQ(kindsAndNames(*a.pitchesGraphPanel),
              (V{"Label/M:PITCHES", "Label/S:Based on 1000 samples", "MovingGraph:distribution", "Spacer:"}));
    EXPECT_EQ(kindsAndNames(*a.fixedPitchPanel), (V{"Label/L:FIXED PITCHES", "Slider:Pitch"}));
    EXPECT_EQ(kindsAndNames(*a.notesSilencesOptionPanels[6]), (V{"Label/L:OPTIONS", "Slider:T", "Slider:S"}));
    EXPECT_EQ(kindsAndNames(*a.distributionsPanel),
              (V{"Label/M:DISTRIBUTIONS", "LabelButton:PITCHES", "LabelButton:DURATIONS", "LabelButton:NOTES-SILENCES"}));

    // The transport runs left to right in one row; TEMPO and the label stand below it.
    const auto& row = a.controlPanel->widgets();
    // Covers the first seven widgets, from Infinite Mode to STOP with the first spacer between
    // them. Each stands right of the one before.
    for (std::size_t i = 1; i < 7; ++i) EXPECT_GT(row[i]->rect().x, row[i - 1]->rect().x) << row[i]->widgetName();
    // TEMPO's top is below STOP's bottom edge, so TEMPO is on a row of its own.
    EXPECT_GT(h.widget("TEMPO", a.controlPanel).rect().y, h.widget("STOP", a.controlPanel).rect().bottom());
    EXPECT_EQ(h.widgetAs<ui::Slider>("TEMPO", a.controlPanel).trackHeight(), 24.0f);
    // The method radio's options, in the order the toggles are listed.
    const auto& methods = h.widgetAs<ui::Radio>("Method", a.methodPanel).toggleList();
    std::vector<std::string> names;
    for (const ui::Toggle* t : methods) names.push_back(t->widgetName());
    EXPECT_EQ(names, (V{"Independent Stochastic", "Markov Chains", "Random Walk", "Fractional Noise",
                        "Chaotic Response", "Motivic Development", "Serialism"}));
}

TEST(PanelLayout, EveryRadioListsItsOptionsInOrderWithTheStartOptionOn) {
    AppHarness h;
    app::App& a = h.app;
    using V = std::vector<std::string>;
    // The thirteen durations, from Dotted Whole down to SixtyFourth.
    const V durations = {"Dotted Whole",     "Whole",     "Dotted Half",         "Half",         "Dotted Quarter",
                         "Quarter",          "Dotted Eighth", "Eighth",          "Dotted Sixteenth", "Sixteenth",
                         "Dotted ThirtySecond", "ThirtySecond", "SixtyFourth"};
    struct RadioExpected {
        const char* radio;
        const ui::Panel* panel;
        V options;
        const char* on;  // "" for none
        bool sideBySide;
    };
    // The three Direction radios start with no option on, which the empty `on` stands for.
    const RadioExpected table[] = {
        {"Method", a.methodPanel,
         {"Independent Stochastic", "Markov Chains", "Random Walk", "Fractional Noise", "Chaotic Response",
          "Motivic Development", "Serialism"},
         "Independent Stochastic", false},
        {"Meter", a.stochasticParametersPanel, {"2", "3", "4"}, "2", true},
        {"Pattern", a.stochasticParametersPanel, {"1", "2", "4", "8", "16"}, "4", true},
        {"Distribution", a.distributionRadioPanel,
         {"Fixed", "Uniform", "Linear", "Triangular", "Exponential", "Gaussian", "Cauchy", "Beta", "Weibull", "Poisson"},
         "Uniform", false},
        {"Fixed Duration", a.fixedDurationPanel, durations, "Quarter", false},
        {"Fixed Figure", a.fixedFigurePanel, {"Notes", "Silences"}, "Notes", false},
        {"Direction", a.pitchesOptionPanels[0], {"Up", "Down"}, "", false},
        {"Direction", a.durationsOptionPanels[0], {"Up", "Down"}, "", false},
        {"Direction", a.notesSilencesOptionPanels[0], {"Up", "Down"}, "", false},
    };
    for (const RadioExpected& e : table) {
        SCOPED_TRACE(e.radio);
        // The radio itself: a label of the same name may stand over it.
        const ui::Radio* radio = nullptr;
        // Matches on both kind and name, so a label of the same name above the radio is skipped.
        // If several radios matched, the last one would be used.
        for (const auto& w : e.panel->widgets())
            if (w->widgetKind() == ui::WidgetKind::Radio && w->widgetName() == e.radio)
                radio = static_cast<const ui::Radio*>(w.get());
        ASSERT_NE(radio, nullptr);
        const auto& options = radio->toggleList();
        V names, on;
        for (const ui::Toggle* t : options) {
            names.push_back(t->widgetName());
            if (t->isOn()) on.push_back(t->widgetName());
        }
        EXPECT_EQ(names, e.options);
        // At most one option may be on: either exactly the named start option, or none.
        EXPECT_EQ(on, std::string(e.on).empty() ? V{} : V{e.on});
        // Side by side: the options share a row; otherwise each stands below the one before.
        for (std::size_t i = 1; i < options.size(); ++i) {
            // Options are compared in screen coordinates. Side by side, they must share y and move
            // right. Otherwise only y must grow, and x is not checked.
            const tk::Rect prev = options[i - 1]->screenRect(), cur = options[i]->screenRect();
            if (e.sideBySide) {
                EXPECT_EQ(cur.y, prev.y);
                EXPECT_GT(cur.x, prev.x);
            } else {
                EXPECT_GT(cur.y, prev.y);
            }
        }
    }
}

}  // namespace
}  // namespace apptest
