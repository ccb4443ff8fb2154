/*
 * Implements the shared test helpers. ScratchFolder builds a unique temporary folder from the
 * process id and a process-wide counter, and deletes it recursively when destroyed. LogCapture
 * installs its own log sink and level for its lifetime. On destruction it clears the sink and puts
 * the earlier level back. writeWav writes a 44-byte header and then the samples, all
 * little-endian.
 */
#include "TestSupport.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <unistd.h>

namespace tktest {

ScratchFolder::ScratchFolder() {
    // The pid keeps separate test processes apart, and the atomic counter keeps folders within one
    // process apart, even across threads.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tk-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // This overload reports failure through the error code instead of throwing, which must not
    // happen in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

LogCapture::LogCapture(tk::LogLevel level) : previous_(tk::getLogLevel()) {
    tk::setLogLevel(level);
    // The sink captures this, so it has to be cleared before the object dies; the destructor does
    // that first. The level passed to the sink is ignored.
    tk::setLogSink([this](tk::LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    tk::setLogSink(nullptr);
    tk::setLogLevel(previous_);
}

bool LogCapture::contains(const std::string& fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

void savePng(SDL_Surface* surface, const std::string& path) { IMG_SavePNG(surface, path.c_str()); }

void writeWav(const std::string& path, int rate, int channels, const std::vector<Sint16>& samples) {
    std::ofstream out(path, std::ios::binary);
    // Writing one byte at a time gives little-endian output whatever the host's byte order.
    const auto u32 = [&](Uint32 v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    const auto u16 = [&](Uint16 v) { for (int i = 0; i < 2; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    // Each sample is two bytes. For example, 1000 mono samples give 2000 data bytes and a RIFF
    // size of 36 + 2000: that is "WAVE", the 24-byte fmt chunk and the 8-byte data header.
    const auto dataBytes = static_cast<Uint32>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(static_cast<Uint16>(channels));
    u32(static_cast<Uint32>(rate));
    // The byte rate: for example, 44100 * 1 * 2 = 88200 for mono.
    u32(static_cast<Uint32>(rate * channels * 2));
    u16(static_cast<Uint16>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // Casting to Uint16 keeps the two's-complement bits, so -1 is written as FF FF.
    for (Sint16 s : samples) u16(static_cast<Uint16>(s));
}

}  // namespace tktest
