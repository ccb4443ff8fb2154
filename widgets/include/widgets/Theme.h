#pragma once
// Colour themes: the kit's 45 built-in themes, numbered 0 to 44, and the
// roles each colour plays when a panel draws its widgets.

#include "toolkit/Types.h"

namespace ui {

struct Theme {
    tk::Color background;        // the panel's rectangle (when shown)
    tk::Color fill;              // text, spacers, the value part of sliders, toggles that are on
    tk::Color fillHighlight;     // what is pressed or grabbed
    tk::Color outline;           // edges of boxes, tracks and buttons
    tk::Color outlineHighlight;  // edge of what is pressed or grabbed
    tk::Color padded;            // the body behind a widget's value: tracks, boxes, buttons
    tk::Color paddedOutline;     // edge of the panel's rectangle
    tk::Color onText;            // text drawn on the fill colour (a toggle or button that is on)
};

inline constexpr int builtinThemeCount = 45;
// The theme a panel opens with.
inline constexpr int defaultTheme = 7;

// The built-in theme `number` (numbers outside 0..44 give the nearest one)
// fitted to `backdrop`, the opaque colour its widgets stand on (its alpha is
// ignored). Text, slider values and edges, drawn as they are (edges with their
// alpha, over the backdrop and over the bodies of boxes and tracks), reach
// 4.5:1 on the backdrop; names on buttons and values on tracks reach 4.5:1 on
// their bodies (3:1 in the soft themes), the text of a pressed button 3:1.
// Each colour keeps the theme's hue, shaded toward black on a light backdrop
// and toward white on a dark one (where bodies darken too), unless only an
// extreme reads there; what already reads is kept. Each theme's last fit is
// kept, so asking again on the same backdrop costs a copy; called from the
// GUI's thread only.
Theme builtinTheme(int number, tk::Color backdrop);

}  // namespace ui
