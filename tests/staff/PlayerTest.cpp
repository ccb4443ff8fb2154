/*
 * Drives the Player frame by frame over a composition the fixture owns and replaces mid-test. A
 * FakeSampleBank records every start and stop, the frame rate comes from a fixture field through a
 * lambda, and console lines are collected. Each updatePlayback is one frame, and a figure's length
 * in frames is fixed when that figure starts. timeline records the update on which the current
 * index changes and the update on which playback stops, and most timing checks compare those
 * numbers. The cases cover pause, stop, rests, pitches without samples, short or absent banks,
 * sequences swapped under a running player and a long random walk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "FakeSampleBank.h"
#include "engine/ConsoleLog.h"
#include "staff/Player.h"
#include "staff/StaffView.h"

namespace staff {
namespace {

using engine::makeNote;
using engine::makeSilence;
using engine::figure::Eighth;
using engine::figure::NotAFigure;
using engine::figure::Quarter;
using engine::figure::SixtyFourth;

// A player over a composition of its own, with a fake piano, a fixed frame
// rate and the console lines collected.
class PlayerTest : public ::testing::Test {
protected:
    // Both lambdas capture this, which is why the destructor clears the console sink; a test
    // changes the rate at any time by assigning framesPerSecond.
    PlayerTest() {
        engine::setConsoleSink([this](const std::string& line) { console.push_back(line); });
        player.setSampleBank(std::make_unique<testing::FakeSampleBank>(samples));
        player.setFrameRateSource([this] { return framesPerSecond; });
    }
    ~PlayerTest() override { engine::setConsoleSink({}); }

    // Steps until the player stops (at most `limit` updates) and returns the
    // number of updates that took, counting the one that ended it.
    int updatesUntilEnd(int limit = 100000) {
        // Counting from 1 makes the result the number of updates, 1 when the first update ends the
        // piece; -1 means it never ended within limit.
        for (int i = 1; i <= limit; ++i) {
            player.updatePlayback();
            if (player.isStopped()) return i;
        }
        return -1;
    }

    // The updates (counted from the start) on which each figure after the
    // first started, and the update that ended the piece.
    struct Timeline {
        std::vector<int> starts;
        int end = -1;
    };
    Timeline timeline(int limit = 100000) {
        Timeline t;
        // The index before the first update is the baseline, so the first figure, started by
        // startPlayback, never appears in starts.
        int index = player.currentIndex();
        for (int i = 1; i <= limit; ++i) {
            player.updatePlayback();
            if (player.currentIndex() != index) {
                index = player.currentIndex();
                t.starts.push_back(i);
            }
            // The stop check comes after the index check, so a figure that both starts and ends
            // the piece in one update shows in starts and as the end.
            if (player.isStopped()) {
                t.end = i;
                break;
            }
        }
        return t;
    }

    // Declared before player, so it exists when player is built from it; the player reads it live,
    // as the tests that reassign or append to it show.
    engine::FigureSequence composition;
    StaffView staffView;
    Player player{composition, staffView};
    std::vector<std::string> samples;
    std::vector<std::string> console;
    // At 60 frames a second and the default tempo of 120, a quarter is 30 frames and an eighth 15.
    double framesPerSecond = 60;
};

// Each quarter holds 30 updates and the next figure starts on the update after them, so starts
// fall on 31, 61 and 91 and the end on 121.
TEST_F(PlayerTest, fourQuartersStartOnTheFramesTheirLengthGivesAndTheLastSampleStopsAtTheEnd) {
    composition = {makeNote(Quarter, 60, 80), makeNote(Quarter, 62, 80), makeNote(Quarter, 64, 80),
                   makeNote(Quarter, 65, 80)};
    player.startPlayback();
    // startPlayback sounds the first note at once: pitch 60 is sample 24.
    EXPECT_EQ(samples, (std::vector<std::string>{"start 24"}));
    EXPECT_TRUE(player.isPlaying());

    const Timeline t = timeline();
    EXPECT_EQ(t.starts, (std::vector<int>{31, 61, 91}));
    EXPECT_EQ(t.end, 121);
    EXPECT_EQ(samples, (std::vector<std::string>{"start 24", "stop 24", "start 26", "stop 26",
                                                 "start 28", "stop 28", "start 29", "stop 29"}));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.soundingSample(), -1);
}

// Frames are quarter units × 60 / tempo × fps, truncated: a sixteenth at 120 and 60 fps is 0.25 ×
// 30 = 7.5, which gives 7. A tempo of 0 or less counts as 1, so a quarter gives 3600.
TEST_F(PlayerTest, framesFollowTempoAndMeasuredRateTruncatedTowardZero) {
    struct Case {
        int code, tempo;
        double fps;
        int frames;
    };
    const Case cases[] = {
        {Quarter, 120, 60, 30},    {Eighth, 120, 60, 15},       {9 /*Sixteenth*/, 120, 60, 7},
        {SixtyFourth, 120, 60, 1}, {SixtyFourth, 200, 30, 0},   {0 /*DWhole*/, 120, 60, 180},
        {4 /*DQuarter*/, 120, 60, 45}, {Quarter, 120, 30, 15},  {Quarter, 130, 60, 27},
        {0, 1, 60, 21600},         {Quarter, 0, 60, 3600},      {Quarter, -5, 60, 3600},
        // Whole counts where a third of a frame per quarter adds up exactly.
        {4 /*DQuarter*/, 135, 60, 40}, {2 /*DHalf*/, 27, 60, 400}, {6 /*DEighth*/, 108, 60, 25},
        {0, 54, 30, 200},
        // Rates a broken clock might report give lengths, never overflow.
        {Quarter, 120, 0, 0},      {Quarter, 120, -60, 0},
        {Quarter, 120, std::numeric_limits<double>::quiet_NaN(), 0},
        {Quarter, 120, std::numeric_limits<double>::infinity(), 500000},
        {0, 1, 1e300, 360000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Player::framesOf(c.code, c.tempo, c.fps), c.frames)
            << "code " << c.code << " tempo " << c.tempo << " fps " << c.fps;
    // Codes that are not figures have no length at all, unlike a rate that merely gives zero
    // frames.
    for (const int code : {NotAFigure, -1, 14, std::numeric_limits<int>::min()})
        EXPECT_EQ(Player::framesOf(code, 120, 60), std::nullopt) << "code " << code;
}

