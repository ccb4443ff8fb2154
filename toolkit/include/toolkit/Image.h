#pragma once
// A picture loaded from a PNG (or any format SDL_image reads), drawn tinted by
// the current drawing colour and alpha, around a relative anchor.

#include <memory>
#include <string>

#include "toolkit/Types.h"

namespace tk {

class Image {
public:
    Image();
    ~Image();
    Image(Image&&) noexcept;
    Image& operator=(Image&&) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Loads `file` (under data/, or an absolute path). On failure logs
    // "image: cannot load ..." on standard error, leaves the image empty and returns false.
    bool loadImage(const std::string& file);
    // True once a file was loaded.
    bool isLoaded() const;
    // Size of the picture in pixels (0 when empty).
    int pixelWidth() const;
    int pixelHeight() const;

    // The anchor as fractions of the drawn size: (0, 0) top-left (the default), (0, 1)
    // bottom-left, (0.5, 0.5) centre. Drawing at (x, y) puts the anchor there.
    void setRelativeAnchor(float xFraction, float yFraction);
    // The same, in the words of percentages given as fractions (0..1).
    void setAnchorPercent(float xFraction, float yFraction) { setRelativeAnchor(xFraction, yFraction); }
    Point getRelativeAnchor() const;

    // Draws the picture at its own size, anchored at (x, y).
    void draw(float x, float y) const;
    // Draws the picture scaled to width x height, anchored at (x, y); nothing for a size of 0 or less.
    void draw(float x, float y, float width, float height) const;
    // Same as draw(x, y, width, height).
    void drawInRect(float x, float y, float width, float height) const;

    // The colour of one pixel of the loaded picture (transparent black outside or when empty).
    Color getPixel(int x, int y) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tk
