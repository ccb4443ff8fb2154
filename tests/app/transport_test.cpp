// COMPOSE, PLAY, PAUSE, STOP, TEMPO and THEME driven by mouse input on the
// real panels of a started App.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "engine/Composer.h"
#include "staff/Player.h"
#include "staff/StaffView.h"

namespace apptest {
namespace {

using ::testing::StartsWith;

// Four quarter notes of pitch 60, set through the GUI: the pitch, the
// duration and notes-only fixed, two bars of 2/4.
void composeFourQuarters(AppHarness& h) {
    // Clicking each target before choosing Fixed gives all three targets the fixed setting named
    // in the comment above: pitch, duration and notes-only.
    for (const char* target : {"PITCHES", "DURATIONS", "NOTES-SILENCES"}) {
        h.click(target);
        h.clickOption("Distribution", "Fixed");
    }
    h.dragSlider("Stems", 2);
    // ASSERT in a void helper returns only from the helper, so the calling test keeps running and
    // will usually fail again further on.
    ASSERT_EQ(h.app.composer->stems, 2);
    h.click("COMPOSE");
    // Two bars of 2/4 filled with quarters give 2 × 2 = 4 figures.
    ASSERT_EQ(h.app.composition.size(), 4u);
}

// Counts the lines that equal the text exactly, cast to int so results compare directly with int
// literals.
int count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(Transport, ComposeThenPlayPlaysThePieceInTime) {
    AppHarness h;
    composeFourQuarters(h);
    EXPECT_TRUE(h.app.player->isStopped()) << "COMPOSE alone starts nothing";
    EXPECT_TRUE(h.app.staffView->shownFigures().empty());

    h.click("PLAY");
    // PLAY shows the first figure at once, before any frame has run.
    EXPECT_EQ(h.app.staffView->shownFigures().size(), 1u);
    // At tempo 120 and 60 frames a second a quarter lasts 30 frames: the
    // figures start on the 31st, 61st and 91st frame after PLAY, and the
    // piece ends on the 121st.
    h.frames(30);
    EXPECT_EQ(h.app.staffView->shownFigures().size(), 1u);
    // For figures 2 to 4, one frame brings the next figure and 29 more keep it, so each quarter
    // holds 1 + 29 = 30 frames.
    for (std::size_t shown = 2; shown <= 4; ++shown) {
        h.frames(1);
        EXPECT_EQ(h.app.staffView->shownFigures().size(), shown);
        h.frames(29);
        EXPECT_EQ(h.app.staffView->shownFigures().size(), shown);
    }
    // After 30 + 3 × 30 = 120 frames the last quarter is still sounding, and the 121st frame ends
    // the piece.
    EXPECT_TRUE(h.app.player->isPlaying());
    h.frames(1);
    EXPECT_TRUE(h.app.player->isStopped());

    // Middle C is sample 24; each next figure stops the one before.
    const auto& calls = h.piano.calls;
    // Eight calls are four notes, each with a start and a stop, so even indices are starts and odd
    // indices are stops.
    ASSERT_EQ(calls.size(), 8u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].start, i % 2 == 0) << "call " << i;
        EXPECT_EQ(calls[i].sample, 24);
    }
    // Only the starts at indices 2, 4 and 6 are compared, each 30 frames after the one before.
    for (std::size_t i = 4; i < calls.size(); i += 2) EXPECT_EQ(calls[i].frame - calls[i - 2].frame, 30u);
    // The final call, the stop at index 7, comes 30 frames after the last start at index 6.
    EXPECT_EQ(calls.back().frame - calls[6].frame, 30u) << "the last quarter sounds its 30 frames";

    const std::vector<std::string> lines = h.consoleLines();
    // Six lines are the compose count, "Playing..." and then one line per note.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Got 4 figures ");
    EXPECT_EQ(lines[1], "Playing...");
    for (int i = 2; i < 6; ++i) EXPECT_THAT(lines[i], StartsWith("Note Quarter Pitch 60 Velocity "));
}

TEST(Transport, OneClickComposesOnceAndComposeDuringPlayKeepsThePlayerGoing) {
    AppHarness h;
    composeFourQuarters(h);
    h.click("PLAY");
    // 40 frames pass the first quarter's 30, so the player is on index 1 when COMPOSE is clicked.
    h.frames(40);
    const engine::FigureSequence before = h.app.composition;
    h.click("COMPOSE");
    // Two count lines, one from each COMPOSE click, show that a single click composes exactly
    // once.
    EXPECT_EQ(count(h.consoleLines(), "Got 4 figures "), 2);
    EXPECT_NE(h.app.composition.front(), before.front()) << "a new composition";
    EXPECT_TRUE(h.app.player->isPlaying());
    // The index stays at 1, so the player reads the new sequence from the same place.
    EXPECT_EQ(h.app.player->currentIndex(), 1) << "read at the same index from then on";
}

