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
// The theme the application opens with. Every theme's text, edges and slider
// values read on the application's light window background (236, 250, 244).
inline constexpr int defaultTheme = 7;

// The built-in theme `number`; numbers outside 0..44 give the nearest one.
const Theme& builtinTheme(int number);

}  // namespace ui
