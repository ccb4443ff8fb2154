#pragma once
// Scaling a series of values into [0, 1], shared by the noise and chaotic
// composers.

#include <span>
#include <vector>

namespace engine {

// Each value v becomes (v - lo) / (hi - lo), where lo and hi are the
// smallest and largest values with both starting at 0 (so the range always
// contains 0). Values that are not finite are kept out of the range: +inf
// becomes 1, -inf and NaN become 0; a range of width 0 maps every value to 0.
// Every result lies in [0, 1].
std::vector<float> normalizeSeries(std::span<const float> series);

} // namespace engine