TEST(Transport, PauseHoldsTheFigureAndPlayCannotLiftItWhilePlaying) {
    AppHarness h;
    composeFourQuarters(h);
    h.click("PLAY");
    h.frames(10);
    h.click("PAUSE");
    EXPECT_TRUE(h.app.player->isPaused());
    EXPECT_EQ(h.app.staffView->scrollSpeed(), 0.0f);
    // While paused, 100 frames do not move the player off index 0.
    h.frames(100);
    EXPECT_EQ(h.app.player->currentIndex(), 0);

    h.click("PLAY");  // still playing, only paused: nothing happens
    EXPECT_TRUE(h.app.player->isPaused());

    h.click("PAUSE");
    EXPECT_FALSE(h.app.player->isPaused());
    EXPECT_GT(h.app.staffView->scrollSpeed(), 0.0f);
    h.frames(20);
    // Pausing after 10 of the quarter's 30 frames leaves 20, so the 21st frame after unpausing is
    // the first to advance.
    EXPECT_EQ(h.app.player->currentIndex(), 0) << "the held quarter had 20 frames left";
    h.frames(1);
    EXPECT_EQ(h.app.player->currentIndex(), 1);

    const std::vector<std::string> lines = h.consoleLines();
    // Each message appears exactly once: the ignored PLAY logged nothing.
    EXPECT_EQ(count(lines, "Paused"), 1);
    EXPECT_EQ(count(lines, "Unpaused"), 1);
    EXPECT_EQ(count(lines, "Playing..."), 1);
}

TEST(Transport, PlayAfterAStopDuringAPauseFirstUnpausesThenStartsThePiece) {
    AppHarness h;
    composeFourQuarters(h);
    h.click("PLAY");
    // At 40 frames the piece is on its second figure when PAUSE and STOP are clicked.
    h.frames(40);
    h.click("PAUSE");
    h.click("STOP");
    EXPECT_TRUE(h.app.player->isStopped());
    EXPECT_TRUE(h.app.staffView->shownFigures().empty());
    EXPECT_TRUE(h.app.pauseToggle->isOn()) << "STOP leaves the pause as it was";

    h.click("PLAY");
    EXPECT_FALSE(h.app.player->isPaused());
    EXPECT_FALSE(h.app.pauseToggle->isOn());
    // The first PLAY lifts the pause and logs "Unpaused", but it does not start the piece.
    EXPECT_TRUE(h.app.player->isStopped()) << "the first PLAY only unpauses";

    h.click("PLAY");
    EXPECT_TRUE(h.app.player->isPlaying());
    EXPECT_EQ(h.app.player->currentIndex(), 0);

    const std::vector<std::string> lines = h.consoleLines();
    // The tail needs at least five lines: the earlier count, "Playing..." and note lines come
    // before it.
    const std::vector<std::string> tail(lines.end() - 5, lines.end());
    EXPECT_EQ(tail[0], "Paused");
    EXPECT_EQ(tail[1], "Stoped");
    EXPECT_EQ(tail[2], "Unpaused");
    EXPECT_EQ(tail[3], "Playing...");
    EXPECT_THAT(tail[4], StartsWith("Note Quarter Pitch 60"));
}

TEST(Transport, PlayWithNothingComposedDoesNothing) {
    AppHarness h;
    // With nothing composed, PLAY neither starts the player nor writes any console line.
    h.click("PLAY");
    h.frames(5);
    EXPECT_TRUE(h.app.player->isStopped());
    EXPECT_TRUE(h.consoleLines().empty());
}

TEST(Transport, TempoFollowsEveryReportOfItsSliderTruncated) {
    AppHarness h;
    auto& tempo = h.widgetAs<ui::Slider>("TEMPO");
    for (float target : {90.0f, 1.0f, 200.0f, 37.5f}) {
        h.dragSlider("TEMPO", target);
        // The tempo is compared with the slider's own reported value, not the drag target, cast to
        // int so fractions are cut off.
        EXPECT_EQ(h.app.player->tempo(), static_cast<int>(tempo.sliderValue())) << "dragged to " << target;
    }
    // The last drag, 37.5, reports a value that truncates to 37.
    EXPECT_EQ(h.app.player->tempo(), 37);
}

TEST(Transport, ThemeSliderPaintsEveryPanelAndColourSlidersOnlyTheBackground) {
    AppHarness h;
    h.typeKey('s');
    auto& theme = h.widgetAs<ui::Slider>("THEME");
    h.dragSlider("THEME", 20);
    // The theme number is read back from the slider itself, then every canvas must carry it with
    // its background hidden.
    const int chosen = static_cast<int>(theme.sliderValue());
    EXPECT_EQ(chosen, 20);
    for (const ui::Panel* panel : h.app.canvases) {
        EXPECT_EQ(panel->themeNumber(), chosen);
        EXPECT_FALSE(panel->isBackgroundShown());
    }

    h.dragSlider("RED", 100);
    // One frame passes before the colour is checked, so the red slider's value has time to reach
    // backgroundColor.
    h.frames(1);
    EXPECT_EQ(h.app.backgroundColor.r, static_cast<int>(h.app.backgroundRed));
    // Green keeps 250 because only the red slider moved, and none of this writes to the console.
    EXPECT_EQ(h.app.backgroundColor.g, 250);
    EXPECT_TRUE(h.consoleLines().empty());
}

}  // namespace
}  // namespace apptest
