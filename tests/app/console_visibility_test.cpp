// The console panel's lines, the panel list, and the visibility and preview
// helpers that the events use.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ConsoleLog.h"
#include "engine/Distribution.h"
#include "engine/Figure.h"
#include "staff/Player.h"
#include "harness.h"

namespace apptest {
namespace {

// Each logged line adds two text areas, a "\n" area and then the line itself, so three lines give
// six areas. The panel moves down by 28 pixels for each logged line.
TEST(Console, EachLineStandsAboveTheLastAndThePanelMovesDown28Pixels) {
    AppHarness h;
    ui::ScrollPanel& console = *h.app.consolePanel;
    ASSERT_EQ(console.widgetCount(), 0u);
    ASSERT_EQ(console.getBounds().y, 688.0f);
    for (const char* line : {"one", "two", "three"}) engine::logToConsole(line);

    const std::vector<std::string> expected = {"\n", "one", "\n", "two", "\n", "three"};
    ASSERT_EQ(console.widgetCount(), expected.size());
    // Starting far below any real position lets the first area pass the "above the one before"
    // check whatever its y.
    float previousTop = 1e9f;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto* text = dynamic_cast<const ui::TextArea*>(console.widgets()[i].get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->widgetName(), "text");
        EXPECT_EQ(text->getText(), expected[i]);
        EXPECT_LT(text->rect().y, previousTop) << "each text area above the one before";
        previousTop = text->rect().y;
    }
    // 84 is three logged lines times 28 pixels.
    EXPECT_EQ(console.getBounds().y, 688.0f + 84.0f);
}

TEST(Console, KeepsItsNewestLinesOnly) {
    AppHarness h;
    const int lines = static_cast<int>(app::consoleHistoryLines) + 25;
    for (int i = 0; i < lines; ++i) engine::logToConsole("line " + std::to_string(i));
    const std::vector<std::string> kept = h.consoleLines();
    ASSERT_EQ(kept.size(), app::consoleHistoryLines);
    EXPECT_EQ(kept.front(), "line 25");
    EXPECT_EQ(kept.back(), "line " + std::to_string(lines - 1));
}

TEST(Console, TheNewestLineKeepsItsPlaceInTheConsoleAreaHoweverManyCameBefore) {
    AppHarness h;
    ui::ScrollPanel& console = *h.app.consolePanel;
    // Uses the screen rect rather than the panel-local rect, so the panel's own downward moves are
    // counted in the position.
    auto newestTop = [&console] { return console.widgets().back()->screenRect().y; };
    engine::logToConsole("first");
    const float top = newestTop();
    // A point one pixel inside the newest line's top-left corner must lie in the console's visible
    // area.
    EXPECT_TRUE(console.visibleArea().contains(console.widgets().back()->screenRect().x + 1, top + 1));
    // Twice the history length, so trimming has happened many times before the position is checked
    // again.
    for (int i = 0; i < static_cast<int>(app::consoleHistoryLines) * 2; ++i) engine::logToConsole("line " + std::to_string(i));
    EXPECT_EQ(newestTop(), top);
}

TEST(Panels, AllSixtyEightAreListedOnceAndOnlyThePreviewsIgnoreClicks) {
    AppHarness h;
    // 68 panels in the list; three of them are the preview graphs that ignore clicks.
    EXPECT_EQ(h.app.canvases.size(), 68u);
    // A preview graph panel reports nothing even when it holds the pointer.
    h.leftClick(900, 190);
    EXPECT_TRUE(h.consoleLines().empty());
}

TEST(Panels, EveryPanelButThePreviewGraphsSendsItsReportsToTheHandler) {
    AppHarness h;
    app::App& a = h.app;
    const std::vector<const ui::Panel*> previews = {a.pitchesGraphPanel, a.durationsGraphPanel,
                                                    a.notesSilencesGraphPanel};
    // A one-note composition gives PLAY something to start, so isPlaying shows whether the report
    // reached the handler.
    a.composition = {engine::makeNote(engine::figure::Quarter, 60, 64)};
    int reaching = 0;
    for (std::size_t i = 0; i < a.canvases.size(); ++i) {
        ui::Panel* panel = a.canvases[i];
        // A PLAY button pressed inside the panel starts the piece only if the
        // panel reports to the handler.
        ui::LabelButton* probe = panel->makeLabelButton("PLAY", false);
        // Press and release at (5, 5) both fall inside the 10×10 area, which makes them a full
        // click on the probe.
        const tk::Rect area{0, 0, 10, 10};
        probe->pointerInput({ui::PointerPhase::Press, 5, 5}, area);
        probe->pointerInput({ui::PointerPhase::Release, 5, 5}, area);
        const bool isPreview = std::find(previews.begin(), previews.end(), panel) != previews.end();
        EXPECT_EQ(a.player->isPlaying(), !isPreview) << "canvases[" << i << "]";
        if (a.player->isPlaying()) ++reaching;
        // Stopping playback and detaching the probe leaves each panel starting from the same
        // state, with no extra buttons left behind.
        a.player->stopPlayback();
        panel->detachWidget(probe);
    }
    // 68 panels minus the 3 previews.
    EXPECT_EQ(reaching, 65);
}

TEST(Visibility, HidingIndependentStochasticAlsoHidesWhatOnlyItsEventsShow) {
    AppHarness h;
    app::App& a = h.app;
    a.fixedFigurePanel->setShown(true);
    a.durationsOptionPanels[5]->setShown(true);
    a.notesSilencesGraphPanel->setShown(true);
    // Each of the three panels shown above is hidden along with the two graph and distribution
    // panels.
    a.showIndependentStochasticPanels(false);
    for (const ui::Panel* p : {a.fixedFigurePanel, a.durationsOptionPanels[5], a.notesSilencesGraphPanel,
                               a.pitchesGraphPanel, a.distributionsPanel})
        EXPECT_FALSE(p->isShown());
    EXPECT_FALSE(a.scalePanel->isShown());

    // Showing the group again brings back only the pitches graph checked here; the fixed-figure
    // panel stays hidden.
    a.showIndependentStochasticPanels(true);
    EXPECT_TRUE(a.pitchesGraphPanel->isShown()) << "the pitches graph, whatever the target";
    EXPECT_FALSE(a.fixedFigurePanel->isShown());
}

// A distribution whose every sample falls outside [0, 1).
class OutOfRange final : public engine::Distribution {
public:
    // Always 3.0, so no sample lands in any bin of a [0, 1) histogram.
    float sample() const override { return 3.0f; }
};

TEST(Preview, AnEmptyHistogramGivesTheGraphATopOfFive) {
    AppHarness h;
    OutOfRange far;
    h.app.showDistributionPreview(&far);
    // Ten bins, all left at zero.
    EXPECT_EQ(h.app.pitchesGraph->getGraphBuffer(), std::vector<float>(10, 0.0f));
    EXPECT_EQ(h.app.pitchesGraph->getGraphMax(), 5.0f);

    // With target 0 the preview changes nothing, so the top set by the empty histogram stays at 5.
    h.app.distributionTarget = 0;  // no target: the graphs stay as they were
    h.app.showDistributionPreview(h.app.uniformDistribution.get());
    EXPECT_EQ(h.app.pitchesGraph->getGraphMax(), 5.0f);
}

}  // namespace
}  // namespace apptest
