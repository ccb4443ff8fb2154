/*
 * Checks IndependentStochasticComposer, which draws each figure's duration, its note-or-rest
 * choice and, for notes, the degree, octave and velocity from Distribution objects. The
 * distribution passed to the constructor can be replaced per role through pitchDistribution,
 * durationDistribution and noteSilenceDistribution. ScriptedDistribution replays a fixed list of
 * values. Tests that compare two runs reseed std::srand before each compose, which makes the
 * uniform draws repeat.
 */
#include "engine/IndependentStochasticComposer.h"

#include "TestSupport.h"
#include "engine/Scales.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

using testing::ConsoleLines;
using testing::ScriptedDistribution;

// Sums of figure lengths per bar, cutting where each bar's lengths first
// reach the bar length.
std::vector<double> barSums(const FigureSequence& figures, double bar) {
    // The running sum closes a bar once it reaches the bar length and then starts again. Any
    // remainder is kept as a last short bar. For example, with a bar of 0.5 the lengths 0.25 and
    // 0.375 close one bar at 0.625.
    std::vector<double> sums;
    double sum = 0.0;
    for (const auto& f : figures) {
        sum += f->wholeNoteValue;
        if (sum >= bar) {
            sums.push_back(sum);
            sum = 0.0;
        }
    }
    if (sum > 0.0) sums.push_back(sum);
    return sums;
}

// Two hundred stems give 200 bars of exactly 0.5. Codes stay between Half and SixtyFourth, note
// pitches between 48 and 71, velocities below 100, and about half the figures are notes (0.51 ±
// 0.06).
TEST(IndependentStochastic, UniformDrawsFillEachBarExactlyWithNotesInTheLowerOctaves) {
    UniformDistribution uniform;
    IndependentStochasticComposer composer(&uniform);
    composer.stems = 200;
    std::srand(21);
    const auto figures = composer.compose();

    const auto sums = barSums(figures, 0.5);
    EXPECT_EQ(sums.size(), 200u);
    for (double s : sums) EXPECT_DOUBLE_EQ(s, 0.5);
    int notes = 0;
    for (const auto& f : figures) {
        EXPECT_GE(f->figureCode, figure::Half);  // longer codes never fit 2/4
        EXPECT_LE(f->figureCode, figure::SixtyFourth);  // the rest of a bar may be a SixtyFourth
        if (const Note* n = f->asNote()) {
            ++notes;
            EXPECT_GE(n->pitch, 48);
            EXPECT_LE(n->pitch, 71);
            EXPECT_LT(n->velocity, 100);
        }
    }
    EXPECT_NEAR(static_cast<double>(notes) / static_cast<double>(figures.size()), 0.51, 0.06);
}

// A fixed figure is placed while the bar still has room, without checking that it fits. A DQuarter
// therefore overruns each 2/4 bar, and a DWhole is replaced by the bar's own Half.
TEST(IndependentStochastic, FixedDurationsFillBarsWithoutAFitTest) {
    UniformDistribution uniform;
    struct Case { FigureCode fixed; std::vector<int> codes; };
    const Case cases[] = {
        {figure::DWhole, {figure::Half, figure::Half}},  // longer than the 2/4 bar: one Half per bar
        {figure::DQuarter, {figure::DQuarter, figure::DQuarter, figure::DQuarter, figure::DQuarter}},  // 2 per bar, the second past its end
        {figure::Quarter, {figure::Quarter, figure::Quarter, figure::Quarter, figure::Quarter}},
    };
    for (const auto& c : cases) {
        IndependentStochasticComposer composer(&uniform);
        composer.stems = 2;
        composer.fixedDuration = c.fixed;
        EXPECT_EQ(testing::codesOf(composer.compose()), c.codes) << c.fixed;
    }
}

// Both runs use the same seed. Because the rhythm, the rest choices and the velocities all match,
// the fixed-pitch run must still consume the degree and octave draws that it ignores.
TEST(IndependentStochastic, FixedPitchStillConsumesThreePitchDraws) {
    UniformDistribution uniform;
    IndependentStochasticComposer composer(&uniform);
    composer.stems = 8;
    std::srand(4);
    const auto drawn = composer.compose();
    composer.fixedPitch = 60;
    std::srand(4);
    const auto fixed = composer.compose();
    ASSERT_EQ(fixed.size(), drawn.size());
    for (size_t i = 0; i < fixed.size(); ++i) {
        EXPECT_EQ(fixed[i]->figureCode, drawn[i]->figureCode);
        EXPECT_EQ(fixed[i]->isSilence, drawn[i]->isSilence);
        if (const Note* n = fixed[i]->asNote()) {
            EXPECT_EQ(n->pitch, 60);
            EXPECT_EQ(n->velocity, drawn[i]->asNote()->velocity);
        }
    }
}

