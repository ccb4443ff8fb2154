#pragma once
// The motivic transformations the Motivic Development composer applies to
// its motive. Each is immutable after construction; apply returns a new
// sequence that may hold the input's own figures and never changes a figure
// it was given. Pitches that a transformation computes are clamped to the
// piano range (lowestPianoPitch..highestPianoPitch).
//
//   Method ................. the base: apply
//   RepetitionMethod ....... the motive again (trace "REPETITION. ")
//   TransposeMethod ........ every note moved by `semitones`
//   ExpandMethod ........... every interval grown by `steps` (trace "EXPAND s steps. ")
//   InvertMethod ........... every interval turned upside down
//   RetrogradeMethod ....... the figures in reverse order
//   RegisterDisplacement ... the j-th note moved by octaveShifts[j] octaves
//   RhythmExpand ........... every length times or divided by `factor` (trace "RHYTHM EXPAND f factor. ")
//   previousNotePitch ...... helper of expansion and inversion
//
// The traces go to standard output without a line end; the composer ends
// each line.

#include "engine/Figure.h"

#include <vector>

namespace engine {

class Method {
public:
    virtual ~Method() = default;
    Method(const Method&) = delete;
    Method& operator=(const Method&) = delete;

    // Called by the Motivic Development composer once per compose, with its
    // own copy of the motive. Must not change the given figures.
    virtual FigureSequence apply(FigureSequence motive) const = 0;

protected:
    Method() = default;
};

class RepetitionMethod final : public Method {
public:
    FigureSequence apply(FigureSequence motive) const override;
};

class TransposeMethod final : public Method {
public:
    explicit TransposeMethod(int semitones);
    FigureSequence apply(FigureSequence motive) const override;
    const int semitones;
};

class ExpandMethod final : public Method {
public:
    explicit ExpandMethod(int steps);
    FigureSequence apply(FigureSequence motive) const override;
    const int steps;
};

class InvertMethod final : public Method {
public:
    FigureSequence apply(FigureSequence motive) const override;
};

class RetrogradeMethod final : public Method {
public:
    FigureSequence apply(FigureSequence motive) const override;
};

class RegisterDisplacement final : public Method {
public:
    // A note beyond the last shift is not moved.
    explicit RegisterDisplacement(std::vector<int> octaveShifts);
    FigureSequence apply(FigureSequence motive) const override;
    const std::vector<int> octaveShifts;
};

class RhythmExpand final : public Method {
public:
    // factor > 0 multiplies, factor < 0 divides by its magnitude, 0 keeps.
    explicit RhythmExpand(int factor);
    FigureSequence apply(FigureSequence motive) const override;
    const int factor;
};

// The pitch of the last note before position i, rests passed over; -1 when i
// is 0, when position i - 1 lies beyond the end, or when no note precedes.
int previousNotePitch(int i, const FigureSequence& figures);

} // namespace engine
