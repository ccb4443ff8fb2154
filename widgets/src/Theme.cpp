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
// low: ink and bodies close). The grown colours are then fitted to the
// backdrop, the opaque colour the widgets stand on: a light one keeps them
// almost all, a dark one turns the ink light and the bodies dark.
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

// Text, edges and slider values must read on the backdrop: 4.5:1 is the usual
// bar for text; a little above it so a glyph's smoothed edge does not tip under.
// Text on the bodies of buttons asks 4.5:1 (3:1 in a soft theme), text on a
// pressed button 3:1, the bar for shapes.
constexpr double readableContrast = 4.6;
constexpr double textContrast = 4.5;
constexpr double shapeContrast = 3.0;

// Relative luminance, 0 (black) to 1 (white), from a table of the 256 channel
// values made linear: themes are remade whenever the backdrop changes.
double luminance(tk::Color c) {
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> table{};
        for (std::size_t v = 0; v < table.size(); ++v) {
            const double s = static_cast<double>(v) / 255.0;
            table[v] = s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        }
        return table;
    }();
    auto at = [](int v) { return linear[static_cast<std::size_t>(std::clamp(v, 0, 255))]; };
    return 0.2126 * at(c.r) + 0.7152 * at(c.g) + 0.0722 * at(c.b);
}

// The contrast ratio of two colours by their luminances plus 0.05 each, 1 to 21.
double ratio(double lightA, double lightB) { return std::max(lightA / lightB, lightB / lightA); }

double contrast(tk::Color a, tk::Color b) { return ratio(luminance(a) + 0.05, luminance(b) + 0.05); }

// `top` blended over the opaque `under`, as the kit draws it.
tk::Color over(tk::Color top, tk::Color under) {
    auto channel = [&](int t, int u) { return (t * top.a + u * (255 - top.a) + 127) / 255; };
    return tk::Color(channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b));
}

// The extreme that stands out most from `c`: black on a light colour, white on a dark one.
tk::Color farthestExtreme(tk::Color c) { return contrast(black, c) >= contrast(white, c) ? black : white; }

// One thing an ink must reach: drawn over `ground`, a contrast of at least
// `least` with `against`, or the most any colour reaches there when that is
// less. Black and white ink both read at about 4.58:1 on a colour of
// luminance 0.1791, and the better of them reads worse the closer a colour
// comes to it: a bar above that, such as the 4.6:1 of text, is out of reach
// on colours within (1.05 / 4.6 - 0.05, 4.6 * 0.05 - 0.05), about 0.1783 to
// 0.18. There the opaque extreme farthest from `against` reads best.
struct Reading {
    Reading(tk::Color drawnOver, tk::Color measuredAgainst, double least)
        : ground(drawnOver), against(measuredAgainst), againstLight(luminance(measuredAgainst) + 0.05) {
        const double reachable =
            std::max(ratio(luminance(black) + 0.05, againstLight), ratio(luminance(white) + 0.05, againstLight));
        bar = std::min(least, reachable);
    }

    bool metBy(tk::Color ink) const { return ratio(luminance(over(ink, ground)) + 0.05, againstLight) >= bar; }

    tk::Color ground;
    tk::Color against;
    double againstLight;  // luminance + 0.05, as the ratio takes it
    double bar;           // the contrast to reach
};

bool reads(tk::Color ink, std::initializer_list<Reading> goal) {
    return std::all_of(goal.begin(), goal.end(), [&](const Reading& r) { return r.metBy(ink); });
}

// An ink fitted to a goal, with how far it moved: 0 to 50 steps toward the
// first extreme, 51 to 101 toward the other, more when only an extreme reads.
struct Fit {
    tk::Color ink;
    int cost;
    bool met;
};

