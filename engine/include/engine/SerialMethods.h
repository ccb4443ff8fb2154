#pragma once
// The transformations of twelve-tone technique the Serialist composer
// applies to its row. A row is 12 Notes whose `pitch` holds a pitch class
// 0..11 and whose figureCode is the note's figure; each transformation acts
// on the classes, on the figure codes, or on both, as `affects` says. All but
// the repetition read the first 12 elements (fewer when the row is shorter)
// and return new Notes that keep the velocity of the element in their place.
//
//   SMethod ..................... the base: affects, apply
//   RepetitionSMethod ........... the row itself
//   TransposeSMethod ............ (x + steps) mod 12
//   InvertSMethod ............... (12 - x) mod 12
//   RetrogradeSMethod ........... element 11 - k
//   RetrogradeInversionSMethod .. the retrograde, then its inversion

#include "engine/Figure.h"

namespace engine {

// What a serial transformation acts on.
namespace affects {
inline constexpr int Pitches = 0;
inline constexpr int Rhythm = 1;
inline constexpr int Both = 3;
} // namespace affects

class SMethod {
public:
    virtual ~SMethod() = default;
    SMethod(const SMethod&) = delete;
    SMethod& operator=(const SMethod&) = delete;

    // Called by the Serialist composer once per compose with its own copy of
    // the prime row. Must not change the given figures.
    virtual FigureSequence apply(FigureSequence row) const = 0;

    bool affectsPitches() const { return affects == affects::Pitches || affects == affects::Both; }
    bool affectsRhythm() const { return affects == affects::Rhythm || affects == affects::Both; }

    const int affects;  // affects::Pitches, Rhythm or Both

protected:
    explicit SMethod(int affectsWhat) : affects(affectsWhat) {}
};

class RepetitionSMethod final : public SMethod {
public:
    explicit RepetitionSMethod(int affectsWhat) : SMethod(affectsWhat) {}
    FigureSequence apply(FigureSequence row) const override;
};

class TransposeSMethod final : public SMethod {
public:
    TransposeSMethod(int affectsWhat, int steps_) : SMethod(affectsWhat), steps(steps_) {}
    FigureSequence apply(FigureSequence row) const override;
    const int steps;
};

class InvertSMethod final : public SMethod {
public:
    explicit InvertSMethod(int affectsWhat) : SMethod(affectsWhat) {}
    FigureSequence apply(FigureSequence row) const override;
};

class RetrogradeSMethod final : public SMethod {
public:
    explicit RetrogradeSMethod(int affectsWhat) : SMethod(affectsWhat) {}
    FigureSequence apply(FigureSequence row) const override;
};

class RetrogradeInversionSMethod final : public SMethod {
public:
    explicit RetrogradeInversionSMethod(int affectsWhat) : SMethod(affectsWhat) {}
    FigureSequence apply(FigureSequence row) const override;
};

} // namespace engine
