#pragma once
// Text and box helpers shared by the widgets' drawing, and the caches that
// let panels share fonts and pictures.

#include <memory>
#include <string>
#include <string_view>

#include "toolkit/Image.h"
#include "toolkit/TrueTypeFont.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"

namespace ui::detail {

inline float lineHeight(FontSize size) { return metrics::lineHeights[static_cast<int>(size)]; }

// Advance width of `text` in `font`, or in the built-in font when there is none.
float textWidth(const tk::TrueTypeFont* font, std::string_view text);
// Draws one line of text in the current colour, centred in a line box of the
// kit's height for `size` whose top is at `top`.
void drawText(const tk::TrueTypeFont* font, FontSize size, const std::string& text, float x, float top);
// A filled box with a one-pixel edge.
void drawBox(const tk::Rect& box, const tk::Color& fill, const tk::Color& edge);
// A value with two decimals ("120.00", "-1.50").
std::string formatValue(float value);

// Loaded fonts and pictures, shared while anyone holds them. Loading fails the
// toolkit's way (a log line) and still returns an object, empty.
std::shared_ptr<const tk::TrueTypeFont> sharedFont(const std::string& file, int pixelSize, bool antialiased,
                                                   tk::TrueTypeFont::Hinting hinting);
std::shared_ptr<const tk::Image> sharedImage(const std::string& file);

}  // namespace ui::detail
