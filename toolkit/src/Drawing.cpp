// Drawing state and shapes on the window's renderer.

#include "Platform.h"

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

using detail::Runtime;

detail::DrawState& state() { return Runtime::get().draw(); }

SDL_FRect shifted(float x, float y, float width, float height) {
    const Point offset = state().offset;
    return SDL_FRect{x + offset.x, y + offset.y, width, height};
}

// A colour over one frame pixel: `redBlue` and `green` are its channels times its
// alpha plus a half for rounding (red and blue 16 bits apart), `keep` 255 - alpha.
Uint32 blendPixel(Uint32 d, Uint32 keep, Uint32 redBlue, Uint32 green) {
    // Each 16-bit lane holds one channel's sum; (t + t / 256) / 256 is t / 255 rounded.
    Uint32 rb = (d & 0x00ff00ff) * keep + redBlue;
    Uint32 g = ((d >> 8) & 0xff) * keep + green;
    rb = ((rb + ((rb >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
    g = ((g + (g >> 8)) >> 8) & 0xff;
    return 0xff000000 | rb | (g << 8);
}

// Blends `color` over a rectangle of the frame (window pixels, clipped here).
// SDL's software renderer blends fills one channel at a time; this takes two
// channels per multiply, and eight pixels at a time along a row: a loop of fixed
// length that the compiler turns into vector instructions.
void blendRect(SDL_Surface* frame, SDL_Rect area, const SDL_Rect& clip, Color color) {
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&area, &clip, &inside)) return;
    constexpr int block = 8;
    const Uint32 alpha = color.a, keep = 255 - alpha;
    const Uint32 redBlue = ((Uint32{color.r} << 16) | color.b) * alpha + 0x00800080;
    const Uint32 green = Uint32{color.g} * alpha + 0x80;
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        auto* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch) + inside.x;
        int n = 0;
        for (; n + block <= inside.w; n += block) {
            Uint32* run = pixel + n;
            for (int k = 0; k < block; ++k) run[k] = blendPixel(run[k], keep, redBlue, green);
        }
        for (; n < inside.w; ++n) pixel[n] = blendPixel(pixel[n], keep, redBlue, green);
    }
}

// Fills or blends directly into the frame when the software renderer draws into
// one of ours; false when the caller should leave it to the renderer.
bool fillDirectly(Runtime& runtime, const SDL_FRect& rect) {
    const auto& s = runtime.draw();
    if (!s.blending || s.color.a == 255) return false;  // the renderer's own fill is a fast copy then
    SDL_Surface* frame = runtime.frameForDirectDrawing();
    if (!frame || frame->format->format != SDL_PIXELFORMAT_RGB888) return false;
    if (s.color.a == 0) return true;
    // Whole pixels, as the renderer's own fill takes them.
    const SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w),
                        static_cast<int>(rect.h)};
    blendRect(frame, area, runtime.clipInPixels(), s.color);
    return true;
}

}  // namespace

void useBackgroundColor(const Color& color) {
    Runtime& runtime = Runtime::get();
    runtime.draw().background = color;
    runtime.startFrame();
}

void setBackdrop(std::function<void()> draw) { Runtime::get().setBackdrop(std::move(draw)); }

Color getBackgroundColor() { return state().background; }

void setColor(int r, int g, int b, int a) { state().color = Color(r, g, b, a); }
void setColor(const Color& color) { state().color = color; }
void setColor(const Color& color, int alpha) { state().color = color.withAlpha(alpha); }
void setColor(int gray) { state().color = Color(gray); }
Color getColor() { return state().color; }

void alphaBlendingOn() { state().blending = true; }
void alphaBlendingOff() { state().blending = false; }
bool isAlphaBlending() { return state().blending; }

void antialiasLines() { state().smoothLines = true; }
void noAntialiasLines() { state().smoothLines = false; }
bool isAntialiasingLines() { return state().smoothLines; }

void strokeLine(float x1, float y1, float x2, float y2) {
    Runtime& runtime = Runtime::get();
    if (!runtime.prepareShapeDrawing()) return;
    const Point o = runtime.draw().offset;
    // Level and upright lines (grids, staff lines, outlines) are thin rectangles.
    if (y1 == y2 || x1 == x2) {
        const float left = std::floor(std::min(x1, x2) + o.x), top = std::floor(std::min(y1, y2) + o.y);
        const float right = std::floor(std::max(x1, x2) + o.x), bottom = std::floor(std::max(y1, y2) + o.y);
        const SDL_FRect rect{left, top, right - left + 1, bottom - top + 1};
        if (fillDirectly(runtime, rect)) return;
    }
    SDL_RenderDrawLineF(runtime.renderer(), x1 + o.x, y1 + o.y, x2 + o.x, y2 + o.y);
}

