#pragma once
// Conversions that keep drawn values inside the containers and ranges they
// index. Every place where a random or derived value becomes an index, a
// code or a MIDI number goes through these.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

namespace engine::bounds {

// Truncation toward zero that cannot overflow: NaN gives 0, values beyond
// the int range give its ends.
inline int truncToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// truncToInt clamped to 0..size-1 (size must be at least 1).
inline std::size_t index(double value, std::size_t size) {
    const int i = truncToInt(value);
    if (i <= 0) return 0;
    return std::min(static_cast<std::size_t>(i), size - 1);
}

// A pitch class 0..11 for any integer.
inline int pitchClass(long long value) { return static_cast<int>(((value % 12) + 12) % 12); }

// A value clamped to lo..hi, computed wide so the sum that made it cannot
// have overflowed.
inline int clampInt(long long value, int lo, int hi) {
    return static_cast<int>(std::clamp<long long>(value, lo, hi));
}

// A listed pitch kept between the roots of an octave range: raised to the
// root of lowOctave, then lowered to the root of highOctave, which wins when
// the two cross. The roots are pitchOf(root, octave), computed wide because
// the octaves may be any int.
inline int betweenRoots(int pitch, int root, int lowOctave, int highOctave) {
    const long long lowRoot = root + 12LL * lowOctave + 24;
    const long long highRoot = root + 12LL * highOctave + 24;
    return static_cast<int>(std::min(std::max<long long>(pitch, lowRoot), highRoot));
}

} // namespace engine::bounds
