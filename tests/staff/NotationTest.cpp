/*
 * Checks the pure notation functions that the staff draws with and the player sounds with. They
 * cover which pitches have a piano sample, the height of a note or rest, its ledger lines and
 * picture, the picture file names, and a figure code's length in quarters. Each test checks a
 * table of chosen values and then values just outside the range and at both int limits. Those
 * values must give an empty result or a fixed fallback.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "staff/Notation.h"

namespace staff {
namespace {

// The two int limits are used as pitches and codes, so each range check is tried at both ends of
// int.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// The index is the pitch minus 36 over the 72 pitches 36..107: 60 gives 24 and 107 gives 71, while
// 35 and 108, just outside, give none.
TEST(Notation, eachPianoPitchHasItsSampleAndNoOtherPitchHasOne) {
    EXPECT_EQ(pianoSampleIndex(36), 0);
    EXPECT_EQ(pianoSampleIndex(60), 24);
    EXPECT_EQ(pianoSampleIndex(107), 71);
    for (const int pitch : {35, 108, 0, -1, kIntMin, kIntMax})
        EXPECT_EQ(pianoSampleIndex(pitch), std::nullopt) << pitch;
}

// Pitches from 84 are drawn one octave (12) lower and those from 96 two octaves lower, so 95 and
// 83 both sit at 181, and 96 sits at 151 like 84.
TEST(Notation, notesSitAtTheirHeightWithHighOctavesFoldedDown) {
    struct Case {
        int pitch, height;
    };
    const Case cases[] = {
        {36, 15},  {37, 15},  {43, 35},  {49, 50},  {50, 66},  {59, 91},  {60, 105},
        {61, 105}, {70, 130}, {71, 146}, {76, 161}, {83, 181},
        {84, 151}, {90, 166}, {95, 181},  // drawn an octave lower: 72, 78, 83
        {96, 151}, {100, 161}, {107, 181}, // two octaves lower: 72, 76, 83
    };
    for (const Case& c : cases) EXPECT_EQ(noteHeight(c.pitch), c.height) << "pitch " << c.pitch;
    for (const int pitch : {35, 108, -1, kIntMin, kIntMax})
        EXPECT_EQ(noteHeight(pitch), std::nullopt) << "pitch " << pitch;
}

// A sharp pitch sits on the line or space of the natural a semitone below it, e.g. 61 at 105 like
// 60; the loop covers every pitch that has a height.
TEST(Notation, aSharpSharesTheHeightOfTheNaturalBelowIt) {
    for (int pitch = 37; pitch <= 107; ++pitch) {
        if (hasSharp(pitch)) {
            EXPECT_EQ(noteHeight(pitch), noteHeight(pitch - 1)) << pitch;
        }
    }
}

// Pitch classes 1, 3, 6, 8 and 10 are the black keys, and only those from 37 to 106 have a sharp;
// 0..36 and 107..127 have none.
TEST(Notation, theBlackKeysAreTheSharpPitches) {
    int count = 0;
    for (int pitch = 0; pitch < 128; ++pitch) {
        const int pc = pitch % 12;
        const bool black = pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
        EXPECT_EQ(hasSharp(pitch), black && pitch >= 37 && pitch <= 106) << pitch;
        count += hasSharp(pitch) ? 1 : 0;
    }
    // Six octaves, 36 to 107, of five black keys each.
    EXPECT_EQ(count, 30);
}

// Codes 0..12 read from the table; every code outside it falls back to 115, the value of code 10.
TEST(Notation, restHeightsFollowTheirCodeAndOddCodesTakeTheDottedThirtySecondsHeight) {
    const int heights[13] = {145, 145, 140, 140, 125, 125, 125, 125, 120, 120, 115, 125, 110};
    for (int code = 0; code < 13; ++code) EXPECT_EQ(restHeight(code), heights[code]) << code;
    for (const int code : {13, -1, 14, kIntMin, kIntMax}) EXPECT_EQ(restHeight(code), 115) << code;
}

TEST(Notation, ledgerLinesBelowTheBassAboveTheTrebleAndAtMiddleC) {
    struct Case {
        int pitch;
        LedgerLines lines;
    };
    const Case cases[] = {
        {36, {{738, 748}, 2}}, {37, {{738, 748}, 2}}, {38, {{738, 0}, 1}},  {40, {{738, 0}, 1}},
        {41, {{0, 0}, 0}},     {59, {{0, 0}, 0}},     {60, {{658, 0}, 1}},  {61, {{658, 0}, 1}},
        {62, {{0, 0}, 0}},     {80, {{0, 0}, 0}},     {81, {{598, 0}, 1}},  {83, {{598, 0}, 1}},
        {84, {{0, 0}, 0}},     {93, {{598, 0}, 1}},   {95, {{598, 0}, 1}},  {104, {{0, 0}, 0}},
        {105, {{598, 0}, 1}},  {107, {{598, 0}, 1}},  {108, {{0, 0}, 0}},   {kIntMin, {{0, 0}, 0}},
    };
    for (const Case& c : cases) {
        const LedgerLines got = ledgerLinesOf(c.pitch);
        EXPECT_EQ(got.count, c.lines.count) << "pitch " << c.pitch;
        // Only the first count entries of y are compared, so unused slots may hold anything.
        for (int i = 0; i < c.lines.count; ++i) EXPECT_EQ(got.y[i], c.lines.y[i]) << "pitch " << c.pitch;
    }
}

// For codes 2..12 a note's picture is 2*code-1 with stem up and 2*code-2 with stem down; a quarter
// (code 5) at pitch 49 is 9 and at 50 is 8. Whole notes (0, 1) are their code whatever the pitch.
TEST(Notation, pictureOfEachNoteAndRest) {
    struct Case {
        bool rest;
        int code, pitch, picture;
    };
    const Case cases[] = {
        // Whole notes have no stem.
        {false, 0, 40, 0}, {false, 0, 80, 0}, {false, 1, 40, 1}, {false, 1, 80, 1},
        // Stem up for 36..49 and 60..70, down elsewhere.
        {false, 5, 36, 9}, {false, 5, 49, 9}, {false, 5, 50, 8}, {false, 5, 59, 8},
        {false, 5, 60, 9}, {false, 5, 61, 9}, {false, 5, 70, 9}, {false, 5, 71, 8},
        {false, 5, 35, 8}, {false, 5, 90, 8}, {false, 5, 100, 8},
        {false, 2, 40, 3}, {false, 2, 80, 2}, {false, 12, 40, 23}, {false, 12, 80, 22},
        // A length that is no figure shows as a thirty-second of its stem.
        {false, 13, 40, 21}, {false, 13, 80, 20}, {false, -4, 80, 20}, {false, kIntMax, 40, 21},
        // Rests: 24 + code, except that code 10 and odd codes take 34.
        {true, 0, 0, 24}, {true, 5, 0, 29}, {true, 9, 0, 33}, {true, 10, 0, 34},
        {true, 11, 0, 35}, {true, 12, 0, 36}, {true, 13, 0, 34}, {true, kIntMin, 0, 34},
    };
    for (const Case& c : cases)
        EXPECT_EQ(figurePictureIndex(c.rest, c.code, c.pitch), c.picture)
            << (c.rest ? "rest" : "note") << " code " << c.code << " pitch " << c.pitch;
}

// Only stem-down note pictures hang from the top: even indices 2 to 22. Whole notes 0 and 1, every
// odd note index and every rest from 24 stand on their bottom.
TEST(Notation, stemDownNotesHangFromTheirTopAndEverythingElseStandsOnItsBottom) {
    for (int i = 0; i < kFigurePictureCount; ++i) {
        const bool stemDownNote = i >= 2 && i <= 22 && i % 2 == 0;
        EXPECT_EQ(hangsFromTop(i), stemDownNote) << i;
    }
}

TEST(Notation, pictureFilesAreNamedByStemFigureAndDot) {
    EXPECT_EQ(figurePictureFile(0), "dwhole.png");
    EXPECT_EQ(figurePictureFile(2), "ddhalf.png");
    EXPECT_EQ(figurePictureFile(9), "uquarter.png");
    EXPECT_EQ(figurePictureFile(23), "usixtyfourth.png");
    EXPECT_EQ(figurePictureFile(29), "squarter.png");
    EXPECT_EQ(figurePictureFile(34), "sdthirtysecond.png");
    EXPECT_EQ(figurePictureFile(36), "ssixtyfourth.png");
    EXPECT_EQ(figurePictureFile(37), "");
    EXPECT_EQ(figurePictureFile(-1), "");
    // A set keeps distinct names only, so a size of 37 means no two picture indices share a file.
    std::set<std::string_view> names;
    for (int i = 0; i < kFigurePictureCount; ++i) names.insert(figurePictureFile(i));
    EXPECT_EQ(names.size(), 37u);

    // Time signature pictures run from 0 to 14; 15 is already outside and gives an empty name.
    EXPECT_EQ(timeSignatureFile(kTwoFourTimeSignature), "24.png");
    EXPECT_EQ(timeSignatureFile(0), "21.png");
    EXPECT_EQ(timeSignatureFile(14), "416.png");
    EXPECT_EQ(timeSignatureFile(15), "");
}

// The lengths are in quarter notes, and each dotted code is 1.5 times the plain code after it (6
// against 4, 0.1875 against 0.125); all are exact binary fractions, so the floats compare exactly.
TEST(Notation, quarterUnitsOfEachCode) {
    const float units[13] = {6, 4, 3, 2, 1.5f, 1, 0.75f, 0.5f, 0.375f, 0.25f, 0.1875f, 0.125f, 0.0625f};
    for (int code = 0; code < 13; ++code) EXPECT_EQ(quarterUnits(code), units[code]) << code;
    for (const int code : {13, -1, kIntMax}) EXPECT_EQ(quarterUnits(code), std::nullopt) << code;
}

} // namespace
} // namespace staff
