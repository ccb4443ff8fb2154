#pragma once
// Standard MIDI Files in and out of the composition engine.
//
//   loadMidiFile ........ a file's notes, with a dump of the whole file
//   MidiFileNotes ....... a file's notes, or the reader's reason for having none
//   readMidiFileNotes ... the same, with the dump
//   saveMidiFile ........ a composition as a two-track file at 120 ticks per quarter
//   writtenMidiPath ..... the path saveMidiFile writes to

#include "engine/Figure.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

namespace midi {

class MIDIFileReader;

// Reads the file and returns one Note for every note-on left after note
// pairing: track after track, in file order within a track (not merged by
// time), with the figure code of its length and no rests. Prints a readable
// dump of every event to `dump`. An unreadable or malformed file writes
// "Error: <reason>" to `errors` (after the reader's own warnings on standard
// error) and gives an empty sequence; nothing is dumped then. So does a file
// too large for the memory left, with the reason outOfMemoryText.
engine::FigureSequence loadMidiFile(const std::string& path, std::ostream& dump = std::cout,
                                    std::ostream& errors = std::cerr);

// A file's notes as loadMidiFile reads them, for a caller that tells the
// user why a file gave nothing or prints the file's dump more than once: the
// file's events stay in memory, where the reader keeps them, while this
// lives. Reading never throws: a file the reader rejects, and running out of
// memory anywhere on the way (outOfMemoryText), leave no notes, no events
// and the reason in `error`.
class MidiFileNotes {
public:
    // Reads the file and makes its first maxNotes notes (all of them by
    // default), sizing the list once. Prints nothing but, for a rejected
    // file, the reader's warnings and "Error: <reason>" to `errors`.
    explicit MidiFileNotes(const std::string& path, std::size_t maxNotes = SIZE_MAX, std::ostream& errors = std::cerr);
    ~MidiFileNotes();
    MidiFileNotes(MidiFileNotes&&) noexcept;
    MidiFileNotes& operator=(MidiFileNotes&&) noexcept;

    bool wasRead() const { return error.empty(); }
    // Prints loadMidiFile's dump of the whole file to `out`; nothing when the file was rejected.
    void dump(std::ostream& out) const;

    engine::FigureSequence notes;  // empty when the file was rejected
    std::string error;             // why the file was rejected, as a sentence; empty when it was read

private:
    void makeNotes(std::size_t maxNotes);

    std::unique_ptr<const MIDIFileReader> reader_;  // null when the file was rejected
};

// loadMidiFile, for a caller that tells the user why a file gave nothing.
MidiFileNotes readMidiFileNotes(const std::string& path, std::ostream& dump = std::cout,
                                std::ostream& errors = std::cerr);

// Writes the composition to writtenMidiPath(path) as a format 1 file with an
// empty first track and the notes in the second: note-on and note-off on
// channel 0 with velocity 64, rests only as time between notes. Prints one
// line per figure to `log`, with the tick at which the figure ends. When
// the file cannot be written, prints "Error: could not write: <name>" to
// `log` and returns false; the caller decides what to tell the user.
bool saveMidiFile(const std::string& path, const engine::FigureSequence& figures, std::ostream& log = std::cout);

// The path saveMidiFile writes to: `path` itself when it holds ".mid"
// anywhere, else `path` with ".mid" appended.
std::string writtenMidiPath(const std::string& path);

}  // namespace midi
