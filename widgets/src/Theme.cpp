#include "widgets/Theme.h"

#include <algorithm>
#include <array>

namespace ui {
namespace {

// Each theme grows from one accent colour, a ground (light themes carry dark
// ink for light window backgrounds, dark themes light ink for dark ones) and
// a contrast (high: strong ink on pale bodies; low: ink and bodies close).
enum class Ground { Light, Dark };
enum class Contrast { High, Low };

struct Seed {
    tk::Color accent;
    Ground ground;
    Contrast contrast;
};

constexpr tk::Color mix(tk::Color a, tk::Color b, float t, int alpha = 255) {
    auto channel = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5f); };
    return tk::Color(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), alpha);
}

constexpr tk::Color white(255, 255, 255);
constexpr tk::Color black(0, 0, 0);

constexpr Theme grow(const Seed& seed) {
    const tk::Color a = seed.accent;
    Theme t{};
    if (seed.ground == Ground::Light && seed.contrast == Contrast::High) {
        t.fill = mix(a, black, 0.45f);
        t.fillHighlight = mix(a, black, 0.1f);
        t.outline = mix(a, black, 0.2f, 200);
        t.outlineHighlight = mix(a, black, 0.6f);
        t.padded = mix(a, white, 0.9f, 225);
        t.paddedOutline = mix(a, white, 0.45f, 200);
        t.background = mix(a, white, 0.78f, 190);
        t.onText = white;
    } else if (seed.ground == Ground::Light) {
        t.fill = mix(a, black, 0.3f);
        t.fillHighlight = mix(a, white, 0.1f);
        t.outline = mix(a, white, 0.35f, 200);
        t.outlineHighlight = mix(a, black, 0.4f);
        t.padded = mix(a, white, 0.72f, 215);
        t.paddedOutline = mix(a, white, 0.5f, 180);
        t.background = mix(a, white, 0.6f, 170);
        t.onText = white;
    } else if (seed.contrast == Contrast::High) {
        t.fill = mix(a, white, 0.6f);
        t.fillHighlight = mix(a, white, 0.9f);
        t.outline = mix(a, white, 0.25f, 210);
        t.outlineHighlight = white;
        t.padded = mix(a, black, 0.82f, 230);
        t.paddedOutline = mix(a, black, 0.4f, 210);
        t.background = mix(a, black, 0.9f, 215);
        t.onText = mix(a, black, 0.88f);
    } else {
        t.fill = mix(a, white, 0.3f);
        t.fillHighlight = mix(a, white, 0.55f);
        t.outline = mix(a, black, 0.2f, 200);
        t.outlineHighlight = mix(a, white, 0.6f);
        t.padded = mix(a, black, 0.62f, 220);
        t.paddedOutline = mix(a, black, 0.35f, 200);
        t.background = mix(a, black, 0.72f, 200);
        t.onText = mix(a, black, 0.85f);
    }
    return t;
}

constexpr Ground L = Ground::Light;
constexpr Ground D = Ground::Dark;
constexpr Contrast H = Contrast::High;
constexpr Contrast W = Contrast::Low;

constexpr std::array<Seed, builtinThemeCount> seeds{{
    {tk::Color(70, 70, 76), L, H},      //  0 graphite
    {tk::Color(150, 150, 160), D, H},   //  1 graphite, dark
    {tk::Color(200, 40, 50), L, H},     //  2 crimson
    {tk::Color(220, 70, 80), D, H},     //  3 crimson, dark
    {tk::Color(220, 140, 20), L, H},    //  4 amber
    {tk::Color(240, 170, 40), D, H},    //  5 amber, dark
    {tk::Color(120, 130, 40), L, H},    //  6 olive
    {tk::Color(20, 150, 135), L, H},    //  7 teal: the opening theme
    {tk::Color(40, 190, 170), D, H},    //  8 teal, dark
    {tk::Color(20, 110, 190), L, H},    //  9 ocean
    {tk::Color(60, 150, 230), D, H},    // 10 ocean, dark
    {tk::Color(70, 60, 180), L, H},     // 11 indigo
    {tk::Color(120, 110, 230), D, H},   // 12 indigo, dark
    {tk::Color(140, 50, 170), L, H},    // 13 violet
    {tk::Color(180, 100, 220), D, H},   // 14 violet, dark
    {tk::Color(210, 60, 130), L, H},    // 15 rose
    {tk::Color(230, 100, 160), D, H},   // 16 rose, dark
    {tk::Color(190, 160, 110), L, W},   // 17 sand, soft
    {tk::Color(100, 120, 140), D, W},   // 18 slate, soft
    {tk::Color(110, 150, 90), L, W},    // 19 moss, soft
    {tk::Color(120, 90, 140), D, W},    // 20 dusk, soft
    {tk::Color(100, 170, 210), L, W},   // 21 sky, soft
    {tk::Color(140, 70, 110), D, W},    // 22 plum, soft
    {tk::Color(235, 100, 70), L, H},    // 23 coral
    {tk::Color(250, 130, 100), D, H},   // 24 coral, dark
    {tk::Color(30, 120, 60), L, H},     // 25 forest
    {tk::Color(70, 180, 100), D, H},    // 26 forest, dark
    {tk::Color(30, 70, 200), L, H},     // 27 cobalt
    {tk::Color(80, 120, 240), D, H},    // 28 cobalt, dark
    {tk::Color(190, 140, 40), L, W},    // 29 ochre, soft
    {tk::Color(200, 150, 50), D, H},    // 30 ochre, dark
    {tk::Color(60, 160, 130), L, W},    // 31 jade, soft
    {tk::Color(60, 160, 130), D, W},    // 32 jade, dark soft
    {tk::Color(170, 40, 60), L, W},     // 33 ruby, soft
    {tk::Color(170, 40, 60), D, W},     // 34 ruby, dark soft
    {tk::Color(80, 100, 120), L, H},    // 35 steel
    {tk::Color(130, 160, 190), D, H},   // 36 steel, dark
    {tk::Color(110, 170, 20), L, H},    // 37 lime
    {tk::Color(160, 220, 60), D, H},    // 38 lime, dark
    {tk::Color(190, 80, 190), L, H},    // 39 orchid
    {tk::Color(220, 130, 220), D, H},   // 40 orchid, dark
    {tk::Color(150, 140, 130), L, W},   // 41 paper, soft
    {tk::Color(90, 100, 130), D, H},    // 42 night
    {tk::Color(10, 10, 10), L, H},      // 43 ink on white
    {tk::Color(255, 255, 255), D, H},   // 44 white on black
}};

constexpr std::array<Theme, builtinThemeCount> makeThemes() {
    std::array<Theme, builtinThemeCount> themes{};
    for (std::size_t i = 0; i < seeds.size(); ++i) themes[i] = grow(seeds[i]);
    return themes;
}

constexpr std::array<Theme, builtinThemeCount> themes = makeThemes();

}  // namespace

const Theme& builtinTheme(int number) {
    return themes[static_cast<std::size_t>(std::clamp(number, 0, builtinThemeCount - 1))];
}

}  // namespace ui
