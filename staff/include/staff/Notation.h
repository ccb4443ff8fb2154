#pragma once
// Where each figure goes on the grand staff and which picture shows it.
// Plain tables and pure functions: nothing here draws or holds state.
// All heights are in pixels above the bottom edge of the 1024 x 768 window.

#include <array>
#include <optional>
#include <string_view>

#include "engine/Figure.h"

namespace staff {

// ---- Pitch range ------------------------------------------------------------
inline constexpr int kLowestPianoPitch = engine::lowestPianoPitch;   // the first piano sample
inline constexpr int kHighestPianoPitch = engine::highestPianoPitch; // the last piano sample
inline constexpr int kPianoSampleCount = kHighestPianoPitch - kLowestPianoPitch + 1;

// Index of the piano sample of a pitch, or nothing for a pitch without one.
std::optional<int> pianoSampleIndex(int pitch);

// ---- Figure lengths -----------------------------------------------------------
// Length of a figure code in quarter notes (6 for a dotted whole ... 0.0625 for
// a sixty-fourth), or nothing for code 13 ("Not a figure") and any other code.
std::optional<float> quarterUnits(int figureCode);

// ---- Vertical placement -------------------------------------------------------
// Octaves a note is drawn below its sounding pitch under an octave mark:
// 0 up to 83, 1 from 84 to 95 ("8va-"), 2 from 96 on ("2-8va").
int octaveShift(int pitch);

// Height of a note's drawing point, after the octave shift; nothing for a
// pitch outside 36..107, which has no place on the staff.
std::optional<int> noteHeight(int pitch);

// Height of a rest's drawing point. Code 13 and unknown codes share the height
// of the dotted thirty-second rest, whose picture they are drawn with.
int restHeight(int figureCode);

// True for the pitches drawn with a sharp sign (the black keys, 37 to 106).
bool hasSharp(int pitch);

// Window y of each ledger line a note needs (up to two).
struct LedgerLines {
  std::array<float, 2> y{};
  int count = 0;
};
LedgerLines ledgerLinesOf(int pitch);

// ---- Pictures -----------------------------------------------------------------
inline constexpr int kFigurePictureCount = 37;
inline constexpr int kTimeSignaturePictureCount = 15;
inline constexpr int kTwoFourTimeSignature = 6; // the one the staff shows

// The stem points up for 36..49 and 60..70, down for everything else.
bool stemUp(int pitch);

// Index in the figure picture list (see figurePictureFile) of a note or a rest.
int figurePictureIndex(bool isRest, int figureCode, int pitch);

// True for the stem-down pictures, drawn hanging from their top-left corner;
// every other figure picture stands on its bottom-left corner.
bool hangsFromTop(int pictureIndex);

// File names under "GUI/Notes/".
std::string_view figurePictureFile(int pictureIndex);     // 0..36
std::string_view timeSignatureFile(int signatureIndex);   // 0..14
inline constexpr std::string_view kTrebleClefFile = "ClaveSol.png";
inline constexpr std::string_view kBassClefFile = "ClaveFa.png";
inline constexpr std::string_view kSharpFile = "sharp.png";
inline constexpr std::string_view kNotePictureFolder = "GUI/Notes/";

} // namespace staff