TEST(IndependentStochastic, VelocitiesAreTheHundredthsOfTheirDraws) {
    // Per note: degree, octave, velocity. A draw of 0.29 is the float 0.2899...;
    // scaled in its own precision it gives 29, not 28.
    const std::vector<float> velocityDraws = {0.01f, 0.29f, 0.57f, 0.7f, 0.96f};
    // Each note takes three values from the script: degree 0, octave 0, then the velocity draw.
    std::vector<float> script;
    for (float v : velocityDraws) script.insert(script.end(), {0.0f, 0.0f, v});
    // The velocities are checked both in bar-filling mode (figureCount 0) and in counted mode (5).
    // Both must read the script in the same order.
    for (int counted : {0, 5}) {
        ScriptedDistribution pitches(script);
        UniformDistribution uniform;
        ScriptedDistribution notes({0.0f});
        IndependentStochasticComposer composer(&uniform);
        composer.pitchDistribution = &pitches;
        composer.noteSilenceDistribution = &notes;
        composer.silenceMode = 0;
        composer.fixedDuration = figure::Eighth;
        composer.figureCount = counted;
        composer.stems = 2;  // four Eighths per 2/4 bar: eight notes, the script wraps
        std::vector<int> velocities;
        for (const auto& f : composer.compose()) velocities.push_back(f->asNote()->velocity);
        ASSERT_GE(velocities.size(), 5u) << counted;
        EXPECT_EQ(std::vector<int>(velocities.begin(), velocities.begin() + 5), (std::vector<int>{1, 29, 57, 70, 96}))
            << counted;
    }
}

// Mode 1 makes only rests and draws no pitch values at all; mode 0 makes only notes.
TEST(IndependentStochastic, SilenceModeChoosesRestsOrNotesOnly) {
    ScriptedDistribution pitches({0.5f});
    UniformDistribution uniform;
    IndependentStochasticComposer composer(&uniform);
    composer.pitchDistribution = &pitches;
    composer.stems = 4;
    composer.silenceMode = 1;
    for (const auto& f : composer.compose()) EXPECT_TRUE(f->isSilence);
    EXPECT_EQ(pitches.draws, 0u);
    composer.silenceMode = 0;
    for (const auto& f : composer.compose()) EXPECT_FALSE(f->isSilence);
}

// In counted mode the result has exactly figureCount figures whatever stems holds. Each figure is
// at most one 2/4 bar long, and each note's pitch class lies in the chosen scale row. A negative
// count gives nothing.
TEST(IndependentStochastic, CountedModeMakesExactlyThatManyFiguresNoLongerThanABar) {
    UniformDistribution uniform;
    IndependentStochasticComposer composer(&uniform);
    composer.figureCount = 5;
    composer.stems = 7;
    for (int scale : {0, 1}) {  // the pentatonic row is shorter than the seven degrees drawn
        composer.scaleIndex = scale;
        const auto figures = composer.compose();
        ASSERT_EQ(figures.size(), 5u);
        for (const auto& f : figures) {
            EXPECT_LE(f->wholeNoteValue, 0.5f);
            if (const Note* n = f->asNote()) {
                bool inScale = false;
                for (int c : scaleRow(scale)) inScale |= (n->pitch % 12) == c;
                EXPECT_TRUE(inScale) << n->pitch;
            }
        }
    }
    composer.figureCount = -3;
    EXPECT_TRUE(composer.compose().empty());
}

// Unit 3 gives a bar length of 0, and zero stems give no bars. Each case still prints a count line
// of 0.
TEST(IndependentStochastic, NoBarLengthOrNoBarsComposeNothingAndSaySo) {
    ConsoleLines console;
    UniformDistribution uniform;
    IndependentStochasticComposer composer(&uniform);
    composer.beatUnit = 3;
    EXPECT_TRUE(composer.compose().empty());
    composer.beatUnit = 4;
    composer.stems = 0;
    EXPECT_TRUE(composer.compose().empty());
    EXPECT_EQ(console.lines, (std::vector<std::string>{"Got 0 figures ", "Got 0 figures "}));
}

