/*
 * Checks the Method classes that reshape a motive, and MotivicDevelopmentComposer, whose output is
 * the motive followed by the result of each method applied to that same motive. The default motive
 * has the pitches 60 64 68 69 66. The helpers build Eighth lines with rests, read the pitch shape
 * back, and silence the trace that some methods print.
 */
#include "engine/MotivicDevelopmentComposer.h"
#include "engine/MotivicMethods.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A fresh composer supplies the default motive.
FigureSequence defaultMotive() { return MotivicDevelopmentComposer().motive; }

// Notes of the given pitches, with -1 standing for an Eighth rest.
FigureSequence line(std::initializer_list<int> pitches) {
    FigureSequence figures;
    for (int p : pitches) {
        if (p < 0) figures.push_back(makeSilence(figure::Eighth));
        else figures.push_back(makeNote(figure::Eighth, p, 50));
    }
    return figures;
}

// Pitches with -1 for each rest.
std::vector<int> shape(const FigureSequence& figures) {
    std::vector<int> out;
    for (const auto& f : figures) out.push_back(f->asNote() ? f->asNote()->pitch : -1);
    return out;
}

// Captures stdout so the method's trace stays off the test output. The input is moved into apply.
FigureSequence quietly(const Method& method, FigureSequence input) {
    ::testing::internal::CaptureStdout();
    auto out = method.apply(std::move(input));
    ::testing::internal::GetCapturedStdout();
    return out;
}

TEST(MotivicMethods, ReshapeTheDefaultMotive) {
    struct Case { const char* name; std::shared_ptr<Method> method; std::vector<int> pitches; };
    // Expand widens each interval by n away from zero: the steps +4 +4 +1 -3 become +5 +5 +2 -4
    // for n = 1. A shrink past zero leaves a step of 1 in the original direction: with -12 every
    // step becomes ±1. Invert negates each interval from the first note. Register shifts each
    // position by the listed number of octaves.
    const Case cases[] = {
        {"transpose 12", std::make_shared<TransposeMethod>(12), {72, 76, 80, 81, 78}},
        {"expand 1", std::make_shared<ExpandMethod>(1), {60, 65, 70, 72, 68}},
        {"expand 12", std::make_shared<ExpandMethod>(12), {60, 76, 92, 105, 90}},
        {"expand -12", std::make_shared<ExpandMethod>(-12), {60, 61, 62, 63, 62}},
        {"invert", std::make_shared<InvertMethod>(), {60, 56, 52, 51, 54}},
        {"retrograde", std::make_shared<RetrogradeMethod>(), {66, 69, 68, 64, 60}},
        {"register", std::make_shared<RegisterDisplacement>(std::vector<int>{1, 0, -1, 0, 2, 0, 0, 0, 0}), {72, 64, 56, 69, 90}},
        {"repetition", std::make_shared<RepetitionMethod>(), {60, 64, 68, 69, 66}},
    };
    for (const auto& c : cases) EXPECT_EQ(shape(quietly(*c.method, defaultMotive())), c.pitches) << c.name;
}

// Computed pitches are clamped to 36..107: 100 + 12 becomes 107, and 50 - 24 becomes 36.
TEST(MotivicMethods, ClampComputedPitchesToThePiano) {
    EXPECT_EQ(shape(TransposeMethod(12).apply(line({100, 30}))), (std::vector<int>{107, 42}));
    EXPECT_EQ(shape(TransposeMethod(-24).apply(line({50}))), std::vector<int>{36});
    EXPECT_EQ(shape(quietly(ExpandMethod(40), line({60, 100, 20}))), (std::vector<int>{60, 107, 36}));
}

