// Start-up, the frame loop with the infinite-mode continuation, the STYLE
// key, the QUICK HELP mouse rules, and bad input reaching the player.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Composer.h"
#include "engine/Distribution.h"
#include "engine/IndependentStochasticComposer.h"
#include "engine/RandomWalkComposer.h"
#include "harness.h"
#include "staff/Player.h"
#include "staff/StaffView.h"

namespace apptest {
namespace {

// Covers start-up state, each frame's drawing, the 's' key, help panels, infinite mode in the
// frame loop and bad input, each on a fresh AppHarness. quarters builds pieces of quarter notes at
// velocity 64, which tests put straight into app.composition before PLAY. ScriptedComposer
// replaces the current composer so a test can choose each compose() result and count the calls.
// Frame counts follow from the tests' own figures: after 30 frames the first quarter still plays,
// after 31 the second and after 61 the third. Infinite mode composes again when the second-to-last
// figure starts.
engine::FigureSequence quarters(std::initializer_list<int> pitches) {
    engine::FigureSequence out;
    for (int p : pitches) out.push_back(engine::makeNote(engine::figure::Quarter, p, 64));
    return out;
}

TEST(StartUp, LeavesTheApplicationReadyForTheFirstClick) {
    AppHarness h;
    app::App& a = h.app;

    // The start-up composer is Independent Stochastic, and its pitch and note-or-silence draws
    // share the app's one uniform distribution object.
    auto* stochastic = dynamic_cast<engine::IndependentStochasticComposer*>(a.composer);
    ASSERT_NE(stochastic, nullptr);
    EXPECT_EQ(stochastic->pitchDistribution, a.uniformDistribution.get());
    EXPECT_EQ(stochastic->noteSilenceDistribution, a.uniformDistribution.get());
    // Target 1 is pitches; the DURATIONS button later sets 2.
    EXPECT_EQ(a.distributionTarget, 1);
    EXPECT_TRUE(a.player->isStopped());
    EXPECT_EQ(a.player->tempo(), 120);

    // The start-up settings of the distributions, which the sliders do not show.
    EXPECT_EQ(a.cauchyDistribution->scale, 10.0f);
    EXPECT_EQ(h.widgetAs<ui::Slider>("Alpha").sliderValue(), 1.0f);
    EXPECT_EQ(a.betaDistribution->shapeA, 50.0f);
    EXPECT_EQ(a.weibullDistribution->scale, 0.1f);
    EXPECT_EQ(a.triangularDistribution->rangeLow, 0.0f);
    EXPECT_EQ(a.triangularDistribution->rangeHigh, 1.0f);

    EXPECT_EQ(a.backgroundColor, tk::Color(236, 250, 244));
    EXPECT_EQ(h.widgetAs<ui::Slider>("GREEN").sliderValue(), 250.0f);
    EXPECT_EQ(h.widgetAs<ui::Slider>("THEME").sliderValue(), 3.0f) << "shows 3 while theme 7 is in force";
    EXPECT_EQ(h.widgetAs<ui::Slider>("TEMPO").sliderValue(), 120.0f);
    // Theme slider's range ends at 42.
    EXPECT_EQ(h.widgetAs<ui::Slider>("THEME").getMax(), 42.0f);

    // Every panel once, theme 7, no background of their own.
    std::set<const ui::Panel*> distinct(a.canvases.begin(), a.canvases.end());
    EXPECT_EQ(distinct.size(), a.canvases.size());
    for (const ui::Panel* panel : a.canvases) {
        EXPECT_EQ(panel->themeNumber(), 7);
        EXPECT_FALSE(panel->isBackgroundShown());
    }
    // The shared panels first, then the 35 of Independent Stochastic.
    const std::vector<ui::Panel*> shared = {a.methodPanel, a.stylePanel, a.consolePanel, a.scorePanel, a.optionsBar};
    // The five shared panels all lie among the first six entries. The 35 Independent Stochastic
    // panels start at index 6, so the last of them sits at 6 + 34 = 40.
    for (ui::Panel* panel : shared) EXPECT_NE(std::find(a.canvases.begin(), a.canvases.begin() + 6, panel), a.canvases.begin() + 6);
    EXPECT_EQ(a.canvases[6], a.stochasticParametersPanel);
    EXPECT_EQ(a.canvases[40], a.notesSilencesOptionPanels[7]);

    // Shown at start: the method panel, the transport and Independent Stochastic's own.
    const std::vector<ui::Panel*> shown = {a.methodPanel,       a.controlPanel,
                                           a.consolePanel,      a.scorePanel,
                                           a.optionsBar,        a.stochasticParametersPanel,
                                           a.scalePanel,        a.distributionsPanel,
                                           a.distributionRadioPanel, a.pitchesGraphPanel};
    for (ui::Panel* panel : shown) EXPECT_TRUE(panel->isShown());
    const std::vector<ui::Panel*> hidden = {a.stylePanel, a.stochasticHelpPanel, a.durationsGraphPanel,
                                            a.fixedPitchPanel};
    for (ui::Panel* panel : hidden) EXPECT_FALSE(panel->isShown());
    EXPECT_TRUE(h.option("Method", "Independent Stochastic").isOn());
    EXPECT_TRUE(h.option("Scale", "Chromatic").isOn());
    EXPECT_TRUE(h.option("Pattern", "4", a.stochasticParametersPanel).isOn());

    // No preview was drawn while the target was still unset.
    EXPECT_EQ(a.pitchesGraph->getGraphBuffer(), std::vector<float>(10, 0.0f));
    EXPECT_EQ(a.pitchesGraph->getGraphMax(), 25.0f);
}

TEST(DrawStep, ClearsToTheSliderColourAndLaysAFaintGridEveryEightPixels) {
    AppHarness h;
    h.frames(1);
    // An empty stretch of the window (between the parameter panels and the
    // staff): background between the lines, a faint shade on them.
    auto channels = [&h](int x, int y) {
        const tk::Color c = h.driver.readPixel(x, y);
        return std::vector<int>{c.r, c.g, c.b};
    };
    const std::vector<int> background = {236, 250, 244};
    // Neither 300 nor 452 is a multiple of 8, so this point lies between the grid lines.
    EXPECT_EQ(channels(300, 452), background);
    EXPECT_EQ(channels(1020, 452), background) << "no line past the last one at x 1016";
    // 448 = 56 × 8, 304 = 38 × 8, 1016 = 127 × 8 and 520 = 65 × 8, so each point lies on a grid
    // line.
    for (auto [x, y] : {std::pair{300, 448}, std::pair{304, 452}, std::pair{1016, 452}, std::pair{300, 520}}) {
        const std::vector<int> line = channels(x, y);
        for (int i = 0; i < 3; ++i) {
            EXPECT_LT(line[i], background[i]) << "a line at " << x << ", " << y;
            // Each channel on a line is darker than the background by less than 16.
            EXPECT_GT(line[i], background[i] - 16) << "black at alpha 10 is faint";
        }
    }

    // The fraction is dropped: a red of 100.9 clears to 100.
    h.app.backgroundRed = 100.9f;  // what the RED slider writes
    h.frames(1);
    EXPECT_EQ(channels(300, 452), (std::vector<int>{100, 250, 244}));
}

TEST(DrawStep, TheStyleSlidersColourRefitsEveryPanelsThemeAndLaterThemesFitItToo) {
    AppHarness h;
    // Lower-case 's' shows the style panel, so that its RED, GREEN and BLUE sliders can be
    // dragged.
    h.typeKey('s');
    h.dragSlider("RED", 0);
    h.dragSlider("GREEN", 0);
    h.dragSlider("BLUE", 40);
    h.frames(1);
    const tk::Color dark(0, 0, 40);
    ASSERT_EQ(h.app.backgroundColor, dark);
    for (const ui::Panel* panel : h.app.canvases) {
        EXPECT_EQ(panel->themeBackdrop(), dark);
        // Each panel's theme is rebuilt from theme 7 for the new backdrop colour, not kept from
        // the start-up one.
        EXPECT_EQ(panel->theme().fill, ui::builtinTheme(7, dark).fill);
    }
    EXPECT_NE(h.app.controlPanel->getWidgetFillColor(), ui::builtinTheme(7, tk::Color(236, 250, 244)).fill)
        << "the staff's ink follows the background";

    // A new theme number is also built for the current backdrop.
    h.dragSlider("THEME", 20);
    EXPECT_EQ(h.app.scorePanel->theme().outline, ui::builtinTheme(20, dark).outline);
}

TEST(DrawStep, WhereNoInkReadsWellOnTheBackgroundTheNamesOnButtonsStillReadOnTheirBodies) {
    // Neither black nor white reaches 4.6:1 on (86, 117, 177), of luminance 0.1788.
    // A drag lands on whole pixels of the slider: the fields take what the sliders write.
    AppHarness h;
    h.app.backgroundRed = 86;
    h.app.backgroundGreen = 117;
    h.app.backgroundBlue = 177.5f;
    h.frames(1);
    // The blue of 177.5 is truncated to 177.
    ASSERT_EQ(h.app.backgroundColor, tk::Color(86, 117, 177));
    // Each channel is linearised and weighted, and 0.05 is added, so the quotient of two
    // luminances is their contrast ratio.
    auto luminance = [](tk::Color c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b) + 0.05;
    };
    for (const char* name : {"PITCHES", "DURATIONS", "NOTES-SILENCES"}) {
        // The body just inside the button's left edge; the name is the pixel farthest from it.
        const tk::Rect r = h.widget(name).screenRect();
        const int y = static_cast<int>(r.y + r.height / 2);
        const double body = luminance(h.driver.readPixel(static_cast<int>(r.x) + 3, y));
        // Each ratio is taken with the larger value on top, so it is at least 1; 3 pixels at each
        // edge of the button are skipped.
        double best = 1;
        for (int x = static_cast<int>(r.x) + 3; x < static_cast<int>(r.x + r.width) - 3; ++x) {
            const double ink = luminance(h.driver.readPixel(x, y));
            best = std::max(best, std::max(ink / body, body / ink));
        }
        // At least one pixel across the middle row of the button must contrast 4.5:1 or more with
        // the body.
        EXPECT_GE(best, 4.5) << name;
    }
}

TEST(Keys, LowerCaseSShowsTheStylePanelAndNothingHidesIt) {
    AppHarness h;
    // Upper-case 'S' does nothing.
    h.typeKey('S');
    EXPECT_FALSE(h.app.stylePanel->isShown());
    h.typeKey('s');
    EXPECT_TRUE(h.app.stylePanel->isShown());
    EXPECT_EQ(h.app.stylePanel->getBounds().x, 0.0f);
    EXPECT_EQ(h.app.stylePanel->getBounds().y, 400.0f);
    // Neither a click elsewhere nor a second 's' hides the panel.
    h.leftClick(900, 300);
    h.typeKey('s');
    EXPECT_TRUE(h.app.stylePanel->isShown());
}

// The help panel's top-left corner lands at the right-click point, and only a left click outside
// its rectangle hides it.
TEST(HelpPanels, RightClickShowsTheMethodsHelpAtThePointerAndALeftClickOutsideHidesIt) {
    AppHarness h;
    ui::Panel& help = *h.app.stochasticHelpPanel;
    h.rightClick(300, 300);
    EXPECT_TRUE(help.isShown());
    EXPECT_EQ(help.getBounds().x, 300.0f);
    EXPECT_EQ(help.getBounds().y, 300.0f);

    h.leftClick(310, 310);  // inside: stays open
    EXPECT_TRUE(help.isShown());

    h.leftClick(5, 760);  // outside
    EXPECT_FALSE(help.isShown());
}

TEST(HelpPanels, OneLeftClickHidesOnlyTheFirstVisibleHelpInTheFixedOrder) {
    AppHarness h;
    // The help opens over the method list, so choosing another method
    // clicks inside it and leaves it open.
    h.rightClick(2, 30);
    h.clickOption("Method", "Random Walk");
    ASSERT_EQ(h.app.currentMethodId(), app::method::randomWalk);
    // With Random Walk current, a second right click opens that method's help while the first
    // stays shown.
    h.rightClick(600, 200);
    ASSERT_TRUE(h.app.stochasticHelpPanel->isShown());
    ASSERT_TRUE(h.app.randomWalkHelpPanel->isShown());
    // A single left click outside both hides only the stochastic help.
    h.leftClick(5, 760);
    EXPECT_FALSE(h.app.stochasticHelpPanel->isShown());
    EXPECT_TRUE(h.app.randomWalkHelpPanel->isShown());
}

TEST(FrameLoop, InfiniteModeAppendsAContinuationOnTheSecondToLastFigure) {
    AppHarness h;
    h.click("Infinite Mode");
    ASSERT_TRUE(h.app.infiniteMode);
    h.app.composition = quarters({60, 62, 64, 65});
    h.click("PLAY");
    // Of four figures, index 2 is the second to last, which starts the continuation.
    h.frames(61);  // the third figure, the second to last, starts
    ASSERT_EQ(h.app.player->currentIndex(), 2);
    EXPECT_EQ(h.app.composer->stems, 5);
    EXPECT_GT(h.app.composition.size(), 4u);
    const std::size_t grown = h.app.composition.size();
    // Another frame on the same figure adds nothing more.
    h.frames(1);
    EXPECT_EQ(h.app.composition.size(), grown) << "one continuation per figure";

    const std::vector<std::string> lines = h.consoleLines();
    ASSERT_GE(lines.size(), 5u);
    // rfind with position 0 on the next line tests a prefix; the figure at pitch 64, the one that
    // triggered the continuation, is logged before the "Got " line.
    EXPECT_EQ(lines[3], "Note Quarter Pitch 64 Velocity 64\n");
    EXPECT_EQ(lines[4].rfind("Got ", 0), 0u) << "the continuation logs after the figure that triggered it";

    // Twelve more quarters at 30 frames each.
    h.frames(30 * 12);
    EXPECT_TRUE(h.app.player->isPlaying()) << "the piece goes on past its first end";
    EXPECT_GT(h.app.player->currentIndex(), 3);
}

TEST(FrameLoop, InfiniteRandomWalkDropsTheLastFigureAndContinuesOneFigureEarlier) {
    AppHarness h;
    h.app.replaceComposer(std::make_unique<engine::RandomWalkComposer>());
    h.click("Infinite Mode");
    h.app.composition = quarters({60, 62, 64});
    const engine::FigureSequence before = h.app.composition;
    h.click("PLAY");
    // With three figures the second to last is index 1, so one figure earlier is index 0 and the
    // continuation comes on the first frame.
    h.frames(1);
    ASSERT_GT(h.app.composition.size(), 2u);
    // The first two figures stay; the third is replaced by the new walk.
    EXPECT_EQ(h.app.composition[0], before[0]);
    EXPECT_EQ(h.app.composition[1], before[1]);
    EXPECT_NE(h.app.composition[2], before[2]) << "the last figure gave way to the new walk";
}

// A composer that hands out prepared results in turn (then nothing) and counts its calls.
class ScriptedComposer final : public engine::Composer {
public:
    // Results are moved in and handed out front first by compose().
    ScriptedComposer(engine::MethodId id, std::vector<engine::FigureSequence> results)
        : Composer(id), results_(std::move(results)) {}
    // Each call counts itself and takes the front result, or an empty sequence once none are left.
    // The result goes out through the base class's withCountLogged.
    engine::FigureSequence compose() override {
        ++calls;
        engine::FigureSequence next;
        if (!results_.empty()) {
            next = results_.front();
            results_.erase(results_.begin());
        }
        return withCountLogged(next);
    }
    int calls = 0;

private:
    std::vector<engine::FigureSequence> results_;
};

TEST(FrameLoop, AContinuationThatComposesNothingIsTriedAgainOnTheNextFrame) {
    AppHarness h;
    // The first scripted result is empty and the second holds two quarters, so the first try adds
    // nothing and the second grows the piece from 3 figures to 5.
    auto* scripted = static_cast<ScriptedComposer*>(h.app.replaceComposer(std::make_unique<ScriptedComposer>(
        engine::MethodId::MarkovChains, std::vector<engine::FigureSequence>{{}, quarters({70, 71})})));
    h.click("Infinite Mode");
    h.app.composition = quarters({60, 62, 64});
    h.click("PLAY");
    h.frames(30);  // still on the first figure
    EXPECT_EQ(scripted->calls, 0);
    // Figure 1 of three is the second to last, so the first compose call comes here.
    h.frames(1);  // the second, second to last: the first try composes nothing
    ASSERT_EQ(h.app.player->currentIndex(), 1);
    EXPECT_EQ(scripted->calls, 1);
    EXPECT_EQ(h.app.composition.size(), 3u);
    h.frames(1);  // same figure, next frame: tried again
    EXPECT_EQ(scripted->calls, 2);
    EXPECT_EQ(h.app.composition.size(), 5u);
    // The added figures move the second to last further on, so five more frames bring no call.
    h.frames(5);
    EXPECT_EQ(scripted->calls, 2) << "nothing more until the new second-to-last figure";
}

// Infinite mode switched on while the last of three figures plays: no compose call, no figure
// dropped, and the piece stops 31 frames later.
TEST(FrameLoop, InfiniteModeSwitchedOnAtTheLastFigureLetsThePieceEnd) {
    AppHarness h;
    auto* scripted = static_cast<ScriptedComposer*>(h.app.replaceComposer(
        std::make_unique<ScriptedComposer>(engine::MethodId::RandomWalk, std::vector<engine::FigureSequence>{})));
    h.app.composition = quarters({60, 62, 64});
    h.click("PLAY");
    h.frames(61);
    ASSERT_EQ(h.app.player->currentIndex(), 2);
    h.click("Infinite Mode");
    h.frames(31);
    EXPECT_EQ(scripted->calls, 0);
    EXPECT_EQ(h.app.composition.size(), 3u) << "no figure dropped either";
    EXPECT_TRUE(h.app.player->isStopped());
}

// A one-figure piece has no second to last, so infinite mode adds nothing and it stops.
TEST(FrameLoop, InfiniteModeLetsAOneFigurePieceEnd) {
    AppHarness h;
    h.click("Infinite Mode");
    h.app.composition = quarters({60});
    h.click("PLAY");
    h.frames(31);
    EXPECT_EQ(h.app.composition.size(), 1u);
    EXPECT_TRUE(h.app.player->isStopped());
}

TEST(FrameLoop, InfiniteComposeStartsPlayingAtOnce) {
    AppHarness h;
    h.click("Infinite Mode");
    h.click("COMPOSE");
    const std::vector<std::string> lines = h.consoleLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("Got ", 0), 0u);
    EXPECT_EQ(lines[2], "Playing infinite mode") << "logged after the first figure started";
    EXPECT_TRUE(h.app.player->isPlaying());
}

