#pragma once
// The piano the Player plays on: one recorded sample per key, addressed by
// index. The Player talks to this interface only, so a test can stand a fake
// in for the sound device.

#include <memory>
#include <string>
#include <vector>

namespace staff {

class SampleBank {
public:
    SampleBank() = default;
    SampleBank(const SampleBank&) = delete;
    SampleBank& operator=(const SampleBank&) = delete;
    virtual ~SampleBank() = default;

    // Number of samples held; the Player never addresses an index outside it.
    virtual int sampleCount() const = 0;
    // Called by the Player when a note starts: plays the sample from its start
    // on a free channel, leaving channels it started before still sounding.
    virtual void startSample(int index) = 0;
    // Called by the Player when the next figure starts, at the end of the piece
    // and on every paused frame: stops the channel the sample started last.
    virtual void stopSample(int index) = 0;
};

// The 72 piano samples from the data folder: entry i is the file
// "Samples/Piano/" + (24 + i) + ".wav" and sounds MIDI pitch 36 + i. Each is
// loaded whole (not streamed) and may sound over itself. A file that cannot
// be loaded keeps its place (silent), so entries stay aligned with pitches;
// the toolkit logs the failure.
std::unique_ptr<SampleBank> loadPianoSamples();

// The file of piano sample i, relative to the data folder.
std::string pianoSampleFile(int index);

} // namespace staff
