#include "engine/Scales.h"

#include <algorithm>

namespace engine {

const std::array<std::array<int, 12>, scaleCount> scalePitchClasses = {{
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},  // Chromatic
    {0, 2, 4, 7, 9},                         // Pentatonic
    {0, 2, 4, 5, 7, 9, 11},                  // C Major
    {0, 2, 3, 5, 7, 8, 10},                  // C Minor
    {0, 2, 3, 5, 7, 8, 11},                  // C Minor Harmonic
    {1, 3, 4, 6, 8, 9, 11},                  // C# Minor
    {1, 3, 4, 6, 8, 9, 0},                   // C# Minor Harmonic
    {1, 3, 5, 6, 8, 10, 0},                  // Db Major
    {2, 4, 6, 7, 9, 11, 1},                  // D Major
    {2, 4, 5, 7, 9, 10, 0},                  // D Minor
    {2, 4, 5, 7, 9, 10, 1},                  // D Minor Harmonic
    {3, 5, 6, 8, 10, 11, 1},                 // D# Minor
    {3, 5, 6, 8, 10, 11, 2},                 // D# Minor Harmonic
    {3, 5, 7, 8, 10, 0, 2},                  // Eb Major
    {4, 6, 8, 9, 11, 1, 3},                  // E Major
    {4, 6, 7, 9, 11, 0, 2},                  // E Minor
    {4, 6, 7, 9, 11, 0, 3},                  // E Minor Harmonic
    {5, 7, 9, 10, 0, 2, 4},                  // F Major
    {5, 7, 8, 10, 0, 1, 3},                  // F Minor
    {5, 7, 8, 10, 0, 1, 4},                  // F Minor Harmonic
    {6, 8, 10, 11, 1, 3, 5},                 // F# Major
    {6, 8, 9, 11, 1, 2, 4},                  // F# Minor
    {6, 8, 9, 11, 1, 2, 5},                  // F# Minor Harmonic
    {7, 9, 11, 0, 2, 4, 6},                  // G Major
    {7, 9, 10, 0, 2, 3, 5},                  // G Minor
    {7, 9, 10, 0, 2, 3, 6},                  // G Minor Harmonic
    {8, 10, 11, 1, 3, 4, 6},                 // G# Minor
    {8, 10, 11, 1, 3, 4, 7},                 // G# Minor Harmonic
    {8, 10, 0, 1, 3, 5, 7},                  // Ab Major
    {9, 11, 1, 2, 4, 6, 8},                  // A Major
    {9, 11, 0, 2, 4, 5, 7},                  // A Minor
    {9, 11, 0, 2, 4, 5, 8},                  // A Minor Harmonic
    {10, 0, 2, 3, 5, 7, 9},                  // Bb Major
    {10, 0, 1, 3, 5, 6, 8},                  // Bb Minor
    {10, 0, 1, 3, 5, 6, 9},                  // Bb Minor Harmonic
    {11, 1, 3, 4, 6, 8, 10},                 // B Major
    {11, 1, 2, 4, 6, 7, 9},                  // B Minor
    {11, 1, 2, 4, 6, 7, 10},                 // B Minor Harmonic
}};

std::span<const int> scaleRow(int scaleIndex) {
    const int index = std::clamp(scaleIndex, 0, scaleCount - 1);
    const auto& row = scalePitchClasses[static_cast<size_t>(index)];
    return {row.data(), static_cast<size_t>(scaleRowLength(index))};
}

std::vector<int> scalePitchList(int scaleIndex, int lowOctave, int highOctave) {
    std::vector<int> pitches;
    if (highOctave < lowOctave) return pitches;
    // Octaves beyond the MIDI range would only make pitches no one can play.
    lowOctave = std::clamp(lowOctave, lowestMidiOctave, highestMidiOctave);
    highOctave = std::clamp(highOctave, lowestMidiOctave, highestMidiOctave);
    const auto row = scaleRow(scaleIndex);
    pitches.reserve(static_cast<size_t>(highOctave - lowOctave + 1) * row.size());
    for (int octave = lowOctave; octave <= highOctave; ++octave)
        for (int pitchClass : row) pitches.push_back(pitchOf(pitchClass, octave));
    return pitches;
}

} // namespace engine
