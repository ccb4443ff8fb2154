/*
 * Transformations of a motive, each taking it by value and returning a new sequence. Pitch changes
 * go through renotated, which builds a fresh note with the old figure code and velocity and a
 * pitch clamped to the piano range. Silences pass through. Expand and Invert use rewriteIntervals,
 * which measures each interval in the original motive but lays it from the last pitch already
 * written.
 */
#include "engine/MotivicMethods.h"

#include "Bounds.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace engine {

namespace {

// Taking long long lets sums and products be clamped before they are narrowed to int.
int pianoPitch(long long pitch) { return bounds::clampInt(pitch, lowestPianoPitch, highestPianoPitch); }

const Note* noteOf(const std::shared_ptr<Figure>& figure) { return figure ? figure->asNote() : nullptr; }

std::shared_ptr<Figure> renotated(const Note& note, long long pitch) {
    return makeNote(note.figureCode, pianoPitch(pitch), note.velocity);
}

// Walks the motive's intervals: the first figure and the rests are kept, and
// every later note becomes rewrite(figure, note, a, b), where a is the pitch
// of the note before it in the motive and b that of the note before it in
// what has been written so far (-1 where there is none).
template <typename Rewrite>
FigureSequence rewriteIntervals(const FigureSequence& motive, Rewrite rewrite) {
    FigureSequence out;
    if (motive.empty()) return out;
    out.reserve(motive.size());
    // The first figure is copied unchanged even when it is a note, so it anchors the rewritten
    // line.
    out.push_back(motive.front());
    for (size_t i = 1; i < motive.size(); ++i) {
        const Note* note = noteOf(motive[i]);
        if (!note) {
            out.push_back(motive[i]);
            continue;
        }
        const int a = previousNotePitch(static_cast<int>(i), motive);
        // b comes from out, so each rewritten note builds on the rewritten note before it and
        // changes accumulate.
        const int b = previousNotePitch(static_cast<int>(i), out);
        out.push_back(rewrite(motive[i], *note, a, b));
    }
    return out;
}

} // namespace

int previousNotePitch(int i, const FigureSequence& figures) {
    // An i of 0, below 0, or more than one past the end gives -1, as does a sequence with no note
    // before i.
    if (i <= 0 || static_cast<size_t>(i - 1) >= figures.size()) return -1;
    for (int j = i - 1; j >= 0; --j)
        if (const Note* note = noteOf(figures[static_cast<size_t>(j)])) return note->pitch;
    return -1;
}

FigureSequence RepetitionMethod::apply(FigureSequence motive) const {
    std::cout << "REPETITION. ";
    return motive;
}

FigureSequence RetrogradeMethod::apply(FigureSequence motive) const {
    std::reverse(motive.begin(), motive.end());
    return motive;
}

TransposeMethod::TransposeMethod(int semitones_) : semitones(semitones_) {}

FigureSequence TransposeMethod::apply(FigureSequence motive) const {
    FigureSequence out;
    out.reserve(motive.size());
    for (const auto& figure : motive) {
        const Note* note = noteOf(figure);
        out.push_back(note ? renotated(*note, static_cast<long long>(note->pitch) + semitones) : figure);
    }
    return out;
}

RegisterDisplacement::RegisterDisplacement(std::vector<int> shifts) : octaveShifts(std::move(shifts)) {}

FigureSequence RegisterDisplacement::apply(FigureSequence motive) const {
    FigureSequence out;
    out.reserve(motive.size());
    size_t j = 0;  // rests do not use up a shift
    for (const auto& figure : motive) {
        const Note* note = noteOf(figure);
        if (!note) {
            out.push_back(figure);
            continue;
        }
        // Shifts {1, -1} on notes 60, 64, 67 give 72, 52, 67: a note past the end of the list
        // keeps its octave.
        const long long shift = j < octaveShifts.size() ? octaveShifts[j] : 0;
        out.push_back(renotated(*note, note->pitch + 12 * shift));
        ++j;
    }
    return out;
}

ExpandMethod::ExpandMethod(int steps_) : steps(steps_) {}

FigureSequence ExpandMethod::apply(FigureSequence motive) const {
    std::cout << "EXPAND " << steps << " steps. ";
    return rewriteIntervals(motive, [this](const std::shared_ptr<Figure>&, const Note& note, int a, int b) {
        const long long p = note.pitch;
        long long pitch = p;
        if (a != -1 && b != -1) {
            // The interval grows keeping its direction; a repeated pitch moves up.
            const long long size = std::max(1LL, std::llabs(p - a) + steps);
            pitch = p < a ? b - size : b + size;
        }
        return renotated(note, pitch);
    });
}

FigureSequence InvertMethod::apply(FigureSequence motive) const {
    return rewriteIntervals(motive, [](const std::shared_ptr<Figure>& figure, const Note& note, int a, int b) {
        if (a == -1 || b == -1) return figure;
        // Mirrors each interval around the written line: motive 60, 64, 62 becomes 60, 56, 58.
        return renotated(note, static_cast<long long>(b) - (static_cast<long long>(note.pitch) - a));
    });
}

RhythmExpand::RhythmExpand(int factor_) : factor(factor_) {}

FigureSequence RhythmExpand::apply(FigureSequence motive) const {
    std::cout << "RHYTHM EXPAND " << factor << " factor. ";
    FigureSequence out;
    out.reserve(motive.size());
    for (const auto& figure : motive) {
        if (!figure) {
            out.push_back(figure);
            continue;
        }
        double length = figure->wholeNoteValue;
        // A factor of 0 keeps the length; a quarter with factor -2 becomes 0.125, an eighth, and
        // with factor 3 becomes 0.75.
        if (factor > 0) length *= factor;
        else if (factor < 0) length /= -static_cast<double>(factor);
        // Lengths above a whole note map to code 0, so doubling a whole note gives 1.5 whole
        // notes.
        FigureCode code = figureFromValue(static_cast<float>(length));
        // Too short for any figure: the figure keeps its length.
        if (code == figure::NotAFigure) code = figure->figureCode;
        if (const Note* note = figure->asNote()) out.push_back(makeNote(code, note->pitch, note->velocity));
        else out.push_back(makeSilence(code));
    }
    return out;
}

} // namespace engine
