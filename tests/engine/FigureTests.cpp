/*
 * Checks the figure-code helpers (figure lengths in whole notes, lengths in ticks, lookup by
 * length) together with the Note and Silence objects, the shared-pointer FigureSequence and the
 * bar length that Composer derives from its meter. Most tests run a table of cases through one
 * call and stream the case's input into the failure message, so a failing row names itself.
 */
#include "engine/Composer.h"
#include "engine/Figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// One row for figureFromValue: a length in whole notes and the code it must give.
struct ValueCase {
    float wholeNotes;
    FigureCode code;
};

// A length between two figures takes the longer one: 0.3 lies between Quarter (0.25) and DQuarter
// (0.375), so it gives DQuarter. Anything above 1.5 still gives DWhole. Lengths below SixtyFourth
// (0.015625), zero, negative values and NaN give NotAFigure.
TEST(FigureFromValue, GivesTheExactFigureOrTheNextLongerOne) {
    const ValueCase cases[] = {
        {1.5f, figure::DWhole},     {1.0f, figure::Whole},         {0.25f, figure::Quarter},
        {0.015625f, figure::SixtyFourth},
        {0.3f, figure::DQuarter},   // between two figures: the longer
        {0.5625f, figure::DHalf},   {0.3125f, figure::DQuarter},
        {1.2f, figure::DWhole},     {2.0f, figure::DWhole},        // above 1.5 still DWhole
        {0.01f, figure::NotAFigure}, {0.0f, figure::NotAFigure}, {-0.5f, figure::NotAFigure},
        {std::numeric_limits<float>::quiet_NaN(), figure::NotAFigure},
    };
    for (const auto& c : cases) EXPECT_EQ(figureFromValue(c.wholeNotes), c.code) << c.wholeNotes;
}

// Every sounding code maps to its length and back to itself, so no two sounding codes share a
// length. NotAFigure and the out-of-range codes -1 and 99 all have length 0.
TEST(FigureFromValue, RoundTripsEveryFigureLength) {
    for (FigureCode code = 0; code < soundingFigureCount; ++code)
        EXPECT_EQ(figureFromValue(figureValue(code)), code);
    EXPECT_EQ(figureValue(figure::NotAFigure), 0.0f);
    EXPECT_EQ(figureValue(-1), 0.0f);
    EXPECT_EQ(figureValue(99), 0.0f);
}

// Here ticks divided by division counts quarter notes: 240/480 is 0.5 quarters, an Eighth, and
// 2880/480 is 6 quarters, a DWhole. The tolerance band differs by figure: 250 ticks (0.521) still
// counts as an Eighth, but 170 ticks (0.354) is rejected, being more than 0.02 from the DSixteenth
// at 0.375. A zero or negative division gives NotAFigure.
TEST(FigureFromTicks, RecognisesExactLengthsAndNarrowBandsOnly) {
    struct Case { int division, ticks; FigureCode code; };
    const Case cases[] = {
        {480, 240, figure::Eighth},      // exact 0.5
        {480, 250, figure::Eighth},      // 0.521 lies within 0.1 of 0.5
        {480, 170, figure::NotAFigure},  // 0.354 is 0.021 from 0.375, outside its 0.02
        {96, 36, figure::DSixteenth},    // exact 0.375
        {480, 2880, figure::DWhole},     {480, 480, figure::Quarter},
        {480, 30, figure::SixtyFourth},  {480, 0, figure::NotAFigure},
        {0, 100, figure::NotAFigure},    // no division
        {-480, 480, figure::NotAFigure},
    };
    for (const auto& c : cases) EXPECT_EQ(figureFromTicks(c.division, c.ticks), c.code) << c.division << "/" << c.ticks;
}