void strokePolyline(const std::vector<Point>& points) {
    Runtime& runtime = Runtime::get();
    if (points.size() < 2 || !runtime.prepareShapeDrawing()) return;
    const Point o = runtime.draw().offset;
    std::vector<SDL_FPoint> shiftedPoints;
    shiftedPoints.reserve(points.size());
    for (const Point& p : points) shiftedPoints.push_back({p.x + o.x, p.y + o.y});
    SDL_RenderDrawLinesF(runtime.renderer(), shiftedPoints.data(), static_cast<int>(shiftedPoints.size()));
}

void fillRect(float x, float y, float width, float height) {
    Runtime& runtime = Runtime::get();
    if (width <= 0 || height <= 0 || !runtime.prepareShapeDrawing()) return;
    const SDL_FRect rect = shifted(x, y, width, height);
    if (!fillDirectly(runtime, rect)) SDL_RenderFillRectF(runtime.renderer(), &rect);
}

void fillRect(const Rect& rect) { fillRect(rect.x, rect.y, rect.width, rect.height); }

void strokeRect(float x, float y, float width, float height) {
    if (width <= 0 || height <= 0) return;
    // Four edges that do not overlap, so translucent corners are not blended twice.
    fillRect(x, y, width, 1);
    if (height > 1) fillRect(x, y + height - 1, width, 1);
    if (height > 2) {
        fillRect(x, y + 1, 1, height - 2);
        if (width > 1) fillRect(x + width - 1, y + 1, 1, height - 2);
    }
}

void strokeRect(const Rect& rect) { strokeRect(rect.x, rect.y, rect.width, rect.height); }

void pushClipRect(const Rect& rect) {
    Runtime& runtime = Runtime::get();
    auto& s = runtime.draw();
    // Whole pixels that the rectangle covers, in window coordinates.
    const int left = static_cast<int>(std::floor(rect.x + s.offset.x));
    const int top = static_cast<int>(std::floor(rect.y + s.offset.y));
    const int right = static_cast<int>(std::ceil(rect.x + s.offset.x + std::max(rect.width, 0.0f)));
    const int bottom = static_cast<int>(std::ceil(rect.y + s.offset.y + std::max(rect.height, 0.0f)));
    SDL_Rect clip{left, top, right - left, bottom - top};
    if (!s.clips.empty()) {
        SDL_Rect within{};
        if (!SDL_IntersectRect(&s.clips.back(), &clip, &within)) within = SDL_Rect{0, 0, 0, 0};
        clip = within;
    }
    s.clips.push_back(clip);
    runtime.applyClip();
}

void popClipRect() {
    Runtime& runtime = Runtime::get();
    auto& s = runtime.draw();
    if (s.clips.empty()) {
        detail::logErrorOnce("drawing", "popClipRect without a matching pushClipRect; pair every push with a pop");
        return;
    }
    s.clips.pop_back();
    runtime.applyClip();
}

void pushTranslation(float dx, float dy) {
    auto& s = state();
    s.translations.push_back(s.offset);
    s.offset = Point{s.offset.x + dx, s.offset.y + dy};
}

void popTranslation() {
    auto& s = state();
    if (s.translations.empty()) {
        detail::logErrorOnce("drawing", "popTranslation without a matching pushTranslation; pair every push with a pop");
        return;
    }
    s.offset = s.translations.back();
    s.translations.pop_back();
}

void detail::blendPicture(SDL_Surface* frame, const SDL_Surface* picture, int x, int y, const SDL_Rect& clip) {
    const SDL_Rect area{x, y, picture->w, picture->h};
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&area, &clip, &inside)) return;
    for (int row = inside.y; row < inside.y + inside.h; ++row) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                          (row - y) * picture->pitch) + (inside.x - x);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + row * frame->pitch) + inside.x;
        for (int n = 0; n < inside.w; ++n) {
            const Uint32 s = src[n];
            const Uint32 alpha = s >> 24;
            if (alpha == 0) continue;  // most of a line of text
            if (alpha == 255) {
                dst[n] = s;
                continue;
            }
            dst[n] = blendPixel(dst[n], 255 - alpha, (s & 0x00ff00ff) * alpha + 0x00800080,
                                ((s >> 8) & 0xff) * alpha + 0x80);
        }
    }
}

int getDrawingWidth() {
    Runtime& runtime = Runtime::get();
    int w = runtime.settings().width, h = 0;
    if (runtime.renderer()) SDL_GetRendererOutputSize(runtime.renderer(), &w, &h);
    return w;
}

int getDrawingHeight() {
    Runtime& runtime = Runtime::get();
    int w = 0, h = runtime.settings().height;
    if (runtime.renderer()) SDL_GetRendererOutputSize(runtime.renderer(), &w, &h);
    return h;
}

}  // namespace tk
