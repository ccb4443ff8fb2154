// The piano samples: 72 files, "Samples/Piano/<n>.wav" for n = 24 to 95,
// each the sound of MIDI pitch n + 12.
#include "data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace datatest;

namespace {

constexpr size_t kWindow = 65536;    // about 1.5 s at 44.1 kHz
constexpr size_t kStart = 1323;      // 30 ms in, past the hammer's thump

std::filesystem::path sampleFile(int n) {
    return dataDir() / "Samples" / "Piano" / (std::to_string(n) + ".wav");
}

double frequencyOf(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0); }

// The strongest bin within 45 cents of f: piano partials run a little sharp.
double partial(const std::vector<double>& power, double f, int rate) {
    double binHz = static_cast<double>(rate) / kWindow;
    auto lo = static_cast<size_t>(f * std::pow(2.0, -45.0 / 1200.0) / binHz);
    auto hi = static_cast<size_t>(std::ceil(f * std::pow(2.0, 45.0 / 1200.0) / binHz));
    double best = 0.0;
    for (size_t k = lo; k <= hi && k < power.size(); ++k) best = std::max(best, power[k]);
    return best;
}

// The first few partials of a pitch (those below 5 kHz, at least one).
double harmonicSum(const std::vector<double>& power, double pitch, int rate) {
    double f = frequencyOf(pitch);
    int count = std::clamp(static_cast<int>(5000.0 / f), 1, 4);
    double sum = 0.0;
    for (int k = 1; k <= count; ++k) sum += partial(power, k * f, rate);
    return sum;
}

// Whether a spectrum is that of a note of `pitch`: its partials stand far
// above those of the pitches a semitone away, nothing sounds between them
// (as it would if the note were an octave lower), and the odd partials are
// there (they would be missing if it were an octave higher).
bool soundsAt(const std::vector<double>& power, int pitch, int rate) {
    double f = frequencyOf(pitch);
    double semitone = harmonicSum(power, pitch, rate) /
                      std::max(harmonicSum(power, pitch - 1, rate), harmonicSum(power, pitch + 1, rate));
    double base = partial(power, f, rate) + partial(power, 2 * f, rate);
    double octaveLower = (partial(power, f / 2, rate) + partial(power, 1.5 * f, rate)) / base;
    double octaveHigher = (partial(power, f, rate) + partial(power, 3 * f, rate)) /
                          (partial(power, 2 * f, rate) + partial(power, 4 * f, rate));
    return semitone > 8.0 && octaveLower < 0.01 && octaveHigher > 0.01;
}

std::vector<double> spectrumOf(int n, Wave& wave) {
    if (!readWave(sampleFile(n), wave)) return {};
    return powerSpectrum(wave.samples, kStart, kWindow);
}

}  // namespace

TEST(PianoSamples, AllSeventyTwoAreTwoSecondMono16BitFilesWithHeadroom) {
    double loudest = 0.0;
    for (int n = 24; n <= 95; ++n) {
        SCOPED_TRACE(sampleFile(n).string());
        Wave wave;
        ASSERT_TRUE(readWave(sampleFile(n), wave)) << regenerateAdvice();
        EXPECT_EQ(wave.channels, 1);
        EXPECT_EQ(wave.sampleRate, 44100);
        EXPECT_EQ(wave.bitsPerSample, 16);
        EXPECT_NEAR(wave.samples.size() / 44100.0, 2.0, 0.25);
        double peak = 0.0;
        for (double s : wave.samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.03) << "nearly silent";
        loudest = std::max(loudest, peak);
        // The note starts at once and fades to silence by its end.
        auto firstLoud = std::find_if(wave.samples.begin(), wave.samples.end(),
                                      [&](double s) { return std::abs(s) > 0.1 * peak; });
        EXPECT_LT(firstLoud - wave.samples.begin(), 441) << "onset later than 10 ms";
        double tail = 0.0;
        for (size_t i = wave.samples.size() - 441; i < wave.samples.size(); ++i)
            tail = std::max(tail, std::abs(wave.samples[i]));
        EXPECT_LT(tail, 0.05 * peak) << "not faded out";
    }
    // Room for many voices at once: the loudest sample peaks near -15 dBFS.
    EXPECT_LT(loudest, 0.25);
}

TEST(PianoSamples, NeighbouringKeysAreAboutEquallyLoud) {
    // The soundfont's key zones differ in level; a melody crossing from one
    // to the next must not jump in loudness.
    double previous = 0.0;
    for (int n = 24; n <= 95; ++n) {
        Wave wave;
        ASSERT_TRUE(readWave(sampleFile(n), wave)) << regenerateAdvice();
        ASSERT_GE(wave.samples.size(), 22050u);
        double energy = 0.0;
        for (size_t i = 0; i < 22050; ++i) energy += wave.samples[i] * wave.samples[i];
        double level = 10.0 * std::log10(energy / 22050 + 1e-20);
        if (n > 24) {
            EXPECT_LT(std::abs(level - previous), 3.0) << "between files " << n - 1 << " and " << n;
        }
        previous = level;
    }
}

TEST(PianoSamples, EachSoundsAtTheMidiPitchTwelveAboveItsNumber) {
    for (int n = 24; n <= 95; ++n) {
        SCOPED_TRACE(sampleFile(n).string());
        Wave wave;
        auto power = spectrumOf(n, wave);
        ASSERT_FALSE(power.empty()) << regenerateAdvice();
        EXPECT_TRUE(soundsAt(power, n + 12, wave.sampleRate));
    }
}

TEST(PianoSamples, ThePitchCheckRejectsASemitoneOrAnOctaveOff) {
    // Without this the check above could pass anything.
    for (int n : {30, 48, 60, 72, 84, 95}) {
        Wave wave;
        auto power = spectrumOf(n, wave);
        ASSERT_FALSE(power.empty()) << regenerateAdvice();
        for (int off : {-12, -1, 1, 12}) {
            EXPECT_FALSE(soundsAt(power, n + 12 + off, wave.sampleRate))
                << "file " << n << " also passes as pitch " << n + 12 + off;
        }
    }
}
