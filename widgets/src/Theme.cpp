#include "widgets/Theme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace ui {
namespace {

// Each theme grows from one accent colour, a depth (light themes: pale bodies
// and the accent's own shade as ink; deep themes: bodies tinted half-way and
// the deepest shades as ink) and a contrast (high: strong ink on pale bodies;
// low: ink and bodies close). Panels draw no rectangle of their own in the
// application, so every theme's ink stands on the window's light background.
enum class Depth { Light, Deep };
enum class Contrast { High, Low };

struct Seed {
    tk::Color accent;
    Depth depth;
    Contrast contrast;
};

constexpr tk::Color mix(tk::Color a, tk::Color b, float t, int alpha = 255) {
    auto channel = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5f); };
    return tk::Color(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), alpha);
}

constexpr tk::Color white(255, 255, 255);
constexpr tk::Color black(0, 0, 0);

// Text, edges and slider values must read on the window: 4.5:1 is the usual
// bar for text; a little above it so a glyph's smoothed edge does not tip under.
constexpr tk::Color window(236, 250, 244);
constexpr double readableContrast = 4.6;

double luminance(tk::Color c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(tk::Color a, tk::Color b) {
    const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

// `top` blended over the opaque `under`, as the kit draws it.
tk::Color over(tk::Color top, tk::Color under) {
    auto channel = [&](int t, int u) { return (t * top.a + u * (255 - top.a) + 127) / 255; };
    return tk::Color(channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b));
}

// `ink` shaded toward black (its hue and alpha kept) until, drawn over each of
// `grounds`, it stands out from the window; black always does.
tk::Color readable(tk::Color ink, std::initializer_list<tk::Color> grounds) {
    for (int step = 0; step < 50; ++step) {
        const tk::Color shaded = mix(ink, black, step / 50.0f, ink.a);
        if (std::all_of(grounds.begin(), grounds.end(),
                        [&](tk::Color g) { return contrast(over(shaded, g), window) >= readableContrast; }))
            return shaded;
    }
    return black.withAlpha(ink.a);
}

Theme grow(const Seed& seed) {
    const tk::Color a = seed.accent;
    Theme t{};
    if (seed.depth == Depth::Light && seed.contrast == Contrast::High) {
        t.fill = mix(a, black, 0.45f);
        t.fillHighlight = mix(a, black, 0.1f);
        t.outline = mix(a, black, 0.2f, 200);
        t.outlineHighlight = mix(a, black, 0.6f);
        t.padded = mix(a, white, 0.9f, 225);
        t.paddedOutline = mix(a, white, 0.45f, 200);
        t.background = mix(a, white, 0.78f, 190);
        t.onText = white;
    } else if (seed.depth == Depth::Light) {
        t.fill = mix(a, black, 0.3f);
        t.fillHighlight = mix(a, white, 0.1f);
        t.outline = mix(a, white, 0.35f, 200);
        t.outlineHighlight = mix(a, black, 0.4f);
        t.padded = mix(a, white, 0.72f, 215);
        t.paddedOutline = mix(a, white, 0.5f, 180);
        t.background = mix(a, white, 0.6f, 170);
        t.onText = white;
    } else if (seed.contrast == Contrast::High) {
        t.fill = mix(a, black, 0.5f);
        t.fillHighlight = mix(a, black, 0.8f);  // grabbed or pressed goes deeper
        t.outline = mix(a, black, 0.35f, 220);
        t.outlineHighlight = mix(a, black, 0.8f);
        t.padded = mix(a, white, 0.55f, 230);
        t.paddedOutline = mix(a, black, 0.3f, 210);
        t.background = mix(a, white, 0.7f, 200);
        t.onText = mix(a, white, 0.9f);
    } else {
        t.fill = mix(a, black, 0.35f);
        t.fillHighlight = mix(a, black, 0.7f);
        t.outline = mix(a, black, 0.2f, 200);
        t.outlineHighlight = mix(a, black, 0.6f);
        t.padded = mix(a, white, 0.7f, 220);
        t.paddedOutline = mix(a, white, 0.2f, 200);
        t.background = mix(a, white, 0.6f, 190);
        t.onText = mix(a, white, 0.85f);
    }
    return t;
}

// Shades the ink of a grown theme until it reads on the window.
Theme readableOnWindow(Theme t) {
    t.fill = readable(t.fill, {window});
    // Edges are drawn over the bodies, which sit on the window.
    t.outline = readable(t.outline, {window, over(t.padded, window)});
    return t;
}

constexpr Depth L = Depth::Light;
constexpr Depth D = Depth::Deep;
constexpr Contrast H = Contrast::High;
constexpr Contrast W = Contrast::Low;

constexpr std::array<Seed, builtinThemeCount> seeds{{
    {tk::Color(70, 70, 76), L, H},      //  0 graphite
    {tk::Color(150, 150, 160), D, H},   //  1 graphite, deep
    {tk::Color(200, 40, 50), L, H},     //  2 crimson
    {tk::Color(220, 70, 80), D, H},     //  3 crimson, deep
    {tk::Color(220, 140, 20), L, H},    //  4 amber
    {tk::Color(240, 170, 40), D, H},    //  5 amber, deep
    {tk::Color(120, 130, 40), L, H},    //  6 olive
    {tk::Color(20, 150, 135), L, H},    //  7 teal: the opening theme
    {tk::Color(40, 190, 170), D, H},    //  8 teal, deep
    {tk::Color(20, 110, 190), L, H},    //  9 ocean
    {tk::Color(60, 150, 230), D, H},    // 10 ocean, deep
    {tk::Color(70, 60, 180), L, H},     // 11 indigo
    {tk::Color(120, 110, 230), D, H},   // 12 indigo, deep
    {tk::Color(140, 50, 170), L, H},    // 13 violet
    {tk::Color(180, 100, 220), D, H},   // 14 violet, deep
    {tk::Color(210, 60, 130), L, H},    // 15 rose
    {tk::Color(230, 100, 160), D, H},   // 16 rose, deep
    {tk::Color(190, 160, 110), L, W},   // 17 sand, soft
    {tk::Color(100, 120, 140), D, W},   // 18 slate, soft
    {tk::Color(110, 150, 90), L, W},    // 19 moss, soft
    {tk::Color(120, 90, 140), D, W},    // 20 dusk, soft
    {tk::Color(100, 170, 210), L, W},   // 21 sky, soft
    {tk::Color(140, 70, 110), D, W},    // 22 plum, soft
    {tk::Color(235, 100, 70), L, H},    // 23 coral
    {tk::Color(250, 130, 100), D, H},   // 24 coral, deep
    {tk::Color(30, 120, 60), L, H},     // 25 forest
    {tk::Color(70, 180, 100), D, H},    // 26 forest, deep
    {tk::Color(30, 70, 200), L, H},     // 27 cobalt
    {tk::Color(80, 120, 240), D, H},    // 28 cobalt, deep
    {tk::Color(190, 140, 40), L, W},    // 29 ochre, soft
    {tk::Color(200, 150, 50), D, H},    // 30 ochre, deep
    {tk::Color(60, 160, 130), L, W},    // 31 jade, soft
    {tk::Color(60, 160, 130), D, W},    // 32 jade, deep soft
    {tk::Color(170, 40, 60), L, W},     // 33 ruby, soft
    {tk::Color(170, 40, 60), D, W},     // 34 ruby, deep soft
    {tk::Color(80, 100, 120), L, H},    // 35 steel
    {tk::Color(130, 160, 190), D, H},   // 36 steel, deep
    {tk::Color(110, 170, 20), L, H},    // 37 lime
    {tk::Color(160, 220, 60), D, H},    // 38 lime, deep
    {tk::Color(190, 80, 190), L, H},    // 39 orchid
    {tk::Color(220, 130, 220), D, H},   // 40 orchid, deep
    {tk::Color(150, 140, 130), L, W},   // 41 paper, soft
    {tk::Color(90, 100, 130), D, H},    // 42 night
    {tk::Color(10, 10, 10), L, H},      // 43 ink on white
    {tk::Color(255, 255, 255), D, H},   // 44 white: grey ink
}};

std::array<Theme, builtinThemeCount> makeThemes() {
    std::array<Theme, builtinThemeCount> themes{};
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        themes[i] = readableOnWindow(grow(seeds[i]));
    }
    return themes;
}

}  // namespace

const Theme& builtinTheme(int number) {
    static const std::array<Theme, builtinThemeCount> themes = makeThemes();
    return themes[static_cast<std::size_t>(std::clamp(number, 0, builtinThemeCount - 1))];
}

}  // namespace ui
