// TrueType fonts through SDL_ttf, with a bounded cache of rendered strings.

#include "Platform.h"

#include <SDL_ttf.h>

#include <cmath>
#include <list>
#include <unordered_map>

namespace tk {

namespace {

using detail::Runtime;

bool startFonts() {
    if (TTF_WasInit() > 0) return true;
    // Never shut down again: fonts held by static objects may be closed after main returns.
    return TTF_Init() == 0;
}

// The next code point of `text` from `at`, moving `at` past it; malformed bytes read as U+FFFD.
char32_t nextCodePoint(const std::string& text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char c = byte(at + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return cp;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

}  // namespace

struct TrueTypeFont::Impl {
    TTF_Font* font = nullptr;
    int size = 0;
    int pixelSize = 0;
    bool antialiased = true;

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::list<std::string>::iterator recent;
    };
    std::unordered_map<std::string, Rendered> cache;
    std::list<std::string> recentFirst;
    std::uint64_t generation = 0;

    ~Impl() {
        dropCache();
        if (font) TTF_CloseFont(font);
    }

    void dropCache() {
        // Textures of an older renderer went away with it.
        if (generation == Runtime::get().generation()) {
            for (auto& [text, rendered] : cache) SDL_DestroyTexture(rendered.texture);
        }
        cache.clear();
        recentFirst.clear();
    }

    const Rendered* render(const std::string& line) {
        SDL_Renderer* renderer = Runtime::get().renderer();
        if (!renderer || !font || line.empty()) return nullptr;
        if (generation != Runtime::get().generation()) {
            dropCache();
            generation = Runtime::get().generation();
        }
        if (auto it = cache.find(line); it != cache.end()) {
            recentFirst.splice(recentFirst.begin(), recentFirst, it->second.recent);
            return &it->second;
        }
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = antialiased ? TTF_RenderUTF8_Blended(font, line.c_str(), white)
                                           : TTF_RenderUTF8_Solid(font, line.c_str(), white);
        if (!surface) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        Rendered rendered{texture, surface->w, surface->h, {}};
        SDL_FreeSurface(surface);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (cache.size() >= static_cast<std::size_t>(cachedStrings)) {
            auto oldest = cache.find(recentFirst.back());
            SDL_DestroyTexture(oldest->second.texture);
            cache.erase(oldest);
            recentFirst.pop_back();
        }
        recentFirst.push_front(line);
        rendered.recent = recentFirst.begin();
        return &cache.emplace(line, rendered).first->second;
    }
};

TrueTypeFont::TrueTypeFont() = default;
TrueTypeFont::~TrueTypeFont() = default;
TrueTypeFont::TrueTypeFont(TrueTypeFont&&) noexcept = default;
TrueTypeFont& TrueTypeFont::operator=(TrueTypeFont&&) noexcept = default;

bool TrueTypeFont::loadFont(const std::string& file, int size, bool antialiased, bool /*fullCharacterSet*/,
                            bool /*makeContours*/, float /*simplifyAmount*/, int dpi) {
    impl_.reset();
    const std::string path = dataPath(file);
    const int effectiveDpi = dpi > 0 ? dpi : 72;
    const int pixelSize = static_cast<int>(std::lround(static_cast<double>(size) * effectiveDpi / 72.0));
    if (size <= 0 || pixelSize <= 0) {
        logError("font", "cannot load " + file + " at size " + std::to_string(size) + " (give a size of 1 or more)");
        return false;
    }
    if (!startFonts()) {
        logError("font", "cannot load " + file + " (the font library did not start: " + TTF_GetError() + ")");
        return false;
    }
    const std::string missing = detail::describeMissing(file, path);
    if (!missing.empty()) {
        logError("font", "cannot load " + file + " (" + missing + ")");
        return false;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        logError("font", "cannot load " + file + " (" + TTF_GetError() + ")");
        return false;
    }
    impl_ = std::make_unique<Impl>();
    impl_->font = font;
    impl_->size = size;
    impl_->pixelSize = pixelSize;
    impl_->antialiased = antialiased;
    TTF_SetFontHinting(font, antialiased ? TTF_HINTING_LIGHT : TTF_HINTING_MONO);
    return true;
}

bool TrueTypeFont::isLoaded() const { return impl_ && impl_->font; }
int TrueTypeFont::getSize() const { return impl_ ? impl_->size : 0; }
int TrueTypeFont::getPixelSize() const { return impl_ ? impl_->pixelSize : 0; }

float TrueTypeFont::lineHeight() const { return isLoaded() ? static_cast<float>(TTF_FontLineSkip(impl_->font)) : 0; }
float TrueTypeFont::ascent() const { return isLoaded() ? static_cast<float>(TTF_FontAscent(impl_->font)) : 0; }
float TrueTypeFont::descent() const { return isLoaded() ? static_cast<float>(-TTF_FontDescent(impl_->font)) : 0; }

float TrueTypeFont::stringWidth(const std::string& text) const {
    if (!isLoaded()) return 0;
    int widest = 0;
    for (const std::string& line : splitLines(text)) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(impl_->font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    return static_cast<float>(widest);
}

Rect TrueTypeFont::getStringBoundingBox(const std::string& text, float x, float y) const {
    if (!isLoaded() || text.empty()) return Rect{x, y, 0, 0};
    const auto lines = splitLines(text);
    const float skip = lineHeight();
    bool inked = false;
    float top = 0, bottom = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const float baseline = y + static_cast<float>(n) * skip;
        const std::string& line = lines[n];
        for (std::size_t at = 0; at < line.size();) {
            const char32_t cp = nextCodePoint(line, at);
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            if (TTF_GlyphMetrics32(impl_->font, static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY, &advance) != 0) continue;
            if (maxY == minY) continue;  // no ink (a space)
            const float glyphTop = baseline - static_cast<float>(maxY);
            const float glyphBottom = baseline - static_cast<float>(minY);
            top = inked ? std::min(top, glyphTop) : glyphTop;
            bottom = inked ? std::max(bottom, glyphBottom) : glyphBottom;
            inked = true;
        }
    }
    if (!inked) return Rect{x, y, stringWidth(text), 0};
    return Rect{x, top, stringWidth(text), bottom - top};
}

float TrueTypeFont::stringHeight(const std::string& text) const { return getStringBoundingBox(text, 0, 0).height; }

void TrueTypeFont::drawString(const std::string& text, float x, float y) const {
    Runtime& runtime = Runtime::get();
    if (!isLoaded() || !runtime.renderer() || runtime.clippedAway()) return;
    const Color color = runtime.draw().color;
    const Point offset = runtime.draw().offset;
    const float top = y - ascent();
    const float skip = lineHeight();
    float lineTop = top;
    for (const std::string& line : splitLines(text)) {
        if (const Impl::Rendered* rendered = impl_->render(line)) {
            SDL_SetTextureColorMod(rendered->texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(rendered->texture, color.a);
            const SDL_FRect dst{std::round(x + offset.x), std::round(lineTop + offset.y),
                                static_cast<float>(rendered->width), static_cast<float>(rendered->height)};
            SDL_RenderCopyF(runtime.renderer(), rendered->texture, nullptr, &dst);
        }
        lineTop += skip;
    }
}

void TrueTypeFont::drawStringFromTop(const std::string& text, float x, float top) const {
    drawString(text, x, top + ascent());
}

}  // namespace tk
