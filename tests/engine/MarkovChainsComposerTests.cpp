/*
 * Checks MarkovChainsComposer, which counts transitions into a 12×12 pitch-class matrix and a
 * figure-code matrix, taken from note sequences given directly or from files read through the
 * installed note file loader. compose then walks these matrices from a start note. FakeLoader
 * replaces that loader for as long as it exists, so file learning can be tested without reading
 * files.
 */
#include "engine/MarkovChainsComposer.h"

#include "TestSupport.h"
#include "engine/NoteFileLoader.h"

#include <gtest/gtest.h>

#include <sstream>

namespace engine {
namespace {

using testing::ConsoleLines;
using testing::FixedSeedClock;

// Builds notes at velocity 64 from pairs of pitch and figure code.
FigureSequence notesOf(std::initializer_list<std::pair<int, FigureCode>> pitchesAndCodes) {
    FigureSequence notes;
    for (auto [pitch, code] : pitchesAndCodes) notes.push_back(makeNote(code, pitch, 64));
    return notes;
}

// Installs a loader that serves `notes` and remembers the path it was asked for.
class FakeLoader {
public:
    // The installed lambda captures this, so the FakeLoader must outlive every learnFromMidi call.
    // The destructor installs an empty loader, so later tests cannot reach a dead object.
    explicit FakeLoader(FigureSequence notes) {
        setNoteFileLoader([this, notes](const std::string& path) {
            asked.push_back(path);
            return notes;
        });
    }
    ~FakeLoader() { setNoteFileLoader({}); }
    std::vector<std::string> asked;
};

// An untrained composer walks only its start note: two Quarters at pitch 60, velocity 50, filling
// the default 2/4 bar.
TEST(MarkovChains, AFreshComposerPlaysTwoQuartersOnItsStartNote) {
    ConsoleLines console;
    MarkovChainsComposer composer;
    const auto figures = composer.compose();
    EXPECT_EQ(testing::factsOf(figures),
              (std::vector<testing::FigureFacts>{{false, figure::Quarter, 60, 50}, {false, figure::Quarter, 60, 50}}));
    EXPECT_EQ(console.lines, std::vector<std::string>{"Got 2 figures "});
}

// The sequence C D E C gives the pitch transitions C→D, D→E and E→C. Every cell starts at 1, so
// column D holds 12 + 1 = 13, and C→D becomes 2/13. The figure transitions are Q→Q, Q→E and E→Q
// over 13 codes: column Eighth totals 14, and column Quarter totals 15.
TEST(MarkovChains, LearnsTransitionCountsWithAddOneSmoothing) {
    MarkovChainsComposer composer;
    ::testing::internal::CaptureStdout();
    composer.learnFromNotes(notesOf({{60, figure::Quarter}, {62, figure::Quarter}, {64, figure::Eighth}, {72, figure::Quarter}}));
    const std::string printed = ::testing::internal::GetCapturedStdout();

    // C to D sits in row C of column D.
    EXPECT_FLOAT_EQ(composer.pitchMatrix[0][2], 2.0f / 13.0f);
    for (int row = 1; row < 12; ++row) EXPECT_FLOAT_EQ(composer.pitchMatrix[static_cast<size_t>(row)][2], 1.0f / 13.0f);
    // Quarter to Eighth and Eighth to Quarter, out of 13 + 1 in each column.
    EXPECT_FLOAT_EQ(composer.figureMatrix[figure::Quarter][figure::Eighth], 2.0f / 14.0f);
    EXPECT_FLOAT_EQ(composer.figureMatrix[figure::Eighth][figure::Quarter], 2.0f / 15.0f);  // Quarter->Quarter counts too
    for (size_t column = 0; column < 12; ++column) {
        float sum = 0.0f;
        for (size_t row = 0; row < 12; ++row) sum += composer.pitchMatrix[row][column];
        EXPECT_NEAR(sum, 1.0f, 1e-5);
    }

    // The title and twelve rows of twelve numbers, each followed by a blank.
    std::istringstream lines(printed);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "PITCHES MATRIX");
    int rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
        std::istringstream numbers(line);
        int count = 0;
        for (float value; numbers >> value;) ++count;
        EXPECT_EQ(count, 12);
        EXPECT_EQ(line.back(), ' ');
    }
    EXPECT_EQ(rows, 12);
    EXPECT_NE(printed.find("0.0769231 "), std::string::npos);  // 1/13 in the default format
}

// A pair with a NotAFigure on either side adds no figure transition, so all 13 rows keep their
// starting 1 and each entry is 1/13.
TEST(MarkovChains, FiguresOfNoLengthBreakTheChainButColumnsAreStillNormalised) {
    MarkovChainsComposer composer;
    ::testing::internal::CaptureStdout();
    composer.learnFromNotes(notesOf({{60, figure::NotAFigure}, {62, figure::NotAFigure}, {64, figure::NotAFigure}}));
    composer.learnFromNotes(notesOf({{60, figure::Half}, {62, figure::NotAFigure}, {64, figure::Half}}));
    ::testing::internal::GetCapturedStdout();
    for (const auto& row : composer.figureMatrix)
        for (float weight : row) EXPECT_FLOAT_EQ(weight, 1.0f / 13.0f);
}

