// Readers for the generated data folder's files, for the tests only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace datatest {

// <repo>/data, the folder tools/make-data.sh fills.
std::filesystem::path dataDir();

// Advice to print when a file is missing.
std::string regenerateAdvice();

// A 16-bit PCM WAV file, samples scaled to [-1, 1).
struct Wave {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<double> samples;   // interleaved
};
// Reads a canonical RIFF/WAVE file; returns false when it is not one.
bool readWave(const std::filesystem::path& path, Wave& wave);

// An 8-bit RGBA picture.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};
// Decodes a PNG file; returns false when it cannot.
bool readPng(const std::filesystem::path& path, Picture& picture);

// Power spectrum |X(k)|^2, k = 0 .. n/2, of n samples (n a power of two)
// taken from `start`, Hann-windowed.
std::vector<double> powerSpectrum(const std::vector<double>& samples, size_t start, size_t n);

// Runs a shell command; returns its exit status and fills `output` with
// what it wrote on standard output and standard error.
int runCommand(const std::string& command, std::string& output);

}  // namespace datatest
