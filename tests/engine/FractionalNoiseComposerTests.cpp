/*
 * Checks FractionalNoiseComposer: its default pitch list, how its pitches are clamped to scale
 * roots, fixed durations and fixed pitches, long pieces that run past the end of the noise series,
 * a meter with no bar length, and the scaling of noiseSeries. FixedSeedClock pins the seed so that
 * random compositions repeat, and ConsoleLines collects the printed lines.
 */
#include "engine/FractionalNoiseComposer.h"

#include "TestSupport.h"
#include "engine/PowerLawNoise.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

using testing::FixedSeedClock;

// The default list holds 72 pitches from 36 to 107. Twenty stems in the default 2/4 meter total at
// least 10 whole notes. Every figure is a note with velocity 50 and a code no higher than
// SixtyFourth.
TEST(FractionalNoise, DefaultsFillTheBarWithPitchesClampedToTheRootsOfTheOctaveRange) {
    FixedSeedClock clock(1700000000);
    testing::ConsoleLines console;
    FractionalNoiseComposer composer;
    ASSERT_EQ(composer.pitchList.size(), 72u);
    EXPECT_EQ(composer.pitchList.front(), 36);
    EXPECT_EQ(composer.pitchList.back(), 107);
    composer.stems = 20;
    const auto figures = composer.compose();
    ASSERT_FALSE(figures.empty());
    EXPECT_GE(testing::totalLength(figures), 10.0);
    for (const auto& f : figures) {
        const Note* note = f->asNote();
        ASSERT_NE(note, nullptr);
        EXPECT_GE(note->pitch, 36);
        EXPECT_LE(note->pitch, 96);  // the top octave gives only its root
        EXPECT_EQ(note->velocity, 50);
        EXPECT_LE(note->figureCode, figure::SixtyFourth);
    }
    // The count line is the only console output, and it keeps its trailing space.
    EXPECT_EQ(console.lines, std::vector<std::string>{"Got " + std::to_string(figures.size()) + " figures "});
}

// Once updatePitches has run, the bounds move up with the scale: 38 and 98 sit two semitones above
// the C-rooted 36 and 96.
TEST(FractionalNoise, AScaleRootedAboveCIsClampedToItsOwnRoots) {
    FixedSeedClock clock(5);
    FractionalNoiseComposer composer;
    composer.scaleIndex = 8;  // D Major
    composer.updatePitches();
    composer.stems = 20;
    composer.beatsPerBar = 4;
    for (int pitch : testing::pitchesOf(composer.compose())) {
        EXPECT_GE(pitch, 38);
        EXPECT_LE(pitch, 98);
    }
}

TEST(FractionalNoise, FixedDurationsFillBarsWithoutAFitTest) {
    FractionalNoiseComposer composer;
    composer.stems = 2;
    struct Case { FigureCode fixed; size_t count; FigureCode code; };
    const Case cases[] = {
        {figure::DQuarter, 4, figure::DQuarter},  // two per 2/4 bar, the second past its end
        {figure::DWhole, 2, figure::Half},        // longer than the bar: the bar's own figure
        {figure::Eighth, 8, figure::Eighth},
        {-1, 2, figure::Half},                    // no figure at all: the bar's own figure too
        {14, 2, figure::Half},
    };
    for (const auto& c : cases) {
        composer.fixedDuration = c.fixed;
        const auto codes = testing::codesOf(composer.compose());
        EXPECT_EQ(codes, std::vector<int>(c.count, c.code)) << c.fixed;
    }
}

// A fixed pitch is written as given, even though 20 lies below the list's 36.
TEST(FractionalNoise, AFixedPitchIsUsedAsItIs) {
    FractionalNoiseComposer composer;
    composer.fixedPitch = 20;
    composer.stems = 3;
    for (int pitch : testing::pitchesOf(composer.compose())) EXPECT_EQ(pitch, 20);
}

// Twenty 4/4 bars of ThirtySeconds make 20 / 0.03125 = 640 figures, which is more than the
// 400-value pitch series. The last 240 pitches are compared with the first 240 to show that the
// series is extended with new values rather than repeated.
TEST(FractionalNoise, LongCompositionsReadPastTheEndsOfBothSeriesSafely) {
    FixedSeedClock clock(31);
    FractionalNoiseComposer composer;
    composer.stems = 20;
    composer.beatsPerBar = 4;
    composer.fixedDuration = figure::ThirtySecond;
    const auto figures = composer.compose();
    EXPECT_EQ(figures.size(), 640u);  // 640 pitch values from a series of 400
    const auto pitches = testing::pitchesOf(figures);
    // The continuation is fresh noise, not the first 240 values again.
    EXPECT_NE(std::vector<int>(pitches.begin(), pitches.begin() + 240),
              std::vector<int>(pitches.begin() + 400, pitches.end()));

    // With durations drawn again, twenty 4/4 bars fill at least 20 whole notes.
    composer.fixedDuration = figure::NotAFigure;
    composer.stems = 20;
    EXPECT_GE(testing::totalLength(composer.compose()), 20.0);
}

// A beat unit of 6 gives a bar length of 0, so no bar can be filled.
TEST(FractionalNoise, NoBarLengthComposesNothing) {
    FractionalNoiseComposer composer;
    composer.beatUnit = 6;
    EXPECT_TRUE(composer.compose().empty());
}

// The series is scaled so that its largest value is exactly 1 and none falls below 0.
TEST(FractionalNoise, NoiseSeriesIsScaledIntoZeroToOne) {
    FractionalNoiseComposer composer;
    int seed = 12345;
    const auto values = composer.noiseSeries(500, seed);
    ASSERT_EQ(values.size(), 500u);
    EXPECT_FLOAT_EQ(*std::max_element(values.begin(), values.end()), 1.0f);
    EXPECT_GE(*std::min_element(values.begin(), values.end()), 0.0f);
}

} // namespace
} // namespace engine
