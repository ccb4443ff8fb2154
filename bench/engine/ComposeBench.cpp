// One compose of each method at the GUI's largest parameters: 20 bars of
// 4/4, 1000 chaotic iterations, both noise series. Infinite mode composes
// inside a frame, so every compose should stay well under 5 ms.
#include "engine/engine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {

using namespace engine;

// Keeps the transformations' traces off the benchmark's output.
class QuietStdout {
public:
    // The members are built in declaration order, so sink_ exists before its buffer is handed to
    // std::cout; previous_ keeps the buffer it replaced.
    QuietStdout() : previous_(std::cout.rdbuf(sink_.rdbuf())) {}
    // The saved buffer goes back in the destructor's body, which runs before sink_ is destroyed,
    // so std::cout never points at a dead buffer.
    ~QuietStdout() { std::cout.rdbuf(previous_); }

private:
    std::ostringstream sink_;
    std::streambuf* previous_;
};

// Gives any composer the largest meter before the timed loop, so every iteration composes the same
// length.
void largestMeter(Composer& composer) {
    composer.stems = 20;
    composer.beatsPerBar = 4;
    composer.beatUnit = 4;
    composer.beatFigure = figure::Quarter;
}

void BM_IndependentStochastic(benchmark::State& state) {
    UniformDistribution uniform;
    IndependentStochasticComposer composer(&uniform);
    largestMeter(composer);
    // Seeding once before the loop makes each run reproducible as a whole; later iterations
    // continue the same std::rand sequence rather than restarting it.
    std::srand(1);
    // DoNotOptimize keeps the composed result from being discarded, so the whole compose is timed.
    for (auto _ : state) benchmark::DoNotOptimize(composer.compose());
}
BENCHMARK(BM_IndependentStochastic)->Unit(benchmark::kMicrosecond);

void BM_IndependentStochasticCauchy(benchmark::State& state) {
    // Cauchy draws beyond 1 make many redraws and figures of no length.
    CauchyDistribution cauchy;
    cauchy.scale = 2.5f;
    IndependentStochasticComposer composer(&cauchy);
    largestMeter(composer);
    std::srand(1);
    for (auto _ : state) benchmark::DoNotOptimize(composer.compose());
}
BENCHMARK(BM_IndependentStochasticCauchy)->Unit(benchmark::kMicrosecond);

void BM_MarkovChains(benchmark::State& state) {
    // Lives for the whole function, so both learning and every compose print into the sink.
    QuietStdout quiet;
    MarkovChainsComposer composer;
    FigureSequence corpus;
    // Figures cycle through offsets 0, 3, 2, 1 from Sixteenth and pitches cover 48 to 71; for
    // example i = 1 gives offset 7 % 4 = 3 and pitch 48 + 5 = 53.
    for (int i = 0; i < 400; ++i)
        corpus.push_back(makeNote(figure::Sixteenth + (i * 7) % 4, 48 + (i * 5) % 24, 64));
    // Learning runs once, outside the timed loop, so only compose is measured.
    composer.learnFromNotes(corpus);
    largestMeter(composer);
    for (auto _ : state) benchmark::DoNotOptimize(composer.compose());
}
BENCHMARK(BM_MarkovChains)->Unit(benchmark::kMicrosecond);

void BM_RandomWalk(benchmark::State& state) {
    RandomWalkComposer composer;
    largestMeter(composer);
    composer.setLowOctave(1);
    composer.setHighOctave(6);
    // 20 bars of 4 quarters, 16 sixty-fourths a quarter: 20 × 4 × 16 = 1280.
    composer.stepFigure = figure::SixtyFourth;  // 1280 notes
    std::srand(1);
    for (auto _ : state) benchmark::DoNotOptimize(composer.compose());
}
BENCHMARK(BM_RandomWalk)->Unit(benchmark::kMicrosecond);

void BM_FractionalNoise(benchmark::State& state) {
    FractionalNoiseComposer composer;
    largestMeter(composer);
    for (auto _ : state) benchmark::DoNotOptimize(composer.compose());
}
BENCHMARK(BM_FractionalNoise)->Unit(benchmark::kMicrosecond);

void BM_FractionalNoiseShortFixedFigures(benchmark::State& state) {
    // 640 notes: the pitch series of 400 runs out and is drawn again.
    FractionalNoiseComposer composer;
    largestMeter(composer);
    // 20 bars of 4 quarters at 8 thirty-seconds a quarter: 20 × 4 × 8 = 640.
    composer.fixedDuration = figure::ThirtySecond;
    for (auto _ : state) benchmark::DoNotOptimize(composer.compose());
}
BENCHMARK(BM_FractionalNoiseShortFixedFigures)->Unit(benchmark::kMicrosecond);

void BM_ChaoticResponse(benchmark::State& state) {
    ChaoticComposer composer;
    composer.mapType = ChaoticMap::Henon;
    composer.paramA = 1.4f;
    // All settings are fixed before the loop; 1000 is the largest iteration count named at the top
    // of the file.
    composer.iterations = 1000;
    for (auto _ : state) benchmark::DoNotOptimize(composer.compose());
}
BENCHMARK(BM_ChaoticResponse)->Unit(benchmark::kMicrosecond);

void BM_MotivicDevelopment(benchmark::State& state) {
    QuietStdout quiet;
    MotivicDevelopmentComposer composer;
    // A motive of five sixteenths, pitches 62, 67, 71, 72 and 74, all at velocity 60.
    for (int pitch : {62, 67, 71, 72, 74}) composer.motive.push_back(makeNote(figure::Sixteenth, pitch, 60));
    // Two rounds of seven push fourteen methods onto the list.
    for (int round = 0; round < 2; ++round) {
        composer.methods.push_back(std::make_unique<RepetitionMethod>());
        composer.methods.push_back(std::make_unique<TransposeMethod>(5));
        composer.methods.push_back(std::make_unique<ExpandMethod>(2));
        composer.methods.push_back(std::make_unique<InvertMethod>());
        composer.methods.push_back(std::make_unique<RetrogradeMethod>());
        composer.methods.push_back(std::make_unique<RegisterDisplacement>(std::vector<int>{1, -1, 2, 0, 0, 1, -2, 0, 1}));
        composer.methods.push_back(std::make_unique<RhythmExpand>(2));
    }
    for (auto _ : state) benchmark::DoNotOptimize(composer.compose());
}
BENCHMARK(BM_MotivicDevelopment)->Unit(benchmark::kMicrosecond);

void BM_Serialism(benchmark::State& state) {
    SerialistComposer composer;
    // Three rounds of four add twelve methods.
    for (int round = 0; round < 3; ++round) {
        composer.addSMethod(std::make_unique<TransposeSMethod>(affects::Both, 5));
        composer.addSMethod(std::make_unique<InvertSMethod>(affects::Pitches));
        composer.addSMethod(std::make_unique<RetrogradeSMethod>(affects::Rhythm));
        composer.addSMethod(std::make_unique<RetrogradeInversionSMethod>(affects::Both));
    }
    for (auto _ : state) benchmark::DoNotOptimize(composer.compose());
}
BENCHMARK(BM_Serialism)->Unit(benchmark::kMicrosecond);

void BM_PowerLawNoise500(benchmark::State& state) {
    for (auto _ : state) {
        // Declared inside the loop so every call starts from the same value, even where
        // powerLawNoise changes it through its parameter.
        int seed = 1765432100;
        benchmark::DoNotOptimize(powerLawNoise(500, 1.0, 1.0, seed));
    }
}
BENCHMARK(BM_PowerLawNoise500)->Unit(benchmark::kMicrosecond);

} // namespace
