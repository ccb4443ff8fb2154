// What every compose promises: a new sequence of new figures each call (the
// motivic method excepted, which hands out its motive's own figures), and one
// console line with its size.
#include "engine/ChaoticComposer.h"
#include "engine/FractionalNoiseComposer.h"
#include "engine/IndependentStochasticComposer.h"
#include "engine/MarkovChainsComposer.h"
#include "engine/MotivicDevelopmentComposer.h"
#include "engine/RandomWalkComposer.h"
#include "engine/SerialistComposer.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <memory>
#include <set>

namespace engine {
namespace {

// Six composers are covered; the motivic composer is left out because it hands out its motive's
// own figures.
TEST(ComposerContract, EachComposeMakesNewFiguresAndLogsItsCount) {
    UniformDistribution uniform;
    std::vector<std::unique_ptr<Composer>> composers;
    composers.push_back(std::make_unique<IndependentStochasticComposer>(&uniform));
    composers.push_back(std::make_unique<MarkovChainsComposer>());
    composers.push_back(std::make_unique<RandomWalkComposer>());
    composers.push_back(std::make_unique<SerialistComposer>());
    composers.push_back(std::make_unique<FractionalNoiseComposer>());
    composers.push_back(std::make_unique<ChaoticComposer>());
    for (const auto& composer : composers) {
        // All six use the same stems value so that each composes a short sequence.
        composer->stems = 3;
        // The console is captured per composer, so exactly two lines are expected each time.
        testing::ConsoleLines console;
        const auto first = composer->compose();
        const auto second = composer->compose();
        // The method id is streamed onto each failure message to name the composer that failed.
        const int id = static_cast<int>(composer->methodId);
        ASSERT_FALSE(first.empty()) << id;
        std::set<const Figure*> seen;
        for (const auto& f : first) seen.insert(f.get());
        // `first` still owns its figures while `second` is built, so no address can be reused, and
        // any shared pointer means a figure was handed out twice.
        for (const auto& f : second) EXPECT_EQ(seen.count(f.get()), 0u) << id;
        // The count line must match exactly, including its trailing space, once per compose call.
        EXPECT_EQ(console.lines, (std::vector<std::string>{"Got " + std::to_string(first.size()) + " figures ",
                                                           "Got " + std::to_string(second.size()) + " figures "}))
            << id;
    }
}

TEST(ComposerContract, EachClassCarriesItsMethodId) {
    UniformDistribution uniform;
    EXPECT_EQ(IndependentStochasticComposer(&uniform).methodId, MethodId::IndependentStochastic);
    EXPECT_EQ(MarkovChainsComposer().methodId, MethodId::MarkovChains);
    EXPECT_EQ(RandomWalkComposer().methodId, MethodId::RandomWalk);
    EXPECT_EQ(MotivicDevelopmentComposer().methodId, MethodId::MotivicDevelopment);
    EXPECT_EQ(SerialistComposer().methodId, MethodId::Serialism);
    EXPECT_EQ(FractionalNoiseComposer().methodId, MethodId::FractionalNoise);
    EXPECT_EQ(ChaoticComposer().methodId, MethodId::ChaoticResponse);
    // ChaoticResponse must keep the value 6 as an integer.
    EXPECT_EQ(static_cast<int>(MethodId::ChaoticResponse), 6);
    // The chaotic composer defaults to 10 stems, which matches the ten figures of its default
    // composition.
    EXPECT_EQ(ChaoticComposer().stems, 10);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Fields the GUI never sets this way must still give a bounded composition:
// no overflow, no read past a table, no endless bar. (The sanitizer build
// watches the arithmetic.)
TEST(ComposerContract, HostileParametersStillComposeWithinBounds) {
    // The values include the int limits, negatives, zero and small positives, and each is fed into
    // indices, octaves and durations.
    const int extremes[] = {INT_MIN, -7, -1, 0, 13, 14, 40, INT_MAX};
    const float oddFloats[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1e30f,
                               0.0f, 1e30f};
    auto check = [](const FigureSequence& figures) {
        // Any sequence over 100000 figures counts as a runaway composition.
        EXPECT_LE(figures.size(), 100000u);
        for (const auto& f : figures) {
            ASSERT_NE(f, nullptr);
            EXPECT_GE(f->figureCode, 0);
            // Every code must stay within 0..NotAFigure so that it can index figure tables.
            EXPECT_LE(f->figureCode, figure::NotAFigure);
        }
    };
    // The console is captured so the many count lines stay off the test output.
    testing::ConsoleLines console;
    UniformDistribution uniform;
    for (int x : extremes) {
        IndependentStochasticComposer stochastic(&uniform);
        stochastic.lowOctave = x;
        stochastic.scaleIndex = x;
        stochastic.fixedDuration = x;
        stochastic.beatFigure = x;
        // silenceMode is 0 only when x is 0 and 2 otherwise.
        stochastic.silenceMode = x == 0 ? 0 : 2;
        check(stochastic.compose());
        stochastic.highOctave = x;
        stochastic.fixedPitch = x;
        // figureCount is kept at 1..99, or 3 otherwise, so only the other fields carry the extreme
        // values.
        stochastic.figureCount = x > 0 && x < 100 ? x : 3;
        // The second compose adds the extreme high octave and fixed pitch on top of the first set.
        check(stochastic.compose());

        MarkovChainsComposer markov;
        markov.startPitchClass = x;
        markov.octave = x;
        markov.fixedDuration = x;
        check(markov.compose());
        markov.fixedPitch = x;
        check(markov.compose());

        RandomWalkComposer walk;
        walk.setLowOctave(x);
        walk.scaleIndex = x;
        walk.stepFigure = x;
        walk.beatFigure = x;
        check(walk.compose());

        FractionalNoiseComposer noise;
        noise.lowOctave = x;
        noise.scaleIndex = x;
        // The pitch list is built from lowOctave and scaleIndex before highOctave is changed
        // below.
        noise.updatePitches();
        noise.highOctave = x;  // stale pitch list, bounds crossed
        noise.fixedDuration = x;
        noise.beatFigure = x;
        check(noise.compose());

        ChaoticComposer chaotic;
        chaotic.lowOctave = x;
        chaotic.highOctave = x;
        chaotic.scaleIndex = x;
        chaotic.fixedDuration = x;
        // Casting raw ints gives map values both inside and outside the enumerators.
        chaotic.mapType = static_cast<ChaoticMap>(x);
        check(chaotic.compose());

        SerialistComposer serial;
        // Twelve equal entries fill the series and both class lists, and the transposition,
        // inversion and retrograde inversion then work on them.
        serial.setSeries(std::vector<int>(12, x));
        serial.setRhythmicClasses(std::vector<int>(12, x));
        serial.setMelodicClasses(std::vector<int>(12, x));
        serial.addSMethod(std::make_unique<TransposeSMethod>(affects::Both, x));
        serial.addSMethod(std::make_unique<InvertSMethod>(x));
        serial.addSMethod(std::make_unique<RetrogradeInversionSMethod>(affects::Both));
        check(serial.compose());

        MotivicDevelopmentComposer motivic;
        motivic.motive.push_back(makeNote(figure::Quarter, x, x));
        motivic.motive.push_back(makeSilence(x));
        motivic.methods.push_back(std::make_unique<TransposeMethod>(x));
        motivic.methods.push_back(std::make_unique<ExpandMethod>(x));
        motivic.methods.push_back(std::make_unique<InvertMethod>());
        motivic.methods.push_back(std::make_unique<RegisterDisplacement>(std::vector<int>{x, x}));
        motivic.methods.push_back(std::make_unique<RhythmExpand>(x));
        ::testing::internal::CaptureStdout();
        // stdout is captured around this compose and thrown away afterwards.
        check(motivic.compose());
        ::testing::internal::GetCapturedStdout();
    }
    // NaN, infinity and ±1e30 are fed into alpha and into every chaotic start value and parameter
    // for maps 0 to 3, over 50 iterations.
    for (float v : oddFloats) {
        FractionalNoiseComposer noise;
        noise.alpha = v;
        check(noise.compose());
        for (int map = 0; map < 4; ++map) {
            ChaoticComposer chaotic;
            chaotic.mapType = static_cast<ChaoticMap>(map);
            chaotic.x0 = v;
            chaotic.y0 = v;
            chaotic.paramA = v;
            chaotic.paramB = v;
            chaotic.iterations = 50;
            check(chaotic.compose());
        }
    }
}

} // namespace
} // namespace engine
