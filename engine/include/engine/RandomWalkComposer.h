#pragma once
// "Random Walk": walks up and down a scale's pitch list one entry at a time,
// each step's direction a coin flip, one note of a fixed figure per position,
// through `stems` bars. Velocity 50, no rests.

#include "engine/Composer.h"

#include <vector>

namespace engine {

class RandomWalkComposer final : public Composer {
public:
    RandomWalkComposer();

    // Rebuilds pitchList and walks from its middle. May change stepFigure
    // (to beatFigure, when it is longer than a beat) and startOctave.
    FigureSequence compose() override;

    // The GUI's "Octaves" range.
    void setLowOctave(int octave);
    void setHighOctave(int octave);
    // pitchList = the scale's pitches over the octave range (Scales.h).
    void updatePitches();

    int lowOctave = 2;
    int highOctave = 4;
    int scaleIndex = 0;
    FigureCode stepFigure = figure::Quarter;  // the figure of every note (GUI "Figure")
    int startOctave = -1;                     // -1: compose draws one
    std::vector<int> pitchList;
};

} // namespace engine
