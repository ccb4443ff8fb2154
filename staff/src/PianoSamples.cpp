/*
 * Implements the piano SampleBank with one sound player per sample file, all loaded when the bank
 * is built and set to overlapping play. Starting or stopping a sample ignores any index outside
 * the loaded players. Sample index i reads file number 24 + i.
 */
#include <utility>
#include <vector>

#include "staff/Notation.h"
#include "staff/SampleBank.h"
#include "toolkit/toolkit.h"

namespace staff {
namespace {

// The first file holds pitch 36, sounding an octave above its number.
constexpr int kFirstSampleFile = 24;

class PianoSamples final : public SampleBank {
public:
    PianoSamples() {
        players_.reserve(kPianoSampleCount);
        for (int i = 0; i < kPianoSampleCount; ++i) {
            tk::SoundPlayer player;
            player.loadSound(pianoSampleFile(i), false); // logs a file it cannot load
            player.setOverlappingPlay(true);
            players_.push_back(std::move(player));
        }
    }

    int sampleCount() const override { return static_cast<int>(players_.size()); }
    void startSample(int index) override {
        if (valid(index)) players_[static_cast<std::size_t>(index)].startSound();
    }
    void stopSample(int index) override {
        if (valid(index)) players_[static_cast<std::size_t>(index)].stopSound();
    }

private:
    bool valid(int index) const { return index >= 0 && index < sampleCount(); }

    std::vector<tk::SoundPlayer> players_;
};

} // namespace

std::string pianoSampleFile(int index) {
    // Index 0 gives "Samples/Piano/24.wav", which holds pitch 36.
    return "Samples/Piano/" + std::to_string(kFirstSampleFile + index) + ".wav";
}

std::unique_ptr<SampleBank> loadPianoSamples() { return std::make_unique<PianoSamples>(); }

} // namespace staff
