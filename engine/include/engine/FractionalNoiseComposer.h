#pragma once
// "Fractional Noise": bars of notes whose figures and pitches follow two
// series of 1/f^alpha noise (PowerLawNoise.h); either may be fixed instead.
// Velocity 50, no rests.

#include "engine/Composer.h"

#include <vector>

namespace engine {

class FractionalNoiseComposer final : public Composer {
public:
    FractionalNoiseComposer();

    // Draws a duration series of 500 values and a pitch series of 400 from
    // the seed clock; a series that runs out continues with a fresh series
    // from where its generator left off.
    FigureSequence compose() override;

    // pitchList = the scale's pitches over the octave range (Scales.h). The
    // GUI calls it after changing scaleIndex, lowOctave or highOctave.
    void updatePitches();

    // n values of noise scaled into [0, 1], seeded from the seed clock, or
    // from `seed`, which is left where the generator stopped.
    std::vector<float> noiseSeries(int n) const;
    std::vector<float> noiseSeries(int n, int& seed) const;

    int fixedPitch = -1;                     // -1: pitches come from the noise
    int fixedDuration = figure::NotAFigure;  // NotAFigure: figures come from the noise
    int scaleIndex = 0;
    int lowOctave = 1;
    int highOctave = 6;
    float alpha = 1.0f;                      // the noise exponent (GUI "Alpha", 0 to 2)
    std::vector<int> pitchList;
};

} // namespace engine