// Intervals reach back past rests to the previous note: 60 to 64 is +4, which inverts to 56.
// Rests, and the unchanged first note, are the same objects as in the input. Register shifts also
// count rest positions, so the second 40 takes the shift of 2.
TEST(MotivicMethods, LeaveRestsInTheirPlaces) {
    const auto motive = line({60, -1, 64, -1, 62});
    const auto expanded = quietly(ExpandMethod(1), line({60, -1, 64}));
    EXPECT_EQ(shape(expanded), (std::vector<int>{60, -1, 65}));
    const auto inverted = InvertMethod().apply(motive);
    EXPECT_EQ(shape(inverted), (std::vector<int>{60, -1, 56, -1, 58}));
    EXPECT_EQ(inverted[1], motive[1]);  // the same rest object
    EXPECT_EQ(inverted[0], motive[0]);  // the first figure passes as it is
    EXPECT_EQ(shape(RegisterDisplacement({1, 2}).apply(line({40, -1, 40}))), (std::vector<int>{52, -1, 64}));
}

// A first note with no earlier note is still clamped by Expand (30 becomes a new note at 36),
// while Invert passes that same note object through. The next interval (+34) then inverts to -4,
// which clamps to 36.
TEST(MotivicMethods, AMotiveOpeningWithARestHasNoIntervalForItsFirstNote) {
    const auto motive = line({-1, 30, 64});
    const auto expanded = quietly(ExpandMethod(2), motive);
    EXPECT_EQ(shape(expanded), (std::vector<int>{-1, 36, 72}));  // a new note, clamped
    EXPECT_NE(expanded[1], motive[1]);
    const auto inverted = InvertMethod().apply(motive);
    EXPECT_EQ(inverted[1], motive[1]);  // the note itself
    EXPECT_EQ(shape(inverted), (std::vector<int>{-1, 30, 36}));
}

TEST(MotivicMethods, AnEmptyMotiveGivesAnEmptyResultForEveryMethod) {
    const std::shared_ptr<Method> methods[] = {
        std::make_shared<RepetitionMethod>(), std::make_shared<TransposeMethod>(3), std::make_shared<ExpandMethod>(2),
        std::make_shared<InvertMethod>(), std::make_shared<RetrogradeMethod>(),
        std::make_shared<RegisterDisplacement>(std::vector<int>{1}), std::make_shared<RhythmExpand>(2)};
    for (const auto& method : methods) EXPECT_TRUE(quietly(*method, {}).empty());
}

// Positions past the end of the shift list keep their octave.
TEST(MotivicMethods, NotesBeyondTheLastShiftKeepTheirRegister) {
    const auto moved = RegisterDisplacement({1, 1}).apply(line({50, 50, 50, 50}));
    EXPECT_EQ(shape(moved), (std::vector<int>{62, 62, 50, 50}));
}

// Every method leaves its input figures as they were.
TEST(MotivicMethods, NeverChangeTheFiguresTheyAreGiven) {
    const auto motive = line({60, -1, 64, 70});
    const auto before = testing::factsOf(motive);
    quietly(TransposeMethod(5), motive);
    quietly(ExpandMethod(3), motive);
    quietly(InvertMethod(), motive);
    quietly(RegisterDisplacement({1, 1, 1}), motive);
    quietly(RhythmExpand(2), motive);
    EXPECT_EQ(testing::factsOf(motive), before);
}

// A positive factor multiplies each length, a negative one divides it, and 0 leaves it alone. A
// result that is no figure takes the next longer one: 3 × 0.1875 = 0.5625 becomes a DHalf. A
// result over 1.5 becomes a DWhole. Dividing a SixtyFourth, or a NotAFigure, keeps the code. Notes
// keep their pitch and velocity, and every output figure is a new object.
TEST(RhythmExpand, MultipliesOrDividesEveryLength) {
    struct Case { int factor; FigureCode from, to; };
    const Case cases[] = {
        {2, figure::Eighth, figure::Quarter},      {-2, figure::Eighth, figure::Sixteenth},
        {0, figure::Eighth, figure::Eighth},       {3, figure::Eighth, figure::DQuarter},
        {3, figure::DEighth, figure::DHalf},       // 0.5625 is no figure: the next longer
        {2, figure::Whole, figure::DWhole},        {4, figure::Half, figure::DWhole},
        {-2, figure::SixtyFourth, figure::SixtyFourth},  // too short: kept
        {2, figure::NotAFigure, figure::NotAFigure},
    };
    for (const auto& c : cases) {
        const FigureSequence input{makeNote(c.from, 61, 70), makeSilence(c.from)};
        const auto out = quietly(RhythmExpand(c.factor), input);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0]->figureCode, c.to) << c.factor << " on " << c.from;
        EXPECT_EQ(out[1]->figureCode, c.to);
        EXPECT_TRUE(out[1]->isSilence);
        EXPECT_EQ(out[0]->asNote()->pitch, 61);
        EXPECT_EQ(out[0]->asNote()->velocity, 70);
        EXPECT_NE(out[0], input[0]);  // always new figures
    }
}