// A sixty-fourth at tempo 200 and 30 fps is 0.5625 frames, which truncates to 0; each figure still
// holds one update, so the next ones start on updates 1 and 2.
TEST_F(PlayerTest, aFigureOfNoFramesLastsOneFrameAndPlaybackGoesOn) {
    player.setTempo(200);
    framesPerSecond = 30;
    composition = {makeNote(SixtyFourth, 60, 80), makeNote(SixtyFourth, 62, 80), makeNote(Quarter, 64, 80)};
    player.startPlayback();
    EXPECT_EQ(player.figureFrames(), 0);
    const Timeline t = timeline();
    EXPECT_EQ(t.starts, (std::vector<int>{1, 2}));
    EXPECT_EQ(t.end, 2 + 9); // a quarter at tempo 200 and 30 fps is 9 frames
}

// The second sixty-fourth also has no frames, so the update that starts it ends the piece and
// stops its sample.
TEST_F(PlayerTest, aLastFigureOfNoFramesEndsThePieceInTheUpdateThatStartedIt) {
    player.setTempo(200);
    framesPerSecond = 30;
    composition = {makeNote(SixtyFourth, 60, 80), makeNote(SixtyFourth, 62, 80)};
    player.startPlayback();
    const Timeline t = timeline();
    EXPECT_EQ(t.starts, (std::vector<int>{1}));
    EXPECT_EQ(t.end, 1);
    EXPECT_EQ(samples, (std::vector<std::string>{"start 24", "stop 24", "start 26", "stop 26"}));
}

// A note or silence without a length takes the 30 frames of the quarter before it; the last eighth
// then adds 15.
TEST_F(PlayerTest, aFigureWithoutALengthLastsAsLongAsTheOneBefore) {
    composition = {makeNote(Quarter, 60, 80), makeNote(NotAFigure, 62, 80), makeSilence(NotAFigure),
                   makeNote(Eighth, 64, 80)};
    player.startPlayback();
    const Timeline t = timeline();
    EXPECT_EQ(t.starts, (std::vector<int>{31, 61, 91}));
    EXPECT_EQ(t.end, 91 + 15);
}

