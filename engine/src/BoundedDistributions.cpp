// The distributions whose draws stay inside [0, 1] by construction or by a
// clamp: uniform, linear, triangular, Gaussian and beta.
#include "engine/Distribution.h"

#include "Bounds.h"
#include "DrawLimits.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

float UniformDistribution::sample() const { return static_cast<float>(uniformDraw()); }

float LinearDistribution::sample() const {
    const double u1 = uniformDraw();
    const double u2 = uniformDraw();
    return static_cast<float>(direction == 1 ? std::min(u1, u2) : std::max(u1, u2));
}

TriangularDistribution::TriangularDistribution() { center = 0.5f; }

float TriangularDistribution::sample() const {
    // The ends are scaled in float, the fields' own precision: a range end
    // of 0.29 is 29 hundredths, not 28.
    const float lowHundredths = rangeLow * 100.0f;
    const float highHundredths = rangeHigh * 100.0f;
    const long long low = bounds::truncToInt(lowHundredths);
    const long long high = bounds::truncToInt(highHundredths);
    const long long span = high - low;
    long long a = low;
    long long b = low;
    // A range narrower than one hundredth has nothing to draw from: both
    // ends sit at its low end.
    if (span != 0) {
        a = low + std::rand() % span;
        b = low + std::rand() % span;
    }
    return static_cast<float>((static_cast<double>(a) / 100.0 + static_cast<double>(b) / 100.0) * center);
}

float GaussianDistribution::sample() const {
    // Each draw is added at full precision and the sum rounded back to the
    // float that accumulates it.
    float sum = 0.0f;
    for (int i = 0; i < 11; ++i) sum = static_cast<float>(static_cast<double>(sum) + uniformDraw());
    const float v = mu + sigma * (sum - 6.0f);
    if (v < 0.0f) return 0.0f;
    if (v > 1.0f) return 1.0f;
    return v;
}

float BetaDistribution::sample() const {
    const float ea = 1.0f / shapeA;
    const float eb = 1.0f / shapeB;
    // Johnk's rejection loop accepts a pair within a few tries for every
    // positive shape; shapes that never accept (negative ones) give up
    // rather than hang.
    for (int tries = 0; tries < draws::maxRejections; ++tries) {
        double u = uniformDraw();
        while (u == 0.0) u = uniformDraw();
        double v = uniformDraw();
        while (v == 0.0) v = uniformDraw();
        const float x = static_cast<float>(std::pow(u, static_cast<double>(ea)));
        const float y = static_cast<float>(std::pow(v, static_cast<double>(eb)));
        if (x + y > 1.0f) continue;
        return x / (x + y);
    }
    return 0.0f;
}

} // namespace engine
