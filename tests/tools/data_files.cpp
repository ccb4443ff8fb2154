/*
 * Provides test-side readers for the generated data folder. dataDir resolves the folder from a
 * build-time source path. readWave walks the RIFF chunks to collect the format and the 16-bit
 * samples. readPng decodes any PNG to packed 8-bit RGBA through libpng's simplified API.
 * powerSpectrum applies a Hann window and an in-place radix-2 FFT. runCommand runs a shell command
 * and captures its output.
 */
#include "data_files.h"

#include <png.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <numbers>

#include <sys/wait.h>

namespace datatest {

std::filesystem::path dataDir() { return std::filesystem::path(STOCHASTICA_SOURCE_DIR) / "data"; }

std::string regenerateAdvice() {
    return "the data folder is incomplete; run tools/make-data.sh " + dataDir().string();
}

namespace {

std::uint32_t le32(const unsigned char* p) {
    // p[3] is widened before the 24-bit shift because a byte of 0x80 or more would otherwise
    // overflow int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool readWave(const std::filesystem::path& path, Wave& wave) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        return false;
    size_t pos = 12;
    bool haveFormat = false;
    while (pos + 8 <= bytes.size()) {
        std::string id(bytes.begin() + pos, bytes.begin() + pos + 4);
        size_t size = le32(&bytes[pos + 4]);
        size_t body = pos + 8;
        // Comparing against the bytes left, rather than computing body + size, cannot overflow
        // when size is near 2^32.
        if (size > bytes.size() - body) return false;
        // The fmt body holds the format tag at 0, channels at 2, rate at 4 and bits per sample at
        // 14. A data chunk seen before fmt is skipped.
        if (id == "fmt " && size >= 16) {
            if (le16(&bytes[body]) != 1) return false;   // PCM only
            wave.channels = le16(&bytes[body + 2]);
            wave.sampleRate = static_cast<int>(le32(&bytes[body + 4]));
            wave.bitsPerSample = le16(&bytes[body + 14]);
            haveFormat = true;
        } else if (id == "data" && haveFormat && wave.bitsPerSample == 16) {
            wave.samples.resize(size / 2);
            for (size_t i = 0; i < wave.samples.size(); ++i)
                wave.samples[i] = static_cast<std::int16_t>(le16(&bytes[body + 2 * i])) / 32768.0;
            return true;
        }
        // Chunks are padded to even length, so a 17-byte chunk puts the next header at body + 18.
        pos = body + size + (size & 1);
    }
    return false;
}

bool readPng(const std::filesystem::path& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format is set after begin_read so that finish_read converts to RGBA. PNG_IMAGE_SIZE then
    // gives width * height * 4 bytes, and a stride of 0 means packed rows.
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

std::vector<double> powerSpectrum(const std::vector<double>& samples, size_t start, size_t n) {
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < n; ++i) {
        // Samples past the end count as zero.
        double s = start + i < samples.size() ? samples[start + i] : 0.0;
        // The Hann weight is 0.5(1 - cos(2πi/(n-1))). For n = 4 the weights are 0, 0.75, 0.75 and
        // 0.
        x[i] = s * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * i / (n - 1)));
    }
    // Iterative radix-2 FFT.
    for (size_t i = 1, j = 0; i < n; ++i) {
        // j tracks i with its bits reversed. For n = 8, i = 1 pairs with j = 4 and i = 3 with 6.
        // Swapping only when i < j exchanges each pair once.
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    // Butterflies double in span each pass, and the twiddle factor advances by e^(-2πi/len).
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / len);
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                auto a = x[i + k], b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
    // Bins run from DC to Nyquist, and bin k is k * rate / n Hz.
    std::vector<double> power(n / 2 + 1);
    for (size_t k = 0; k < power.size(); ++k) power[k] = std::norm(x[k]);
    return power;
}

int runCommand(const std::string& command, std::string& output) {
    output.clear();
    // The 2>&1 merges standard error into the captured text.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer;
    size_t got;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), got);
    int status = pclose(pipe);
    // A process killed by a signal, like a failed popen, yields -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace datatest
