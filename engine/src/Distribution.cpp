#include "engine/Distribution.h"

#include "engine/Random.h"

#include <cmath>

namespace engine {

Distribution::Distribution() { reseedFromClock(); }

std::vector<float> Distribution::getHistogram(int n) const {
    std::vector<float> bins(10, 0.0f);
    for (int i = 0; i < n; ++i) {
        const float v = sample();
        if (!(v >= 0.0f && v < 1.0f)) continue;  // also drops NaN
        // The bin k with k/10 <= v < (k+1)/10, the bounds taken as the
        // decimal numbers 0.1 .. 0.9.
        int k = 9;
        while (k > 0 && static_cast<double>(v) < k / 10.0) --k;
        bins[static_cast<size_t>(k)] += 0.1f;
    }
    return bins;
}

} // namespace engine