// With no figure before it, a lengthless first figure has 0 frames and gives way on update 1; the
// quarter then runs to 31.
TEST_F(PlayerTest, aFigureWithoutALengthAtTheStartLastsOneFrame) {
    composition = {makeNote(NotAFigure, 60, 80), makeNote(Quarter, 62, 80)};
    player.startPlayback();
    EXPECT_EQ(player.figureFrames(), 0);
    const Timeline t = timeline();
    EXPECT_EQ(t.starts, (std::vector<int>{1}));
    EXPECT_EQ(t.end, 31);
}

// The first quarter keeps the 30 frames it started with; later quarters take 60 / 240 × 30 = 7.5,
// which gives 7, so they start at 31 and 38 and the piece ends at 45.
TEST_F(PlayerTest, theLengthOfAFigureIsFixedByTheRateAndTempoWhenItStarts) {
    composition = {makeNote(Quarter, 60, 80), makeNote(Quarter, 62, 80), makeNote(Quarter, 64, 80)};
    player.startPlayback();
    framesPerSecond = 30; // the measured rate drops during the first figure
    player.setTempo(240);  // and the tempo doubles: a quarter is then 7 frames
    const Timeline t = timeline();
    EXPECT_EQ(t.starts, (std::vector<int>{31, 38}));
    EXPECT_EQ(t.end, 45);
}

// While paused the frame counter stays at 10 and each update stops sample 24 again, 50 times in
// all. After unpausing, the 20 frames left bring the next figure on update 21, and its 30 frames
// end the piece at 51.
TEST_F(PlayerTest, pausingHoldsTheFigureSilencesItEveryFrameAndUnpausingGoesOnSilently) {
    composition = {makeNote(Quarter, 60, 80), makeNote(Quarter, 62, 80)};
    player.startPlayback();
    for (int i = 0; i < 10; ++i) player.updatePlayback();
    EXPECT_EQ(player.frameCounter(), 10);

    player.setPaused(true);
    for (int i = 0; i < 50; ++i) player.updatePlayback();
    EXPECT_EQ(player.frameCounter(), 10);
    EXPECT_EQ(player.currentIndex(), 0);
    EXPECT_EQ(std::count(samples.begin(), samples.end(), "stop 24"), 50);
    EXPECT_TRUE(player.isPlaying());

    player.setPaused(false);
    samples.clear();
    const Timeline t = timeline();
    EXPECT_EQ(t.starts, (std::vector<int>{21}));
    EXPECT_EQ(t.end, 51);
    // The held note is not started again; the next one is.
    EXPECT_EQ(samples, (std::vector<std::string>{"stop 24", "start 26", "stop 26"}));
}

// With a last figure's 30 frames used, a paused update still ends the piece; the pause stays set
// until startPlayback clears it.
TEST_F(PlayerTest, pausingOnTheLastFigureWithItsFramesUsedUpStillEndsThePiece) {
    composition = {makeNote(Quarter, 60, 80)};
    player.startPlayback();
    for (int i = 0; i < 30; ++i) player.updatePlayback();
    ASSERT_FALSE(player.isStopped());
    player.setPaused(true);
    player.updatePlayback();
    EXPECT_TRUE(player.isStopped());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.isPaused());
    player.startPlayback();
    EXPECT_FALSE(player.isPaused());
}

// With a next figure waiting, a pause holds index 0 however many updates pass; the first update
// after unpausing moves on.
TEST_F(PlayerTest, aPauseDoesNotLetTheNextFigureStart) {
    composition = {makeNote(Quarter, 60, 80), makeNote(Quarter, 62, 80)};
    player.startPlayback();
    for (int i = 0; i < 30; ++i) player.updatePlayback();
    player.setPaused(true);
    for (int i = 0; i < 100; ++i) player.updatePlayback();
    EXPECT_EQ(player.currentIndex(), 0);
    EXPECT_FALSE(player.isStopped());
    player.setPaused(false);
    player.updatePlayback();
    EXPECT_EQ(player.currentIndex(), 1);
}

