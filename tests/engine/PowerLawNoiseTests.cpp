/*
 * Checks the noise code against values worked out by hand: the uniform generator against the
 * minimal standard multiplier and modulus, the clock seed against the generator's valid range,
 * powerLawNoise against a direct convolution of the fractional filter with the same normals, and
 * the Fourier pair by a round trip. The generators advance an int seed in place, so the tests
 * reset it before each call they compare.
 */
#include "engine/PowerLawNoise.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// 1 times the multiplier 16807 gives 16807, and the uniform is that divided by the modulus
// 2147483647, whose reciprocal is the constant; 1043618065 is where 10000 steps from 1 lead.
TEST(ParkMiller, MatchesTheMinimalStandardCheckValue) {
    int seed = 1;
    EXPECT_DOUBLE_EQ(R8_UNIFORM_01(seed), 16807 * 4.656612875e-10);
    EXPECT_EQ(seed, 16807);
    seed = 1;
    for (int i = 0; i < 10000; ++i) R8_UNIFORM_01(seed);
    EXPECT_EQ(seed, 1043618065);
}

// Zero times the multiplier stays zero, so the generator exits with code 1 and this message, which
// is checked in a child process.
TEST(ParkMillerDeathTest, AZeroSeedEndsTheProcessWithItsMessage) {
    EXPECT_EXIT(
        {
            int seed = 0;
            R8_UNIFORM_01(seed);
        },
        ::testing::ExitedWithCode(1), "R8_UNIFORM_01 - Fatal error!\n  Input value of SEED = 0.");
}

TEST(NoiseSeed, IsAlwaysAValidGeneratorSeed) {
    // The readings include zero, the modulus itself, 2^32, negatives and both int64 extremes, and
    // each of them must fold into 1 to 2147483646.
    for (std::int64_t seconds : {std::int64_t{0}, std::int64_t{1}, std::int64_t{2147483646}, std::int64_t{2147483647},
                                 std::int64_t{4294967296}, std::int64_t{-5}, std::int64_t{1765000000}, INT64_MIN, INT64_MAX}) {
        testing::FixedSeedClock clock(seconds);
        const int seed = noiseSeedFromClock();
        EXPECT_GE(seed, 1) << seconds;
        EXPECT_LE(seed, 2147483646) << seconds;
        int advanced = seed;
        EXPECT_GT(R8_UNIFORM_01(advanced), 0.0);
        if (seconds >= 1 && seconds <= 2147483646) {
            EXPECT_EQ(seed, seconds);  // a time of today is the seed itself
        }
    }
}

// Normals drawn by hand from a seed, as powerLawNoise draws its white noise.
std::vector<double> normals(int n, int seed) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(R8_NORMAL_01(seed));
    return values;
}

// For alpha 0 the filter is 1, then h1 = 1·0/1 = 0 and zeros after that, which leaves the white
// noise. For alpha 2 each factor (1 + i − 1)/i is 1, so the output is the running sum.
TEST(PowerLawNoise, AlphaZeroIsTheWhiteNoiseAndAlphaTwoItsRunningSum) {
    const int n = 64;
    const auto white = normals(n, 4242);
    int seed = 4242;
    const auto flat = powerLawNoise(n, 1.0, 0.0, seed);
    seed = 4242;
    const auto walk = powerLawNoise(n, 1.0, 2.0, seed);
    ASSERT_EQ(flat.size(), static_cast<size_t>(n));
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += white[static_cast<size_t>(i)];
        EXPECT_NEAR(flat[static_cast<size_t>(i)], white[static_cast<size_t>(i)], 1e-9);
        EXPECT_NEAR(walk[static_cast<size_t>(i)], sum, 1e-9);
    }
}

