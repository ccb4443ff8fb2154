#include "engine/Distribution.h"
#include "engine/Random.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace engine {
namespace {

using testing::FixedSeedClock;

std::vector<float> samples(const Distribution& d, int n) {
    std::vector<float> values;
    for (int i = 0; i < n; ++i) values.push_back(d.sample());
    return values;
}

TEST(Distribution, EightOfTheNineStayWithinZeroAndOne) {
    const UniformDistribution uniform;
    const LinearDistribution linear;
    const TriangularDistribution triangular;
    const ExponentialDistribution exponential;
    const GaussianDistribution gaussian;
    const BetaDistribution beta;
    const WeibullDistribution weibull;
    const PoissonDistribution poisson;
    std::srand(7);
    for (const Distribution* d : std::initializer_list<const Distribution*>{
             &uniform, &linear, &triangular, &exponential, &gaussian, &beta, &weibull, &poisson})
        for (float v : samples(*d, 2000)) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
}

TEST(Distribution, EdgeDrawsReachTheirStatedExtremes) {
    std::srand(11);
    const UniformDistribution uniform;
    std::srand(11);
    const auto u = samples(uniform, 5000);
    EXPECT_FLOAT_EQ(*std::max_element(u.begin(), u.end()), 0.99f);  // never 1
    EXPECT_FLOAT_EQ(*std::min_element(u.begin(), u.end()), 0.0f);

    const ExponentialDistribution exponential;  // lambda 1: u up to 0.1 gives 1, never 0
    const auto e = samples(exponential, 5000);
    EXPECT_FLOAT_EQ(*std::max_element(e.begin(), e.end()), 1.0f);
    EXPECT_NEAR(*std::min_element(e.begin(), e.end()), -std::log10(0.99), 1e-6);

    GaussianDistribution low;
    low.mu = -1.5f;
    for (float v : samples(low, 1000)) EXPECT_EQ(v, 0.0f);

    CauchyDistribution cauchy;
    cauchy.scale = 10.0f;
    const auto c = samples(cauchy, 5000);
    EXPECT_NEAR(*std::max_element(c.begin(), c.end()), std::tan(0.99) * 10.0, 1e-4);
    EXPECT_GE(*std::min_element(c.begin(), c.end()), 0.0f);

    LinearDistribution down;  // direction 1: the smaller of two draws
    LinearDistribution up;
    up.direction = 0;
    const auto d = samples(down, 4000), p = samples(up, 4000);
    EXPECT_LT(std::accumulate(d.begin(), d.end(), 0.0) / 4000, 0.4);
    EXPECT_GT(std::accumulate(p.begin(), p.end(), 0.0) / 4000, 0.6);
}

TEST(Distribution, PoissonGivesZeroForNoRateAndEndsForAHugeOne) {
    PoissonDistribution poisson;
    for (float lambda : {0.0f, -3.0f}) {
        poisson.lambda = lambda;
        for (float v : samples(poisson, 200)) EXPECT_EQ(v, 0.0f);
    }
    // e^-200 underflows to 0 in float: the product must still end the count.
    poisson.lambda = 200.0f;
    for (float v : samples(poisson, 50)) {
        EXPECT_GT(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST(Distribution, PoissonCountsHundredthsInAFloat) {
    // The count grows by 0.01 per product, each step added at full precision
    // and rounded back to the float that holds it (adding 0.01f instead
    // strays from these values from the fifth step on).
    std::vector<float> counts{0.0f};
    while (counts.size() < 120) counts.push_back(static_cast<float>(static_cast<double>(counts.back()) + 0.01));
    PoissonDistribution poisson;
    poisson.lambda = 6.0f;
    std::srand(12);
    bool sawSixth = false;
    for (float v : samples(poisson, 2000)) {
        EXPECT_TRUE(v == 1.0f || std::find(counts.begin(), counts.end(), v) != counts.end()) << v;
        sawSixth |= v == counts[6];
    }
    EXPECT_TRUE(sawSixth);
}

TEST(Distribution, DegenerateParametersNeitherDivideByZeroNorHang) {
    TriangularDistribution triangular;  // a span of 0: both draws sit at its low end
    triangular.rangeLow = 0.5f;
    triangular.rangeHigh = 0.5f;
    for (float v : samples(triangular, 20)) EXPECT_FLOAT_EQ(v, 0.5f);

    BetaDistribution beta;  // negative shapes never accept a pair
    beta.shapeA = -1.0f;
    beta.shapeB = -1.0f;
    EXPECT_EQ(beta.sample(), 0.0f);
}

TEST(Distribution, GaussianAccumulatesElevenDrawsInAFloat) {
    // The sum of eleven hundredths, each added to a float at full precision,
    // replayed from the same generator seed.
    GaussianDistribution gaussian;
    gaussian.mu = 0.4f;
    gaussian.sigma = 0.9f;
    std::srand(99);
    std::vector<float> expected;
    for (int n = 0; n < 500; ++n) {
        float sum = 0.0f;
        for (int i = 0; i < 11; ++i) sum += (std::rand() % 100) / 100.0;
        expected.push_back(std::clamp(gaussian.mu + gaussian.sigma * (sum - 6.0f), 0.0f, 1.0f));
    }
    std::srand(99);
    EXPECT_EQ(samples(gaussian, 500), expected);
}

TEST(Distribution, TriangularDrawsWholeHundredthsInsideItsRange) {
    TriangularDistribution triangular;
    triangular.rangeLow = 0.25f;
    triangular.rangeHigh = 0.75f;
    for (float v : samples(triangular, 2000)) {
        EXPECT_GE(v, 0.25f);
        EXPECT_LE(v, 0.745f);
    }
    // The narrowest range the "Triangle Base" slider can make holds one
    // hundredth: its ends count as 29 and 30 hundredths, so every draw is 0.29.
    triangular.rangeLow = 0.29f;
    triangular.rangeHigh = 0.30f;
    for (float v : samples(triangular, 50)) EXPECT_FLOAT_EQ(v, 0.29f);
}

TEST(Histogram, CountsTenthsOfSamplesInsideZeroToOne) {
    std::srand(3);
    const UniformDistribution uniform;
    const auto bins = uniform.getHistogram(1000);
    ASSERT_EQ(bins.size(), 10u);
    EXPECT_NEAR(std::accumulate(bins.begin(), bins.end(), 0.0), 100.0, 1e-3);
    for (float bin : bins) EXPECT_NEAR(bin, 10.0, 3.5);

    // Exponential draws of exactly 1 (u up to 0.1) and Cauchy draws above 1
    // are dropped.
    const ExponentialDistribution exponential;
    const auto e = exponential.getHistogram(1000);
    EXPECT_LT(std::accumulate(e.begin(), e.end(), 0.0), 95.0);
    CauchyDistribution cauchy;
    cauchy.scale = 10.0f;
    const auto c = cauchy.getHistogram(1000);
    EXPECT_LT(std::accumulate(c.begin(), c.end(), 0.0), 20.0);
}

TEST(Histogram, PutsEachHundredthInItsOwnTenth) {
    // One draw of each hundredth 0.00 .. 0.99: every bin gets exactly ten.
    struct Hundredths final : Distribution {
        float sample() const override { return static_cast<float>((next++ % 100) / 100.0); }
        mutable int next = 0;
    } hundredths;
    for (float bin : hundredths.getHistogram(100)) EXPECT_NEAR(bin, 1.0, 1e-5);
}

TEST(Distribution, TwoCreatedInTheSameSecondRepeatTheDraws) {
    FixedSeedClock clock(1234567);
    const UniformDistribution first;
    const auto a = samples(first, 50);
    const GaussianDistribution second;  // reseeds at the same point
    const UniformDistribution reader;
    const auto b = samples(reader, 50);
    EXPECT_EQ(a, b);
}

TEST(RandomHelpers, DrawHundredthsAndFairCoins) {
    std::srand(5);
    int heads = 0;
    for (int i = 0; i < 2000; ++i) {
        const float u = randomUnit();
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
        EXPECT_FLOAT_EQ(u * 100.0f, std::round(u * 100.0f));
        heads += randomBool() ? 1 : 0;
    }
    EXPECT_NEAR(heads, 1000, 150);
}

} // namespace
} // namespace engine
