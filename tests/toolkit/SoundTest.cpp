// Sample playback captured through SDL's disk audio driver.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "TestSupport.h"
#include "toolkit/toolkit.h"

namespace {

// The levels the output holds for at least `minimum` frames in a row, in order
// (left channel of interleaved 16-bit stereo).
std::vector<int> plateaus(const std::vector<Sint16>& stereo, int minimum) {
    std::vector<int> levels;
    int current = 0, run = 0;
    bool first = true;
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
        const int value = stereo[i];
        if (!first && value == current) {
            if (++run == minimum && (levels.empty() || levels.back() != value)) levels.push_back(value);
        } else {
            current = value;
            run = 1;
            first = false;
        }
    }
    return levels;
}

struct DiskAudio : ::testing::Test {
    tktest::ScratchFolder scratch;
    std::string capture;

    void SetUp() override {
        tk::closeSoundSystem();
        capture = scratch.file("output.raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
        ASSERT_TRUE(tk::openSoundSystem());
    }
    void TearDown() override {
        tk::closeSoundSystem();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Waits until `ms` more of sound were written: on a busy machine the
    // driver's thread falls behind the clock, so the wait follows the output.
    void playFor(int ms) {
        const std::uintmax_t target = capturedBytes() + static_cast<std::uintmax_t>(ms) * 44100 / 1000 * 4;
        for (int waited = 0; capturedBytes() < target && waited < 20000; waited += 2) SDL_Delay(2);
    }
    std::uintmax_t capturedBytes() const {
        std::error_code missing;
        const std::uintmax_t bytes = std::filesystem::file_size(capture, missing);
        return missing ? 0 : bytes;
    }
    // The levels after the silence before the first note.
    std::vector<int> capturedLevels() {
        std::vector<int> levels = plateaus(captured(), 441);
        if (!levels.empty() && levels.front() == 0) levels.erase(levels.begin());
        return levels;
    }
    std::vector<Sint16> captured() {
        tk::closeSoundSystem();
        std::ifstream in(capture, std::ios::binary);
        std::vector<Sint16> samples;
        Sint16 s = 0;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
        return samples;
    }
};

TEST_F(DiskAudio, theMixerHas32ChannelsInStereoAt44100) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(Mix_AllocateChannels(-1), tk::soundChannels);
}

TEST_F(DiskAudio, overlappingNotesSumAndStopEndsOnlyTheLastStartedOne) {
    // A note is 1 s of a constant level, so the output shows how many sound at once.
    const std::string note = scratch.file("note.wav");
    tktest::writeWav(note, 44100, 1, std::vector<Sint16>(44100, 3000));
    tk::SoundPlayer player;
    ASSERT_TRUE(player.loadSound(note, false));
    player.setOverlappingPlay(true);

    player.startSound();
    playFor(100);
    player.startSound();  // on a second channel, over the first
    EXPECT_TRUE(player.isPlaying());
    playFor(100);
    player.stopSound();  // the second one ends; the first rings on
    EXPECT_FALSE(player.isPlaying());
    playFor(1100);

    EXPECT_EQ(capturedLevels(), (std::vector<int>{3000, 6000, 3000, 0}));
}

TEST_F(DiskAudio, withoutOverlappingPlayANewStartCutsTheSoundingOne) {
    const std::string note = scratch.file("note.wav");
    tktest::writeWav(note, 44100, 1, std::vector<Sint16>(44100 * 3 / 10, 2000));
    tk::SoundPlayer player;
    ASSERT_TRUE(player.loadSound(note));
    player.startSound();
    playFor(100);
    player.startSound();
    playFor(450);
    EXPECT_EQ(capturedLevels(), (std::vector<int>{2000, 0}));
}

TEST_F(DiskAudio, aStoppedSampleFadesOutOverAFewMillisecondsInsteadOfCutting) {
    const std::string note = scratch.file("note.wav");
    tktest::writeWav(note, 44100, 1, std::vector<Sint16>(44100, 8000));
    tk::SoundPlayer player;
    ASSERT_TRUE(player.loadSound(note));
    player.startSound();
    playFor(100);
    player.stopSound();
    EXPECT_FALSE(player.isPlaying());
    playFor(200);

    const std::vector<Sint16> stereo = captured();
    std::size_t lastFull = 0, firstSilent = 0;
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
        if (stereo[i] == 8000) lastFull = i / 2;
        if (lastFull && !firstSilent && stereo[i] == 0) firstSilent = i / 2;
    }
    ASSERT_GT(lastFull, 0u) << "the note never sounded";
    ASSERT_GT(firstSilent, lastFull) << "the note never stopped";
    const double fallMs = static_cast<double>(firstSilent - lastFull) * 1000 / 44100;
    EXPECT_GE(fallMs, 2) << "the note stops too abruptly";
    EXPECT_LE(fallMs, 10) << "a stopped note should be gone within a few milliseconds";
    int largestStep = 0;
    for (std::size_t frame = lastFull; frame < firstSilent; ++frame)
        largestStep = std::max(largestStep, stereo[2 * frame] - stereo[2 * frame + 2]);
    EXPECT_LE(largestStep, 8000 / 50) << "the fall has a step a click could be heard in";
}

