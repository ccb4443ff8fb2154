/*
 * Learns transition weights between pitch classes and between figure codes from a note sequence,
 * then writes bars of notes by walking those weights. Both matrices start with every cell at 1.
 * learnFromNotes adds 1 to [previous][current] for each consecutive pair, then scales every column
 * to sum to 1. compose picks each next class or code by a roulette over the column indexed by the
 * previous one, using fresh uniform draws.
 */
#include "engine/MarkovChainsComposer.h"

#include "Bounds.h"
#include "engine/Distribution.h"
#include "engine/NoteFileLoader.h"
#include "engine/Scales.h"

#include <algorithm>
#include <iostream>

namespace engine {

namespace {

// The first row j whose running sum down column `column` exceeds v; the last
// row when none does.
template <size_t N>
int rouletteChoice(const std::array<std::array<float, N>, N>& matrix, int column, float v) {
    float sum = 0.0f;
    for (size_t j = 0; j < N; ++j) {
        sum += matrix[j][static_cast<size_t>(column)];
        // Column values 0.2, 0.5, 0.3 with v = 0.6 give running sums 0.2 then 0.7, so row 1; the
        // last row covers rounding that keeps the sum at or below v.
        if (sum > v) return static_cast<int>(j);
    }
    return static_cast<int>(N) - 1;
}

template <size_t N>
void normaliseColumns(std::array<std::array<float, N>, N>& matrix) {
    for (size_t column = 0; column < N; ++column) {
        float sum = 0.0f;
        for (size_t row = 0; row < N; ++row) sum += matrix[row][column];
        if (!(sum > 0.0f)) continue;  // cannot happen: counts only grow from 1
        for (size_t row = 0; row < N; ++row) matrix[row][column] /= sum;
    }
}

} // namespace

MarkovChainsComposer::MarkovChainsComposer() : Composer(MethodId::MarkovChains) {
    // With every cell starting at 1, no column sums to zero and every transition keeps some weight
    // before any learning.
    for (auto& row : pitchMatrix) row.fill(1.0f);
    for (auto& row : figureMatrix) row.fill(1.0f);
}

void MarkovChainsComposer::learnFromMidi(const std::string& path) { learnFromNotes(loadNoteFile(path)); }

void MarkovChainsComposer::learnFromNotes(const FigureSequence& notes) {
    int previousClass = -1;
    FigureCode previousCode = figure::NotAFigure;
    bool first = true;
    for (const auto& figure : notes) {
        if (!figure) continue;
        if (const Note* note = figure->asNote()) {
            const int pitchClass = bounds::pitchClass(note->pitch);
            // Pitch pairs skip silences: previousClass survives a rest, so the notes on either
            // side of it still form a pair.
            if (previousClass >= 0)
                pitchMatrix[static_cast<size_t>(previousClass)][static_cast<size_t>(pitchClass)] += 1.0f;
            previousClass = pitchClass;
        }
        const FigureCode code = figure->figureCode;
        // A figure of no known length breaks the chain on both sides.
        if (!first && isFigureCode(previousCode) && isFigureCode(code))
            figureMatrix[static_cast<size_t>(previousCode)][static_cast<size_t>(code)] += 1.0f;
        // Silences still take part in the figure chain, and a null entry skipped above leaves
        // previousCode unchanged.
        previousCode = code;
        first = false;
    }
    normaliseColumns(pitchMatrix);
    normaliseColumns(figureMatrix);

    std::cout << "PITCHES MATRIX" << std::endl;
    for (const auto& row : pitchMatrix) {
        for (float value : row) std::cout << value << ' ';
        std::cout << std::endl;
    }
}

FigureSequence MarkovChainsComposer::compose() {
    FigureSequence figures;
    const float bar = getBarDuration();
    const UniformDistribution uniform;  // reseeds the generator

    // Before the first note there is no previous code or class.
    FigureCode previousCode = figure::NotAFigure;
    int previousClass = -1;
    // A fixed duration that is no figure counts as not fixed.
    const bool durationFixed = isFigureCode(fixedDuration);

    for (int b = 0; b < stems && bar > 0.0f; ++b) {
        float elapsed = 0.0f;
        while (true) {
            const float v = uniform.sample();
            FigureCode code;
            if (durationFixed) code = fixedDuration;
            else if (!isFigureCode(previousCode)) code = figure::Quarter;
            else code = rouletteChoice(figureMatrix, previousCode, v);

            const float end = elapsed + figureValue(code);
            // With a bar of 1.0 and 0.8 elapsed, a half note would end at 1.3, so it becomes
            // figureFromValue(0.2), a quarter, which may itself reach past the bar's end.
            if (end > bar) code = figureFromValue(bar - elapsed);  // the rest of the bar

            const float w = uniform.sample();
            int pitchClass = previousClass;
            // The first note of the whole piece takes startPitchClass, folded by
            // bounds::pitchClass; with a fixed pitch the class never changes after that.
            if (previousClass < 0) pitchClass = bounds::pitchClass(startPitchClass);
            else if (fixedPitch == -1) pitchClass = rouletteChoice(pitchMatrix, previousClass, w);
            const int pitch = fixedPitch != -1 ? fixedPitch : pitchOf(pitchClass, std::clamp(octave, lowestMidiOctave, highestMidiOctave));

            figures.push_back(makeNote(code, pitch, 50));
            previousCode = code;
            previousClass = pitchClass;
            // end keeps the untrimmed length, so a trimmed figure always closes the bar.
            if (end >= bar) break;
            elapsed = end;
        }
    }
    return withCountLogged(std::move(figures));
}

} // namespace engine
