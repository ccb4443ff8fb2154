/*
 * Checks the random walk composer: the pitch list it builds from scale and octaves, where a fresh
 * walk starts, that each step moves exactly one list entry and reflects at the ends, how the step
 * length is corrected against the beat, and that an empty list or an unusable beat unit yields no
 * figures. Where exact output matters, the C library generator is seeded with srand.
 */
#include "engine/RandomWalkComposer.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

TEST(RandomWalk, AFreshWalkStartsMidListAndMovesBySemitones) {
    testing::ConsoleLines console;
    RandomWalkComposer composer;
    const auto figures = composer.compose();
    // Three chromatic octaves give 36 pitches, 48 to 83, and the walk starts at index 18, which is
    // pitch 66.
    ASSERT_EQ(composer.pitchList.size(), 36u);
    EXPECT_EQ(composer.pitchList.front(), 48);
    EXPECT_EQ(composer.pitchList.back(), 83);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0]->asNote()->pitch, 66);
    EXPECT_EQ(std::abs(figures[1]->asNote()->pitch - 66), 1);
    EXPECT_EQ(testing::codesOf(figures), (std::vector<int>{figure::Quarter, figure::Quarter}));
    EXPECT_EQ(console.lines, std::vector<std::string>{"Got 2 figures "});
}

TEST(RandomWalk, ReflectsAtBothEndsOfTheList) {
    // A five-pitch list walked for 320 steps reaches both ends many times.
    RandomWalkComposer composer;
    composer.scaleIndex = 1;
    composer.setLowOctave(1);
    composer.setHighOctave(1);
    composer.stems = 20;
    composer.beatsPerBar = 4;
    composer.beatUnit = 16;
    composer.beatFigure = figure::Sixteenth;
    composer.stepFigure = figure::Sixteenth;
    std::srand(17);
    const auto figures = composer.compose();
    ASSERT_EQ(figures.size(), 80u);
    const std::vector<int> list{36, 38, 40, 43, 45};
    ASSERT_EQ(composer.pitchList, list);
    int previous = -1;
    int atTop = 0, atBottom = 0;
    for (int pitch : testing::pitchesOf(figures)) {
        // For a pitch outside the list, find returns the end, which is index 5, and the next check
        // rejects it.
        const auto at = std::find(list.begin(), list.end(), pitch) - list.begin();
        ASSERT_LT(at, 5);
        if (previous >= 0) {
            EXPECT_EQ(std::abs(at - previous), 1);  // one entry per step, never standing still
        }
        atTop += at == 4;
        atBottom += at == 0;
        previous = static_cast<int>(at);
    }
    EXPECT_GT(atTop, 0);
    EXPECT_GT(atBottom, 0);
}

TEST(RandomWalk, AStepLongerThanABeatBecomesTheBeatForGood) {
    RandomWalkComposer composer;
    // The corrected step is written back into the field, so later composes start from the beat
    // length.
    composer.stepFigure = figure::DWhole;
    EXPECT_EQ(testing::codesOf(composer.compose()), (std::vector<int>{figure::Quarter, figure::Quarter}));
    EXPECT_EQ(composer.stepFigure, figure::Quarter);
    composer.stepFigure = figure::NotAFigure;  // no length at all: the beat as well
    EXPECT_EQ(composer.compose().size(), 2u);
}

TEST(RandomWalk, AStepThatDoesNotDivideTheBarReachesPastIt) {
    RandomWalkComposer composer;
    composer.stepFigure = figure::DEighth;
    composer.stems = 2;
    const auto figures = composer.compose();
    // A dotted eighth is 0.1875 of a whole: two of them fit in a bar of 0.5, and the third ends at
    // 0.5625.
    EXPECT_EQ(figures.size(), 6u);  // three per bar, the third 0.0625 past its end
}

TEST(RandomWalk, StaysInTheChosenOctavesAndDrawsItsStartOctaveOnce) {
    RandomWalkComposer composer;
    // Octave 6 spans 96 to 107. The start octave is drawn on the first compose and is kept when
    // the octave range changes later.
    composer.setLowOctave(6);
    composer.setHighOctave(6);
    composer.stems = 20;
    for (int pitch : testing::pitchesOf(composer.compose())) {
        EXPECT_GE(pitch, 96);
        EXPECT_LE(pitch, 107);
    }
    EXPECT_EQ(composer.startOctave, 6);
    composer.setLowOctave(1);
    composer.compose();
    EXPECT_EQ(composer.startOctave, 6);
}

TEST(RandomWalk, NothingToWalkComposesNothing) {
    RandomWalkComposer composer;
    composer.setLowOctave(4);
    composer.setHighOctave(2);
    EXPECT_TRUE(composer.compose().empty());
    composer.setLowOctave(2);
    composer.beatUnit = 5;
    EXPECT_TRUE(composer.compose().empty());
}

} // namespace
} // namespace engine