// After 20 updates, 10 frames remain, so the appended eighth starts on update 11 and ends 15
// later. Once stopped, an appended figure is never read.
TEST_F(PlayerTest, figuresAppendedWhileTheLastOnePlaysArePlayedButNotOnceItHasEnded) {
    composition = {makeNote(Quarter, 60, 80)};
    player.startPlayback();
    for (int i = 0; i < 20; ++i) player.updatePlayback();
    composition.push_back(makeNote(Eighth, 62, 80));
    const Timeline t = timeline();
    EXPECT_EQ(t.starts, (std::vector<int>{11}));
    EXPECT_EQ(t.end, 11 + 15);

    composition.push_back(makeNote(Eighth, 64, 80));
    player.updatePlayback(); // the frame loop makes no step once stopped; nor does the player
    EXPECT_TRUE(player.isStopped());
    EXPECT_EQ(player.currentIndex(), 1);
}

// The second figure started on update 31 and runs its 30 frames. The piece ends when those run
// out, because index 2 is past the new one-entry sequence, and the new figure at index 0 is never
// played.
TEST_F(PlayerTest, aShorterCompositionUnderTheRunningPlayerEndsThePieceWithoutReadingPastIt) {
    composition = {makeNote(Quarter, 60, 80), makeNote(Quarter, 62, 80), makeNote(Quarter, 64, 80)};
    player.startPlayback();
    for (int i = 0; i < 40; ++i) player.updatePlayback();
    ASSERT_EQ(player.currentIndex(), 1);
    composition = {makeNote(Eighth, 70, 80)};
    EXPECT_EQ(updatesUntilEnd(), 21);
    EXPECT_EQ(samples.back(), "stop 26");
}

// Only the first figure (pitch 60) was read from the old sequence; the next ones come from the new
// one at indices 1 and 2: pitch 41 is sample 5, pitch 42 is sample 6.
TEST_F(PlayerTest, aLongerCompositionUnderTheRunningPlayerIsReadAtTheSameIndex) {
    composition = {makeNote(Quarter, 60, 80), makeNote(Quarter, 62, 80)};
    player.startPlayback();
    composition = {makeNote(Quarter, 40, 80), makeNote(Quarter, 41, 80), makeNote(Quarter, 42, 80)};
    const Timeline t = timeline();
    EXPECT_EQ(t.starts, (std::vector<int>{31, 61}));
    EXPECT_EQ(samples, (std::vector<std::string>{"start 24", "stop 24", "start 5", "stop 5", "start 6",
                                                 "stop 6"}));
}

TEST_F(PlayerTest, stopLeavesTheLastNoteRingingAndTheNextStartBeginsAtTheFirstFigure) {
    composition = {makeNote(Quarter, 60, 80), makeNote(Quarter, 62, 80), makeNote(Quarter, 64, 80)};
    player.startPlayback();
    for (int i = 0; i < 40; ++i) player.updatePlayback();
    player.setPaused(true);
    player.stopPlayback();
    EXPECT_TRUE(player.isStopped());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.isPaused()); // stop leaves the pause to the next start
    EXPECT_EQ(player.currentIndex(), 2);
    EXPECT_EQ(player.soundingSample(), -1);
    EXPECT_EQ(samples.back(), "start 26"); // never stopped
    EXPECT_TRUE(staffView.shownFigures().empty());

    samples.clear();
    player.startPlayback();
    EXPECT_EQ(player.currentIndex(), 0);
    EXPECT_FALSE(player.isPaused());
    EXPECT_EQ(samples, (std::vector<std::string>{"start 24"}));
}

// A leading rest sounds nothing; a later rest stops the note before it without starting a sample.
TEST_F(PlayerTest, aRestSilencesTheNoteBeforeItAndStartsNoSample) {
    composition = {makeSilence(Quarter), makeNote(Quarter, 60, 80), makeSilence(Eighth), makeNote(Quarter, 61, 80)};
    player.startPlayback();
    EXPECT_TRUE(samples.empty());
    EXPECT_EQ(player.soundingSample(), -1);
    timeline();
    EXPECT_EQ(samples, (std::vector<std::string>{"start 24", "stop 24", "start 25", "stop 25"}));
}

