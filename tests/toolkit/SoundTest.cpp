// Sample playback captured through SDL's disk audio driver.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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
    SDL_Delay(100);
    player.startSound();  // on a second channel, over the first
    EXPECT_TRUE(player.isPlaying());
    SDL_Delay(100);
    player.stopSound();  // the second one ends; the first rings on
    EXPECT_FALSE(player.isPlaying());
    SDL_Delay(1100);

    EXPECT_EQ(capturedLevels(), (std::vector<int>{3000, 6000, 3000, 0}));
}

TEST_F(DiskAudio, withoutOverlappingPlayANewStartCutsTheSoundingOne) {
    const std::string note = scratch.file("note.wav");
    tktest::writeWav(note, 44100, 1, std::vector<Sint16>(44100 * 3 / 10, 2000));
    tk::SoundPlayer player;
    ASSERT_TRUE(player.loadSound(note));
    player.startSound();
    SDL_Delay(100);
    player.startSound();
    SDL_Delay(450);
    EXPECT_EQ(capturedLevels(), (std::vector<int>{2000, 0}));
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
