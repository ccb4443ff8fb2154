// TrueType fonts through SDL_ttf, with a bounded cache of rendered strings.

#include "Platform.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

namespace tk {

namespace {

using detail::Runtime;

// Loads a TrueType font at a pixel size derived from size and dpi, and measures and draws UTF-8
// text one line at a time. Each line drawn in a colour is rendered once, cropped to its inked
// pixels and cached by text and colour, with the least recently used entry evicted when full.
// Textures made from it belong to one renderer generation and are forgotten when that changes.
// Widths have a cache of their own; changing the hinting empties both.
bool startFonts() {
    if (TTF_WasInit() > 0) return true;
    // Never shut down again: fonts held by static objects may be closed after main returns.
    return TTF_Init() == 0;
}

// The next code point of `text` from `at`, moving `at` past it; malformed bytes read as U+FFFD.
char32_t nextCodePoint(const std::string& text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 0x6, so two bytes; a
    // continuation byte as lead gives 0, and a length running past the end is also rejected.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
    // C3 A9 this is 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char c = byte(at + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) {
            // Only one byte is skipped, so the offending byte is read again as the start of the
            // next code point.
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
        // Always yields at least one line: an empty text gives one empty line, and "a" followed by
        // a newline gives "a" and an empty line.
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

}  // namespace

struct TrueTypeFont::Impl {
    TTF_Font* font = nullptr;
    int size = 0;
    // The size scaled by dpi/72 and rounded; the font is opened at this size.
    int pixelSize = 0;
    bool antialiased = true;
    Hinting hinting = Hinting::Light;

    // A line rendered in one colour and cropped to its ink (no ink: `ink` is null).
    // The software renderer's frame takes the ink directly; other renderers get a
    // texture made from it when first drawn.
    struct Rendered {
        SDL_Surface* ink = nullptr;  // ARGB8888, owned
        SDL_Texture* texture = nullptr;
        int left = 0, top = 0;  // of the ink within the line box
        // This entry's place in recentFirst, so a hit can move it to the front without a search.
        std::list<std::string>::iterator recent;
    };
    std::unordered_map<std::string, Rendered> cache;
    // Cache keys from most to least recently used; the back is evicted first.
    std::list<std::string> recentFirst;
    // Widths measured so far: widgets measure their labels every frame, and the font
    // library shapes the text afresh each time. Emptied when it holds cachedStrings.
    std::unordered_map<std::string, float> widths;
    // The runtime generation the cached textures were made under.
    std::uint64_t generation = 0;

    ~Impl() {
        dropCache();
        if (font) TTF_CloseFont(font);
    }

    void release(Rendered& rendered) const {
        // Textures of an older renderer went away with it.
        if (rendered.texture && generation == Runtime::get().generation()) SDL_DestroyTexture(rendered.texture);
        if (rendered.ink) SDL_FreeSurface(rendered.ink);
    }

    void dropCache() {
        for (auto& entry : cache) release(entry.second);
        cache.clear();
        recentFirst.clear();
    }

    // The inked part of an ARGB8888 rendering, as a surface of its own; null when blank.
    static SDL_Surface* cropToInk(SDL_Surface* surface, int& left, int& top) {
        if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
        int minX = surface->w, maxX = -1, minY = surface->h, maxY = -1;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                // Any pixel with nonzero alpha counts as ink.
                if (row[x] >> 24) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        // Blank when no pixel was inked; otherwise ink spanning x 3 to 7 gives a width of 5 and
        // left = 3.
        if (maxX < 0) return nullptr;
        const int w = maxX - minX + 1, h = maxY - minY + 1;
        SDL_Surface* ink = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!ink) return nullptr;
        for (int y = 0; y < h; ++y) {
            std::memcpy(static_cast<Uint8*>(ink->pixels) + y * ink->pitch,
                        static_cast<const Uint8*>(surface->pixels) + (minY + y) * surface->pitch + minX * 4,
                        static_cast<std::size_t>(w) * 4);
        }
        left = minX;
        top = minY;
        return ink;
    }