TEST_F(DiskAudio, aRestartedSampleSoundsAtOnceWhileItsLastStartFadesOnAnotherChannel) {
    // A loud head marks each start; the body shows how many starts sound.
    std::vector<Sint16> samples(44100, 2000);
    std::fill_n(samples.begin(), 100, Sint16{10000});
    const std::string note = scratch.file("note.wav");
    tktest::writeWav(note, 44100, 1, samples);
    tk::SoundPlayer player;  // without overlapping play: a start stops the sounding one
    ASSERT_TRUE(player.loadSound(note));
    player.startSound();
    playFor(100);
    player.startSound();
    EXPECT_TRUE(player.isPlaying());
    playFor(200);

    const std::vector<Sint16> stereo = captured();
    const std::size_t frames = stereo.size() / 2;
    const auto level = [&](std::size_t frame) { return static_cast<int>(stereo[2 * frame]); };
    std::vector<std::size_t> heads;  // first frames of each loud head
    for (std::size_t frame = 0; frame < frames; ++frame)
        if (level(frame) >= 10000 && (frame == 0 || level(frame - 1) < 10000)) heads.push_back(frame);
    ASSERT_EQ(heads.size(), 2u) << "both starts sound from their beginning";
    // The first start's body holds 2000 until the restart changes it: the old
    // start fading, the new one's head, or both in the same buffer.
    std::size_t change = heads[0] + 100;
    while (change < frames && level(change) == 2000) ++change;
    EXPECT_LE(heads[1] - change, 512u) << "the restart waited behind the fade";
    // The new start is neither faded nor cut short.
    const std::size_t end = std::min(frames, heads[1] + 44100 / 10);
    for (std::size_t frame = heads[1]; frame < end; ++frame)
        ASSERT_GE(level(frame), 2000) << "the restarted note lost its sound at frame " << frame;
}

TEST_F(DiskAudio, aStopWhoseSampleEndsBeforeItsFadeLeavesTheNextNoteOnThatChannelWhole) {
    const std::string first = scratch.file("first.wav");
    const std::string next = scratch.file("next.wav");
    tktest::writeWav(first, 44100, 1, std::vector<Sint16>(44100, 3000));
    tktest::writeWav(next, 44100, 1, std::vector<Sint16>(44100 * 3 / 10, 5000));
    tk::SoundPlayer stopped, following;
    ASSERT_TRUE(stopped.loadSound(first));
    ASSERT_TRUE(following.loadSound(next));
    stopped.startSound();
    playFor(100);
    // The sample ends on the mixer's thread just after stopSound found it playing.
    tk::detail::setStopSoundSeam([](int channel) { Mix_HaltChannel(channel); });
    stopped.stopSound();
    tk::detail::setStopSoundSeam(nullptr);
    following.startSound();  // on the channel the stop's fade fell on
    playFor(100);
    EXPECT_TRUE(following.isPlaying());
    for (int wait = 0; wait < 2000 && following.isPlaying(); ++wait) SDL_Delay(5);
    playFor(50);  // the note's last samples are written out

    const std::vector<Sint16> stereo = captured();
    std::size_t full = 0;
    for (std::size_t i = 0; i < stereo.size(); i += 2) full += stereo[i] == 5000;
    const double heardMs = static_cast<double>(full) * 1000 / 44100;
    EXPECT_NEAR(heardMs, 300, 1) << "the next note should sound at full level for all its 300 ms";
}

// The fundamental of a stretch of mono audio at 44.1 kHz by the harmonic product
// spectrum: the frequency whose first three harmonics hold the most energy
// together (a piano's strongest partial is often not its fundamental).
double fundamental(const std::vector<double>& mono, std::size_t from) {
    constexpr std::size_t n = 16384;
    constexpr double rate = 44100;
    std::vector<std::complex<double>> bins(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / (n - 1));
        bins[i] = from + i < mono.size() ? mono[from + i] * window : 0.0;
    }
    // Iterative radix-2 transform.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(bins[i], bins[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> a = bins[i + k], b = bins[i + k + len / 2] * w;
                bins[i + k] = a + b;
                bins[i + k + len / 2] = a - b;
            }
        }
    }
    std::size_t best = 0;
    double bestProduct = -1;
    for (std::size_t k = static_cast<std::size_t>(40 * n / rate); k < static_cast<std::size_t>(2000 * n / rate); ++k) {
        const double product = std::abs(bins[k]) * std::abs(bins[2 * k]) * std::abs(bins[3 * k]);
        if (product > bestProduct) {
            bestProduct = product;
            best = k;
        }
    }
    return static_cast<double>(best) * rate / n;
}

double centsBetween(double frequency, double reference) { return 1200 * std::log2(frequency / reference); }
double frequencyOfPitch(int midiPitch) { return 440 * std::pow(2.0, (midiPitch - 69) / 12.0); }

