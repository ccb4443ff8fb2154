// The sound system (SDL_mixer: one device, 32 channels) and the sample player.

#include "Platform.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace tk {

namespace {

bool soundOpen = false;

// A stopped sample is faded out over this long rather than halted: a halt
// drops the output from full amplitude to nothing in one sample, a click.
constexpr int fadeMilliseconds = 5;

// The fade of one channel. The mixer's thread writes the progress; the
// program's thread starts fades and frees the channels whose fade is over.
struct ChannelFade {
    std::atomic<bool> active{false};    // the fade effect is on the channel
    std::atomic<bool> finished{false};  // the fade reached silence: the channel may be halted
    std::atomic<long> samplesDone{0};   // the mixer's thread counts; the program's thread reads
};

std::array<ChannelFade, soundChannels> fades;
// How many samples each channel has been given to play: a player knows its
// sample still sounds while its channel plays and no start came after its own.
// Only the program's thread touches it.
std::array<std::uint64_t, soundChannels> channelStarts{};
// Called by stopSound between its check and the fade (tests force the
// sample's end there).
void (*stopSeam)(int channel) = nullptr;
// The output's shape, for the fade's length in samples and its gain per frame.
int outputChannels = 2;
long fadeFrames = 44100 * fadeMilliseconds / 1000;
bool outputIs16Bit = true;

// The mixer calls this with a channel's samples before it mixes them (its
// own volume is applied afterwards): the gain falls by an equal step every
// frame to nothing, and stays at nothing until the channel is halted.
void fadeOut(int /*channel*/, void* stream, int bytes, void* data) {
    auto& fade = *static_cast<ChannelFade*>(data);
    auto* samples = static_cast<Sint16*>(stream);
    const long count = bytes / static_cast<long>(sizeof(Sint16));
    const long fadeSamples = fadeFrames * outputChannels;
    long done = fade.samplesDone.load(std::memory_order_relaxed);
    for (long i = 0; i < count; ++i, ++done) {
        const long frame = done / outputChannels;
        samples[i] = frame < fadeFrames
                         ? static_cast<Sint16>(samples[i] * (fadeFrames - frame) / fadeFrames)
                         : Sint16{0};
    }
    fade.samplesDone.store(done, std::memory_order_relaxed);
    if (done >= fadeSamples) fade.finished = true;
}

// The mixer calls this when the effect leaves its channel: halted, ended, or closed.
void fadeRemoved(int /*channel*/, void* data) { static_cast<ChannelFade*>(data)->active = false; }

// Starts fading `channel` out; halts it outright when no fade can be put on it.
void fadeOutChannel(int channel) {
    ChannelFade& fade = fades[static_cast<std::size_t>(channel)];
    if (fade.active) return;
    fade.samplesDone.store(0, std::memory_order_relaxed);
    fade.finished = false;
    fade.active = true;
    if (!outputIs16Bit || Mix_RegisterEffect(channel, fadeOut, fadeRemoved, &fade) == 0) {
        fade.active = false;
        Mix_HaltChannel(channel);
    }
}

// Halts the channels whose fade has reached silence, so that they are free again.
void haltFadedChannels() {
    for (int channel = 0; channel < soundChannels; ++channel) {
        const ChannelFade& fade = fades[static_cast<std::size_t>(channel)];
        if (fade.active && fade.finished) Mix_HaltChannel(channel);
    }
}

// Halts the one fading channel closest to silence; false when none fades.
bool haltQuietestFade() {
    int quietest = -1;
    long mostDone = -1;
    for (int channel = 0; channel < soundChannels; ++channel) {
        const ChannelFade& fade = fades[static_cast<std::size_t>(channel)];
        const long done = fade.samplesDone.load(std::memory_order_relaxed);
        if (fade.active && Mix_Playing(channel) && done > mostDone) {
            quietest = channel;
            mostDone = done;
        }
    }
    if (quietest >= 0) Mix_HaltChannel(quietest);
    return quietest >= 0;
}

// The first channel that plays nothing, or -1. A stop whose sample ended just
// before its fade was put on leaves that fade on the idle channel: it is
// taken off here, so that it cannot fall on the next start there.
int takeFreeChannel() {
    for (int channel = 0; channel < soundChannels; ++channel) {
        if (Mix_Playing(channel)) continue;
        Mix_UnregisterAllEffects(channel);
        return channel;
    }
    return -1;
}

bool openMixer() {
    // 44.1 kHz stereo with a 512-frame buffer: about 12 ms of output latency.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) return false;
    Mix_AllocateChannels(soundChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 1) {
        outputChannels = std::max(channels, 1);
        fadeFrames = std::max(1L, static_cast<long>(rate) * fadeMilliseconds / 1000);
        outputIs16Bit = format == AUDIO_S16SYS;
    }
    return true;
}

}  // namespace