// `ink` as it is when it meets the goal; else shaded as little as it takes,
// its hue and alpha kept, toward the extreme farthest from what the goal's
// first reading is measured against, then toward the other; else that extreme
// made as opaque as it takes; else the opaque extreme, which meets the first
// reading at least. A search that would cost `maxCost` or more gives
// up and returns the ink as it is, not reading.
Fit fit(tk::Color ink, std::initializer_list<Reading> goal, int maxCost = 400) {
    const tk::Color first = farthestExtreme(goal.begin()->against);
    const tk::Color second = first == black ? white : black;
    int cost = 0;
    for (tk::Color extreme : {first, second}) {
        for (int step = 0; step <= 50; ++step, ++cost) {
            if (cost >= maxCost) return {ink, cost, false};
            const tk::Color shaded = mix(ink, extreme, static_cast<float>(step) / 50.0f, ink.a);
            if (reads(shaded, goal)) return {shaded, cost, true};
        }
    }
    for (int alpha = ink.a; alpha <= 255; ++alpha, ++cost) {
        if (cost >= maxCost) return {ink, cost, false};
        if (reads(first.withAlpha(alpha), goal)) return {first.withAlpha(alpha), cost, true};
    }
    return {first, cost, false};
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

// A grown theme fitted to `backdrop`. Text and slider values (the fill colour)
// read on the backdrop, and the bodies of boxes and tracks let them read on
// them at `onBody`: the two are shaded together, as little as it takes in all,
// so that on a dark backdrop light ink stands on darkened bodies. The text of
// a pressed button reads on the fill colour; edges, drawn over the backdrop
// and over the bodies, read on the backdrop, and so do the edges of what is
// grabbed or pressed.
Theme fittedTo(Theme t, tk::Color backdrop, double onBody) {
    const Reading onBackdrop{backdrop, backdrop, readableContrast};
    const Fit alone = fit(t.fill, {onBackdrop});
    const tk::Color awayFromInk = farthestExtreme(alone.ink);
    // The ink moves at least as far as on the backdrop alone: the search stops
    // once moving the body costs more than the best pair found.
    Fit bestFill = alone;
    tk::Color bestBody = t.padded;
    int bestCost = 1000;
    // Bodies move in tenths, the ink in fiftieths: costs count fiftieths.
    for (int step = 0; step <= 50 && step + alone.cost < bestCost; step += 5) {
        const tk::Color body = mix(t.padded, awayFromInk, static_cast<float>(step) / 50.0f, t.padded.a);
        const Fit ink = fit(t.fill, {onBackdrop, {backdrop, over(body, backdrop), onBody}}, bestCost - step);
        if (ink.met) bestFill = ink, bestBody = body, bestCost = step + ink.cost;
    }
    // What is grabbed or pressed keeps the contrast it had with a body that was not moved.
    const double highlightOnBody = std::min(shapeContrast, contrast(t.fillHighlight, over(t.padded, backdrop)));
    t.fill = bestFill.ink;
    t.padded = bestBody;
    const tk::Color body = over(t.padded, backdrop);
    t.fillHighlight = fit(t.fillHighlight, {{body, body, highlightOnBody}}).ink;
    t.onText = fit(t.onText, {{t.fill, t.fill, shapeContrast}}).ink;
    t.outline = fit(t.outline, {onBackdrop, {body, backdrop, readableContrast}}).ink;
    t.outlineHighlight = fit(t.outlineHighlight, {onBackdrop, {body, backdrop, readableContrast}}).ink;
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

}  // namespace

Theme builtinTheme(int number, tk::Color backdrop) {
    static const std::array<Theme, builtinThemeCount> grown = [] {
        std::array<Theme, builtinThemeCount> themes{};
        for (std::size_t i = 0; i < seeds.size(); ++i) themes[i] = grow(seeds[i]);
        return themes;
    }();
    const auto i = static_cast<std::size_t>(std::clamp(number, 0, builtinThemeCount - 1));
    // When the backdrop or the theme changes, every panel asks for the same
    // theme on the same backdrop: each theme's last fit is kept, so they cost one.
    struct LastFit {
        bool made = false;
        tk::Color backdrop;
        Theme theme;
    };
    static std::array<LastFit, builtinThemeCount> lastFits{};
    const tk::Color opaque = backdrop.withAlpha(255);
    LastFit& last = lastFits[i];
    if (!last.made || last.backdrop != opaque) {
        // A soft theme's ink sits close to its bodies by design: there, shapes' 3:1 is enough.
        const double onBody = seeds[i].contrast == Contrast::High ? textContrast : shapeContrast;
        last = {true, opaque, fittedTo(grown[i], opaque, onBody)};
    }
    return last.theme;
}

}  // namespace ui
