/*
 * Turns a pitch or a figure code into what playback and the staff need: a piano sample index, a
 * length in quarters, a height, a sharp, ledger lines, a stem direction and the file of each
 * picture. Every function is a pure lookup in the constant tables below. Input out of range gives
 * nullopt or an empty file name, or falls back to the dotted thirty-second code.
 */
#include "staff/Notation.h"

#include <algorithm>

namespace staff {
namespace {

// Heights of the pitches 36..83. Each diatonic step is 5 pixels, with a jump
// at 50, 60 and 71 where the stem turns and the picture's anchor with it.
constexpr std::array<int, 48> kPitchHeights = {
        15,  15,  20,  20,  25,  30,  30,  35,   // 36..43
        35,  40,  40,  45,  50,  50,  66,  66,   // 44..51
        71,  76,  76,  81,  81,  86,  86,  91,   // 52..59
        105, 105, 110, 110, 115, 120, 120, 125,  // 60..67
        125, 130, 130, 146, 151, 151, 156, 156,  // 68..75
        161, 166, 166, 171, 171, 176, 176, 181}; // 76..83

// Rest heights, indexed by figure code 0..12.
constexpr std::array<int, 13> kRestHeights = {145, 145, 140, 140, 125, 125, 125,
                                              125, 120, 120, 115, 125, 110};
// Figure code 10 (0.1875 quarters, a dotted thirty-second) stands in for a code that is no figure,
// for both a rest's height and its picture.
constexpr int kDottedThirtySecondRest = 10;

// Length of each figure code in quarters: code 0 is 6 quarters and code 5 is 1.
constexpr std::array<float, 13> kQuarterUnits = {6.0f, 4.0f,   3.0f,    2.0f,  1.5f,
                                                 1.0f, 0.75f,  0.5f,    0.375f, 0.25f,
                                                 0.1875f, 0.125f, 0.0625f};

// Sharps are listed for raw pitches up to 106. hasSharp is given the unshifted pitch, even above
// 83.
constexpr std::array<int, 30> kSharpPitches = {37, 39, 42, 44, 46, 49, 51, 54, 56, 58,
                                               61, 63, 66, 68, 70, 73, 75, 78, 80, 82,
                                               85, 87, 90, 92, 94, 97, 99, 102, 104, 106};

constexpr std::array<std::string_view, kFigurePictureCount> kFigureFiles = {
        "dwhole.png",          "whole.png",           "ddhalf.png",         "udhalf.png",
        "dhalf.png",           "uhalf.png",           "ddquarter.png",      "udquarter.png",
        "dquarter.png",        "uquarter.png",        "ddeighth.png",       "udeighth.png",
        "deighth.png",         "ueighth.png",         "ddsixteenth.png",    "udsixteenth.png",
        "dsixteenth.png",      "usixteenth.png",      "ddthirtysecond.png", "udthirtysecond.png",
        "dthirtysecond.png",   "uthirtysecond.png",   "dsixtyfourth.png",   "usixtyfourth.png",
        "sdwhole.png",         "swhole.png",          "sdhalf.png",         "shalf.png",
        "sdquarter.png",       "squarter.png",        "sdeighth.png",       "seighth.png",
        "sdsixteenth.png",     "ssixteenth.png",      "sdthirtysecond.png", "sthirtysecond.png",
        "ssixtyfourth.png"};

// Named by beats per bar, then the beat unit.
constexpr std::array<std::string_view, kTimeSignaturePictureCount> kTimeSignatureFiles = {
        "21.png", "31.png", "41.png", "22.png",  "32.png",  "42.png",  "24.png", "34.png",
        "44.png", "28.png", "38.png", "48.png", "216.png", "316.png", "416.png"};

// The rest pictures follow the 24 note pictures in kFigureFiles. Rest code c uses picture 24 + c,
// so code 12 gives 36, the last one.
constexpr int kFirstRestPicture = 24;
constexpr int kThirtySecondNoteStemDown = 20;

} // namespace

std::optional<int> pianoSampleIndex(int pitch) {
    if (pitch < kLowestPianoPitch || pitch > kHighestPianoPitch) return std::nullopt;
    return pitch - kLowestPianoPitch;
}

std::optional<float> quarterUnits(int figureCode) {
    if (!engine::isFigureCode(figureCode)) return std::nullopt;
    return kQuarterUnits[static_cast<std::size_t>(figureCode)];
}

int octaveShift(int pitch) {
    if (pitch >= 96) return 2;
    if (pitch >= 84) return 1;
    return 0;
}

std::optional<int> noteHeight(int pitch) {
    if (pitch < kLowestPianoPitch || pitch > kHighestPianoPitch) return std::nullopt;
    // Pitches above 83 are drawn one or two octaves lower. For example, pitch 88 has a shift of 1,
    // so it is shown as 76, which is index 40 and height 161.
    const int shown = pitch - 12 * octaveShift(pitch);
    return kPitchHeights[static_cast<std::size_t>(shown - kLowestPianoPitch)];
}

int restHeight(int figureCode) {
    // A code that is no figure takes the height of code 10, which is 115.
    const int code = engine::isFigureCode(figureCode) ? figureCode : kDottedThirtySecondRest;
    return kRestHeights[static_cast<std::size_t>(code)];
}

bool hasSharp(int pitch) {
    return std::find(kSharpPitches.begin(), kSharpPitches.end(), pitch) != kSharpPitches.end();
}

// Gives the y positions of the ledger lines and how many there are, 0 by default. The cases for
// 93..95 and 105..107 are there because those pitches are drawn shifted down to 81..83.
LedgerLines ledgerLinesOf(int pitch) {
    switch (pitch) {
        case 36: case 37: return {{738.0f, 748.0f}, 2};
        case 38: case 39: case 40: return {{738.0f, 0.0f}, 1};
        case 60: case 61: return {{658.0f, 0.0f}, 1};
        case 81: case 82: case 83:
        case 93: case 94: case 95:
        case 105: case 106: case 107: return {{598.0f, 0.0f}, 1};
        default: return {};
    }
}

// Works on the raw pitch, so every pitch above 70 has its stem down.
bool stemUp(int pitch) { return (pitch >= 36 && pitch <= 49) || (pitch >= 60 && pitch <= 70); }

int figurePictureIndex(bool isRest, int figureCode, int pitch) {
    if (isRest) {
        if (engine::isFigureCode(figureCode) && figureCode != kDottedThirtySecondRest)
            return kFirstRestPicture + figureCode;
        return kFirstRestPicture + kDottedThirtySecondRest;
    }
    const int up = stemUp(pitch) ? 1 : 0;
    if (figureCode == 0 || figureCode == 1) return figureCode; // whole notes have no stem
    // Stemmed notes take two pictures per code, stem down first. Code 3 with the stem up gives
    // 2*3-2+1 = 5 ("uhalf.png"), and code 12 gives 22 or 23.
    if (engine::isFigureCode(figureCode)) return 2 * figureCode - 2 + up;
    return kThirtySecondNoteStemDown + up; // a length that is no figure
}

// The even indices from 2 to 22 are the stem-down note pictures.
bool hangsFromTop(int pictureIndex) {
    return pictureIndex >= 2 && pictureIndex <= 22 && pictureIndex % 2 == 0;
}

std::string_view figurePictureFile(int pictureIndex) {
    if (pictureIndex < 0 || pictureIndex >= kFigurePictureCount) return {};
    return kFigureFiles[static_cast<std::size_t>(pictureIndex)];
}

std::string_view timeSignatureFile(int signatureIndex) {
    if (signatureIndex < 0 || signatureIndex >= kTimeSignaturePictureCount) return {};
    return kTimeSignatureFiles[static_cast<std::size_t>(signatureIndex)];
}

} // namespace staff
