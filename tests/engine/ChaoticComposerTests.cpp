/*
 * ChaoticComposer tests set a map type, start values, a parameter, an iteration count and optional
 * pitch list or fixed duration, then call compose and check the pitches, figure codes and stored
 * xSeries/ySeries. Each orbit value is normalised with normalizeSeries into 0..1, and that value
 * picks an entry from the pitch range; the default range runs from 36 up to 96. Orbits that stand
 * still, overflow to infinity or come from an unknown map must still yield figures inside that
 * range, or none at all.
 */
#include "engine/ChaoticComposer.h"

#include "TestSupport.h"
#include "engine/Series.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(Chaotic, DefaultLogisticOrbitFallsFromTheTopPitch) {
    testing::ConsoleLines console;
    ChaoticComposer composer;
    const auto figures = composer.compose();
    // The default orbit starts on the top pitch 96 and falls over ten figures.
    EXPECT_EQ(testing::pitchesOf(figures), (std::vector<int>{96, 96, 94, 89, 85, 81, 78, 76, 74, 72}));
    // By default every figure is a quarter.
    EXPECT_EQ(testing::codesOf(figures), std::vector<int>(10, figure::Quarter));
    EXPECT_EQ(composer.xSeries.size(), 10u);
    // A one-dimensional map leaves ySeries empty.
    EXPECT_TRUE(composer.ySeries.empty());
    EXPECT_EQ(console.lines, std::vector<std::string>{"Got 10 figures "});
}

TEST(Chaotic, OneIterationScalesTheStartValueToAnEnd) {
    ChaoticComposer composer;
    composer.iterations = 1;
    composer.x0 = 0.3f;
    // A single value is the whole series: a positive one scales to the top pitch 96, a negative
    // one to the bottom pitch 36.
    EXPECT_EQ(testing::pitchesOf(composer.compose()), std::vector<int>{96});
    composer.x0 = -0.3f;
    EXPECT_EQ(testing::pitchesOf(composer.compose()), std::vector<int>{36});
    composer.iterations = 0;
    // Zero iterations give no figures, yet xSeries still holds the start value, scaled to 0.
    EXPECT_TRUE(composer.compose().empty());
    EXPECT_EQ(composer.xSeries, std::vector<float>{0.0f});  // the start value is still kept, scaled
    composer.iterations = -4;
    // Negative counts also give nothing instead of looping.
    EXPECT_TRUE(composer.compose().empty());
}

TEST(Chaotic, ScalesEachValueToItsPlaceInFloat) {
    // x0 = 0.7 and x1 = 0.7^2 + 0.51 = 1 (in float): the start scales to the
    // float 0.7, whose tenfold is 7 in float but 6.99... in double.
    ChaoticComposer composer;
    composer.mapType = ChaoticMap::Mandelbrot;
    composer.x0 = 0.7f;
    composer.paramA = 0.51f;
    composer.iterations = 2;
    composer.pitchList = {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};
    // The list has 11 entries, indices 0 to 10. 0.7 scaled by ten gives 7, which picks 47, and 1
    // gives 10, which picks 50; in double, 6.99 would truncate to index 6, which picks 46.
    EXPECT_EQ(testing::pitchesOf(composer.compose()), (std::vector<int>{47, 50}));
}

TEST(Chaotic, HenonTakesItsFiguresFromY) {
    ChaoticComposer composer;
    composer.mapType = ChaoticMap::Henon;
    composer.paramA = 1.4f;
    composer.fixedDuration = figure::Eighth;
    composer.iterations = 100;
    const auto figures = composer.compose();
    // Henon figures come from y, so ySeries is filled alongside the figures.
    ASSERT_EQ(figures.size(), 100u);
    ASSERT_EQ(composer.ySeries.size(), 100u);
    bool sawDWhole = false, sawOther = false;
    for (const auto& f : figures) {
        EXPECT_LE(f->figureCode, figure::SixtyFourth);
        sawDWhole |= f->figureCode == figure::DWhole;  // the lowest y, scaled to 0
        sawOther |= f->figureCode != figure::Eighth;
    }
    // The lowest y, scaled to 0, must give DWhole, and other codes must appear even though
    // fixedDuration is Eighth.
    EXPECT_TRUE(sawDWhole);
    EXPECT_TRUE(sawOther);
}

TEST(Chaotic, OrbitsThatStandStillOrEscapeStayInsideTheList) {
    // Each case either holds at a fixed point or runs off to infinity, and every pitch must still
    // fall within 36..96.
    struct Case { ChaoticMap map; float a, x0; const char* what; };
    const Case cases[] = {
        {ChaoticMap::Tent, 1.41f, 0.0f, "tent map held at 0"},
        {ChaoticMap::Logistic, 3.0f, 0.0f, "logistic map held at 0"},
        {ChaoticMap::Mandelbrot, 1.0f, 0.1f, "Mandelbrot orbit overflowing to infinity"},
        {ChaoticMap::Henon, 5.0f, 2.0f, "Henon orbit blowing up"},
        {ChaoticMap::Tent, 2.0f, -1.0f, "tent map falling to minus infinity"},
    };
    for (const auto& c : cases) {
        ChaoticComposer composer;
        composer.mapType = c.map;
        composer.paramA = c.a;
        composer.x0 = c.x0;
        composer.iterations = 1000;
        const auto figures = composer.compose();
        ASSERT_EQ(figures.size(), 1000u) << c.what;
        for (const auto& f : figures) {
            EXPECT_GE(f->asNote()->pitch, 36) << c.what;
            EXPECT_LE(f->asNote()->pitch, 96) << c.what;
            EXPECT_LE(f->figureCode, figure::SixtyFourth) << c.what;
        }
    }
}

TEST(Chaotic, AnEscapedOrbitSitsAtTheTop) {
    ChaoticComposer composer;
    composer.mapType = ChaoticMap::Mandelbrot;  // 0.1, 1.01, 2.02, 5.1, 27, 730, 5.3e5, 2.8e11, 8e22, inf...
    composer.iterations = 12;
    const auto pitches = testing::pitchesOf(composer.compose());
    // The infinite tail of the orbit lands on the top pitch, and the start value 0.1, the lowest,
    // lands on the bottom.
    EXPECT_EQ(pitches.back(), 96);
    EXPECT_EQ(pitches.front(), 36);
}

TEST(Chaotic, AnUnknownMapComposesNothing) {
    ChaoticComposer composer;
    // 9 lies outside the enumerators, so compose returns an empty sequence.
    composer.mapType = static_cast<ChaoticMap>(9);
    EXPECT_TRUE(composer.compose().empty());
}

TEST(NormalizeSeries, MeasuresFromARangeThatAlwaysHoldsZero) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { std::vector<float> in, out; };
    const Case cases[] = {
        {{0.1f, 0.05f}, {1.0f, 0.5f}},             // positive: divided by the largest
        {{-2.0f, -1.0f}, {0.0f, 0.5f}},            // negative: up to 0
        {{-1.0f, 3.0f}, {0.0f, 1.0f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}},              // no range
        {{1.0f, inf, -inf, nan}, {1.0f, 1.0f, 0.0f, 0.0f}},
        {{}, {}},
    };
    // Positive series are divided by their largest value, and others are measured from their
    // minimum to a top of at least 0. Infinity maps to 1, minus infinity and NaN to 0, and
    // all-zero input stays zero.
    for (const auto& c : cases) EXPECT_EQ(normalizeSeries(c.in), c.out);
}

} // namespace
} // namespace engine
