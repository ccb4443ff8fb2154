#pragma once
// The 38 scales the scale-based composers pick their pitches from, and the
// rule that turns a scale and an octave range into a list of MIDI pitches.
//
//   scaleNames, scalePitchClasses, scaleRowLength ... the table
//   scaleRow ........................................ one row, as a span
//   pitchOf ......................................... class and octave -> MIDI pitch
//   scalePitchList .................................. the pitches of a scale over octaves

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int scaleCount = 38;

// The names, in the order of the GUI's "Scale" radios; a scale's index is
// its position here.
inline constexpr std::array<std::string_view, scaleCount> scaleNames = {
    "Chromatic",         "Pentatonic",        "C Major",  "C Minor",          "C Minor Harmonic",
    "C# Minor",          "C# Minor Harmonic", "Db Major", "D Major",          "D Minor",
    "D Minor Harmonic",  "D# Minor",          "D# Minor Harmonic", "Eb Major", "E Major",
    "E Minor",           "E Minor Harmonic",  "F Major",  "F Minor",          "F Minor Harmonic",
    "F# Major",          "F# Minor",          "F# Minor Harmonic", "G Major",  "G Minor",
    "G Minor Harmonic",  "G# Minor",          "G# Minor Harmonic", "Ab Major", "A Major",
    "A Minor",           "A Minor Harmonic",  "Bb Major", "Bb Minor",         "Bb Minor Harmonic",
    "B Major",           "B Minor",           "B Minor Harmonic"};

// The pitch classes of each scale, root first, upward, wrapping past 11 to
// 0. Only the first scaleRowLength(index) entries of a row are used.
extern const std::array<std::array<int, 12>, scaleCount> scalePitchClasses;

// 12 for "Chromatic", 5 for "Pentatonic", 7 for the others.
constexpr int scaleRowLength(int scaleIndex) { return scaleIndex == 0 ? 12 : scaleIndex == 1 ? 5 : 7; }

// The used part of a row. An index outside 0..37 reads the nearest row.
std::span<const int> scaleRow(int scaleIndex);

// The MIDI pitch of a pitch class in an octave: 12 * octave + 24 + class.
constexpr int pitchOf(int pitchClass, int octave) { return 12 * octave + 24 + pitchClass; }

// The octaves that begin on a MIDI pitch: octave -2 starts at pitch 0 and
// octave 8 at 120. The upper classes of octave 8 reach 131, past the last
// MIDI pitch (127); the GUI's octave sliders stay within 1..6 (pitches up to
// 107), so only a caller that sets the octaves itself gets there.
inline constexpr int lowestMidiOctave = -2;
inline constexpr int highestMidiOctave = 8;

// Octave by octave from lowOctave to highOctave (both included), each in the
// row's own order. Empty when highOctave < lowOctave; octaves outside
// lowestMidiOctave..highestMidiOctave are taken as the nearest of those.
std::vector<int> scalePitchList(int scaleIndex, int lowOctave, int highOctave);

} // namespace engine
