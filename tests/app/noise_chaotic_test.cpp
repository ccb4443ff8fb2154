// The Fractional Noise and Chaotic Response panels: their widgets set the
// composer's fields, the map radio swaps the map panels, and "COMPOSE" gives
// what the engine gives for those fields.

#include <gtest/gtest.h>

#include "engine/ChaoticComposer.h"
#include "engine/Distribution.h"
#include "engine/FractionalNoiseComposer.h"
#include "method_harness.h"

namespace apptest {
namespace {

// Returns the current composer as the Fractional Noise type, looked up under that method name.
engine::FractionalNoiseComposer& noiseOf(AppHarness& h) {
    return currentComposerAs<engine::FractionalNoiseComposer>(h, "Fractional Noise");
}

// Returns the current composer as the Chaotic Response type, looked up under that method name.
engine::ChaoticComposer& chaoticOf(AppHarness& h) {
    return currentComposerAs<engine::ChaoticComposer>(h, "Chaotic Response");
}

// The composer's alpha is the whole part of the slider value. For example, a slider value just
// under 2 (above 1.9) still gives alpha 1.
TEST(NoisePanels, AlphaTakesWholeExponentsOnly) {
    AppHarness h;
    chooseMethod(h, "Fractional Noise");
    engine::FractionalNoiseComposer& n = noiseOf(h);
    auto& alpha = h.widgetAs<ui::Slider>("Alpha", h.app.noisePanel);
    EXPECT_EQ(alpha.sliderValue(), n.alpha) << "the slider starts at the composer's default";

    // Just below 1 truncates to 0.
    dragSliderJustBelow(h, alpha, 1);
    EXPECT_EQ(n.alpha, 0.0f);
    dragSliderToWhole(h, alpha, 1);
    EXPECT_EQ(n.alpha, 1.0f);
    dragSliderJustBelow(h, alpha, 2);
    EXPECT_GT(alpha.sliderValue(), 1.9f);
    EXPECT_EQ(n.alpha, 1.0f);
    dragSliderToWhole(h, alpha, 2);
    EXPECT_EQ(n.alpha, 2.0f);
    // The noise panel's "Alpha" slider must leave the Cauchy distribution's scale at 10.
    EXPECT_EQ(h.app.cauchyDistribution->scale, 10.0f) << "the stochastic \"Alpha\" is another method's";
}

TEST(NoisePanels, FixedPitchesAndDurationsWaitForTheirWidgetsWhileAffectsSetsDrawingAgain) {
    AppHarness h;
    chooseMethod(h, "Fractional Noise");
    engine::FractionalNoiseComposer& n = noiseOf(h);
    ui::Slider& pitch = *h.app.noisePitchSlider;

    // Choosing "Fixed pitches" shows the pitch slider but does not set a pitch yet.
    h.clickOption("PAffects", "Fixed pitches");
    EXPECT_TRUE(pitch.isShown());
    EXPECT_EQ(n.fixedPitch, -1) << "the pitch is fixed only when the slider reports";
    // Just below 61 gives pitch 60.
    dragSliderJustBelow(h, pitch, 61);
    EXPECT_EQ(n.fixedPitch, 60);
    // Switching back to "Affects pitches" clears the fixed pitch to -1 and hides the slider.
    // Choosing "Fixed pitches" again does not reapply the value the slider kept.
    h.clickOption("PAffects", "Affects pitches");
    EXPECT_EQ(n.fixedPitch, -1);
    EXPECT_FALSE(pitch.isShown());
    h.clickOption("PAffects", "Fixed pitches");
    EXPECT_EQ(n.fixedPitch, -1);
    EXPECT_GT(pitch.sliderValue(), 60.0f) << "the slider kept its value";

    // Durations follow the same pattern: NotAFigure until the duration radio is clicked, and
    // cleared again by "Affects durations".
    h.clickOption("DAffects", "Fixed durations");
    EXPECT_TRUE(h.app.noiseDurationRadio->isShown());
    EXPECT_EQ(n.fixedDuration, engine::figure::NotAFigure);
    h.clickOption("FSDuration", "Half");
    EXPECT_EQ(n.fixedDuration, engine::figure::Half);
    h.clickOption("DAffects", "Affects durations");
    EXPECT_EQ(n.fixedDuration, engine::figure::NotAFigure);
    EXPECT_FALSE(h.app.noiseDurationRadio->isShown());
}

TEST(NoisePanels, ComposeGivesTheEnginesCompositionForThePanelsValues) {
    AppHarness h;
    chooseMethod(h, "Fractional Noise");
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("Alpha", h.app.noisePanel), 2);
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("Stems", h.app.noiseParametersPanel), 4);
    // Pattern "8" maps to beat unit 8 with an Eighth beat figure; Pentatonic maps to scale index
    // 1, as the reference below sets.
    h.clickOption("Pattern", "8", h.app.noiseParametersPanel);
    h.clickOption("Scale", "Pentatonic", h.app.noiseScalePanel);