// Ticks are division times the figure's length in quarters, truncated: DThirtySecond is 0.1875 ×
// 120 = 22.5, which becomes 22, and SixtyFourth is 0.0625 × 120 = 7.5, which becomes 7. NotAFigure
// and the unknown code -3 give 0.
TEST(FigureTicks, TruncatesFractionalProducts) {
    struct Case { int division, code, ticks; };
    const Case cases[] = {
        {120, figure::DQuarter, 180},      {120, figure::DThirtySecond, 22},  // 22.5
        {120, figure::SixtyFourth, 7},     // 7.5
        {120, figure::NotAFigure, 0},      {120, -3, 0},
        {120, figure::DWhole, 720},        {120, figure::Quarter, 120},
    };
    for (const auto& c : cases) EXPECT_EQ(figureTicks(c.division, c.code), c.ticks) << c.code;
}

// Only the Note text ends with a line feed. A rest prints its figure name, or "Not a figure" when
// it has no figure.
TEST(Figure, DescribesNotesWithALineEndAndRestsWithout) {
    EXPECT_EQ(Note(figure::Quarter, 60, 50).toString(), "Note Quarter Pitch 60 Velocity 50\n");
    EXPECT_EQ(Silence(figure::NotAFigure).toString(), "Silence Not a figure");
    EXPECT_EQ(Silence(figure::DEighth).toString(), "Silence DEighth");
}

// The length comes from the code (DHalf is 0.75). An unknown code such as 42 is stored as
// NotAFigure with length 0.
TEST(Figure, TakesItsLengthFromItsCodeAndStoresAnUnknownCodeAsNotAFigure) {
    const Note note(figure::DHalf, 60, 50);
    EXPECT_EQ(note.wholeNoteValue, 0.75f);
    EXPECT_FALSE(note.isSilence);
    EXPECT_TRUE(Silence(figure::Half).isSilence);

    const Note odd(42, 60, 50);
    EXPECT_EQ(odd.figureCode, figure::NotAFigure);
    EXPECT_EQ(odd.wholeNoteValue, 0.0f);
    EXPECT_EQ(Silence(-1).name(), "Not a figure");
}

// asNote returns the Note for a note and null for a rest, so callers can tell the two apart and
// read the pitch without a cast.
TEST(Figure, AsNoteTellsNotesFromRests) {
    std::shared_ptr<Figure> note = makeNote(figure::Quarter, 61, 40);
    std::shared_ptr<Figure> rest = makeSilence(figure::Quarter);
    ASSERT_NE(note->asNote(), nullptr);
    EXPECT_EQ(note->asNote()->pitch, 61);
    EXPECT_EQ(rest->asNote(), nullptr);
}

// Entries are shared pointers: both entries and the copied sequence point at the same Note, so a
// pitch change made through one handle shows through all of them.
TEST(FigureSequence, SharesOneFigureBetweenItsEntries) {
    auto note = makeNote(figure::Quarter, 60, 50);
    FigureSequence sequence{note, note};
    FigureSequence copy = sequence;
    ASSERT_EQ(sequence.size(), 2u);
    note->pitch = 72;
    EXPECT_EQ(sequence[1]->asNote()->pitch, 72);
    EXPECT_EQ(copy[0]->asNote()->pitch, 72);
}

// Bar length is beats times 1/unit in whole notes, so 3/8 gives 0.375. The units 3, 0 and 32 give
// a bar length of 0.
TEST(Composer, BarLengthFollowsTheMeter) {
    struct Case { int beats, unit; float length; };
    const Case cases[] = {{3, 8, 0.375f}, {4, 1, 4.0f}, {2, 4, 0.5f}, {3, 16, 0.1875f},
                          {4, 3, 0.0f}, {4, 0, 0.0f}, {2, 32, 0.0f}};
    // The smallest Composer subclass that can be built here. It overrides compose to return
    // nothing, which exposes the meter fields and getBarDuration.
    struct Probe final : Composer {
        Probe() : Composer(MethodId::RandomWalk) {}
        FigureSequence compose() override { return {}; }
    } probe;
    for (const auto& c : cases) {
        probe.beatsPerBar = c.beats;
        probe.beatUnit = c.unit;
        EXPECT_EQ(probe.getBarDuration(), c.length) << c.beats << "/" << c.unit;
    }
    EXPECT_EQ(beatFigureForUnit(8), figure::Eighth);
    EXPECT_EQ(beatFigureForUnit(5), figure::NotAFigure);
}

} // namespace
} // namespace engine
