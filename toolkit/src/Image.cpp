// Pictures through SDL_image, kept as a surface and turned into a texture of
// the window's renderer when first drawn.

#include "Platform.h"

#include <SDL_image.h>

#include <cstring>

namespace tk {

namespace {

using detail::Runtime;

void startImages() {
    static const bool started = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)started;
}

}  // namespace

struct Image::Impl {
    SDL_Surface* surface = nullptr;  // ARGB8888
    SDL_Texture* texture = nullptr;  // made from the surface for renderer `generation`
    std::uint64_t generation = 0;
    Point anchor;

    ~Impl() {
        if (texture && generation == Runtime::get().generation()) SDL_DestroyTexture(texture);
        if (surface) SDL_FreeSurface(surface);
    }

    SDL_Texture* textureForDrawing() {
        Runtime& runtime = Runtime::get();
        if (!surface || !runtime.renderer()) return nullptr;
        if (generation != runtime.generation()) {
            texture = nullptr;  // went away with the renderer it belonged to
            generation = runtime.generation();
        }
        if (!texture) {
            texture = SDL_CreateTextureFromSurface(runtime.renderer(), surface);
            if (!texture) {
                detail::logErrorOnce("image", std::string("cannot make a texture (") + SDL_GetError() + ")");
                return nullptr;
            }
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        return texture;
    }
};

Image::Image() : impl_(std::make_unique<Impl>()) {}
Image::~Image() = default;
Image::Image(Image&&) noexcept = default;
Image& Image::operator=(Image&&) noexcept = default;

bool Image::loadImage(const std::string& file) {
    const Point anchor = impl_ ? impl_->anchor : Point{};
    impl_ = std::make_unique<Impl>();
    impl_->anchor = anchor;
    startImages();
    const std::string path = dataPath(file);
    const std::string missing = detail::describeMissing(file, path);
    if (!missing.empty()) {
        logError("image", "cannot load " + file + " (" + missing + ")");
        return false;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        logError("image", "cannot load " + file + " (" + IMG_GetError() + ")");
        return false;
    }
    impl_->surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!impl_->surface) {
        logError("image", "cannot load " + file + " (" + SDL_GetError() + ")");
        return false;
    }
    return true;
}

bool Image::isLoaded() const { return impl_ && impl_->surface; }
int Image::pixelWidth() const { return isLoaded() ? impl_->surface->w : 0; }
int Image::pixelHeight() const { return isLoaded() ? impl_->surface->h : 0; }

void Image::setRelativeAnchor(float xFraction, float yFraction) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    impl_->anchor = Point{xFraction, yFraction};
}

Point Image::getRelativeAnchor() const { return impl_ ? impl_->anchor : Point{}; }

void Image::draw(float x, float y) const {
    draw(x, y, static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight()));
}

void Image::draw(float x, float y, float width, float height) const {
    Runtime& runtime = Runtime::get();
    if (!isLoaded() || width <= 0 || height <= 0 || runtime.clippedAway()) return;
    SDL_Texture* texture = impl_->textureForDrawing();
    if (!texture) return;
    const auto& state = runtime.draw();
    SDL_SetTextureColorMod(texture, state.color.r, state.color.g, state.color.b);
    SDL_SetTextureAlphaMod(texture, state.color.a);
    SDL_SetTextureBlendMode(texture, state.blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_FRect dst{x - impl_->anchor.x * width + state.offset.x, y - impl_->anchor.y * height + state.offset.y,
                        width, height};
    SDL_RenderCopyF(runtime.renderer(), texture, nullptr, &dst);
}

void Image::drawInRect(float x, float y, float width, float height) const { draw(x, y, width, height); }

Color Image::getPixel(int x, int y) const {
    if (!isLoaded() || x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return Color(0, 0, 0, 0);
    SDL_Surface* s = impl_->surface;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, sizeof pixel);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    return Color(r, g, b, a);
}

}  // namespace tk