// Only Repetition, Expand and RhythmExpand print a trace, each ending in ". " with no line feed;
// Transpose prints nothing.
TEST(MotivicMethods, WriteTheirTracesWithoutALineEnd) {
    ::testing::internal::CaptureStdout();
    RepetitionMethod().apply({});
    ExpandMethod(-3).apply({});
    RhythmExpand(2).apply({});
    TransposeMethod(1).apply({});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "REPETITION. EXPAND -3 steps. RHYTHM EXPAND 2 factor. ");
}

// Looks at the figures before the given index for the latest note. It gives -1 at index 0, 64 at
// index 4 (the note at index 3), -1 at index 5, and -1 when only rests come before.
TEST(PreviousNotePitch, SearchesBackPastRests) {
    const auto figures = line({60, -1, -1, 64});
    EXPECT_EQ(previousNotePitch(0, figures), -1);
    EXPECT_EQ(previousNotePitch(3, figures), 60);
    EXPECT_EQ(previousNotePitch(4, figures), 64);
    EXPECT_EQ(previousNotePitch(5, figures), -1);  // beyond the end
    EXPECT_EQ(previousNotePitch(1, line({-1, 50})), -1);
}

// With no methods the output is the motive's own objects, and three lines are logged.
TEST(MotivicDevelopment, TheDefaultsComposeTheMotiveAndLogThreeLines) {
    testing::ConsoleLines console;
    MotivicDevelopmentComposer composer;
    const auto figures = composer.compose();
    EXPECT_EQ(shape(figures), (std::vector<int>{60, 64, 68, 69, 66}));
    EXPECT_EQ(figures, composer.motive);  // the motive's own figures
    EXPECT_EQ(console.lines, (std::vector<std::string>{"Compose with 0 methods. ", "Original motive has 5 figures. ",
                                                       "Got 5 figures "}));
}

// The output is the motive, then the motive again (repetition), its inversion, and its
// transpositions by 1 and 2. The trace ends with one line feed per method. Neither the methods nor
// the motive change size.
TEST(MotivicDevelopment, AppliesEachMethodToTheMotiveItself) {
    MotivicDevelopmentComposer composer;
    composer.methods.push_back(std::make_unique<RepetitionMethod>());
    composer.methods.push_back(std::make_unique<InvertMethod>());
    composer.methods.push_back(std::make_unique<TransposeMethod>(1));
    composer.methods.push_back(std::make_unique<TransposeMethod>(2));
    ::testing::internal::CaptureStdout();
    const auto figures = composer.compose();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "REPETITION. \n\n\n\n");
    EXPECT_EQ(shape(figures), (std::vector<int>{60, 64, 68, 69, 66, 60, 64, 68, 69, 66, 60, 56, 52, 51, 54,
                                                61, 65, 69, 70, 67, 62, 66, 70, 71, 68}));
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(figures[5 + i], composer.motive[i]);
    EXPECT_EQ(figures[10], composer.motive[0]);  // inversion passes the first figure itself
    EXPECT_EQ(composer.methods.size(), 4u);
    EXPECT_EQ(composer.motive.size(), 5u);
}

// An empty motive gives nothing, even with methods set, and logs a count of 0.
TEST(MotivicDevelopment, AnEmptyMotiveComposesNothing) {
    testing::ConsoleLines console;
    MotivicDevelopmentComposer composer;
    composer.motive.clear();
    composer.methods.push_back(std::make_unique<ExpandMethod>(2));
    composer.methods.push_back(std::make_unique<InvertMethod>());
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(composer.compose().empty());
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(console.lines[1], "Original motive has 0 figures. ");
    EXPECT_EQ(console.lines[2], "Got 0 figures ");
}

} // namespace
} // namespace engine
