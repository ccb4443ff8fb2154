// The same seed gives the same composition: the C library generator for the
// methods that draw from it, the seed clock for the ones that reseed
// themselves, and the noise generator's own seed.
#include "engine/ChaoticComposer.h"
#include "engine/FractionalNoiseComposer.h"
#include "engine/IndependentStochasticComposer.h"
#include "engine/MarkovChainsComposer.h"
#include "engine/PowerLawNoise.h"
#include "engine/RandomWalkComposer.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace engine {
namespace {

using testing::factsOf;
using testing::FixedSeedClock;

// One of each distribution, so that every sampling path of the independent composer gets reseeded
// and repeated.
std::vector<std::unique_ptr<Distribution>> everyDistribution() {
    std::vector<std::unique_ptr<Distribution>> all;
    all.push_back(std::make_unique<UniformDistribution>());
    all.push_back(std::make_unique<LinearDistribution>());
    all.push_back(std::make_unique<TriangularDistribution>());
    all.push_back(std::make_unique<ExponentialDistribution>());
    all.push_back(std::make_unique<GaussianDistribution>());
    auto cauchy = std::make_unique<CauchyDistribution>();
    cauchy->scale = 10.0f;
    all.push_back(std::move(cauchy));
    all.push_back(std::make_unique<BetaDistribution>());
    all.push_back(std::make_unique<WeibullDistribution>());
    all.push_back(std::make_unique<PoissonDistribution>());
    return all;
}

TEST(Seed, TheSameGeneratorSeedRepeatsEveryIndependentStochasticComposition) {
    for (const auto& distribution : everyDistribution()) {
        IndependentStochasticComposer composer(distribution.get());
        composer.stems = 20;
        composer.beatsPerBar = 4;
        // The generator is reseeded before each compose because each compose consumes generator
        // state.
        std::srand(2024);
        const auto first = composer.compose();
        std::srand(2024);
        const auto second = composer.compose();
        EXPECT_EQ(factsOf(first), factsOf(second));
        // Setting figureCount exercises the counted path, which must also repeat from the same
        // seed.
        composer.figureCount = 10;
        std::srand(77);
        const auto counted = composer.compose();
        std::srand(77);
        EXPECT_EQ(factsOf(composer.compose()), factsOf(counted));
    }
}

TEST(Seed, TheSameGeneratorSeedRepeatsARandomWalk) {
    // A fresh walk draws its start octave first; a second compose does not.
    auto walk = [](unsigned seed) {
        RandomWalkComposer composer;
        composer.stems = 20;
        composer.beatsPerBar = 4;
        composer.stepFigure = figure::Sixteenth;
        std::srand(seed);
        return factsOf(composer.compose());
    };
    EXPECT_EQ(walk(99), walk(99));
    // Neighbouring seeds must give different walks, which shows that the walk really uses the
    // generator.
    EXPECT_NE(walk(99), walk(100));
}

TEST(Seed, MarkovReseedsFromTheClockSoTheSameSecondRepeatsItsComposition) {
    MarkovChainsComposer composer;
    FigureSequence corpus;
    for (int p : {60, 62, 64, 65, 67, 69, 71, 72, 67, 64, 60, 62})
        corpus.push_back(makeNote(p % 3 == 0 ? figure::Eighth : figure::Quarter, p, 64));
    ::testing::internal::CaptureStdout();
    composer.learnFromNotes(corpus);
    ::testing::internal::GetCapturedStdout();
    composer.stems = 20;
    composer.beatsPerBar = 4;
    std::vector<testing::FigureFacts> first, other;
    {
        FixedSeedClock clock(1000);
        // Within the same fixed second the composition repeats even after srand(1), so it reseeds
        // from the clock and not from the C library generator. A later second gives a different
        // composition.
        first = factsOf(composer.compose());
        std::srand(1);  // whatever the generator held before
        EXPECT_EQ(factsOf(composer.compose()), first);
    }
    FixedSeedClock later(1001);
    EXPECT_NE(factsOf(composer.compose()), first);
}

TEST(Seed, FractionalNoiseRepeatsWithinTheSameSecond) {
    FractionalNoiseComposer composer;
    composer.stems = 20;
    composer.beatsPerBar = 4;
    // Fixed within one second, so both composes reseed identically.
    FixedSeedClock clock(1765432100);
    const auto first = composer.compose();
    EXPECT_EQ(factsOf(composer.compose()), factsOf(first));
}

TEST(Seed, NoiseSeriesRepeatAndShareTheirBeginning) {
    FractionalNoiseComposer composer;
    int seed = 86400;
    const auto first = powerLawNoise(500, 1.0, 1.0, seed);
    seed = 86400;
    EXPECT_EQ(powerLawNoise(500, 1.0, 1.0, seed), first);
    seed = 86400;
    const auto shorter = powerLawNoise(400, 1.0, 1.0, seed);
    for (size_t i = 0; i < 400; ++i) EXPECT_NEAR(shorter[i], first[i], 1e-9);

    // noiseSeries seeds itself from the clock, so two calls within the same fixed second give
    // equal series.
    FixedSeedClock clock(86400);
    EXPECT_EQ(composer.noiseSeries(500), composer.noiseSeries(500));
}

TEST(Seed, ChaoticCompositionsDependOnTheirParametersAlone) {
    ChaoticComposer composer;
    composer.mapType = ChaoticMap::Henon;
    composer.paramA = 1.4f;
    composer.iterations = 1000;
    // Different C library seeds give the same Henon composition, so the map draws nothing from
    // that generator.
    std::srand(1);
    const auto first = composer.compose();
    std::srand(2);
    EXPECT_EQ(factsOf(composer.compose()), factsOf(first));
}

} // namespace
} // namespace engine
