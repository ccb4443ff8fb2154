#pragma once
// Plain value types shared by every part of the toolkit: colours, points and
// rectangles in window pixels (x to the right, y downwards).

#include <algorithm>
#include <cstdint>

namespace tk {

// An RGBA colour with 8 bits per channel; alpha 255 is opaque.
struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color() = default;
    // Channels outside 0..255 are clamped, so a computed alpha below 0 is fully transparent.
    constexpr Color(int red, int green, int blue, int alpha = 255)
        : r(clampChannel(red)), g(clampChannel(green)), b(clampChannel(blue)), a(clampChannel(alpha)) {}
    // A grey level, opaque.
    constexpr explicit Color(int gray) : Color(gray, gray, gray) {}

    // The same colour with another alpha.
    constexpr Color withAlpha(int alpha) const { return Color(r, g, b, alpha); }

    static constexpr std::uint8_t clampChannel(int v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

struct Point {
    float x = 0, y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

// A rectangle by its top-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    // True when (px, py) lies inside; the left and top edges are inside, the right and bottom edges are not.
    constexpr bool contains(float px, float py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    constexpr float right() const { return x + width; }
    constexpr float bottom() const { return y + height; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tk
