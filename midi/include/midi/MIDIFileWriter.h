#pragma once
// A small Standard MIDI File writer: tracks of timed messages in memory,
// written out as a file in one go. Events stay in the order they were
// appended; each track ends with an end-of-track event on writing.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace midi {

// The bytes of one MIDI message, status byte first.
using MIDIByteArray = std::vector<std::uint8_t>;

class MIDIFileWriter {
public:
    // An empty file with one track (track 0), ticks given as delta-times,
    // and 120 ticks per quarter note.
    MIDIFileWriter();

    MIDIFileWriter(const MIDIFileWriter&) = delete;
    MIDIFileWriter& operator=(const MIDIFileWriter&) = delete;

    // From now on the ticks given to appendMessage are absolute, counted from
    // the start of the track; writeFile turns them into delta-times.
    void useAbsoluteTicks();
    // Adds count empty tracks; returns the number of the last track.
    int appendTracks(int count);
    // The header's division: ticks per quarter note (or an SMPTE word).
    void setTimingDivision(int ticksPerQuarter);
    // Appends a copy of the message to the track at that tick. A tick earlier
    // than the track's previous event is written at that event's time.
    void appendMessage(int track, std::int64_t tick, const MIDIByteArray& message);

    // The whole file as bytes: format 0 for one track, 1 for more.
    std::vector<std::uint8_t> fileBytes() const;
    // Writes fileBytes() to the named file. When the file cannot be written
    // (among other reasons, a named pipe that no program reads from, or whose
    // reader leaves before the end), prints "Error: could not write: <name>"
    // on log and returns false.
    bool writeFile(const std::string& name, std::ostream& log) const;

    int trackCount() const { return static_cast<int>(tracks.size()); }

private:
    struct TimedMessage {
        std::uint64_t tick;  // absolute
        MIDIByteArray bytes;
    };
    bool absoluteTicks = false;
    int timingDivision = 120;
    std::vector<std::vector<TimedMessage>> tracks;
};

}  // namespace midi