// The loader is asked for the given path on each call. Learning the same file twice adds to the
// counts, so C→D rises above 2/13.
TEST(MarkovChains, LearnsAFileThroughTheInstalledLoaderAndKeepsWhatItLearned) {
    FakeLoader loader(notesOf({{60, figure::Quarter}, {62, figure::Quarter}}));
    MarkovChainsComposer composer;
    ::testing::internal::CaptureStdout();
    composer.learnFromMidi("songs/one.mid");
    const float once = composer.pitchMatrix[0][2];
    composer.learnFromMidi("songs/one.mid");
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(loader.asked, (std::vector<std::string>{"songs/one.mid", "songs/one.mid"}));
    EXPECT_FLOAT_EQ(once, 2.0f / 13.0f);
    EXPECT_GT(composer.pitchMatrix[0][2], once);  // a second learning adds to the first
}

// With no loader installed nothing is learned, and the pitch matrix stays at the uniform 1/12.
TEST(MarkovChains, AFileThatCannotBeReadTeachesNothing) {
    setNoteFileLoader({});
    MarkovChainsComposer composer;
    ::testing::internal::CaptureStdout();
    composer.learnFromMidi("missing.mid");
    ::testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(composer.pitchMatrix[3][7], 1.0f / 12.0f);
}

// Start class 4 in octave 4 gives 76, and every pitch stays between 72 and 83 within that octave.
// The first figure is a Quarter, and twenty 4/4 bars total at least 20 whole notes.
TEST(MarkovChains, WalksTheLearnedTablesWithinOneOctave) {
    FixedSeedClock clock(42);
    MarkovChainsComposer composer;
    ::testing::internal::CaptureStdout();
    composer.learnFromNotes(notesOf({{60, figure::Eighth}, {64, figure::Quarter}, {67, figure::Eighth}, {60, figure::Quarter},
                                     {64, figure::Eighth}, {67, figure::Quarter}}));
    ::testing::internal::GetCapturedStdout();
    composer.stems = 20;
    composer.beatsPerBar = 4;
    composer.startPitchClass = 4;
    composer.octave = 4;
    const auto figures = composer.compose();
    ASSERT_FALSE(figures.empty());
    EXPECT_EQ(figures[0]->asNote()->pitch, 76);
    EXPECT_EQ(figures[0]->figureCode, figure::Quarter);
    EXPECT_GE(testing::totalLength(figures), 20.0);
    for (int pitch : testing::pitchesOf(figures)) {
        EXPECT_GE(pitch, 72);
        EXPECT_LE(pitch, 83);
    }
}

// A fixed pitch leaves the rhythm identical under the same seed, so the pitch draw is still made.
// A fixed Eighth holds throughout, and the code 40, which is no figure, falls back to drawn
// durations. Unit 3 gives no bar length and so composes nothing.
TEST(MarkovChains, FixedValuesHoldAndStillDrawEveryValue) {
    FixedSeedClock clock(9);
    MarkovChainsComposer composer;
    ::testing::internal::CaptureStdout();
    composer.learnFromNotes(notesOf({{60, figure::Eighth}, {65, figure::Quarter}, {69, figure::Sixteenth}, {60, figure::Eighth}}));
    ::testing::internal::GetCapturedStdout();
    composer.stems = 4;
    const auto drawn = composer.compose();
    composer.fixedPitch = 64;
    const auto fixed = composer.compose();
    EXPECT_EQ(testing::codesOf(fixed), testing::codesOf(drawn));  // the class draw w is still made
    for (int pitch : testing::pitchesOf(fixed)) EXPECT_EQ(pitch, 64);

    composer.fixedDuration = figure::Eighth;
    for (int code : testing::codesOf(composer.compose())) EXPECT_EQ(code, figure::Eighth);
    composer.fixedDuration = 40;  // no figure: drawn as if not fixed
    EXPECT_GE(testing::totalLength(composer.compose()), 2.0);
    composer.beatUnit = 3;
    EXPECT_TRUE(composer.compose().empty());
}

// The start value wraps into 0 to 11: 14 gives class 2 (pitch 62) and -1 gives class 11 (pitch
// 71), both in the default octave.
TEST(MarkovChains, AStartNoteOutsideTheOctaveIsReadAsAPitchClass) {
    MarkovChainsComposer composer;
    composer.startPitchClass = 14;
    EXPECT_EQ(composer.compose().front()->asNote()->pitch, 62);
    composer.startPitchClass = -1;
    EXPECT_EQ(composer.compose().front()->asNote()->pitch, 71);
}

} // namespace
} // namespace engine
