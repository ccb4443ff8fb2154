#include "midi/MIDIFileWriter.h"
#include "midi/MidiFiles.h"

#include <algorithm>

namespace midi {

namespace {

constexpr int kTicksPerQuarter = 120;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kVelocity = 64;

// A MIDI data byte; a pitch outside 0..127 would turn into a status byte and
// break the file, so it is held at the nearest end.
std::uint8_t dataByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 127)); }

}  // namespace

std::string writtenMidiPath(const std::string& path) {
    return path.find(".mid") == std::string::npos ? path + ".mid" : path;
}

bool saveMidiFile(const std::string& path, const engine::FigureSequence& figures, std::ostream& log) {
    MIDIFileWriter file;
    file.useAbsoluteTicks();
    file.appendTracks(1);
    MIDIByteArray message(3);
    file.setTimingDivision(kTicksPerQuarter);
    message[2] = kVelocity;  // every note sounds at the same velocity, whatever the figure's own

    std::int64_t tick = 0;  // absolute, at 120 ticks per quarter note
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const engine::Figure* figure = figures[i].get();
        if (!figure) continue;
        const int length = engine::figureTicks(kTicksPerQuarter, figure->figureCode);
        if (const engine::Note* note = figure->asNote(); note && !figure->isSilence) {
            message[0] = kNoteOn;
            message[1] = dataByte(note->pitch);
            file.appendMessage(1, tick, message);
            tick += length;
            message[0] = kNoteOff;
            file.appendMessage(1, tick, message);
            log << i << " - NOTE -  Action time: " << tick << '\n';
        } else {
            // A rest writes nothing: it only moves the next note later.
            tick += length;
            log << i << " - SILENCE -  Action time: " << tick << '\n';
        }
    }
    log.flush();

    return file.writeFile(writtenMidiPath(path), log);
}

}  // namespace midi