// Every pitch outside 36..107 keeps its 30 frames and its console line but sends no call to the
// bank.
TEST_F(PlayerTest, aPitchWithoutASampleIsPlayedAsARestAndNeverAddressesTheBank) {
    const int pitches[] = {35, 108, 0, -1, 127, 1000, std::numeric_limits<int>::min(),
                           std::numeric_limits<int>::max()};
    for (const int pitch : pitches) {
        samples.clear();
        console.clear();
        composition = {makeNote(Quarter, 60, 80), makeNote(Quarter, pitch, 80), makeNote(Quarter, 107, 80)};
        player.startPlayback();
        const Timeline t = timeline();
        EXPECT_EQ(t.starts, (std::vector<int>{31, 61})) << "pitch " << pitch;
        EXPECT_EQ(samples, (std::vector<std::string>{"start 24", "stop 24", "start 71", "stop 71"}))
            << "pitch " << pitch;
        EXPECT_EQ(console.size(), 3u) << "pitch " << pitch; // still logged
    }
}

// Pitch 45 maps to 9, inside a bank of 10; 46 maps to 10 and 80 to 44, both past its end, so they
// stay silent.
TEST_F(PlayerTest, aSmallerBankThanThePianoIsNeverAddressedPastItsEnd) {
    std::vector<std::string> calls;
    player.setSampleBank(std::make_unique<testing::FakeSampleBank>(calls, 10));
    composition = {makeNote(Quarter, 45, 80), makeNote(Quarter, 46, 80), makeNote(Quarter, 80, 80)};
    player.startPlayback();
    timeline();
    EXPECT_EQ(calls, (std::vector<std::string>{"start 9", "stop 9"}));
}

// Without a bank, two quarters still end on update 61.
TEST_F(PlayerTest, withNoSampleBankEveryNoteIsSilentAndPlaybackKeepsTime) {
    player.setSampleBank(nullptr);
    composition = {makeNote(Quarter, 60, 80), makeNote(Quarter, 62, 80)};
    player.startPlayback();
    EXPECT_EQ(timeline().end, 61);
}

// The expected texts are exact, including the newline after each note's text and its absence after
// a silence.
TEST_F(PlayerTest, eachStartedFigureWritesItsTextToTheConsoleInOrder) {
    composition = {makeNote(Quarter, 60, 50), makeSilence(Eighth), makeNote(NotAFigure, 72, 90)};
    player.startPlayback();
    timeline();
    EXPECT_EQ(console, (std::vector<std::string>{"Note Quarter Pitch 60 Velocity 50\n", "Silence Eighth",
                                                 "Note Not a figure Pitch 72 Velocity 90\n"}));
}

// Each null entry keeps its place in time (30 updates here) but sounds nothing and writes no
// console line: four entries give an end at 121, yet only two samples and two lines.
TEST_F(PlayerTest, anEmptyEntryInTheCompositionIsPassedOverSilently) {
    composition = {makeNote(Quarter, 60, 80), nullptr, makeNote(Quarter, 62, 80), nullptr};
    player.startPlayback();
    const Timeline t = timeline();
    EXPECT_EQ(t.starts, (std::vector<int>{31, 61, 91}));
    EXPECT_EQ(t.end, 121);
    EXPECT_EQ(samples, (std::vector<std::string>{"start 24", "stop 24", "start 26", "stop 26"}));
    EXPECT_EQ(console.size(), 2u);
}

TEST_F(PlayerTest, anEmptyCompositionLeavesThePlayerIdle) {
    player.startPlayback();
    EXPECT_TRUE(player.isStopped());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(console.empty());
    player.stopPlayback();
    EXPECT_TRUE(player.isStopped());
}

// Restarting on an empty sequence stops at once and clears the staff without stopping sample 24; a
// later update calls the bank no more.
TEST_F(PlayerTest, anEmptyCompositionFromARunningPlayerStopsItAndClearsTheStaff) {
    composition = {makeNote(Quarter, 60, 80), makeNote(Quarter, 62, 80)};
    player.startPlayback();
    composition.clear();
    player.startPlayback();
    EXPECT_TRUE(player.isStopped());
    EXPECT_TRUE(staffView.shownFigures().empty());
    player.updatePlayback();
    EXPECT_EQ(samples, (std::vector<std::string>{"start 24"}));
}

