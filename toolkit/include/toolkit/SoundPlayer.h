#pragma once
// A sample loaded into memory and played on the channels of the toolkit's
// 32-channel mixer.

#include <memory>
#include <string>

namespace tk {

class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(SoundPlayer&&) noexcept;
    SoundPlayer& operator=(SoundPlayer&&) noexcept;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Loads a WAV file (under data/, or an absolute path) fully into memory; `stream`
    // is accepted and ignored (samples are always loaded whole). Opens the sound
    // system when needed. On failure logs "sound: cannot load ..." on standard error,
    // leaves the player empty and returns false.
    bool loadSound(const std::string& file, bool stream = false);
    // True once a file was loaded.
    bool isLoaded() const;
    // Overlapping play on: startSound leaves earlier channels of this sample
    // sounding. Off (the default): startSound first stops the sample's last channel.
    void setOverlappingPlay(bool on);
    bool isOverlappingPlay() const;
    // Plays the sample from its start on a free channel. When all 32 channels are
    // busy, the fade closest to silence is halted for it; with no fade under way
    // it does nothing (nor when empty).
    void startSound();
    // Stops the channel this player started last, if it still plays this sample:
    // the sound fades out over 5 ms (a halt at full amplitude clicks), on a
    // channel that no new start takes until the fade is over.
    void stopSound();
    // True while the channel started last still plays this sample.
    bool isPlaying() const;
    // Volume from 0 (silent) to 1 (full, the default).
    void setVolume(float volume);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

namespace detail {
// For tests: `seam` (null for none) is called by stopSound with the channel
// after it found the channel still playing this sample and before it starts
// the fade, where the sample may end on the mixer's thread.
void setStopSoundSeam(void (*seam)(int channel));
}  // namespace detail

}  // namespace tk