// Cauchy draws at scale 10 overshoot every range. The codes stay at NotAFigure or below, pitches
// stay between degree 0 of octave 2 and degree 9 of octave 4, velocities stay within 127, and the
// twenty bars still total exactly 10 whole notes.
TEST(IndependentStochastic, DrawsBeyondOneStayInsideTheScaleTheOctavesAndMidi) {
    // Cauchy at scale 10 reaches about 15: codes past 13, degrees past the
    // row, octaves past the range and velocities past 127 are all bounded.
    UniformDistribution uniform;
    CauchyDistribution cauchy;
    cauchy.scale = 10.0f;
    IndependentStochasticComposer composer(&uniform);
    composer.pitchDistribution = &cauchy;
    composer.durationDistribution = &cauchy;
    composer.stems = 20;
    composer.scaleIndex = 1;
    std::srand(8);
    const auto figures = composer.compose();
    double total = 0.0;
    for (const auto& f : figures) {
        EXPECT_LE(f->figureCode, figure::NotAFigure);
        total += f->wholeNoteValue;
        if (const Note* n = f->asNote()) {
            EXPECT_GE(n->pitch, pitchOf(0, 2));
            EXPECT_LE(n->pitch, pitchOf(9, 4));
            EXPECT_LE(n->velocity, 127);
        }
    }
    EXPECT_DOUBLE_EQ(total, 20 * 0.5);

    // A draw of 1.0 is the upper end of each range: it gives SixtyFourth, degree 9 of octave 4 and
    // velocity 100.
    ScriptedDistribution ones({1.0f});  // every draw at its cap
    composer.pitchDistribution = &ones;
    composer.durationDistribution = &ones;
    composer.noteSilenceDistribution = &uniform;
    composer.stems = 1;
    for (const auto& f : composer.compose()) {
        EXPECT_EQ(f->figureCode, figure::SixtyFourth);
        if (const Note* n = f->asNote()) {
            EXPECT_EQ(n->pitch, pitchOf(9, 4));  // the last degree, the top octave
            EXPECT_EQ(n->velocity, 100);
        }
    }
}

// The first duration draw (0.5) gives a DEighth (0.1875). After that every draw of 0 gives a
// DWhole, which never fits the remaining 0.3125. The bar is then closed by the longest figures
// that fit: a Quarter and a Sixteenth, since 0.1875 + 0.25 + 0.0625 = 0.5.
TEST(IndependentStochastic, ADurationThatNeverFitsEndsTheBarWithTheLongestThatDoes) {
    // First a DEighth, then only DWholes: the rest of 0.3125 is no figure, so
    // the regular tries all fail.
    ScriptedDistribution others({0.1f});
    IndependentStochasticComposer composer(&others);
    // sample is const, so its call counter has to be mutable.
    struct OneThenZeros final : Distribution {
        float sample() const override { return first++ == 0 ? 0.5f : 0.0f; }
        mutable int first = 0;
    } script;
    composer.durationDistribution = &script;
    const auto figures = composer.compose();
    EXPECT_EQ(testing::codesOf(figures), (std::vector<int>{figure::DEighth, figure::Quarter, figure::Sixteenth}));
    EXPECT_DOUBLE_EQ(testing::totalLength(figures), 0.5);
}

// A draw of 2.0 gives NotAFigure, whose length of 0 always fits. The composer still ends each bar
// with a real figure; here the second bar closes on a Half, and the whole piece stays within 30000
// figures.
TEST(IndependentStochastic, DrawsBeyondEveryFigureStillEndTheBar) {
    // Every duration draw is above 13/12: each is a figure of no length,
    // which fits; after many of them the bar is closed with a real figure.
    ScriptedDistribution beyond({2.0f});
    UniformDistribution uniform;
    IndependentStochasticComposer composer(&uniform);
    composer.durationDistribution = &beyond;
    composer.stems = 2;
    const auto figures = composer.compose();
    EXPECT_DOUBLE_EQ(testing::totalLength(figures), 1.0);
    EXPECT_LE(figures.size(), 30000u);
    EXPECT_EQ(figures.front()->figureCode, figure::NotAFigure);
    EXPECT_EQ(figures.back()->figureCode, figure::Half);
}

// Each setter stores its value and prints "name = value" on its own line.
TEST(IndependentStochastic, SettersPrintTheirValue) {
    UniformDistribution uniform;
    IndependentStochasticComposer composer(&uniform);
    ::testing::internal::CaptureStdout();
    composer.setFixedPitch(60);
    composer.setFixedDuration(5);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "fixedPitch = 60\nfixedDuration = 5\n");
    EXPECT_EQ(composer.fixedPitch, 60);
    EXPECT_EQ(composer.fixedDuration, 5);
}

// With no distribution given, draws are uniform, and three 2/4 bars still total 1.5 whole notes.
TEST(IndependentStochastic, ANullDistributionDrawsUniformValues) {
    IndependentStochasticComposer composer(nullptr);
    composer.stems = 3;
    EXPECT_DOUBLE_EQ(testing::totalLength(composer.compose()), 1.5);
}

} // namespace
} // namespace engine
