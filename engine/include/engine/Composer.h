#pragma once
// The base of the seven composition methods. The application holds one
// current composer, sets its public parameter fields from the GUI and calls
// compose on "COMPOSE" and when infinite mode needs more material.
//
// Every compose reads the parameters at the moment of the call, returns a new
// sequence and, just before returning, logs "Got N figures " to the console.
// The bar-filling methods compose `stems` bars of getBarDuration whole notes
// and skip every bar when that length is not above 0.

#include "engine/Figure.h"

namespace engine {

// Which method a composer is; the application dispatches on it. The values
// are not the positions of the methods in the GUI's "Method" radio.
enum class MethodId : int {
    IndependentStochastic = 0,
    MarkovChains = 1,
    RandomWalk = 2,
    MotivicDevelopment = 3,
    Serialism = 4,
    FractionalNoise = 5,
    ChaoticResponse = 6,
};

// The figure of one beat for a meter denominator: 1 Whole, 2 Half,
// 4 Quarter, 8 Eighth, 16 Sixteenth; NotAFigure for any other.
FigureCode beatFigureForUnit(int beatUnit);

class Composer {
public:
    virtual ~Composer() = default;
    Composer(const Composer&) = delete;
    Composer& operator=(const Composer&) = delete;

    // Called by the application on "COMPOSE" and by infinite mode; builds a
    // new sequence from the current parameters and logs its size. Must not
    // touch any sequence it returned before.
    virtual FigureSequence compose() = 0;

    // The length of one bar in whole notes: the beat of beatUnit times
    // beatsPerBar; 0 when beatUnit is not 1, 2, 4, 8 or 16.
    float getBarDuration() const;

    int stems = 1;                         // bars to compose (GUI "Stems")
    int beatsPerBar = 2;                   // meter numerator (GUI "Meter")
    int beatUnit = 4;                      // meter denominator (GUI "Pattern")
    const MethodId methodId;               // which method this is
    FigureCode beatFigure = figure::Quarter;  // the figure of one beat; the "Pattern" handler sets it with beatUnit

protected:
    explicit Composer(MethodId id) : methodId(id) {}

    // Logs "Got N figures " and hands the sequence back: the last step of
    // every compose.
    static FigureSequence withCountLogged(FigureSequence figures);

    // The figure a fixed duration plays as: itself, unless it is longer than
    // a full bar of beatFigure or has no length; then the figure of that full
    // bar (or the next longer one). A beat figure that is no figure measures
    // the bar by beatUnit instead (getBarDuration).
    FigureCode fixedFigureWithinBar(FigureCode fixed) const;
};

} // namespace engine
