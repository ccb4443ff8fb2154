/*
 * Shared drawing helpers: text measured and drawn in a panel font or the built-in bitmap font,
 * filled boxes and two-decimal values. Weakly held caches let panels that ask for the same font or
 * picture share one loaded object.
 */
#include "Draw.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "toolkit/toolkit.h"

namespace ui::detail {

float textWidth(const tk::TrueTypeFont* font, std::string_view text) {
    if (font && font->isLoaded()) return font->stringWidth(std::string(text));
    // Without a loaded font, each byte advances the fixed built-in width.
    return static_cast<float>(text.size() * tk::builtinFontAdvance);
}

void drawText(const tk::TrueTypeFont* font, FontSize size, const std::string& text, float x, float top) {
    if (text.empty()) return;
    const float box = lineHeight(size);
    if (font && font->isLoaded()) {
        // Centres the font's own line height in the kit's line box, rounded to whole pixels so
        // glyphs stay sharp.
        font->drawStringFromTop(text, std::round(x), std::round(top + (box - font->lineHeight()) / 2));
    } else {
        // The built-in glyph cell is 8 pixels high with its baseline on the last row.
        tk::drawBuiltinFontText(text, std::round(x), std::round(top + (box - 8) / 2 + 7));
    }
}

void drawBox(const tk::Rect& box, const tk::Color& fill, const tk::Color& edge) {
    tk::setColor(fill);
    tk::fillRect(box);
    tk::setColor(edge);
    tk::strokeRect(box);
}

std::string formatValue(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    // Small negatives such as -0.001 print as "-0.00"; these show as plain zero instead.
    if (std::string_view(text) == "-0.00") return "0.00";
    return text;
}

namespace {
// Weak entries: a font or picture lives while a panel or widget holds it, so
// nothing outlives the window whose renderer drew it.
template <class Key, class Value>
using WeakCache = std::map<Key, std::weak_ptr<const Value>>;
}  // namespace

std::shared_ptr<const tk::TrueTypeFont> sharedFont(const std::string& file, int pixelSize, bool antialiased,
                                                   tk::TrueTypeFont::Hinting hinting) {
    static WeakCache<std::tuple<std::string, int, bool, tk::TrueTypeFont::Hinting>, tk::TrueTypeFont> cache;
    // Keyed by the path as tk::dataPath gives it, together with size, smoothing and hinting.
    auto key = std::make_tuple(tk::dataPath(file), pixelSize, antialiased, hinting);
    // operator[] leaves an empty entry for a new key; an expired entry fails lock() and is
    // replaced by a fresh load below.
    if (auto existing = cache[key].lock()) return existing;
    auto font = std::make_shared<tk::TrueTypeFont>();
    font->loadFont(file, pixelSize, antialiased, true, false, 0.0f, 72);
    font->setHinting(hinting);
    cache[key] = font;
    return font;
}

std::shared_ptr<const tk::Image> sharedImage(const std::string& file) {
    static WeakCache<std::string, tk::Image> cache;
    auto key = tk::dataPath(file);
    if (auto existing = cache[key].lock()) return existing;
    auto image = std::make_shared<tk::Image>();
    image->loadImage(file);
    cache[key] = image;
    return image;
}

}  // namespace ui::detail
