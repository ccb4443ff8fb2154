#include "staff/Player.h"

#include <cmath>

#include "engine/ConsoleLog.h"
#include "staff/Notation.h"
#include "staff/StaffView.h"
#include "toolkit/toolkit.h"

namespace staff {
namespace {

// A measured rate is trusted up to this, so that the longest figure (a dotted
// whole at tempo 1: 360 million frames) still fits an int.
constexpr double kHighestFrameRate = 1.0e6;

} // namespace

Player::Player(const engine::FigureSequence& composition, StaffView& staffView, int tempo)
    : composition_(composition), staffView_(staffView),
      frameRate_([] { return static_cast<double>(tk::measuredFps()); }),
      tempo_(tempo < kLowestTempo ? kLowestTempo : tempo) {}

void Player::setSampleBank(std::unique_ptr<SampleBank> samples) { samples_ = std::move(samples); }

void Player::setFrameRateSource(FrameRateSource source) { frameRate_ = std::move(source); }

void Player::setTempo(int tempo) { tempo_ = tempo < kLowestTempo ? kLowestTempo : tempo; }

std::optional<int> Player::framesOf(int figureCode, int tempo, double framesPerSecond) {
    const std::optional<float> units = quarterUnits(figureCode);
    if (!units) return std::nullopt;
    if (tempo < kLowestTempo) tempo = kLowestTempo;
    if (!(framesPerSecond > 0)) return 0;
    if (framesPerSecond > kHighestFrameRate) framesPerSecond = kHighestFrameRate;
    // A quarter lasts 60 / tempo seconds, that is this many frames; the count
    // is kept in single precision, as the staff's scrolling speed is.
    const auto framesPerQuarter = static_cast<float>((60.0 / tempo) / (1.0 / framesPerSecond));
    // Multiplied in single precision too: the rounding of the product gives
    // back the whole count that the rounding of framesPerQuarter lost (at
    // tempo 135 a quarter is 26.666666 frames, and a dotted one must be 40,
    // not 39.999998 truncated to 39).
    const float frames = framesPerQuarter * *units;
    if (!(frames > 0)) return 0;
    return static_cast<int>(frames); // toward zero: a sixteenth at 30 frames a quarter is 7
}

int Player::figureCount() const { return static_cast<int>(composition_.size()); }

void Player::silenceSoundingSample() {
    if (soundingSample_ != -1 && samples_) samples_->stopSample(soundingSample_);
}

void Player::startFigure(double framesPerSecond) {
    const std::shared_ptr<engine::Figure>& entry = composition_[static_cast<std::size_t>(currentIndex_)];
    if (!entry) {
        // An empty entry is no figure: it silences what sounds and lasts as
        // long as the figure before it.
        silenceSoundingSample();
        soundingSample_ = -1;
        return;
    }
    const engine::Figure& figure = *entry;
    if (const std::optional<int> frames = framesOf(figure.figureCode, tempo_, framesPerSecond))
        figureFrames_ = *frames; // a figure without a length lasts as long as the one before

    engine::logFigure(figure);

    silenceSoundingSample();
    soundingSample_ = -1;
    if (const engine::Note* note = figure.asNote()) {
        // A pitch without a piano sample (from a MIDI file) sounds like a rest.
        const std::optional<int> sample = pianoSampleIndex(note->pitch);
        if (sample && samples_ && *sample < samples_->sampleCount()) {
            samples_->startSample(*sample);
            soundingSample_ = *sample;
        }
    }

    staffView_.addFigure(entry, tempo_);
}

void Player::startPlayback() {
    const double framesPerSecond = frameRate_();
    currentIndex_ = 0;
    frameCounter_ = 0;
    stopped_ = false;
    playing_ = true;
    paused_ = false;
    soundingSample_ = -1; // whatever sounded from an earlier start rings out
    staffView_.clearFigures();
    if (composition_.empty()) {
        stopped_ = true; // nothing to play: stay idle
        playing_ = false;
        return;
    }
    startFigure(framesPerSecond);
}

void Player::updatePlayback() {
    if (stopped_) return;
    const auto framesUsedUp = [this] { return frameCounter_ >= figureFrames_; };
    const auto figureFollows = [this] { return currentIndex_ + 1 < figureCount(); };

    if (framesUsedUp() && figureFollows() && !paused_) {
        ++currentIndex_;
        frameCounter_ = 0;
        startFigure(frameRate_());
        // Go on in this same step: the new figure's first frame is counted below,
        // and a last figure of 0 frames ends the piece at once.
    }

    if (framesUsedUp() && !figureFollows()) {
        // The end of the piece, taken even while paused. The shown figures keep
        // scrolling and fade out.
        stopped_ = true;
        playing_ = false;
        silenceSoundingSample();
        soundingSample_ = -1;
        return;
    }

    if (paused_) {
        // The sample stays recorded as sounding, so it is stopped on every
        // paused frame; the counter stands still and the figure is held.
        silenceSoundingSample();
        return;
    }
    ++frameCounter_;
}

void Player::stopPlayback() {
    playing_ = false;
    stopped_ = true;
    currentIndex_ = figureCount() - 1;
    soundingSample_ = -1; // without stopping it: the last note rings out
    staffView_.clearFigures();
}

} // namespace staff