    // The line rendered in `color`, from the cache when it was drawn lately.
    const Rendered* render(const std::string& line, Color color) {
        if (!font || line.empty()) return nullptr;
        if (generation != Runtime::get().generation()) {
            // Not destroyed here; textureOf makes each again on its next draw.
            for (auto& entry : cache) entry.second.texture = nullptr;  // went away with their renderer
            generation = Runtime::get().generation();
        }
        std::string key = line;
        // The key is the line, a NUL byte and the colour's four bytes, so one text in two colours
        // has two entries.
        key.append({'\0', static_cast<char>(color.r), static_cast<char>(color.g), static_cast<char>(color.b),
                    static_cast<char>(color.a)});
        if (auto it = cache.find(key); it != cache.end()) {
            recentFirst.splice(recentFirst.begin(), recentFirst, it->second.recent);
            return &it->second;
        }
        const SDL_Color ink{color.r, color.g, color.b, color.a};
        SDL_Surface* surface = nullptr;
        if (antialiased) {
            surface = TTF_RenderUTF8_Blended(font, line.c_str(), ink);
        } else if (SDL_Surface* keyed = TTF_RenderUTF8_Solid(font, line.c_str(), ink)) {
            // The solid rendering is not ARGB8888, and cropToInk returns null for any other
            // format.
            surface = SDL_ConvertSurfaceFormat(keyed, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(keyed);
        }
        if (!surface) return nullptr;
        Rendered rendered;
        // A blank line is cached too, with null ink, so it is not rendered again.
        rendered.ink = cropToInk(surface, rendered.left, rendered.top);
        SDL_FreeSurface(surface);
        // At the limit the least recently used entry goes, its surface and texture released.
        if (cache.size() >= static_cast<std::size_t>(cachedStrings)) {
            auto oldest = cache.find(recentFirst.back());
            release(oldest->second);
            cache.erase(oldest);
            recentFirst.pop_back();
        }
        recentFirst.push_front(key);
        rendered.recent = recentFirst.begin();
        return &cache.emplace(std::move(key), rendered).first->second;
    }

    SDL_Texture* textureOf(const Rendered& rendered) {
        // The cache hands out const pointers; the texture is still made lazily on the stored
        // entry.
        auto& r = const_cast<Rendered&>(rendered);
        if (!r.texture && r.ink) {
            r.texture = SDL_CreateTextureFromSurface(Runtime::get().renderer(), r.ink);
            if (r.texture) SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
        }
        return r.texture;
    }
};

TrueTypeFont::TrueTypeFont() = default;
TrueTypeFont::~TrueTypeFont() = default;
TrueTypeFont::TrueTypeFont(TrueTypeFont&&) noexcept = default;
TrueTypeFont& TrueTypeFont::operator=(TrueTypeFont&&) noexcept = default;

bool TrueTypeFont::loadFont(const std::string& file, int size, bool antialiased, bool /*fullCharacterSet*/,
                            bool /*makeContours*/, float /*simplifyAmount*/, int dpi) {
    // Dropped first, so any failure below leaves the font not loaded.
    impl_.reset();
    const std::string path = dataPath(file);
    const int effectiveDpi = dpi > 0 ? dpi : 72;
    // Points to pixels: size 12 at 96 dpi gives round(12 * 96 / 72) = 16; a dpi of 0 or less
    // counts as 72, which keeps the size as it is.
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
    // Through setHinting this also resets the font size and clears both caches.
    setHinting(antialiased ? Hinting::Light : Hinting::Mono);
    return true;
}

bool TrueTypeFont::isLoaded() const { return impl_ && impl_->font; }

void TrueTypeFont::setHinting(Hinting hinting) {
    if (!isLoaded()) return;
    const int mode = hinting == Hinting::Normal ? TTF_HINTING_NORMAL
                     : hinting == Hinting::Mono ? TTF_HINTING_MONO
                     : hinting == Hinting::None ? TTF_HINTING_NONE
                                                : TTF_HINTING_LIGHT;
    TTF_SetFontHinting(impl_->font, mode);
    // Setting the size anew makes the text shaper forget the advances it measured
    // with the former hinting; the hinting alone leaves them in its cache.
    TTF_SetFontSize(impl_->font, impl_->pixelSize);
    impl_->hinting = hinting;
    // Lines and widths measured with the former hinting no longer hold.
    impl_->dropCache();
    impl_->widths.clear();
}

TrueTypeFont::Hinting TrueTypeFont::getHinting() const { return isLoaded() ? impl_->hinting : Hinting::Light; }

int TrueTypeFont::getSize() const { return impl_ ? impl_->size : 0; }
int TrueTypeFont::getPixelSize() const { return impl_ ? impl_->pixelSize : 0; }

float TrueTypeFont::lineHeight() const { return isLoaded() ? static_cast<float>(TTF_FontLineSkip(impl_->font)) : 0; }
float TrueTypeFont::ascent() const { return isLoaded() ? static_cast<float>(TTF_FontAscent(impl_->font)) : 0; }
// Negated so it reads as a positive distance below the baseline.
float TrueTypeFont::descent() const { return isLoaded() ? static_cast<float>(-TTF_FontDescent(impl_->font)) : 0; }

float TrueTypeFont::stringWidth(const std::string& text) const {
    if (!isLoaded()) return 0;
    auto& widths = impl_->widths;
    if (const auto known = widths.find(text); known != widths.end()) return known->second;
    int widest = 0;
    for (const std::string& line : splitLines(text)) {
        int w = 0, h = 0;
        // Empty lines add nothing; the widest line is the text's width.
        if (!line.empty() && TTF_SizeUTF8(impl_->font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    // When full, all widths are dropped at once rather than one by one.
    if (widths.size() >= static_cast<std::size_t>(cachedStrings)) widths.clear();
    widths.emplace(text, static_cast<float>(widest));
    return static_cast<float>(widest);
}

Rect TrueTypeFont::getStringBoundingBox(const std::string& text, float x, float y) const {
    if (!isLoaded() || text.empty()) return Rect{x, y, 0, 0};
    const auto lines = splitLines(text);
    const float skip = lineHeight();
    bool inked = false;
    float top = 0, bottom = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // y is the first line's baseline; each later line sits one line height lower.
        const float baseline = y + static_cast<float>(n) * skip;
        const std::string& line = lines[n];
        for (std::size_t at = 0; at < line.size();) {
            const char32_t cp = nextCodePoint(line, at);
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            if (TTF_GlyphMetrics32(impl_->font, static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY, &advance) != 0) continue;
            if (maxY == minY) continue;  // no ink (a space)
            // Glyph extents are measured upward from the baseline: baseline 100 with maxY 9 and
            // minY -3 gives top 91 and bottom 103.
            const float glyphTop = baseline - static_cast<float>(maxY);
            const float glyphBottom = baseline - static_cast<float>(minY);
            top = inked ? std::min(top, glyphTop) : glyphTop;
            bottom = inked ? std::max(bottom, glyphBottom) : glyphBottom;
            inked = true;
        }
    }
    // Nothing inked (only spaces, or glyphs without metrics): zero height at y.
    if (!inked) return Rect{x, y, stringWidth(text), 0};
    return Rect{x, top, stringWidth(text), bottom - top};
}

float TrueTypeFont::stringHeight(const std::string& text) const { return getStringBoundingBox(text, 0, 0).height; }

void TrueTypeFont::drawString(const std::string& text, float x, float y) const {
    Runtime& runtime = Runtime::get();
    if (!isLoaded() || !runtime.renderer() || runtime.clippedAway()) return;
    const Color color = runtime.draw().color;
    const Point offset = runtime.draw().offset;
    // y is the first line's baseline; the line box starts ascent above it.
    const float top = y - ascent();
    const float skip = lineHeight();
    float lineTop = top;
    for (const std::string& line : splitLines(text)) {
        const Impl::Rendered* rendered = impl_->render(line, color);
        if (rendered && rendered->ink) {
            // The line box is snapped to whole pixels before the ink's offset within it is added.
            const float left = std::round(x + offset.x) + static_cast<float>(rendered->left);
            const float inkTop = std::round(lineTop + offset.y) + static_cast<float>(rendered->top);
            // When the runtime hands out its frame, the ink is blended into it within the clip;
            // otherwise a texture of it is copied to the renderer.
            if (SDL_Surface* frame = runtime.frameForDirectDrawing()) {
                detail::blendPicture(frame, rendered->ink, static_cast<int>(left), static_cast<int>(inkTop),
                                     runtime.clipInPixels());
            } else if (SDL_Texture* texture = impl_->textureOf(*rendered)) {
                const SDL_FRect dst{left, inkTop, static_cast<float>(rendered->ink->w), static_cast<float>(rendered->ink->h)};
                SDL_RenderCopyF(runtime.renderer(), texture, nullptr, &dst);
            }
        }
        // Every line, empty or blank, moves the next one down one line height.
        lineTop += skip;
    }
}

void TrueTypeFont::drawStringFromTop(const std::string& text, float x, float top) const {
    // Turns the top of the line box into the baseline that drawString expects.
    drawString(text, x, top + ascent());
}

}  // namespace tk
