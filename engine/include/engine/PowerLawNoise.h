#pragma once
// A series of power-law noise, whose spectrum falls off as 1/f^alpha: white
// for alpha 0, pink for 1, a random walk for 2. Gaussian white noise is
// filtered with the power-law filter in the frequency domain, through a real
// Fourier transform of its plain sums. The Fractional Noise composer is the
// only user.
//
//   R8_UNIFORM_01 ....... Park-Miller minimal standard generator (Schrage)
//   R8_NORMAL_01 ........ Box-Muller normals, handed out one of a pair at a time
//   slowFourierForward .. mean and cosine/sine coefficients of a real series
//   slowFourierBackward . the series rebuilt from its coefficients
//   powerLawNoise ....... n samples of 1/f^alpha noise from a seed
//   noiseSeedFromClock .. a valid seed from the seed clock

#include <span>
#include <vector>

namespace engine {

// The next uniform in (0, 1); advances the seed. Valid seeds are 1 to
// 2147483646; a seed of 0 prints a fatal error and ends the process.
double R8_UNIFORM_01(int& seed);

// The next standard normal. The second value of each pair is kept for the
// next call while the caller leaves the seed where this call left it; a
// changed seed discards it.
double R8_NORMAL_01(int& seed);

struct FourierCoefficients {
    double mean = 0.0;
    std::vector<double> a;  // cosine coefficients 1 .. n/2
    std::vector<double> b;  // sine coefficients 1 .. n/2
};

// The coefficients of r (n = r.size()): every pair but the last doubled.
FourierCoefficients slowFourierForward(std::span<const double> r);

// The n values rebuilt from the coefficients of an n-point series.
std::vector<double> slowFourierBackward(int n, const FourierCoefficients& coefficients);

// n samples of 1/f^alpha noise of the given variance; advances the seed by
// one step per sample. Empty for n below 1. The same seed gives the same
// series, and the first m values do not depend on n.
std::vector<double> powerLawNoise(int n, double variance, double alpha, int& seed);

// The seed clock's reading brought into the generator's valid seeds
// 1 .. 2147483646, so a seed taken from the clock is never fatal.
int noiseSeedFromClock();

} // namespace engine
