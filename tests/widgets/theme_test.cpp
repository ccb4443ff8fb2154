// The built-in themes: fitted to any backdrop, each reads on it (the panels
// of the application draw no rectangle of their own, so the widgets stand on
// the window's background) and keeps the hue it was made in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "widgets/Theme.h"

namespace {

const tk::Color black(0, 0, 0);
const tk::Color white(255, 255, 255);
const tk::Color lightWindow(236, 250, 244);

// Relative luminance, 0 (black) to 1 (white).
double luminance(tk::Color c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// Contrast ratio of two opaque colours by their relative luminance, 1 to 21.
double contrast(tk::Color a, tk::Color b) {
    const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

// The most any ink reaches on `c`: black's contrast or white's.
double reachable(tk::Color c) { return std::max(contrast(black, c), contrast(white, c)); }

// Text and edges aim a little above 4.5:1, at 4.6:1. Black reaches that on
// luminances from 4.6 * 0.05 - 0.05 up, white on those up to
// 1.05 / 4.6 - 0.05: between the two (about 0.1783 to 0.18) no ink does.
constexpr double textAim = 4.6;
constexpr double bandLow = 1.05 / textAim - 0.05;
constexpr double bandHigh = textAim * 0.05 - 0.05;

// `top` alpha-blended over the opaque `under`.
tk::Color over(tk::Color top, tk::Color under) {
    auto channel = [&](int t, int u) { return static_cast<int>(std::lround((t * top.a + u * (255 - top.a)) / 255.0)); };
    return tk::Color(channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b));
}

// The grey on which the better of black and white ink reads least.
tk::Color hardestGrey() {
    int hardest = 0;
    double least = 21;
    for (int v = 0; v < 256; ++v) {
        const tk::Color g(v, v, v);
        const double best = std::max(contrast(black, g), contrast(white, g));
        if (best < least) least = best, hardest = v;
    }
    return tk::Color(hardest, hardest, hardest);
}

struct Backdrop {
    std::string name;
    tk::Color color;
};

std::string named(tk::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// `count` colours of many hues whose luminances lie inside the band, one in
// each of `count` equal slices of it, so that both black's side and white's
// are swept. A slice left empty keeps an empty name.
std::vector<Backdrop> acrossTheBand(int count) {
    std::vector<Backdrop> found(static_cast<std::size_t>(count));
    std::mt19937 random(1783);
    for (int tries = 0, filled = 0; tries < 1000000 && filled < count; ++tries) {
        const int r = static_cast<int>(random() % 256), g = static_cast<int>(random() % 256);
        const tk::Color c(r, g, static_cast<int>(random() % 256));
        const double l = luminance(c);
        if (l <= bandLow || l >= bandHigh) continue;
        Backdrop& slot = found[static_cast<std::size_t>((l - bandLow) / (bandHigh - bandLow) * count)];
        if (!slot.name.empty()) continue;
        slot = {"the band at luminance " + std::to_string(l) + " " + named(c), c};
        ++filled;
    }
    return found;
}

std::vector<Backdrop> backdrops() {
    std::vector<Backdrop> list{{"the light window", lightWindow}, {"black", black},
                               {"white", white},                   {"the hardest grey", hardestGrey()},
                               {"red", tk::Color(255, 0, 0)},      {"blue", tk::Color(0, 0, 255)}};
    std::mt19937 random(20240611);
    for (int i = 0; i < 8; ++i) {
        const tk::Color c(static_cast<int>(random() % 256), static_cast<int>(random() % 256),
                          static_cast<int>(random() % 256));
        list.push_back({"random " + named(c), c});
    }
    for (const Backdrop& b : acrossTheBand(10)) list.push_back(b);
    return list;
}

// Hue in degrees and the spread of the channels (0 for a grey) of a colour.
struct Hue {
    double degrees;
    int spread;
    double saturation;
};
Hue hueOf(tk::Color c) {
    const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    if (high == low) return {0, 0, 0};
    const double span = high - low;
    double h = high == c.r ? (c.g - c.b) / span : high == c.g ? 2 + (c.b - c.r) / span : 4 + (c.r - c.g) / span;
    return {std::fmod(h * 60 + 360, 360), high - low, span / high};
}
double hueDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

TEST(Themes, textEdgesAndSliderValuesOfEveryThemeReadOnEveryBackdrop) {
    const std::vector<Backdrop> table = backdrops();
    EXPECT_NEAR(hardestGrey().r, 118, 2) << "black and white ink read least well on a middle grey";
    int inBand = 0;
    for (const Backdrop& backdrop : table) {
        const tk::Color ground = backdrop.color;
        ASSERT_FALSE(backdrop.name.empty()) << "a slice of the band holds no colour";
        // Where no ink reaches the aim, text and edges read as well as any ink can there.
        const double best = reachable(ground);
        const double textBar = best < textAim ? best * (1 - 1e-12) : 4.5;
        inBand += best < textAim;
        for (int i = 0; i < ui::builtinThemeCount; ++i) {
            const ui::Theme t = ui::builtinTheme(i, ground);
            const std::string where = "theme " + std::to_string(i) + " on " + backdrop.name;
            // Text, spacers, slider captions and values are drawn in the fill colour.
            EXPECT_GE(contrast(over(t.fill, ground), ground), textBar) << where << ": text and slider values";
            // Edges are drawn with their alpha, over the backdrop and over the bodies of boxes and tracks.
            const tk::Color body = over(t.padded, ground);
            const double edge = std::min(contrast(over(t.outline, ground), ground), contrast(over(t.outline, body), ground));
            EXPECT_GE(edge, textBar) << where << ": edges";
            EXPECT_GE(contrast(t.fill, body), 3.0) << where << ": values on their tracks, names on their buttons";
            EXPECT_GE(contrast(t.onText, t.fill), 3.0) << where << ": text on a pressed button";
        }
    }
    EXPECT_EQ(inBand, 10) << "the band's colours, and only they, are out of the aim's reach";
}

TEST(Themes, everyThemeKeepsItsHueWhereTheBackdropAllowsIt) {
    // The panel's own rectangle is never fitted to the backdrop: its hue is the theme's.
    int kept = 0;
    for (const Backdrop& backdrop : backdrops()) {
        for (int i = 0; i < ui::builtinThemeCount; ++i) {
            const ui::Theme t = ui::builtinTheme(i, backdrop.color);
            const Hue own = hueOf(t.background);
            if (own.saturation < 0.05) continue;  // a grey has no hue worth keeping
            for (tk::Color c : {t.fill, t.outline, t.padded}) {
                const Hue fitted = hueOf(c);
                if (fitted.spread < 16) continue;  // shaded to (almost) black or white: no hue is left to judge
                EXPECT_LE(hueDistance(fitted.degrees, own.degrees), 8.0) << "theme " << i << " on " << backdrop.name;
                ++kept;
            }
        }
    }
    EXPECT_GT(kept, 1000) << "most fitted colours keep a hue";
}

TEST(Themes, onTheLightWindowTheOpeningThemeReadsBestAndNoTwoThemesShareTheirInk) {
    for (int i = 0; i < ui::builtinThemeCount; ++i) {
        for (int j = 0; j < i; ++j)
            EXPECT_NE(ui::builtinTheme(i, lightWindow).fill, ui::builtinTheme(j, lightWindow).fill)
                << "themes " << i << " and " << j;
    }
    const ui::Theme opening = ui::builtinTheme(ui::defaultTheme, lightWindow);
    EXPECT_GE(contrast(opening.fill, lightWindow), 7.0) << "text of the opening theme on the window's background";
    EXPECT_GE(contrast(opening.onText, opening.fill), 4.5) << "text on a pressed button";
}

TEST(Themes, numbersOutsideTheRangeGiveTheNearestThemeAndTheBackdropsAlphaIsIgnored) {
    EXPECT_EQ(ui::builtinTheme(-5, white).fill, ui::builtinTheme(0, white).fill);
    EXPECT_EQ(ui::builtinTheme(99, black).outline, ui::builtinTheme(44, black).outline);
    EXPECT_EQ(ui::builtinTheme(3, black.withAlpha(0)).fill, ui::builtinTheme(3, black).fill);
}

}  // namespace