TEST_F(DiskAudio, twoPianoSamplesSoundAtTheirOwnPitchesOneAfterTheOther) {
    // Sample file n holds MIDI pitch n + 12: 48 is middle C (261.6 Hz), 55 the G above (392 Hz).
    if (!std::filesystem::exists(tk::dataPath("Samples/Piano/48.wav")))
        GTEST_SKIP() << "no piano samples under " << tk::dataPath("Samples/Piano")
                     << ": generate the data folder (tools/make-data.sh data) to run this test";
    tk::SoundPlayer c, g;
    ASSERT_TRUE(c.loadSound("Samples/Piano/48.wav"));
    ASSERT_TRUE(g.loadSound("Samples/Piano/55.wav"));
    playFor(100);
    c.startSound();
    playFor(600);
    c.stopSound();
    playFor(300);
    g.startSound();
    playFor(700);

    const std::vector<Sint16> stereo = captured();
    std::vector<double> mono(stereo.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = (stereo[2 * i] + stereo[2 * i + 1]) / 65536.0;
    // Onsets: the first loud frame after at least 100 ms of silence.
    std::vector<std::size_t> onsets;
    std::size_t quiet = 4410;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        if (std::abs(mono[i]) < 1e-3) {
            ++quiet;
        } else {
            if (quiet >= 4410) onsets.push_back(i);
            quiet = 0;
        }
    }
    ASSERT_EQ(onsets.size(), 2u) << "two notes with a silence between them";
    const std::size_t gap = onsets[1] - onsets[0];
    EXPECT_GT(gap, 44100 * 8 / 10) << "the second note came in too early";
    EXPECT_LT(gap, 44100 * 14 / 10) << "the second note came in too late";

    const double first = fundamental(mono, onsets[0] + 441);
    const double second = fundamental(mono, onsets[1] + 441);
    EXPECT_NEAR(centsBetween(first, frequencyOfPitch(60)), 0, 30) << "heard " << first << " Hz for sample 48";
    EXPECT_NEAR(centsBetween(second, frequencyOfPitch(67)), 0, 30) << "heard " << second << " Hz for sample 55";
    double peak = 0;
    for (double v : mono) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 0.99) << "the output clips";
}

TEST(Sound, withNoUsableDeviceItFallsBackToTheDummyDriverAndSaysSoOnce) {
    tk::closeSoundSystem();
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    tktest::LogCapture log;
    ASSERT_TRUE(tk::openSoundSystem());
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    tk::closeSoundSystem();
    ASSERT_TRUE(tk::openSoundSystem());
    tk::closeSoundSystem();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("playing silently through SDL's dummy audio driver"), std::string::npos);
}

TEST(Sound, aMissingSampleIsReportedAndPlaysNothing) {
    tktest::LogCapture log;
    tk::SoundPlayer player;
    EXPECT_FALSE(player.loadSound("Samples/Piano/nothing-here.wav"));
    EXPECT_FALSE(player.isLoaded());
    player.setOverlappingPlay(true);
    player.startSound();
    player.stopSound();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[error  ] sound: cannot load Samples/Piano/nothing-here.wav (file not found under data/)"}));
}

TEST(Sound, aStartWhileEveryChannelIsFadingOutHaltsOneFadeAndSounds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    tktest::ScratchFolder scratch;
    const std::string note = scratch.file("note.wav");
    tktest::writeWav(note, 44100, 1, std::vector<Sint16>(44100, 1000));
    std::vector<tk::SoundPlayer> players(tk::soundChannels + 1);
    for (tk::SoundPlayer& player : players) ASSERT_TRUE(player.loadSound(note));
    for (int i = 0; i < tk::soundChannels; ++i) players[static_cast<std::size_t>(i)].startSound();
    // Paused channels are not mixed, so no fade gets anywhere before the next start.
    Mix_Pause(-1);
    for (int i = 0; i < tk::soundChannels; ++i) players[static_cast<std::size_t>(i)].stopSound();
    players.back().startSound();
    EXPECT_TRUE(players.back().isPlaying());
    EXPECT_EQ(Mix_Playing(-1), tk::soundChannels) << "one fade gives way to the new note, the others go on";
    tk::closeSoundSystem();
}

TEST(Sound, stopDoesNotTouchAChannelThatAnotherSampleTookOver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    tktest::ScratchFolder scratch;
    const std::string shortNote = scratch.file("short.wav");
    const std::string longNote = scratch.file("long.wav");
    tktest::writeWav(shortNote, 44100, 1, std::vector<Sint16>(10, 1000));
    tktest::writeWav(longNote, 44100, 1, std::vector<Sint16>(44100, 1000));
    tk::SoundPlayer first, second;
    ASSERT_TRUE(first.loadSound(shortNote));
    ASSERT_TRUE(second.loadSound(longNote));
    first.startSound();
    for (int i = 0; i < 100 && first.isPlaying(); ++i) SDL_Delay(5);
    ASSERT_FALSE(first.isPlaying());
    // The freed channel goes to the next sample started; stopping the first player must leave it.
    second.startSound();
    first.stopSound();
    EXPECT_TRUE(second.isPlaying());
    tk::closeSoundSystem();
}

}  // namespace
