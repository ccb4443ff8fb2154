/*
 * Scales a series into 0..1 against its finite minimum and maximum, which start at 0 so the range
 * always includes 0; for example, {2, 4} gives {0.5, 1}.
 */
#include "engine/Series.h"

#include <cmath>

namespace engine {

std::vector<float> normalizeSeries(std::span<const float> series) {
    float lo = 0.0f;
    float hi = 0.0f;
    for (float v : series) {
        if (!std::isfinite(v)) continue;
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
    std::vector<float> scaled;
    scaled.reserve(series.size());
    const float width = hi - lo;
    for (float v : series) {
        // NaN becomes 0, infinities become 1 or 0, and every value becomes 0 when the range has no
        // width.
        if (std::isnan(v)) scaled.push_back(0.0f);
        else if (std::isinf(v)) scaled.push_back(v > 0 ? 1.0f : 0.0f);
        else if (!(width > 0.0f)) scaled.push_back(0.0f);
        else if (std::isinf(width))  // a range wider than float: measure it in double
            scaled.push_back(static_cast<float>((double{v} - lo) / (double{hi} - lo)));
        else scaled.push_back((v - lo) / width);
    }
    return scaled;
}

} // namespace engine
