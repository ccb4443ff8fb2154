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
        // The bin k with k/10 <= v < (k+1)/10, the bounds compared in the
        // samples' own precision so that a draw of 0.7 lands in bin 7.
        int k = 9;
        while (k > 0 && v < static_cast<float>(k) / 10.0f) --k;
        bins[static_cast<size_t>(k)] += 0.1f;
    }
    return bins;
}

} // namespace engine
