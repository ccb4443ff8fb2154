#pragma once
// "Independent Stochastic": every figure drawn independently. Whether it is a
// note or a rest, its duration, and its scale degree, octave and velocity
// each come from one of three distributions, unless fixed.

#include "engine/Composer.h"

namespace engine {

class Distribution;

class IndependentStochasticComposer final : public Composer {
public:
    // All three draws use `distribution` until the GUI points them elsewhere.
    explicit IndependentStochasticComposer(Distribution* distribution);

    // Fills `stems` bars, or makes exactly figureCount figures when it is
    // above 0 (the motive's "Generate").
    FigureSequence compose() override;

    // Set the field and print "fixedPitch = p" / "fixedDuration = c" on
    // standard output.
    void setFixedPitch(int pitch);
    void setFixedDuration(int code);

    // Not owned: the application's shared distributions. A null pointer
    // draws plain uniform values.
    Distribution* pitchDistribution;        // degree, octave and velocity
    Distribution* durationDistribution;     // figure code
    Distribution* noteSilenceDistribution;  // note or rest

    int scaleIndex = 0;                        // row of the scale table
    int lowOctave = 2;
    int highOctave = 4;
    int fixedDuration = figure::NotAFigure;    // NotAFigure: durations are drawn
    int figureCount = 0;                       // above 0: counted mode; below 0: nothing
    int fixedPitch = -1;                       // -1: pitches are drawn
    int silenceMode = 2;                       // 2 drawn, 0 notes only, other: rests only

private:
    // figureCount figures, each drawn note or rest, none longer than a bar.
    FigureSequence composeCounted() const;
    // `stems` bars filled with figures, fixed or drawn to fit the bar.
    FigureSequence composeBars() const;
    // A drawn figure that fits the rest of a bar begun `elapsed` whole notes
    // ago: redrawn a few times, then the rest's own figure, then drawn
    // freely, then the longest that fits.
    FigureCode drawnCodeWithin(float elapsed, float bar) const;
};

} // namespace engine