TEST(PowerLawNoise, IsTheConvolutionOfTheFilterWithTheNoise) {
    const int n = 50;
    const double alpha = 1.0;
    const auto white = normals(n, 99);
    int seed = 99;
    const auto pink = powerLawNoise(n, 4.0, alpha, seed);  // variance 4: noise scaled by 2
    std::vector<double> h(n);
    h[0] = 1.0;
    // For alpha 1: h1 = 0.5, h2 = 0.5·1.5/2 = 0.375, h3 = 0.375·2.5/3 = 0.3125.
    for (int i = 1; i < n; ++i) h[static_cast<size_t>(i)] = h[static_cast<size_t>(i - 1)] * (alpha / 2 + (i - 1)) / i;
    for (int k = 0; k < n; ++k) {
        double x = 0.0;
        for (int j = 0; j <= k; ++j) x += h[static_cast<size_t>(j)] * 2.0 * white[static_cast<size_t>(k - j)];
        EXPECT_NEAR(pink[static_cast<size_t>(k)], x, 1e-9) << k;
    }
}

TEST(PowerLawNoise, TheSameSeedGivesTheSameSeriesWhateverItsLength) {
    int seed = 777;
    const auto first = powerLawNoise(500, 1.0, 1.0, seed);
    EXPECT_NE(seed, 777);  // advanced by one step per sample
    seed = 777;
    const auto again = powerLawNoise(500, 1.0, 1.0, seed);
    seed = 777;
    const auto shorter = powerLawNoise(400, 1.0, 1.0, seed);
    EXPECT_EQ(first, again);
    ASSERT_EQ(shorter.size(), 400u);
    // The filter only looks backward, so a shorter series from the same seed is a prefix of a
    // longer one.
    for (size_t i = 0; i < 400; ++i) EXPECT_NEAR(shorter[i], first[i], 1e-9) << i;
    EXPECT_TRUE(powerLawNoise(0, 1.0, 1.0, seed).empty());
}

TEST(PowerLawNoise, ASeriesAskedForAgainAfterManyOtherLengthsIsUnchanged) {
    // More lengths and exponents than the transform keeps tables for: the
    // first ones are dropped and must be rebuilt the same.
    int seed = 4242;
    const auto first = powerLawNoise(64, 1.0, 0.5, seed);
    for (int n = 1; n <= 40; ++n) {
        int other = 99;
        ASSERT_EQ(powerLawNoise(n, 1.0, 0.05 * n, other).size(), static_cast<size_t>(n));
    }
    seed = 4242;
    EXPECT_EQ(powerLawNoise(64, 1.0, 0.5, seed), first);
}

TEST(NormalGenerator, AChangedSeedDiscardsTheKeptHalfOfAPair) {
    int seed = 1000;
    // The first call draws two uniforms and keeps the pair's second normal for the seed it leaves
    // behind.
    const double first = R8_NORMAL_01(seed);
    const int afterFirst = seed;
    const double second = R8_NORMAL_01(seed);  // the kept value, untouched seed
    seed = 1000;
    // The previous call spent that kept value, so seed 1000 starts a fresh pair again.
    EXPECT_EQ(R8_NORMAL_01(seed), first);
    EXPECT_EQ(seed, afterFirst);
    int other = 5;  // a different seed: a fresh pair from 5
    const double fresh = R8_NORMAL_01(other);
    EXPECT_NE(fresh, second);
    int five = 5;
    double r1 = R8_UNIFORM_01(five);
    double r2 = R8_UNIFORM_01(five);
    // Box–Muller's cosine term, built from the first two uniforms drawn from seed 5.
    EXPECT_DOUBLE_EQ(fresh, std::sqrt(-2 * std::log(r1)) * std::cos(6.283185307179586 * r2));
    R8_NORMAL_01(other);  // leave an even count behind
}

TEST(FourierTransform, BackwardRebuildsTheSeries) {
    const std::vector<double> series{3.0, -1.0, 4.0, 1.0, -5.0, 9.0, 2.0, 6.0};
    const auto coefficients = slowFourierForward(series);
    ASSERT_EQ(coefficients.a.size(), 4u);
    const auto rebuilt = slowFourierBackward(8, coefficients);
    ASSERT_EQ(rebuilt.size(), series.size());
    for (size_t i = 0; i < series.size(); ++i) EXPECT_NEAR(rebuilt[i], series[i], 1e-12);
    // The eight values sum to 19; four coefficient pairs cover the eight samples.
    EXPECT_DOUBLE_EQ(coefficients.mean, 19.0 / 8.0);
}

} // namespace
} // namespace engine
