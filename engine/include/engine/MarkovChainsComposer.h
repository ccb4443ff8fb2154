#pragma once
// "Markov Chains": learns first-order transition weights over the 12 pitch
// classes and the 13 figure codes from note files, and composes a melody by
// walking them. One octave, velocity 50, no rests.

#include "engine/Composer.h"

#include <array>
#include <string>

namespace engine {

class MarkovChainsComposer final : public Composer {
public:
    MarkovChainsComposer();

    // Walks the tables through `stems` bars. Creates a uniform distribution,
    // which reseeds the C library generator from the seed clock.
    FigureSequence compose() override;

    // Reads the file through the installed note-file loader (NoteFileLoader.h)
    // and learns from its notes; a file that cannot be read teaches nothing.
    void learnFromMidi(const std::string& path);
    // Adds the transitions of `notes` (rests are passed over) to the counts,
    // normalises every column to sum 1 and prints "PITCHES MATRIX" and the
    // pitch table on standard output.
    void learnFromNotes(const FigureSequence& notes);

    // Entry [previous][current]; all 1.0 until something is learned.
    std::array<std::array<float, 12>, 12> pitchMatrix;
    std::array<std::array<float, soundingFigureCount>, soundingFigureCount> figureMatrix;

    int startPitchClass = 0;                  // class of the first note (GUI "Starting Note")
    int octave = 3;                           // octave of every note
    int fixedPitch = -1;                      // -1: classes are drawn
    int fixedDuration = figure::NotAFigure;   // NotAFigure: codes are drawn
};

} // namespace engine
