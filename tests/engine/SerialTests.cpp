/*
 * Checks the serial transformations on rows of notes and the serialist composer. The composer
 * builds a prime row from its series, melodic classes and rhythmic classes, then appends one
 * transformed copy of that prime row for each added method. Each transformation works on pitch
 * classes, figure codes or both, returns new notes and keeps velocities by position. The composer
 * maps classes to pitches once per note and ignores tables that are not exactly twelve long.
 */
#include "engine/SerialMethods.h"
#include "engine/SerialistComposer.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <numeric>

namespace engine {
namespace {

// Twelve consecutive values starting at `from`, without wrapping; counting(-1) runs from −1 to 10.
std::vector<int> counting(int from) {
    std::vector<int> v(12);
    std::iota(v.begin(), v.end(), from);
    return v;
}

std::vector<int> countingDown(int first) {  // first, 11, 10, ..., 1 (mod 12)
    std::vector<int> v;
    for (int i = 0; i < 12; ++i) v.push_back(((first - i) % 12 + 12) % 12);
    return v;
}

// The default row: class i, code i.
FigureSequence defaultRow() {
    FigureSequence row;
    for (int i = 0; i < 12; ++i) row.push_back(makeNote(i, i, 50));
    return row;
}

std::vector<int> classesOf(const FigureSequence& row) { return testing::pitchesOf(row); }

TEST(SerialMethods, TransformTheDefaultRow) {
    struct Case {
        const char* name;
        std::shared_ptr<SMethod> method;
        std::vector<int> classes, codes;
    };
    const std::vector<int> up = counting(0);
    std::vector<int> transposed5;
    for (int i = 0; i < 12; ++i) transposed5.push_back((i + 5) % 12);
    std::vector<int> down11(up.rbegin(), up.rend());
    // Inversion takes class c to (12 − c) mod 12, so 0, 1, 2 become 0, 11, 10, which is
    // countingDown(0). Retrograde inversion reverses that to 1, 2, ..., 11, 0.
    std::vector<int> riBoth = counting(1);
    riBoth.back() = 0;
    // Rhythm transposition by −1 wraps code 0 to 11 and lowers every other code by one: 11, 0, 1,
    // ..., 10.
    std::vector<int> backOne = counting(-1);
    backOne.front() = 11;
    // Transposing both by 12 moves a full octave of classes, so the row comes back unchanged.
    const Case cases[] = {
        {"pitch inversion", std::make_shared<InvertSMethod>(affects::Pitches), countingDown(0), up},
        {"rhythm inversion", std::make_shared<InvertSMethod>(affects::Rhythm), up, countingDown(0)},
        {"pitch transposition by 5", std::make_shared<TransposeSMethod>(affects::Pitches, 5), transposed5, up},
        {"transposition of both by 12", std::make_shared<TransposeSMethod>(affects::Both, 12), up, up},
        {"pitch retrograde", std::make_shared<RetrogradeSMethod>(affects::Pitches), down11, up},
        {"retrograde of both", std::make_shared<RetrogradeSMethod>(affects::Both), down11, down11},
        {"retrograde inversion of both", std::make_shared<RetrogradeInversionSMethod>(affects::Both), riBoth, riBoth},
        {"rhythm transposition by -1", std::make_shared<TransposeSMethod>(affects::Rhythm, -1), up, backOne},
    };
    for (const auto& c : cases) {
        const auto row = defaultRow();
        const auto out = c.method->apply(row);
        ASSERT_EQ(out.size(), 12u) << c.name;
        EXPECT_EQ(classesOf(out), c.classes) << c.name;
        EXPECT_EQ(testing::codesOf(out), c.codes) << c.name;
        for (size_t i = 0; i < 12; ++i) EXPECT_NE(out[i], row[i]) << c.name;  // new notes
    }
}

TEST(SerialMethods, KeepTheVelocityOfTheElementInTheirPlace) {
    FigureSequence row;
    for (int i = 0; i < 12; ++i) row.push_back(makeNote(i, i, 10 + i));
    // Retrograde reverses both pitches and codes, yet velocity 10 + i stays at position i.
    const auto out = RetrogradeSMethod(affects::Both).apply(row);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(out[i]->asNote()->velocity, 10 + static_cast<int>(i));
}

TEST(SerialMethods, AFixedPitchRowStaysPutUnderInversionAndMovesUnderTransposition) {
    FigureSequence row;
    for (int i = 0; i < 12; ++i) row.push_back(makeNote(figure::Quarter, 0, 50));
    // Class 0 inverts to itself, while transposition by 7 moves every note to class 7.
    EXPECT_EQ(classesOf(InvertSMethod(affects::Pitches).apply(row)), std::vector<int>(12, 0));
    EXPECT_EQ(classesOf(TransposeSMethod(affects::Pitches, 7).apply(row)), std::vector<int>(12, 7));
}

TEST(SerialMethods, AShortRowIsTransformedWithinItsLength) {
    FigureSequence row;
    for (int i = 0; i < 5; ++i) row.push_back(makeNote(i, i, 50));
    // A five-note row is reversed within its five entries and is not padded to twelve.
    EXPECT_EQ(classesOf(RetrogradeSMethod(affects::Pitches).apply(row)), (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(RetrogradeInversionSMethod(affects::Both).apply(row).size(), 5u);
    EXPECT_TRUE(InvertSMethod(affects::Both).apply({}).empty());
}

TEST(Serialist, TheDefaultsComposeTheChromaticRowInEveryFigure) {
    testing::ConsoleLines console;
    SerialistComposer composer;
    // By default the composer maps series 0–11 through melodic classes 60–71, with codes 0–11 and
    // velocity 50.
    const auto figures = composer.compose();
    EXPECT_EQ(testing::pitchesOf(figures), counting(60));
    EXPECT_EQ(testing::codesOf(figures), counting(0));
    for (const auto& f : figures) EXPECT_EQ(f->asNote()->velocity, 50);
    EXPECT_EQ(console.lines, std::vector<std::string>{"Got 12 figures "});
}

TEST(Serialist, AppendsEachTransformationOfThePrimeRow) {
    SerialistComposer composer;
    composer.addSMethod(std::make_unique<TransposeSMethod>(affects::Pitches, 5));
    composer.addSMethod(std::make_unique<TransposeSMethod>(affects::Pitches, 1));
    // Each method is applied to the prime row and appended, giving 12 + 12 + 12 notes.
    const auto figures = composer.compose();
    ASSERT_EQ(figures.size(), 36u);
    const auto pitches = testing::pitchesOf(figures);
    std::vector<int> second(pitches.begin() + 12, pitches.begin() + 24);
    // Classes (i + 5) mod 12 pass through melodic classes that start at 60: 65 up to 71, then 60
    // to 64.
    EXPECT_EQ(second, (std::vector<int>{65, 66, 67, 68, 69, 70, 71, 60, 61, 62, 63, 64}));
    EXPECT_EQ(pitches[24], 61);  // from the prime row, not from the transposition before
    const auto codes = testing::codesOf(figures);
    // A pitch transposition leaves the codes as they were.
    EXPECT_EQ(std::vector<int>(codes.begin() + 12, codes.begin() + 24), counting(0));
}

TEST(Serialist, FixedRhythmAndFixedPitchShapeThePrimeRow) {
    SerialistComposer rhythm;
    rhythm.useFixedRhythm = true;
    rhythm.addSMethod(std::make_unique<InvertSMethod>(affects::Rhythm));
    const auto codes = testing::codesOf(rhythm.compose());
    // With a fixed rhythm every prime note carries the same code, and the rhythm inversion turns
    // it into another single code throughout.
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 12), std::vector<int>(12, figure::Quarter));
    EXPECT_EQ(std::vector<int>(codes.begin() + 12, codes.end()), std::vector<int>(12, figure::Eighth));

    SerialistComposer pitch;
    pitch.useFixedPitch = true;
    pitch.useFixedRhythm = true;  // not consulted with a fixed pitch
    pitch.setRhythmicClasses({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    pitch.addSMethod(std::make_unique<TransposeSMethod>(affects::Pitches, 4));
    const auto figures = pitch.compose();
    const auto pitches = testing::pitchesOf(figures);
    // A fixed pitch puts every prime note on 60, and transposing by 4 moves all twelve to 64.
    EXPECT_EQ(std::vector<int>(pitches.begin(), pitches.begin() + 12), std::vector<int>(12, 60));
    EXPECT_EQ(std::vector<int>(pitches.begin() + 12, pitches.end()), std::vector<int>(12, 64));
    // The reversed rhythmic classes give the first note code 11.
    EXPECT_EQ(figures[0]->figureCode, 11);
}

TEST(Serialist, SettersTakeOnlyCompleteTablesOfTwelve) {
    SerialistComposer composer;
    // Every setter rejects lengths 11, 13 and 0, so the defaults survive.
    for (size_t size : {11u, 13u, 0u}) {
        const std::vector<int> wrong(size, 3);
        composer.setSeries(wrong);
        composer.setMelodicClasses(wrong);
        composer.setRhythmicClasses(wrong);
    }
    EXPECT_EQ(composer.series(), counting(0));
    EXPECT_EQ(composer.melodicClasses(), counting(60));
    EXPECT_EQ(composer.rhythmicClasses(), counting(0));

    composer.setSeries(std::vector<int>(12, 0));  // repeats are accepted
    // Twelve entries of class 0 all map to melodic class 60.
    EXPECT_EQ(testing::pitchesOf(composer.compose()), std::vector<int>(12, 60));
}

TEST(Serialist, MapsEachNoteOnceEvenWhereItStandsTwice) {
    // Melodic classes that are themselves valid classes would be mapped again
    // by a second pass over a shared note.
    SerialistComposer composer;
    composer.setMelodicClasses({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    composer.addSMethod(std::make_unique<RepetitionSMethod>(affects::Both));
    // Class i maps to 11 − i. Mapping a shared note a second time would take 11 back to 0.
    const auto pitches = testing::pitchesOf(composer.compose());
    ASSERT_EQ(pitches.size(), 24u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(pitches[i], 11 - static_cast<int>(i));
        EXPECT_EQ(pitches[12 + i], 11 - static_cast<int>(i));
    }
}

TEST(Serialist, ASeriesEntryOutsideTheOctaveIsReadAsAClass) {
    SerialistComposer composer;
    // 12, 13 and −1 reduce to classes 0, 1 and 11, which map to 60, 61 and 71.
    composer.setSeries({12, 13, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    const auto pitches = testing::pitchesOf(composer.compose());
    EXPECT_EQ(pitches[0], 60);
    EXPECT_EQ(pitches[1], 61);
    EXPECT_EQ(pitches[2], 71);
}

} // namespace
} // namespace engine