// Pitch 90 lies in the octave folded down, and composeFrame then turns the octave mark on. A
// restart leaves only the first figure shown and the mark off until the next composeFrame.
TEST_F(PlayerTest, startedFiguresGoToTheStaffAndStartAndStopClearIt) {
    composition = {makeNote(Quarter, 90, 80), makeNote(Quarter, 91, 80), makeSilence(Quarter)};
    player.startPlayback();
    ASSERT_EQ(staffView.shownFigures().size(), 1u);
    EXPECT_EQ(staffView.shownFigures()[0].figure, composition[0]);
    staffView.composeFrame(tk::Color(0), tk::Color(0));
    EXPECT_TRUE(staffView.octaveMarkOn());

    for (int i = 0; i < 31; ++i) player.updatePlayback();
    EXPECT_EQ(staffView.shownFigures().size(), 2u);
    EXPECT_EQ(staffView.shownFigures()[1].figure, composition[1]);

    player.startPlayback();
    EXPECT_EQ(staffView.shownFigures().size(), 1u);
    EXPECT_FALSE(staffView.octaveMarkOn());
    staffView.composeFrame(tk::Color(0), tk::Color(0));
    player.stopPlayback();
    EXPECT_TRUE(staffView.shownFigures().empty());
    EXPECT_FALSE(staffView.octaveMarkOn());
}

// Over 20000 steps each of the seven actions has a one-in-41 chance and all other steps update.
// Every step draws the staff and requires the sounding sample to be in -1..71.
TEST_F(PlayerTest, anyFiguresAndAnyTransportKeepEveryIndexInRange) {
    // Figures as a damaged MIDI file or a careless caller could give them,
    // under random presses of the transport, with the staff drawn each frame.
    std::mt19937 random(20261214);
    const auto any = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int oddValues[] = {std::numeric_limits<int>::min(), -1, 13, 14, 35, 108, 1000,
                             std::numeric_limits<int>::max()};
    // One value in five comes from the odd list of limits, near-range numbers and out-of-range
    // pitches and codes.
    const auto value = [&](int low, int high) { return any(0, 4) == 0 ? oddValues[any(0, 7)] : any(low, high); };
    const auto randomFigure = [&]() -> std::shared_ptr<engine::Figure> {
        std::shared_ptr<engine::Figure> f;
        if (any(0, 3) == 0) {
            f = makeSilence(0);
        } else {
            f = makeNote(0, value(36, 107), 80);
        }
        // Writing figureCode afterwards gives figures codes outside 0..12 that the make functions
        // are not handed here.
        f->figureCode = value(0, 13); // written after construction, as the fields allow
        return f;
    };
    const auto randomComposition = [&] {
        engine::FigureSequence figures;
        // From 0 to 6 entries, with one entry in ten left null.
        for (int n = any(0, 6); n > 0; --n) figures.push_back(any(0, 9) == 0 ? nullptr : randomFigure());
        return figures;
    };
    for (int step = 0; step < 20000; ++step) {
        switch (any(0, 40)) {
            case 0: composition.push_back(randomFigure()); break;
            case 1: composition = randomComposition(); break;
            case 2: player.startPlayback(); break;
            case 3: player.stopPlayback(); break;
            case 4: player.setPaused(!player.isPaused()); break;
            case 5: player.setTempo(value(1, 200)); break;
            case 6: framesPerSecond = any(0, 3) == 0 ? 0.0 : any(1, 240); break;
            // Only a running player is updated, as the application's frame loop does.
            default: if (!player.isStopped()) player.updatePlayback(); break;
        }
        staffView.composeFrame(tk::Color(0), tk::Color(0));
        ASSERT_GE(player.soundingSample(), -1);
        ASSERT_LT(player.soundingSample(), 72);
    }
    // The index is the number after the space in "start 24" or "stop 24", and every call must
    // address one of the 72 samples.
    for (const std::string& call : samples) {
        const int index = std::stoi(call.substr(call.find(' ') + 1));
        ASSERT_GE(index, 0) << call;
        ASSERT_LT(index, 72) << call;
    }
}

// The default is 120; zero set later and -3 given to the constructor both become 1.
TEST_F(PlayerTest, theTempoStaysAtLeastOne) {
    EXPECT_EQ(player.tempo(), 120);
    player.setTempo(0);
    EXPECT_EQ(player.tempo(), 1);
    player.setTempo(200);
    EXPECT_EQ(player.tempo(), 200);
    EXPECT_EQ(Player(composition, staffView, -3).tempo(), 1);
}

} // namespace
} // namespace staff
