#pragma once
// Standard MIDI Files in and out of the composition engine.
//
//   readMidiFileNotes ... a file's notes, or the reader's reason for having none
//   loadMidiFile ........ a file's notes, with a dump of the whole file
//   saveMidiFile ........ a composition as a two-track file at 120 ticks per quarter
//   writtenMidiPath ..... the path saveMidiFile writes to

#include "engine/Figure.h"

#include <iostream>
#include <string>

namespace midi {

// Reads the file and returns one Note for every note-on left after note
// pairing: track after track, in file order within a track (not merged by
// time), with the figure code of its length and no rests. Prints a readable
// dump of every event to `dump`. An unreadable or malformed file writes
// "Error: <reason>" to `errors` (after the reader's own warnings on standard
// error) and gives an empty sequence; nothing is dumped then.
engine::FigureSequence loadMidiFile(const std::string& path, std::ostream& dump = std::cout,
                                    std::ostream& errors = std::cerr);

// What loadMidiFile reads, with the reader's verdict kept for the caller.
struct MidiFileNotes {
    engine::FigureSequence notes;  // empty when the file was rejected
    std::string error;             // why the reader rejected the file, as a sentence; empty when it was read
    bool wasRead() const { return error.empty(); }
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
