#pragma once
// The nine probability distributions the Independent Stochastic composer
// draws from and the GUI previews. Every draw starts from uniformDraw (one of
// the hundredths 0.00 .. 0.99 of the C library generator). Eight of them
// return values in [0, 1]; the Cauchy distribution returns its value
// unclamped. Creating any distribution reseeds the C library generator from
// the seed clock (see Random.h), so two created in the same second restart
// it at the same point.
//
//   Distribution ............ the base: sample, getHistogram, center
//   UniformDistribution ..... u
//   LinearDistribution ...... the smaller (direction 1) or larger of two u
//   TriangularDistribution .. the mean of two whole hundredths in a range
//   ExponentialDistribution . -log10(u) / lambda, capped at 1
//   GaussianDistribution .... mu + sigma * (sum of eleven u - 6), in [0, 1]
//   CauchyDistribution ...... tan(u) * scale, unclamped
//   BetaDistribution ........ Johnk's method
//   WeibullDistribution ..... scale * ln(1/(1-u))^(1/shapeK), capped at 1
//   PoissonDistribution ..... count of products above e^-lambda, in hundredths

#include <vector>

namespace engine {

class Distribution {
public:
    virtual ~Distribution() = default;
    Distribution(const Distribution&) = delete;
    Distribution& operator=(const Distribution&) = delete;

    // Called by the composers for every random draw and by the preview
    // graphs through getHistogram; advances only the C library generator and
    // must not change the distribution.
    virtual float sample() const = 0;

    // n samples sorted into ten bins of width 0.1 over [0, 1); each sample
    // adds 0.1 to its bin (k/10 <= v < (k+1)/10, compared as floats);
    // samples outside [0, 1) and NaN are dropped.
    std::vector<float> getHistogram(int n) const;

    float center = 0.0f;  // read by the triangular distribution only

protected:
    Distribution();  // reseeds the C library generator from the seed clock
};

class UniformDistribution final : public Distribution {
public:
    float sample() const override;
};

class LinearDistribution final : public Distribution {
public:
    float sample() const override;
    int direction = 1;  // 1: the smaller of two draws ("Down"); otherwise the larger ("Up")
};

class TriangularDistribution final : public Distribution {
public:
    TriangularDistribution();
    float sample() const override;
    float triangleBase = 1.0f;  // the GUI derives rangeLow and rangeHigh from it
    float rangeLow = 0.0f;
    float rangeHigh = 1.0f;
};

class ExponentialDistribution final : public Distribution {
public:
    float sample() const override;
    float lambda = 1.0f;
};

class GaussianDistribution final : public Distribution {
public:
    float sample() const override;
    float sigma = 0.15f;
    float mu = 0.5f;
};

class CauchyDistribution final : public Distribution {
public:
    float sample() const override;
    float scale = 1.0f;
};

class BetaDistribution final : public Distribution {
public:
    float sample() const override;
    float shapeA = 0.5f;
    float shapeB = 0.5f;
};

class WeibullDistribution final : public Distribution {
public:
    float sample() const override;
    float shapeK = 1.0f;
    float scale = 1.0f;
};

class PoissonDistribution final : public Distribution {
public:
    float sample() const override;
    float lambda = 100.0f;
};

} // namespace engine
