#pragma once
// Helpers shared by the toolkit's tests: a scratch folder, log capture and
// small files written on the spot.

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace tktest {

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Collects the log's lines while it lives; restores the standard streams after.
class LogCapture {
public:
    explicit LogCapture(tk::LogLevel level = tk::LogLevel::Notice);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;

private:
    std::vector<std::string> lines_;
    tk::LogLevel previous_;
};

void savePng(SDL_Surface* surface, const std::string& path);

// Writes a width x height PNG whose pixel (x, y) is pixel(x, y).
template <class PixelOf>
void writePng(const std::string& path, int width, int height, PixelOf pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const tk::Color c = pixel(x, y);
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    }
    savePng(s, path);
    SDL_FreeSurface(s);
}
// Writes a 16-bit PCM WAV file with the given interleaved samples.
void writeWav(const std::string& path, int rate, int channels, const std::vector<Sint16>& samples);

// The font every toolkit test draws with.
inline const std::string testFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace tktest
