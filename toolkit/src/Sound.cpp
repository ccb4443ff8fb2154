// The sound system (SDL_mixer: one device, 32 channels) and the sample player.

#include "Platform.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

bool soundOpen = false;

bool openMixer() {
    // 44.1 kHz stereo with a 512-frame buffer: about 12 ms of output latency.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) return false;
    Mix_AllocateChannels(soundChannels);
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
    bool overlapping = false;

    ~Impl() {
        if (chunk) Mix_FreeChunk(chunk);  // also halts the channels playing it
    }

    bool lastChannelPlaysThis() const {
        return soundOpen && lastChannel >= 0 && Mix_Playing(lastChannel) && Mix_GetChunk(lastChannel) == chunk;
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
    if (!impl_->overlapping) stopSound();
    const int channel = Mix_PlayChannel(-1, impl_->chunk, 0);
    if (channel < 0) {
        logVerbose("sound", "all " + std::to_string(soundChannels) + " channels are busy; a sample was skipped");
        return;
    }
    impl_->lastChannel = channel;
}

void SoundPlayer::stopSound() {
    if (!impl_) return;
    // The channel may have finished and been taken by another sample since.
    if (impl_->lastChannelPlaysThis()) Mix_HaltChannel(impl_->lastChannel);
    impl_->lastChannel = -1;
}

bool SoundPlayer::isPlaying() const { return impl_ && impl_->lastChannelPlaysThis(); }

void SoundPlayer::setVolume(float volume) {
    if (!isLoaded()) return;
    Mix_VolumeChunk(impl_->chunk, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace tk