// Pitches 20 and 35 lie below 36, and 108 and 127 above 107; only 36 and 107 start samples, as 0
// and 71, so each sample equals pitch − 36 within 0 to 71.
TEST(BadInput, NotesOutsideThePianoPlayNoSampleAndDrawNothingAmiss) {
    AppHarness h;
    h.app.composition = quarters({20, 35, 36, 107, 108, 127});
    h.click("PLAY");
    // Six quarters at 30 frames, plus one frame for the end.
    h.frames(30 * 6 + 1);
    EXPECT_TRUE(h.app.player->isStopped());
    EXPECT_EQ(h.piano.started(), (std::vector<int>{0, 71}));
    for (const auto& call : h.piano.calls) {
        EXPECT_GE(call.sample, 0);
        EXPECT_LT(call.sample, 72);
    }
    EXPECT_EQ(h.consoleLines().size(), 7u) << "every figure is still logged";
}

TEST(BadInput, MissingResourcesAreLoggedAndTheApplicationGoesOn) {
    std::vector<std::string> errors;
    // A data folder that does not exist, with errors collected through the log sink.
    tk::setDataFolder(::testing::TempDir() + "/no-such-data");
    tk::setLogLevel(tk::LogLevel::Error);
    tk::setLogSink([&errors](tk::LogLevel, const std::string& line) { errors.push_back(line); });
    {
        tk::TestDriver driver(std::make_unique<app::App>());
        tk::setSyncToRefresh(false);
        auto& a = driver.applicationAs<app::App>();
        a.composition = quarters({60, 64});
        a.player->startPlayback();
        // Seventy frames cover both quarters, 60 frames, with room to stop.
        driver.stepFrames(70);
        EXPECT_TRUE(a.player->isStopped());
    }
    // Clearing the sink and folder leaves later tests with the defaults.
    tk::setLogSink({});
    tk::setDataFolder("");
    // True when any logged line contains the given path.
    auto mentions = [&errors](const std::string& what) {
        return std::any_of(errors.begin(), errors.end(),
                           [&what](const std::string& line) { return line.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("Samples/Piano/24.wav"));
    EXPECT_TRUE(mentions("GUI/Lekton-Regular.ttf"));
    EXPECT_TRUE(mentions("GUI/Notes/ClaveSol.png"));
    EXPECT_TRUE(mentions("GUI/compose.png"));
}

}  // namespace
}  // namespace apptest
