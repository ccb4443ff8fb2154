#pragma once
// A data folder of plain note pictures with known sizes, written for the
// staff view's tests: every figure picture is 100 x 150 pixels, except the
// rests, which are 60 x 150; the clefs, sharp and time signatures have sizes
// of their own. Drawn at a fifth of their size, a note is 20 pixels wide.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "staff/Notation.h"

namespace staff::testing {

inline constexpr int kNoteWidth = 100;
inline constexpr int kRestWidth = 60;
inline constexpr int kFigureHeight = 150;

// Writes an opaque black picture; false when it cannot be written.
inline bool writePicture(const std::filesystem::path& file, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    const bool written = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

// Makes the folder (under the system's temporary folder) and returns it.
inline std::filesystem::path makePictureFolder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / name;
    const fs::path notes = root / std::string(kNotePictureFolder);
    fs::create_directories(notes);
    bool ok = writePicture(notes / std::string(kTrebleClefFile), 100, 300) &&
              writePicture(notes / std::string(kBassClefFile), 100, 150) &&
              writePicture(notes / std::string(kSharpFile), 40, 80);
    for (int i = 0; ok && i < kTimeSignaturePictureCount; ++i)
        ok = writePicture(notes / std::string(timeSignatureFile(i)), 50, 100);
    for (int i = 0; ok && i < kFigurePictureCount; ++i)
        ok = writePicture(notes / std::string(figurePictureFile(i)), i >= 24 ? kRestWidth : kNoteWidth,
                          kFigureHeight);
    return ok ? root : fs::path();
}

} // namespace staff::testing
