// Pictures through SDL_image, kept as a surface and turned into a texture of
// the window's renderer when first drawn. A picture drawn at well under half
// its size is drawn from a copy shrunk to that size by area averaging: the
// renderer's linear filter reads only the texels nearest each pixel, so thin
// lines of a large picture would fall between them and break up.

#include "Platform.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace tk {

namespace {

using detail::Runtime;

void startImages() {
    static const bool started = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)started;
}

// The source pixels that one destination pixel along an axis covers, with the
// share of each: destination pixel i spans [i * ratio, (i + 1) * ratio).
struct Footprint {
    int first = 0;
    std::vector<float> weights;  // for source pixels first, first + 1, ...; they add up to 1
};

std::vector<Footprint> footprints(int sourceSize, int targetSize) {
    std::vector<Footprint> out(static_cast<std::size_t>(targetSize));
    const double ratio = static_cast<double>(sourceSize) / targetSize;
    for (int i = 0; i < targetSize; ++i) {
        const double begin = i * ratio;
        const double end = std::min<double>(sourceSize, (i + 1) * ratio);
        Footprint& f = out[static_cast<std::size_t>(i)];
        f.first = std::min(sourceSize - 1, static_cast<int>(std::floor(begin)));
        for (int s = f.first; s < sourceSize && s < end; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            f.weights.push_back(static_cast<float>(covered / ratio));
        }
    }
    return out;
}

// `source` (ARGB8888) shrunk to width x height, each pixel the average of the
// source area it covers. Colours are averaged weighted by their alpha, so that
// the invisible colour of transparent pixels does not darken the edges.
SDL_Surface* shrink(const SDL_Surface* source, int width, int height) {
    const int sw = source->w;
    const int sh = source->h;
    const std::vector<Footprint> columns = footprints(sw, width);
    const std::vector<Footprint> rows = footprints(sh, height);
    // Across first: every source row shrunk to `width` premultiplied pixels (a, r, g, b).
    std::vector<float> across(static_cast<std::size_t>(width) * static_cast<std::size_t>(sh) * 4, 0.0f);
    for (int y = 0; y < sh; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) + y * source->pitch);
        float* out = &across[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4];
        for (int x = 0; x < width; ++x) {
            const Footprint& f = columns[static_cast<std::size_t>(x)];
            float a = 0, r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < f.weights.size(); ++k) {
                const Uint32 p = row[f.first + static_cast<int>(k)];
                const float wa = f.weights[k] * static_cast<float>(p >> 24);
                a += wa;
                r += wa * static_cast<float>((p >> 16) & 0xFF);
                g += wa * static_cast<float>((p >> 8) & 0xFF);
                b += wa * static_cast<float>(p & 0xFF);
            }
            out[x * 4 + 0] = a;
            out[x * 4 + 1] = r;
            out[x * 4 + 2] = g;
            out[x * 4 + 3] = b;
        }
    }
    SDL_Surface* shrunk = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shrunk) return nullptr;
    const auto channel = [](float v) { return static_cast<Uint32>(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < height; ++y) {
        const Footprint& f = rows[static_cast<std::size_t>(y)];
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shrunk->pixels) + y * shrunk->pitch);
        for (int x = 0; x < width; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < f.weights.size(); ++k) {
                const float* in = &across[(static_cast<std::size_t>(f.first) + k) * static_cast<std::size_t>(width) * 4 +
                                          static_cast<std::size_t>(x) * 4];
                a += f.weights[k] * in[0];
                r += f.weights[k] * in[1];
                g += f.weights[k] * in[2];
                b += f.weights[k] * in[3];
            }
            out[x] = a > 0 ? channel(a) << 24 | channel(r / a) << 16 | channel(g / a) << 8 | channel(b / a) : 0;
        }
    }
    return shrunk;
}

// Below this fraction of its size along either axis a picture is drawn from a shrunk copy
// (from half size up, the linear filter reads every texel).
constexpr float shrinkBelow = 0.5f;
// Shrunk copies kept per picture; drawing at yet another size replaces the oldest.
constexpr std::size_t shrunkCopiesKept = 4;

}  // namespace

struct Image::Impl {
    // The picture as drawn at one size: a surface and, for renderer `generation`, its texture.
    struct Copy {
        SDL_Surface* surface = nullptr;  // owned for shrunk copies, the loaded picture's otherwise
        SDL_Texture* texture = nullptr;
        std::uint64_t generation = 0;
        int width = 0, height = 0;
    };

    SDL_Surface* surface = nullptr;  // ARGB8888
    Copy full;                       // the picture at its own size
    std::vector<Copy> shrunk;        // most recently made last
    Point anchor;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    ~Impl() {
        release(full);
        for (Copy& copy : shrunk) {
            release(copy);
            SDL_FreeSurface(copy.surface);
        }
        if (surface) SDL_FreeSurface(surface);
    }

    static void release(Copy& copy) {
        if (copy.texture && copy.generation == Runtime::get().generation()) SDL_DestroyTexture(copy.texture);
        copy.texture = nullptr;
    }

    SDL_Texture* textureOf(Copy& copy) {
        Runtime& runtime = Runtime::get();
        if (!copy.surface || !runtime.renderer()) return nullptr;
        if (copy.generation != runtime.generation()) {
            copy.texture = nullptr;  // went away with the renderer it belonged to
            copy.generation = runtime.generation();
        }
        if (!copy.texture) {
            copy.texture = SDL_CreateTextureFromSurface(runtime.renderer(), copy.surface);
            if (!copy.texture) {
                detail::logErrorOnce("image", std::string("cannot make a texture (") + SDL_GetError() + ")");
                return nullptr;
            }
            SDL_SetTextureScaleMode(copy.texture, SDL_ScaleModeLinear);
        }
        return copy.texture;
    }

    // The texture to draw at width x height: the picture's own, or a shrunk copy made on first use.
    SDL_Texture* textureForDrawing(float width, float height) {
        if (!surface) return nullptr;
        const int w = std::max(1, static_cast<int>(std::lround(width)));
        const int h = std::max(1, static_cast<int>(std::lround(height)));
        if (static_cast<float>(w) >= shrinkBelow * static_cast<float>(surface->w) &&
            static_cast<float>(h) >= shrinkBelow * static_cast<float>(surface->h)) {
            full.surface = surface;
            return textureOf(full);
        }
        // Never larger than the picture along an axis: a copy is only ever a reduction.
        const int cw = std::min(w, surface->w);
        const int ch = std::min(h, surface->h);
        for (Copy& copy : shrunk) {
            if (copy.width == cw && copy.height == ch) return textureOf(copy);
        }
        Copy copy;
        copy.surface = shrink(surface, cw, ch);
        if (!copy.surface) {
            detail::logErrorOnce("image", std::string("cannot shrink a picture (") + SDL_GetError() + ")");
            full.surface = surface;
            return textureOf(full);
        }
        copy.width = cw;
        copy.height = ch;
        if (shrunk.size() >= shrunkCopiesKept) {
            release(shrunk.front());
            SDL_FreeSurface(shrunk.front().surface);
            shrunk.erase(shrunk.begin());
        }
        shrunk.push_back(copy);
        return textureOf(shrunk.back());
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
    SDL_Texture* texture = impl_->textureForDrawing(width, height);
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
