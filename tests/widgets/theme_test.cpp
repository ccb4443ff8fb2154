// The built-in themes: each reads on the application's light window, where
// panels draw no rectangle of their own, and keeps the hue it was made in.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "widgets/Theme.h"

namespace {

const tk::Color window(236, 250, 244);

// Contrast ratio of two opaque colours by their relative luminance, 1 to 21.
double contrast(tk::Color a, tk::Color b) {
    auto luminance = [](tk::Color c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

// `top` alpha-blended over the opaque `under`.
tk::Color over(tk::Color top, tk::Color under) {
    auto channel = [&](int t, int u) { return static_cast<int>(std::lround((t * top.a + u * (255 - top.a)) / 255.0)); };
    return tk::Color(channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b));
}

// Hue in degrees and saturation (0 to 1) of a colour.
struct Hue {
    double degrees, saturation;
};
Hue hueOf(tk::Color c) {
    const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    if (high == low) return {0, 0};
    const double span = high - low;
    double h = high == c.r ? (c.g - c.b) / span : high == c.g ? 2 + (c.b - c.r) / span : 4 + (c.r - c.g) / span;
    return {std::fmod(h * 60 + 360, 360), span / high};
}
double hueDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

TEST(Themes, textEdgesAndSliderValuesOfEveryThemeReadOnTheLightWindow) {
    for (int i = 0; i < ui::builtinThemeCount; ++i) {
        const ui::Theme& t = ui::builtinTheme(i);
        // Text, spacers and the value part of sliders are drawn in the fill colour.
        EXPECT_GE(contrast(over(t.fill, window), window), 4.5) << "theme " << i << ": text and slider values";
        // Edges are drawn over the bodies of boxes and tracks.
        const tk::Color body = over(t.padded, window);
        const double edge = std::min(contrast(over(t.outline, window), window), contrast(over(t.outline, body), window));
        EXPECT_GE(edge, 4.5) << "theme " << i << ": edges";
        EXPECT_GE(contrast(t.fill, body), 3.0) << "theme " << i << ": values on their bodies";
        EXPECT_GE(contrast(t.onText, t.fill), 3.0) << "theme " << i << ": text on the fill colour";
        for (int j = 0; j < i; ++j) EXPECT_NE(t.fill, ui::builtinTheme(j).fill) << "themes " << i << " and " << j;
    }
    const ui::Theme& opening = ui::builtinTheme(ui::defaultTheme);
    EXPECT_GE(contrast(opening.fill, window), 7.0) << "text of the opening theme on the window's background";
    EXPECT_GE(contrast(opening.onText, opening.fill), 4.5) << "text on a pressed button";
}

TEST(Themes, everyThemeKeepsTheHueOfItsAccent) {
    // The accent each theme is named after, in theme order.
    const std::array<tk::Color, ui::builtinThemeCount> accents{{
        {70, 70, 76},    {150, 150, 160}, {200, 40, 50},   {220, 70, 80},   {220, 140, 20},  {240, 170, 40},
        {120, 130, 40},  {20, 150, 135},  {40, 190, 170},  {20, 110, 190},  {60, 150, 230},  {70, 60, 180},
        {120, 110, 230}, {140, 50, 170},  {180, 100, 220}, {210, 60, 130},  {230, 100, 160}, {190, 160, 110},
        {100, 120, 140}, {110, 150, 90},  {120, 90, 140},  {100, 170, 210}, {140, 70, 110},  {235, 100, 70},
        {250, 130, 100}, {30, 120, 60},   {70, 180, 100},  {30, 70, 200},   {80, 120, 240},  {190, 140, 40},
        {200, 150, 50},  {60, 160, 130},  {60, 160, 130},  {170, 40, 60},   {170, 40, 60},   {80, 100, 120},
        {130, 160, 190}, {110, 170, 20},  {160, 220, 60},  {190, 80, 190},  {220, 130, 220}, {150, 140, 130},
        {90, 100, 130},  {10, 10, 10},    {255, 255, 255},
    }};
    for (int i = 0; i < ui::builtinThemeCount; ++i) {
        const Hue accent = hueOf(accents[static_cast<std::size_t>(i)]);
        if (accent.saturation < 0.15) continue;  // a grey has no hue worth keeping
        const ui::Theme& t = ui::builtinTheme(i);
        for (tk::Color c : {t.fill, t.outline, t.padded})
            EXPECT_LE(hueDistance(hueOf(c).degrees, accent.degrees), 6.0) << "theme " << i;
    }
}

TEST(Themes, numbersOutsideTheRangeGiveTheNearestTheme) {
    EXPECT_EQ(&ui::builtinTheme(-5), &ui::builtinTheme(0));
    EXPECT_EQ(&ui::builtinTheme(99), &ui::builtinTheme(44));
}

}  // namespace
