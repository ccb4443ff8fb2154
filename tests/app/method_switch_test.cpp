// Choosing a method: which panels it shows, the fresh composer it makes, its
// QUICK HELP on a right click; the method panels as built; infinite mode.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ChaoticComposer.h"
#include "engine/Composer.h"
#include "engine/MarkovChainsComposer.h"
#include "engine/RandomWalkComposer.h"
#include "method_harness.h"

namespace apptest {
namespace {

// Every panel a method switch may show or hide (the shared panels and the
// help panels are not among them).
std::set<const ui::Panel*> methodPanels(const app::App& a) {
    // Panels every method leaves as they are; together with the help panels below they are taken
    // out of the canvas list, so whatever remains is counted as a method panel.
    std::set<const ui::Panel*> shared = {a.methodPanel, a.stylePanel,  a.controlPanel,
                                         a.consolePanel, a.scorePanel, a.optionsBar};
    // Help panels are left out because a right click shows them, not a method switch.
    const std::set<const ui::Panel*> help = {a.stochasticHelpPanel, a.markovHelpPanel,    a.randomWalkHelpPanel,
                                             a.noiseHelpPanel,      a.chaoticHelpPanel,   a.motivicHelpPanel,
                                             a.serialismHelpPanel};
    // Any canvas that is neither shared nor help lands here, so a newly built panel is checked by
    // the switch test without being listed.
    std::set<const ui::Panel*> out;
    for (const ui::Panel* p : a.canvases)
        if (!shared.count(p) && !help.count(p)) out.insert(p);
    return out;
}

// The subset of method panels shown now; the switch test compares it as a whole set, so a panel
// left over from the previous method fails it.
std::set<const ui::Panel*> shownMethodPanels(const app::App& a) {
    std::set<const ui::Panel*> out;
    for (const ui::Panel* p : methodPanels(a))
        if (p->isShown()) out.insert(p);
    return out;
}

// One method switch: the name clicked in the "Method" radio, the id its composer must report, and
// the panels it shows, as member pointers resolved against the harness's app.
struct MethodCase {
    const char* name;
    int methodId;
    std::vector<ui::Panel* app::App::*> panels;  // exactly these are shown afterwards
};

// The order makes each switch leave another method. Random Walk comes first and again after Markov
// Chains, and the list ends by going back to Independent Stochastic. The static list is built once
// and shared by every call.
const std::vector<MethodCase>& methodCases() {
    using A = app::App;
    static const std::vector<MethodCase> cases = {
        {"Random Walk", 2, {&A::randomWalkPanel}},
        {"Independent Stochastic",
         0,
         {&A::stochasticParametersPanel, &A::distributionsPanel, &A::distributionRadioPanel, &A::pitchesGraphPanel}},
        {"Markov Chains", 1, {&A::markovPanel, &A::markovAffectsPanel}},
        {"Random Walk", 2, {&A::randomWalkPanel}},
        {"Chaotic Response",
         6,
         {&A::functionPanel, &A::chaoticParametersPanel, &A::chaoticFixedDurationsPanel, &A::logisticPanel}},
        {"Motivic Development", 3, {&A::transformationsPanel}},
        {"Serialism",
         4,
         {&A::seriesClassesPanel, &A::seriesNumbersPanel, &A::serialSequenceButtonsPanel}},
        {"Fractional Noise", 5, {&A::noisePanel, &A::noiseParametersPanel}},
        {"Independent Stochastic",
         0,
         {&A::stochasticParametersPanel, &A::distributionsPanel, &A::distributionRadioPanel, &A::pitchesGraphPanel}},
    };
    return cases;
}

// The scrollable panels each method shows besides its plain ones.
std::set<const ui::Panel*> scrollPanelsOf(const app::App& a, int methodId) {
    // Ids 0 and 2 both show scalePanel, so a switch between them must keep it shown. Any other id,
    // such as Markov Chains' 1, adds no scroll panel.
    switch (methodId) {
        case 0:
        case 2: return {a.scalePanel};  // shared by the two
        case 3: return {a.motivePanel, a.developmentSequencePanel};
        case 4: return {a.serialSequencePanel};
        case 5: return {a.noiseScalePanel};
        case 6: return {a.chaoticScalePanel};
        default: return {};
    }
}

// The expected set is the scroll panels plus the case's panels; set equality also catches a panel
// that should have been hidden.
TEST(MethodSwitch, EachMethodShowsExactlyItsPanelsAndGetsAComposerOfItsKind) {
    AppHarness h;
    app::App& a = h.app;
    for (const MethodCase& c : methodCases()) {
        SCOPED_TRACE(c.name);
        chooseMethod(h, c.name);
        std::set<const ui::Panel*> expected = scrollPanelsOf(a, c.methodId);
        // `a.*field` reads the panel pointer that the member pointer names in this app.
        for (ui::Panel* app::App::*field : c.panels) expected.insert(a.*field);
        EXPECT_EQ(shownMethodPanels(a), expected);
        ASSERT_NE(a.composer, nullptr);
        // The composer's id is cast to int to compare with the case's plain number.
        EXPECT_EQ(static_cast<int>(a.composer->methodId), c.methodId);
    }
}

TEST(MethodSwitch, ChoosingTheCurrentMethodAgainGivesAFreshComposerWhileThePanelsKeepTheirValues) {
    AppHarness h;
    chooseMethod(h, "Markov Chains");
    auto* first = dynamic_cast<engine::MarkovChainsComposer*>(h.app.composer);
    ASSERT_NE(first, nullptr);
    auto& octave = h.widgetAs<ui::Slider>("Octave", h.app.markovPanel);
    // Lands on a value that truncates to 5, so the composer's whole-number octave becomes 5 and
    // not 4.
    dragSliderToWhole(h, octave, 5);
    h.clickOption("Meter", "4", h.app.markovPanel);
    // These asserts prove the first composer took the panel's values, so the defaults below show
    // that the composer was replaced.
    ASSERT_EQ(first->octave, 5);
    ASSERT_EQ(first->beatsPerBar, 4);

    chooseMethod(h, "Markov Chains");
    auto* fresh = dynamic_cast<engine::MarkovChainsComposer*>(h.app.composer);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, first);
    // The new composer starts at 3 and 2 even though the slider still reads 5: choosing again
    // pushes no panel values into it.
    EXPECT_EQ(fresh->octave, 3);
    EXPECT_EQ(fresh->beatsPerBar, 2);
    EXPECT_EQ(static_cast<int>(octave.sliderValue()), 5) << "the panel still shows what the user set";
    EXPECT_TRUE(h.app.markovPanel->isShown());
    EXPECT_TRUE(h.app.markovAffectsPanel->isShown());
}

TEST(MethodSwitch, ARightClickShowsTheCurrentMethodsHelpAtThePointer) {
    AppHarness h;
    using A = app::App;
    // Independent Stochastic is left out of these pairs.
    const std::vector<std::pair<const char*, ui::Panel* A::*>> helps = {
        {"Markov Chains", &A::markovHelpPanel},           {"Random Walk", &A::randomWalkHelpPanel},
        {"Fractional Noise", &A::noiseHelpPanel},         {"Chaotic Response", &A::chaoticHelpPanel},
        {"Motivic Development", &A::motivicHelpPanel},    {"Serialism", &A::serialismHelpPanel}};
    for (const auto& [method, field] : helps) {
        SCOPED_TRACE(method);
        ui::Panel& help = *(h.app.*field);
        chooseMethod(h, method);
        // Switching methods leaves the help hidden until the right click.
        EXPECT_FALSE(help.isShown());
        h.rightClick(320, 250);
        EXPECT_TRUE(help.isShown());
        // The help panel's top-left corner is placed exactly at the pointer, 320 and 250.
        EXPECT_EQ(help.getBounds().x, 320.0f);
        EXPECT_EQ(help.getBounds().y, 250.0f);
        // The point 5, 760 lies outside the help panel at 320, 250, and clicking there hides the
        // panel.
        h.leftClick(5, 760);  // outside: hides it again
        EXPECT_FALSE(help.isShown());
    }
}

TEST(MethodPanels, AreBuiltHiddenEachOnceInTheirBuildOrder) {
    AppHarness h;
    const app::App& a = h.app;
    // The method and help panels checked here are the last 27 of these 68 canvases.
    ASSERT_EQ(a.canvases.size(), 68u);
    // The method panels of these files, then their help panels, close the list.
    const std::vector<const ui::Panel*> ours = {
        a.markovPanel,          a.markovAffectsPanel,     a.randomWalkPanel,        a.motivePanel,
        a.transformationsPanel, a.developmentSequencePanel, a.seriesClassesPanel,   a.seriesNumbersPanel,
        a.serialSequenceButtonsPanel, a.serialSequencePanel, a.noisePanel,          a.noiseParametersPanel,
        a.noiseScalePanel,      a.functionPanel,          a.logisticPanel,          a.mandelbrotPanel,
        a.tentPanel,            a.henonPanel,             a.chaoticFixedDurationsPanel, a.chaoticParametersPanel,
        a.chaoticScalePanel,    a.markovHelpPanel,        a.randomWalkHelpPanel,    a.noiseHelpPanel,
        a.chaoticHelpPanel,     a.motivicHelpPanel,       a.serialismHelpPanel};
    // The tail holds the last ours.size() canvases; the size is cast to long so the iterator
    // arithmetic uses a signed difference.
    const std::vector<const ui::Panel*> tail(a.canvases.end() - static_cast<long>(ours.size()), a.canvases.end());
    EXPECT_EQ(tail, ours);
    // Every one of them starts hidden; a method switch is what shows them.
    for (const ui::Panel* p : ours) EXPECT_FALSE(p->isShown());

    // Places and sizes that the layout fixes.
    EXPECT_EQ(a.markovAffectsPanel->getBounds(), (tk::Rect{420, 40, 210, 450}));
    EXPECT_EQ(a.noiseScalePanel->getBounds(), (tk::Rect{410, 233, 210, 360}));
    EXPECT_EQ(a.chaoticScalePanel->getBounds(), (tk::Rect{410, 122, 210, 360}));
    EXPECT_EQ(a.motivePanel->getBounds().height, 550.0f);
    EXPECT_EQ(a.developmentSequencePanel->getBounds().height, 400.0f);
    EXPECT_EQ(a.serialSequencePanel->getBounds().height, 400.0f);
    EXPECT_EQ(a.motivicHelpPanel->getBounds().width, 300.0f);
    EXPECT_EQ(a.motivicHelpPanel->getBounds().height, 500.0f);
    // The four map panels all share one 211 by 211 square at 200, 180.
    for (const ui::Panel* map : {a.logisticPanel, a.mandelbrotPanel, a.tentPanel, a.henonPanel})
        EXPECT_EQ(map->getBounds(), (tk::Rect{200, 180, 211, 211}));
}

TEST(InfiniteMode, SetsTenBarsAndForAMapTwentyIterationsAndOffChangesNothingElse) {
    AppHarness h;
    chooseMethod(h, "Random Walk");
    h.click("Infinite Mode");
    EXPECT_TRUE(h.app.infiniteMode);
    // Turning it on sets 10 stems, and turning it off leaves them at 10.
    EXPECT_EQ(h.app.composer->stems, 10);
    h.click("Infinite Mode");
    EXPECT_FALSE(h.app.infiniteMode);
    EXPECT_EQ(h.app.composer->stems, 10);

    chooseMethod(h, "Chaotic Response");
    auto* chaotic = dynamic_cast<engine::ChaoticComposer*>(h.app.composer);
    ASSERT_NE(chaotic, nullptr);
    h.click("Infinite Mode");
    EXPECT_EQ(chaotic->stems, 10);
    // Infinite mode sets the composer's iterations to 20 directly, while the Iterations slider
    // still reads 10.
    EXPECT_EQ(chaotic->iterations, 20);
    EXPECT_EQ(static_cast<int>(h.widgetAs<ui::Slider>("Iterations").sliderValue()), 10)
        << "the slider stays where it was until it reports again";
    auto& iterations = h.widgetAs<ui::Slider>("Iterations");
    // A slider step covers several iterations per pixel, so the drag lands near 300, within 10.
    dragSliderToWhole(h, iterations, 300);  // the nearest pixel: a few iterations either way
    // After the drag the composer again follows the slider's reported value.
    EXPECT_EQ(chaotic->iterations, static_cast<int>(iterations.sliderValue()));
    EXPECT_NEAR(chaotic->iterations, 300, 10);
}

}  // namespace
}  // namespace apptest