bool openSoundSystem() {
    if (soundOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer()) {
        soundOpen = true;
        return true;
    }
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // No usable device: play into SDL's dummy driver, so samples still start and stop.
    static bool said = false;
    if (!said) {
        said = true;
        logWarning("sound", "no audio device (" + reason + "); playing silently through SDL's dummy audio driver");
    }
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
        logError("sound", std::string("cannot open even the dummy audio driver (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    soundOpen = true;
    return true;
}

void closeSoundSystem() {
    if (!soundOpen) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    soundOpen = false;
}

bool isSoundSystemOpen() { return soundOpen; }

struct SoundPlayer::Impl {
    Mix_Chunk* chunk = nullptr;
    int lastChannel = -1;
    std::uint64_t lastStart = 0;  // the channel's start count when this player started it
    bool overlapping = false;

    ~Impl() {
        if (chunk) Mix_FreeChunk(chunk);  // also halts the channels playing it
    }

    bool lastChannelPlaysThis() const {
        return soundOpen && lastChannel >= 0 && channelStarts[static_cast<std::size_t>(lastChannel)] == lastStart &&
               Mix_Playing(lastChannel);
    }
};

SoundPlayer::SoundPlayer() : impl_(std::make_unique<Impl>()) {}
SoundPlayer::~SoundPlayer() = default;
SoundPlayer::SoundPlayer(SoundPlayer&&) noexcept = default;
SoundPlayer& SoundPlayer::operator=(SoundPlayer&&) noexcept = default;

bool SoundPlayer::loadSound(const std::string& file, bool /*stream*/) {
    const bool overlapping = impl_ && impl_->overlapping;
    impl_ = std::make_unique<Impl>();
    impl_->overlapping = overlapping;
    const std::string path = dataPath(file);
    const std::string missing = detail::describeMissing(file, path);
    if (!missing.empty()) {
        logError("sound", "cannot load " + file + " (" + missing + ")");
        return false;
    }
    if (!openSoundSystem()) {
        logError("sound", "cannot load " + file + " (the sound system did not open)");
        return false;
    }
    impl_->chunk = Mix_LoadWAV(path.c_str());
    if (!impl_->chunk) {
        logError("sound", "cannot load " + file + " (" + Mix_GetError() + ")");
        return false;
    }
    return true;
}

bool SoundPlayer::isLoaded() const { return impl_ && impl_->chunk; }

void SoundPlayer::setOverlappingPlay(bool on) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    impl_->overlapping = on;
}

bool SoundPlayer::isOverlappingPlay() const { return impl_ && impl_->overlapping; }

void SoundPlayer::startSound() {
    if (!isLoaded() || !soundOpen) return;
    // A fading channel is still busy, so the new start takes another and sounds at
    // once; fades that are over give their channels back first. The channel is
    // taken before the sounding start is stopped, so that the mixer gets the fade
    // and the new start together, with no silence between them.
    haltFadedChannels();
    int channel = takeFreeChannel();
    if (!impl_->overlapping) stopSound();
    // Every channel is busy: a fade cut a little short is better than a note skipped.
    if (channel < 0 && haltQuietestFade()) channel = takeFreeChannel();
    if (channel < 0 || Mix_PlayChannel(channel, impl_->chunk, 0) != channel) {
        logVerbose("sound", "all " + std::to_string(soundChannels) + " channels are busy; a sample was skipped");
        return;
    }
    impl_->lastChannel = channel;
    impl_->lastStart = ++channelStarts[static_cast<std::size_t>(channel)];
}

void SoundPlayer::stopSound() {
    if (!impl_) return;
    // The channel may have finished and been taken by another sample since. It
    // may also finish between this check and the fade: the fade is then left on
    // an idle channel, and the next start there takes it off.
    if (impl_->lastChannelPlaysThis()) {
        if (stopSeam) stopSeam(impl_->lastChannel);
        fadeOutChannel(impl_->lastChannel);
    }
    impl_->lastChannel = -1;
}

void detail::setStopSoundSeam(void (*seam)(int channel)) { stopSeam = seam; }

bool SoundPlayer::isPlaying() const { return impl_ && impl_->lastChannelPlaysThis(); }

void SoundPlayer::setVolume(float volume) {
    if (!isLoaded()) return;
    Mix_VolumeChunk(impl_->chunk, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace tk
