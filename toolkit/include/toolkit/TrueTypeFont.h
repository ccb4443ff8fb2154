#pragma once
// A TrueType font: loaded once, measured, and drawn in the current drawing
// colour. Each line is rendered once per colour and kept in a bounded cache,
// so drawing the same text every frame costs one copy of its pixels; widths
// are kept likewise.

#include <memory>
#include <string>

#include "toolkit/Types.h"

namespace tk {

class TrueTypeFont {
public:
    TrueTypeFont();
    ~TrueTypeFont();
    TrueTypeFont(TrueTypeFont&&) noexcept;
    TrueTypeFont& operator=(TrueTypeFont&&) noexcept;
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // Loads `file` (under data/, or an absolute path) at `size` points. The pixel size
    // is size * dpi / 72; dpi 0 means 72. Not antialiased means hard-edged glyphs.
    // The full character set, contours and simplify amount are accepted and have no
    // effect: every character the file holds is available. On failure logs
    // "font: cannot load ..." on standard error, leaves the font empty and returns false.
    bool loadFont(const std::string& file, int size, bool antialiased = true, bool fullCharacterSet = true,
                  bool makeContours = false, float simplifyAmount = 0.3f, int dpi = 0);
    // True once a file was loaded.
    bool isLoaded() const;

    // How glyphs are fitted to the pixel grid. Light (the default when
    // antialiased) fits outlines vertically only and spaces glyphs by their
    // fractional advances, each rounded to a whole pixel where it lands. Normal
    // rounds every advance to whole pixels, so each glyph of a monospaced font
    // is drawn at the same pixel phase. Mono is for hard-edged glyphs (the
    // default when not antialiased); None uses the outlines as they are.
    enum class Hinting { Light, Normal, Mono, None };
    // Takes effect for the next measure and draw; ignored by an empty font.
    void setHinting(Hinting hinting);
    Hinting getHinting() const;
    // The size in points and the pixel size it was loaded with (0 when empty).
    int getSize() const;
    int getPixelSize() const;

    // Width in pixels of the text's advance, and height of its ink (both 0 for "" or an empty font).
    float stringWidth(const std::string& text) const;
    float stringHeight(const std::string& text) const;
    // The ink rectangle of the text when drawn with its baseline at (x, y).
    Rect getStringBoundingBox(const std::string& text, float x, float y) const;
    // Distance between baselines of consecutive lines; ascent above and descent below the baseline.
    float lineHeight() const;
    float ascent() const;
    float descent() const;

    // Draws the text with its baseline starting at (x, y), in the current colour
    // (alpha included); lines split at '\n' step down by lineHeight.
    void drawString(const std::string& text, float x, float y) const;
    // Draws the text with the top of its line box at (x, top).
    void drawStringFromTop(const std::string& text, float x, float top) const;

    // Lines (per colour) kept rendered per font; the least recently drawn one is dropped beyond this.
    // As many widths are kept; beyond that they are measured afresh.
    static constexpr int cachedStrings = 2048;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tk