    engine::FractionalNoiseComposer expected;
    expected.alpha = 2;
    expected.stems = 4;
    expected.beatUnit = 8;
    expected.beatFigure = engine::figure::Eighth;
    expected.scaleIndex = 1;
    expected.updatePitches();

    // Held across the click and the reference compose(), so both noise runs use the same seed.
    FixedSeedClock clock(1'700'000'123);
    h.click("COMPOSE");
    const engine::FigureSequence reference = expected.compose();
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(texts(h.app.composition), texts(reference));
}

TEST(NoisePanels, TheLastScalesOfTheListAreReachedByScrollingIt) {
    AppHarness h;
    chooseMethod(h, "Fractional Noise");
    ui::ScrollPanel& list = *h.app.noiseScalePanel;
    const ui::Toggle& last = h.option("Scale", "B Minor Harmonic", &list);
    // The visible area is read once; scrolling moves the list's contents into this fixed area.
    const tk::Rect area = list.visibleArea();
    ASSERT_FALSE(area.contains(AppHarness::centreOf(last).x, AppHarness::centreOf(last).y)) << "out of sight at first";
    const tk::Point inside{area.x + 20, area.y + area.height / 2};
    // Forty wheel steps of -1 at a point inside the list are enough to bring the last scale into
    // view.
    for (int i = 0; i < 40; ++i) h.driver.scrollWheel(inside.x, inside.y, 0, -1);
    ASSERT_TRUE(area.contains(AppHarness::centreOf(last).x, AppHarness::centreOf(last).y));
    h.click(last);
    // Clicking the scrolled-in option sets scale index 37.
    EXPECT_EQ(noiseOf(h).scaleIndex, 37);
}

TEST(ChaoticPanels, EachMapShowsItsPanelAndReadsItsSlidersIntoTheComposer) {
    AppHarness h;
    chooseMethod(h, "Chaotic Response");
    engine::ChaoticComposer& c = chaoticOf(h);
    app::App& a = h.app;
    // x0 stays at 0.1 until a map is chosen.
    EXPECT_EQ(c.x0, 0.1f) << "before any event the composer keeps its own start";

    struct Case {
        const char* option;
        engine::ChaoticMap mapType;
        ui::Panel* panel;
        bool fixedDurations;
        float a, x0;
    };
    // Henon is listed first so its B and y0 sliders are read before the 1D maps. It is also the
    // only map without the fixed-durations panel. a and x0 are each map's starting slider values.
    const Case cases[] = {
        {"Henon Map (2D)", engine::ChaoticMap::Henon, a.henonPanel, false, 1.4f, 0.6f},
        {"Tent Map (1D)", engine::ChaoticMap::Tent, a.tentPanel, true, 1.41f, 0.0f},
        {"Mandelbrot Set (1D)", engine::ChaoticMap::Mandelbrot, a.mandelbrotPanel, true, -1.38f, 0.0f},
        {"Logistic Map (1D)", engine::ChaoticMap::Logistic, a.logisticPanel, true, 1.0f, 0.01f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.option);
        h.clickOption("CRFunction", k.option);
        EXPECT_EQ(c.mapType, k.mapType);
        // Exactly one of the four map panels shows: the chosen map's.
        for (ui::Panel* map : {a.logisticPanel, a.mandelbrotPanel, a.tentPanel, a.henonPanel})
            EXPECT_EQ(map->isShown(), map == k.panel);
        EXPECT_EQ(a.chaoticFixedDurationsPanel->isShown(), k.fixedDurations);
        EXPECT_FLOAT_EQ(c.paramA, k.a);
        EXPECT_FLOAT_EQ(c.x0, k.x0);
        // Henon's B and y0 were read first and stay for the one-dimensional maps.
        EXPECT_FLOAT_EQ(c.paramB, 0.3f);
        EXPECT_FLOAT_EQ(c.y0, 0.2f);
    }
}

TEST(ChaoticPanels, SlidersOfTheShownMapAndTheFixedFigureSetTheComposer) {
    AppHarness h;
    chooseMethod(h, "Chaotic Response");
    engine::ChaoticComposer& c = chaoticOf(h);

    // Each slider writes its value to the matching composer field as it is dragged.
    auto& a = h.widgetAs<ui::Slider>("A", h.app.logisticPanel);
    dragSliderToWhole(h, a, 3);
    EXPECT_EQ(c.paramA, a.sliderValue());
    auto& x0 = h.widgetAs<ui::Slider>("X_0", h.app.logisticPanel);
    dragSliderJustBelow(h, x0, 1);
    EXPECT_EQ(c.x0, x0.sliderValue());

    h.clickOption("CRFunction", "Henon Map (2D)");
    auto& b = h.widgetAs<ui::Slider>("B", h.app.henonPanel);
    dragSliderToWhole(h, b, -1);
    EXPECT_EQ(c.paramB, b.sliderValue());
    // Dragged onto -1, B is at most -1.
    EXPECT_LE(c.paramB, -1.0f);
    auto& y0 = h.widgetAs<ui::Slider>("Y_0", h.app.henonPanel);
    dragSliderJustBelow(h, y0, 1);
    EXPECT_EQ(c.y0, y0.sliderValue());

    auto& iterations = h.widgetAs<ui::Slider>("Iterations", h.app.functionPanel);
    dragSliderJustBelow(h, iterations, 1000);
    // Iterations take the whole part of the slider value, so a value just below 1000 gives fewer
    // than 1000.
    EXPECT_EQ(c.iterations, static_cast<int>(iterations.sliderValue()));
    EXPECT_LT(c.iterations, 1000);

    // Tent is chosen first because the fixed-durations panel shows only for the 1D maps.
    h.clickOption("CRFunction", "Tent Map (1D)");
    h.clickOption("CRFixedDurations", "Dotted Half");
    EXPECT_EQ(c.fixedDuration, engine::figure::DHalf);
}

// The Henon map's starting slider values, 40 iterations and D Minor (scale index 9) must compose
// the same figures as an engine composer with those fields.
TEST(ChaoticPanels, ComposeGivesTheEnginesCompositionForThePanelsValues) {
    AppHarness h;
    chooseMethod(h, "Chaotic Response");
    h.clickOption("CRFunction", "Henon Map (2D)");
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("Iterations", h.app.functionPanel), 40);
    h.clickOption("Scale", "D Minor", h.app.chaoticScalePanel);
    const engine::ChaoticComposer& c = chaoticOf(h);

    engine::ChaoticComposer expected;
    expected.mapType = engine::ChaoticMap::Henon;
    expected.paramA = 1.4f;
    expected.paramB = 0.3f;
    expected.x0 = 0.6f;
    expected.y0 = 0.2f;
    // Copied from the app's composer rather than written as 40, so the reference uses the
    // iterations the drag actually set.
    expected.iterations = c.iterations;
    expected.scaleIndex = 9;
    expected.updatePitches();

    // No seed clock is used here: the test expects two composers with equal fields to give equal
    // figures.
    h.click("COMPOSE");
    const engine::FigureSequence reference = expected.compose();
    // One figure per iteration.
    ASSERT_EQ(static_cast<int>(reference.size()), c.iterations);
    EXPECT_EQ(texts(h.app.composition), texts(reference));
}

}  // namespace
}  // namespace apptest
