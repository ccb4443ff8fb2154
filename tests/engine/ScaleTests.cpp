/*
 * Checks the scale table and scalePitchList. Each row lists its pitch classes in its own order,
 * and each higher octave repeats that order twelve semitones up. Out-of-range scale indices fall
 * to the nearest row, absurd octaves still give nonnegative pitches, and every named row matches
 * the major, natural minor or harmonic minor intervals of its key.
 */
#include "engine/Scales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace engine {
namespace {

TEST(ScalePitchList, FollowsEachRowInItsOwnOrder) {
    struct Case { int scale, low, high; std::vector<int> pitches; };
    std::vector<int> chromatic;
    for (int p = 48; p <= 83; ++p) chromatic.push_back(p);
    // In A Minor the row starts at 69 and its later classes wrap down to 60 within the same
    // octave. G Major repeats its order twelve higher for octave 4.
    const Case cases[] = {
        {0, 2, 4, chromatic},
        {1, 1, 1, {36, 38, 40, 43, 45}},
        {30, 3, 3, {69, 71, 60, 62, 64, 65, 67}},       // A Minor wraps below its root
        {23, 3, 4, {67, 69, 71, 60, 62, 64, 66, 79, 81, 83, 72, 74, 76, 78}},  // G Major
        {4, 4, 2, {}},                                   // high below low: empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(scalePitchList(c.scale, c.low, c.high), c.pitches) << scaleNames[static_cast<size_t>(c.scale)];
}

TEST(ScalePitchList, StaysWithinMidiForAbsurdOctavesAndScaleIndices) {
    // Index 99 falls back to the last row, and the result stays nonnegative and no longer than
    // eleven octaves of seven pitches.
    const auto pitches = scalePitchList(99, -1000, 1000);  // nearest row: "B Minor Harmonic"
    ASSERT_FALSE(pitches.empty());
    EXPECT_GE(*std::min_element(pitches.begin(), pitches.end()), 0);
    EXPECT_LE(pitches.size(), 11u * 7u);
    EXPECT_EQ(scaleRow(-5).size(), 12u);
}

// Every named scale holds the classes of its key: the root from its name and
// the intervals of a major, natural minor or harmonic minor scale.
TEST(ScaleTable, EveryRowIsTheScaleItsNameSays) {
    const std::string roots[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const std::set<int> major{0, 2, 4, 5, 7, 9, 11}, minor{0, 2, 3, 5, 7, 8, 10}, harmonic{0, 2, 3, 5, 7, 8, 11};
    ASSERT_EQ(scaleNames.front(), "Chromatic");
    ASSERT_EQ(scaleNames.back(), "B Minor Harmonic");
    // Rows 0 and 1, the chromatic row and the five-note row, carry no key name and are skipped.
    for (int index = 2; index < scaleCount; ++index) {
        const std::string name(scaleNames[static_cast<size_t>(index)]);
        const std::string key = name.substr(0, name.find(' '));
        int root = -1;
        for (int c = 0; c < 12; ++c)
            if (roots[c] == key) root = c;
        // Flat names map to the classes of their sharp equivalents.
        if (key == "Db") root = 1;
        if (key == "Eb") root = 3;
        if (key == "Ab") root = 8;
        if (key == "Bb") root = 10;
        ASSERT_GE(root, 0) << name;

        const auto row = scaleRow(index);
        ASSERT_EQ(row.size(), 7u) << name;
        EXPECT_EQ(row[0], root) << name;
        std::set<int> intervals;
        // Adding 12 before the second modulo keeps the interval within 0 to 11 when c is below the
        // root.
        for (int c : row) intervals.insert(((c - root) % 12 + 12) % 12);
        const auto& expected = name.find("Harmonic") != std::string::npos ? harmonic
                             : name.find("Minor") != std::string::npos    ? minor
                                                                           : major;
        EXPECT_EQ(intervals, expected) << name;
        // Upward from the root, wrapping once.
        for (size_t i = 1; i < row.size(); ++i)
            EXPECT_LT(((row[i - 1] - root) % 12 + 12) % 12, ((row[i] - root) % 12 + 12) % 12) << name;
    }
    EXPECT_EQ(scaleRowLength(0), 12);
    EXPECT_EQ(scaleRowLength(1), 5);
}

} // namespace
} // namespace engine
