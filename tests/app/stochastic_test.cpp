// The Independent Stochastic panels and their events, and the musical
// parameters every method shares, driven by mouse on the real panels.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <stdexcept>
#include <vector>

#include "engine/Composer.h"
#include "engine/Distribution.h"
#include "engine/FractionalNoiseComposer.h"
#include "engine/IndependentStochasticComposer.h"
#include "engine/MarkovChainsComposer.h"
#include "engine/RandomWalkComposer.h"
#include "harness.h"

namespace apptest {
namespace {

// Drives the Independent Stochastic panels by mouse on a fresh AppHarness: option panels per
// distribution, the DISTRIBUTIONS target buttons, the Distribution radio, parameter sliders,
// musical parameters for whichever composer is current, the scrolling scale lists and what
// fixed-value setters print. The Distribution radio acts on the target that the PITCHES, DURATIONS
// or NOTES-SILENCES button last chose. stochastic() is a reference dynamic_cast of the current
// composer, which throws std::bad_cast once a test has put another composer in its place;
// shownAmong keeps the shown panels from a list, in order.
engine::IndependentStochasticComposer& stochastic(AppHarness& h) {
    return dynamic_cast<engine::IndependentStochasticComposer&>(*h.app.composer);
}

std::vector<ui::Panel*> shownAmong(const std::vector<ui::Panel*>& panels) {
    std::vector<ui::Panel*> out;
    std::copy_if(panels.begin(), panels.end(), std::back_inserter(out), [](ui::Panel* p) { return p->isShown(); });
    return out;
}

TEST(StochasticPanels, BuildThirtyFivePanelsWithTheirStartValues) {
    AppHarness h;
    app::App& a = h.app;
    // Eight option panels per target; index 7 is Poisson's, 4 Cauchy's, 3 Gaussian's, 1
    // Triangular's and 0 Linear's, as the tests below use them.
    EXPECT_EQ(a.pitchesOptionPanels.size(), 8u);
    EXPECT_EQ(a.durationsOptionPanels.size(), 8u);
    EXPECT_EQ(a.notesSilencesOptionPanels.size(), 8u);
    // Option panels carry the same widgets for each target; the Poisson one starts at its maximum.
    for (const auto* list : {&a.pitchesOptionPanels, &a.durationsOptionPanels, &a.notesSilencesOptionPanels}) {
        auto& lambda = h.widgetAs<ui::Slider>("lambda", (*list)[7]);
        EXPECT_EQ(lambda.sliderValue(), 100.0f);
        EXPECT_EQ(h.widgetAs<ui::Slider>("Mu", (*list)[3]).getMin(), -1.5f);
    }
    auto& pitch = h.widgetAs<ui::Slider>("Pitch", a.fixedPitchPanel);
    EXPECT_EQ(pitch.getMin(), 36.0f);
    EXPECT_EQ(pitch.getMax(), 107.0f);
    auto& octaves = h.widgetAs<ui::RangeSlider>("Octaves", a.stochasticParametersPanel);
    EXPECT_EQ(octaves.getRangeLow(), 2.0f);
    EXPECT_EQ(octaves.getRangeHigh(), 4.0f);
    auto& scale = h.widgetAs<ui::Radio>("Scale", a.scalePanel);
    // 38 scales; the last, "B Minor Harmonic", gives scaleIndex 37.
    ASSERT_EQ(scale.toggleList().size(), 38u);
    EXPECT_EQ(scale.toggleList().back()->widgetName(), "B Minor Harmonic");
    EXPECT_TRUE(h.option("Fixed Duration", "Quarter").isOn());
    EXPECT_TRUE(h.option("Fixed Figure", "Notes").isOn());
    // The Linear panel's Direction radio starts with no option on.
    for (ui::Toggle* t : h.widgetAs<ui::Radio>("Direction", a.pitchesOptionPanels[0]).toggleList())
        EXPECT_FALSE(t->isOn());
    // The help texts are joined with "|" after each one, so HasSubstr on "|...|" matches one whole
    // text.
    std::string help;
    for (const auto& w : a.stochasticHelpPanel->widgets())
        if (auto* text = dynamic_cast<const ui::TextArea*>(w.get())) help += text->getText() + "|";
    EXPECT_THAT(help, ::testing::HasSubstr("|* Scale: Which scale will the compositor use for pick the pitches.|"));
    EXPECT_THAT(help, ::testing::HasSubstr("modified by it's parameters."));
}

TEST(DistributionTargets, ShowTheirOwnGraphWithAPreviewAndHideEveryOptionPanel) {
    AppHarness h;
    app::App& a = h.app;
    h.clickOption("Distribution", "Gaussian");
    ASSERT_TRUE(a.pitchesOptionPanels[3]->isShown());
    ASSERT_EQ(stochastic(h).pitchDistribution, a.gaussianDistribution.get());

    h.click("DURATIONS");
    EXPECT_EQ(a.distributionTarget, 2);
    EXPECT_TRUE(a.durationsGraphPanel->isShown());
    EXPECT_FALSE(a.pitchesGraphPanel->isShown());
    EXPECT_FALSE(a.notesSilencesGraphPanel->isShown());
    // Choosing another target also hides the option panel that the pitches' Gaussian opened.
    EXPECT_TRUE(shownAmong(a.pitchesOptionPanels).empty()) << "the other target's options close too";
    EXPECT_TRUE(h.option("Distribution", "Gaussian").isOn()) << "the radio keeps its last option";
    // The radio still shows Gaussian, but the durations draw stays uniform until an option is
    // clicked.
    EXPECT_EQ(stochastic(h).durationDistribution, a.uniformDistribution.get());

    // The preview of the durations draw (uniform): 1000 samples, its top 5 above the largest bin.
    const std::vector<float>& bins = a.durationsGraph->getGraphBuffer();
    ASSERT_EQ(bins.size(), 10u);
    float total = 0, largest = 0;
    for (float b : bins) {
        total += b;
        largest = std::max(largest, b);
    }
    // The ten bins total about 100, and the graph's maximum is the largest bin plus 5.
    EXPECT_NEAR(total, 100.0f, 0.5f);
    EXPECT_FLOAT_EQ(a.durationsGraph->getGraphMax(), largest + 5);
}

TEST(DistributionRadio, ChoosingADistributionEndsTheFixedValueOfItsTarget) {
    AppHarness h;
    app::App& a = h.app;
    h.click("DURATIONS");
    h.clickOption("Distribution", "Fixed");
    // Fixed takes the start value 5, the Quarter that the Fixed Duration radio shows.
    EXPECT_EQ(stochastic(h).fixedDuration, 5);
    EXPECT_TRUE(a.fixedDurationPanel->isShown());
    h.clickOption("Fixed Duration", "Dotted Eighth");
    EXPECT_EQ(stochastic(h).fixedDuration, 6);

    h.clickOption("Distribution", "Poisson");
    // Any distribution clears the fixed duration to NotAFigure and shows only that distribution's
    // option panel.
    EXPECT_EQ(stochastic(h).fixedDuration, engine::figure::NotAFigure);
    EXPECT_EQ(stochastic(h).durationDistribution, a.poissonDistribution.get());
    EXPECT_EQ(shownAmong(a.durationsOptionPanels), std::vector<ui::Panel*>{a.durationsOptionPanels[7]});
    EXPECT_FALSE(a.fixedDurationPanel->isShown());

    h.dragSlider("lambda", 30, a.durationsOptionPanels[7]);
    EXPECT_FLOAT_EQ(a.poissonDistribution->lambda, h.widgetAs<ui::Slider>("lambda", a.durationsOptionPanels[7]).sliderValue());

    h.click("NOTES-SILENCES");
    h.clickOption("Distribution", "Fixed");
    // Note-or-silence mode: 0 for fixed notes, 1 for fixed silences, 2 once a distribution draws.
    EXPECT_EQ(stochastic(h).silenceMode, 0);
    h.clickOption("Fixed Figure", "Silences");
    EXPECT_EQ(stochastic(h).silenceMode, 1);
    h.clickOption("Distribution", "Uniform");
    EXPECT_EQ(stochastic(h).silenceMode, 2);
    EXPECT_TRUE(shownAmong(a.notesSilencesOptionPanels).empty());
}

TEST(DistributionRadio, FixedPitchFollowsItsSliderTruncated) {
    AppHarness h;
    h.clickOption("Distribution", "Fixed");
    EXPECT_EQ(stochastic(h).fixedPitch, 60);
    h.dragSlider("Pitch", 72.5f, h.app.fixedPitchPanel);
    const float shown = h.widgetAs<ui::Slider>("Pitch", h.app.fixedPitchPanel).sliderValue();
    // The composer gets the slider's value truncated to a whole pitch.
    EXPECT_EQ(stochastic(h).fixedPitch, static_cast<int>(shown));
    h.clickOption("Distribution", "Linear");
    h.clickOption("Distribution", "Fixed");
    EXPECT_EQ(stochastic(h).fixedPitch, 60) << "Fixed sets the start value, not what the slider shows";
}

TEST(ParameterSliders, ChangeTheSharedDistributionOfTheirClassOnly) {
    AppHarness h;
    app::App& a = h.app;
    h.clickOption("Distribution", "Triangular");
    h.dragSlider("Triangle Base", 0.5f, a.pitchesOptionPanels[1]);
    const float v = h.widgetAs<ui::Slider>("Triangle Base", a.pitchesOptionPanels[1]).sliderValue();
    EXPECT_FLOAT_EQ(a.triangularDistribution->triangleBase, v);
    // The range is centred on 0.5: a base of 0.5 gives 0.25 to 0.75.
    EXPECT_FLOAT_EQ(a.triangularDistribution->rangeLow, 0.5f - v / 2);
    EXPECT_FLOAT_EQ(a.triangularDistribution->rangeHigh, 0.5f + v / 2);

    h.clickOption("Distribution", "Linear");
    h.clickOption("Direction", "Up", a.pitchesOptionPanels[0]);
    // Up writes 0, Down writes 1.
    EXPECT_EQ(a.linearDistribution->direction, 0);
    h.clickOption("Direction", "Down", a.pitchesOptionPanels[0]);
    EXPECT_EQ(a.linearDistribution->direction, 1);

    // A slider whose class is not the target's draw changes nothing.
    a.pitchesOptionPanels[3]->setShown(true);
    h.dragSlider("Sigma", 0.8f, a.pitchesOptionPanels[3]);
    EXPECT_FLOAT_EQ(a.gaussianDistribution->sigma, 0.15f);
}

TEST(ParameterSliders, CauchyAlphaActsOnlyForIndependentStochastic) {
    AppHarness h;
    app::App& a = h.app;
    h.clickOption("Distribution", "Cauchy");
    h.dragSlider("Alpha", 2.0f, a.pitchesOptionPanels[4]);
    // Within 0.05, the resolution of a drag on the slider.
    EXPECT_NEAR(a.cauchyDistribution->scale, 2.0f, 0.05f);
    const float before = a.cauchyDistribution->scale;
    a.replaceComposer(std::make_unique<engine::MarkovChainsComposer>());
    h.dragSlider("Alpha", 1.0f, a.pitchesOptionPanels[4]);
    // With Markov Chains current, the Alpha slider leaves the Cauchy scale alone.
    EXPECT_EQ(a.cauchyDistribution->scale, before);
}

TEST(MusicalParameters, ReachWhicheverComposerIsCurrent) {
    AppHarness h;
    app::App& a = h.app;
    h.clickOption("Meter", "3");
    h.clickOption("Pattern", "16");
    EXPECT_EQ(a.composer->beatsPerBar, 3);
    EXPECT_EQ(a.composer->beatUnit, 16);
    // Pattern 16 sets both the beat unit and its figure, Sixteenth.
    EXPECT_EQ(a.composer->beatFigure, engine::figure::Sixteenth);
    h.clickOption("Scale", "C Major");
    EXPECT_EQ(stochastic(h).scaleIndex, 2);
    h.dragSlider("Stems", 7);
    EXPECT_EQ(a.composer->stems, 7);

    // The octave range, truncated, for a Random Walk; nothing for Markov Chains.
    auto* walk = static_cast<engine::RandomWalkComposer*>(
        a.replaceComposer(std::make_unique<engine::RandomWalkComposer>()));
    auto& octaves = h.widgetAs<ui::RangeSlider>("Octaves", a.stochasticParametersPanel);
    h.dragRangeHandle("Octaves", RangeHandle::High, 5.2f, a.stochasticParametersPanel);
    h.dragRangeHandle("Octaves", RangeHandle::Low, 2.7f, a.stochasticParametersPanel);
    ASSERT_GT(octaves.getRangeHigh(), 5.0f);
    ASSERT_GT(octaves.getRangeLow(), 2.5f);
    // Both handles are truncated: 5.2 gives 5 and 2.7 gives 2.
    EXPECT_EQ(walk->highOctave, 5) << "a handle between two octaves counts as the lower one";
    EXPECT_EQ(walk->lowOctave, 2);
    h.clickOption("Scale", "D Minor");
    EXPECT_EQ(walk->scaleIndex, 9);

    // Markov Chains still takes the meter, but has no scale to set.
    auto* markov = a.replaceComposer(std::make_unique<engine::MarkovChainsComposer>());
    h.clickOption("Meter", "4");
    EXPECT_EQ(markov->beatsPerBar, 4);
    h.clickOption("Scale", "C Major");  // no scale for this method: nothing to change, nothing breaks
    // The Random Walk composer, no longer current, keeps 9.
    EXPECT_EQ(walk->scaleIndex, 9);
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

TEST(ScaleList, DragsVerticallyToReachTheLastScale) {
    AppHarness h;
    app::App& a = h.app;
    ui::Toggle& last = h.option("Scale", "B Minor Harmonic", a.scalePanel);
    const tk::Rect area = a.scalePanel->visibleArea();
    ASSERT_FALSE(area.contains(AppHarness::centreOf(last).x, AppHarness::centreOf(last).y))
        << "the last scale starts below the list's area";
    // The harness throws std::runtime_error for a click on an option that is out of sight, so the
    // scale stays at 0.
    EXPECT_THROW(h.click(last), std::runtime_error) << "an option out of sight cannot be clicked";
    EXPECT_EQ(stochastic(h).scaleIndex, 0);

    // Drag the content up from a point between the options (and try sideways: it must not move).
    const float x = area.x + 150;
    // The first drag moves 80 pixels sideways as well as up; the list must take only its vertical
    // part.
    h.driver.drag({x, area.bottom() - 5}, {x - 80, area.y + 5}, 8);
    h.driver.drag({x, area.bottom() - 5}, {x, area.y + 5}, 8);
    // Horizontal offset stays 0 after both drags.
    EXPECT_EQ(a.scalePanel->scrollOffset().x, 0.0f);
    const tk::Point c = AppHarness::centreOf(last);
    ASSERT_TRUE(area.contains(c.x, c.y)) << "dragged into view";
    h.click(last);
    // Index 37, the last of the 38 scales.
    EXPECT_EQ(stochastic(h).scaleIndex, 37);
}

// Each method's list with the point beside it that a wider scroll area
// would reach (the DISTRIBUTIONS buttons and the "Distribution" radio, for
// Independent Stochastic).
TEST(ScaleList, EachMethodsListScrollsFromAnywhereOverItsOwnRectangleOnly) {
    struct Case {
        const char* method;
        ui::ScrollPanel* app::App::*list;
    };
    const Case cases[] = {{"Independent Stochastic", &app::App::scalePanel},
                          {"Fractional Noise", &app::App::noiseScalePanel},
                          {"Chaotic Response", &app::App::chaoticScalePanel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        AppHarness h;
        h.clickOption("Method", c.method, h.app.methodPanel);
        ui::ScrollPanel& list = *(h.app.*c.list);
        const tk::Rect area = list.visibleArea(), place = list.getBounds();
        EXPECT_TRUE(area.x >= place.x && area.right() <= place.right() && area.y >= place.y &&
                    area.bottom() <= place.bottom())
            << "the list shows within its panel's place";

        const float beside = place.right() + 80, middle = area.y + area.height / 2;
        h.driver.drag({beside, middle}, {beside, middle - 100}, 5);
        h.driver.scrollWheel(beside, middle, 0, -2);
        EXPECT_EQ(list.scrollOffset().y, 0.0f) << "moved from beside the list";

        // At its lower right corner, right of the option labels.
        const tk::Point corner{area.right() - 5, area.bottom() - 2};
        h.driver.scrollWheel(corner.x, corner.y, 0, -2);
        // Two wheel clicks down move the list by two wheel steps, negative as the content goes up.
        EXPECT_EQ(list.scrollOffset().y, -2 * ui::ScrollPanel::wheelStep);
        h.driver.drag(corner, {corner.x, area.y + 2}, 5);
        // The drag from the corner to the top goes further than the two wheel steps.
        EXPECT_LT(list.scrollOffset().y, -2 * ui::ScrollPanel::wheelStep);
    }
}

// A press that shifts 2 pixels right and 3 up before release still clicks the DURATIONS button and
// the Gaussian option, and the scale list beside them does not scroll.
TEST(ScaleList, AShakyPressOnTheButtonsAndRadioBesideTheListReportsAndLeavesTheListStill) {
    AppHarness h;
    app::App& a = h.app;
    // Each press lands left of x 770 and moves three pixels up before its release.
    auto shakyClick = [&h](const ui::Widget& w, float x) {
        const float y = AppHarness::centreOf(w).y;
        h.driver.drag({x, y}, {x + 2, y - 3}, 3);
    };
    const ui::Widget& durations = h.widget("DURATIONS", a.distributionsPanel);
    shakyClick(durations, durations.screenRect().x + 40);
    EXPECT_EQ(a.distributionTarget, 2);
    const ui::Toggle& gaussian = h.option("Distribution", "Gaussian", a.distributionRadioPanel);
    shakyClick(gaussian, AppHarness::centreOf(gaussian).x);
    EXPECT_EQ(stochastic(h).durationDistribution, a.gaussianDistribution.get());
    EXPECT_EQ(a.scalePanel->scrollOffset().y, 0.0f);
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// What a few clicks write to standard output.
std::string printedBy(AppHarness& h, const std::function<void(AppHarness&)>& clicks) {
    ::testing::internal::CaptureStdout();
    // Capture starts just before the clicks and ends just after, so only their output is returned.
    clicks(h);
    return ::testing::internal::GetCapturedStdout();
}

// All cases run in turn on one harness, so each acts on the state left by the one before: the
// Uniform case still targets durations.
TEST(FixedValues, GoThroughTheComposersSettersWhichPrintEachValue) {
    AppHarness h;
    struct Case {
        const char* what;
        std::function<void(AppHarness&)> clicks;
        const char* printed;
    };
    const Case cases[] = {
        {"Fixed for durations", [](AppHarness& a) {
             a.click("DURATIONS");
             a.clickOption("Distribution", "Fixed");
         },
         "fixedDuration = 5\n"},
        {"a distribution ends it", [](AppHarness& a) { a.clickOption("Distribution", "Uniform"); },
         "fixedDuration = 13\n"},
        {"Fixed for notes or rests prints nothing",
         [](AppHarness& a) {
             a.click("NOTES-SILENCES");
             a.clickOption("Distribution", "Fixed");
         },
         ""},
        {"Fixed for pitches",
         [](AppHarness& a) {
             a.click("PITCHES");
             a.clickOption("Distribution", "Fixed");
         },
         "fixedPitch = 60\n"},
        {"a distribution for pitches", [](AppHarness& a) { a.clickOption("Distribution", "Gaussian"); },
         "fixedPitch = -1\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(printedBy(h, c.clicks), c.printed) << c.what;
    EXPECT_EQ(stochastic(h).silenceMode, 0);
}

TEST(FixedValues, EveryReportOfThePitchSliderSetsItTruncated) {
    AppHarness h;
    h.clickOption("Distribution", "Fixed");
    auto& pitch = h.widgetAs<ui::Slider>("Pitch", h.app.fixedPitchPanel);
    // The x on the slider's track for 60.9, and a y just inside the track, so the press alone sets
    // the value.
    const float x = AppHarness::sliderX(pitch, 60.9f);
    const tk::Rect r = pitch.screenRect();
    const float y = pitch.trackRect(r.x, r.y).y + 1;
    const std::string printed = printedBy(h, [&](AppHarness& a) {
        a.driver.pressButton(x, y);
        a.driver.releaseButton(x, y);
    });
    ASSERT_GT(pitch.sliderValue(), 60.0f);
    ASSERT_LT(pitch.sliderValue(), 61.0f);
    EXPECT_EQ(stochastic(h).fixedPitch, 60);
    // Press and release each report the slider, and both truncate to 60.
    EXPECT_EQ(printed, "fixedPitch = 60\nfixedPitch = 60\n") << "press and release report";
}

}  // namespace
}  // namespace apptest
