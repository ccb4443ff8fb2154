// The distributions built on a transform with a long tail: exponential,
// Cauchy, Weibull and Poisson. All but Cauchy cap their draws at 1.
#include "engine/Distribution.h"

#include "engine/Random.h"

#include <cmath>

namespace engine {

float ExponentialDistribution::sample() const {
    double u = uniformDraw();
    while (u == 0.0) u = uniformDraw();
    const double v = -std::log10(u) / static_cast<double>(lambda);
    return v > 1.0 ? 1.0f : static_cast<float>(v);
}

float CauchyDistribution::sample() const {
    double u = uniformDraw();
    while (u == 0.5) u = uniformDraw();
    return static_cast<float>(std::tan(u)) * scale;
}

float WeibullDistribution::sample() const {
    double u = uniformDraw();
    while (u == 0.0 || u == 1.0) u = uniformDraw();
    const double v = static_cast<double>(scale) * std::pow(std::log(1.0 / (1.0 - u)), 1.0 / static_cast<double>(shapeK));
    return v > 1.0 ? 1.0f : static_cast<float>(v);
}

float PoissonDistribution::sample() const {
    const float limit = static_cast<float>(std::exp(-static_cast<double>(lambda)));
    double product = uniformDraw();
    if (product < static_cast<double>(limit)) return 0.0f;
    float k = 0.0f;
    // A product that reaches 0 stays 0, so it ends the count even when the
    // limit itself has underflowed to 0 (lambda above about 103).
    do {
        product *= uniformDraw();
        k = static_cast<float>(static_cast<double>(k) + 0.01);  // each step rounded back to the float
    } while (product >= static_cast<double>(limit) && product > 0.0);
    return k > 1.0f ? 1.0f : k;
}

} // namespace engine
