// Drawing state and shapes on the window's renderer.

#include "Platform.h"

#include <cmath>

namespace tk {

namespace {

using detail::Runtime;

detail::DrawState& state() { return Runtime::get().draw(); }

SDL_FRect shifted(float x, float y, float width, float height) {
    const Point offset = state().offset;
    return SDL_FRect{x + offset.x, y + offset.y, width, height};
}

}  // namespace

void useBackgroundColor(const Color& color) {
    Runtime& runtime = Runtime::get();
    runtime.draw().background = color;
    if (SDL_Renderer* r = runtime.renderer()) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
        SDL_RenderClear(r);
    }
}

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
    SDL_RenderFillRectF(runtime.renderer(), &rect);
}

void fillRect(const Rect& rect) { fillRect(rect.x, rect.y, rect.width, rect.height); }

void strokeRect(float x, float y, float width, float height) {
    Runtime& runtime = Runtime::get();
    if (width <= 0 || height <= 0 || !runtime.prepareShapeDrawing()) return;
    const SDL_FRect rect = shifted(x, y, width, height);
    SDL_RenderDrawRectF(runtime.renderer(), &rect);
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
