#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "PictureFixture.h"
#include "staff/StaffView.h"
#include "toolkit/toolkit.h"

namespace staff {
namespace {

using engine::makeNote;
using engine::makeSilence;
using engine::figure::Eighth;
using engine::figure::NotAFigure;
using engine::figure::Quarter;
using Kind = StaffMark::Kind;

constexpr std::size_t kFixedMarks = 14; // ten staff lines, two clefs, two time signatures
const tk::Color kStaffInk(10, 20, 30, 40);
const tk::Color kFigureInk(200, 100, 50, 7);

// A staff view with the fixture's pictures loaded, in a headless window.
class StaffViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new std::filesystem::path(
            testing::makePictureFolder("staff-view-test-" + std::to_string(::getpid())));
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        if (!folder_->empty()) std::filesystem::remove_all(*folder_, ignored);
        delete folder_;
    }

    void SetUp() override {
        ASSERT_FALSE(folder_->empty()) << "could not write the fixture pictures";
        tk::setDataFolder(folder_->string());
        view.loadStaffImages();
        ASSERT_EQ(view.figurePictureWidth(9), testing::kNoteWidth) << "the fixture pictures did not load";
    }
    void TearDown() override { tk::setDataFolder(""); }

    // The marks of the figures in the next frame (the staff itself left out).
    std::vector<StaffMark> nextFigureMarks() {
        const StaffScene& scene = view.composeFrame(kStaffInk, kFigureInk);
        return {scene.begin() + static_cast<std::ptrdiff_t>(kFixedMarks), scene.end()};
    }
    static std::vector<std::string> textsOf(const std::vector<StaffMark>& marks) {
        std::vector<std::string> texts;
        for (const StaffMark& m : marks)
            if (m.kind == Kind::Text) texts.emplace_back(m.text);
        return texts;
    }
    static std::vector<StaffMark> marksOfKind(const std::vector<StaffMark>& marks, Kind kind) {
        std::vector<StaffMark> out;
        for (const StaffMark& m : marks)
            if (m.kind == kind) out.push_back(m);
        return out;
    }
    void add(std::shared_ptr<engine::Figure> figure, int tempo = 120) { view.addFigure(std::move(figure), tempo); }

    static std::filesystem::path* folder_;
    tk::TestDriver driver;
    StaffView view;
};
std::filesystem::path* StaffViewTest::folder_ = nullptr;

TEST_F(StaffViewTest, theStaffIsTenLinesTwoClefsAndTwoTimeSignaturesInTheOpaqueStaffColour) {
    const StaffScene& scene = view.composeFrame(kStaffInk, kFigureInk);
    ASSERT_EQ(scene.size(), kFixedMarks);
    const float ys[10] = {608, 618, 628, 638, 648, 688, 698, 708, 718, 728};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(scene[i].kind, Kind::Line);
        EXPECT_EQ(scene[i].x, 20);
        EXPECT_EQ(scene[i].x2, 704);
        EXPECT_EQ(scene[i].y, ys[i]);
        EXPECT_EQ(scene[i].y2, ys[i]);
    }
    const struct {
        StaffPicture picture;
        int index;
        float x, y;
    } pictures[4] = {{StaffPicture::TrebleClef, 0, 20, 598},
                     {StaffPicture::BassClef, 0, 20, 688},
                     {StaffPicture::TimeSignature, 6, 55, 603},
                     {StaffPicture::TimeSignature, 6, 55, 683}};
    for (int i = 0; i < 4; ++i) {
        const StaffMark& m = scene[10 + i];
        EXPECT_EQ(m.kind, Kind::Picture);
        EXPECT_EQ(m.picture, pictures[i].picture);
        EXPECT_EQ(m.pictureIndex, pictures[i].index);
        EXPECT_EQ(m.x, pictures[i].x);
        EXPECT_EQ(m.y, pictures[i].y);
    }
    for (const StaffMark& m : scene) EXPECT_EQ(m.color, tk::Color(10, 20, 30, 255));
}

TEST_F(StaffViewTest, aNewFigureIsDrawnOneStepLeftOfTheEntryAndAlmostTransparent) {
    add(makeNote(Quarter, 64, 80));
    // A quarter at tempo 120 moves its drawn width (20) plus 20 in 30 frames.
    EXPECT_FLOAT_EQ(view.scrollSpeed(), 40.0f / 30.0f);
    const std::vector<StaffMark> marks = nextFigureMarks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].kind, Kind::Picture);
    EXPECT_EQ(marks[0].picture, StaffPicture::Figure);
    EXPECT_EQ(marks[0].pictureIndex, 9);
    EXPECT_FLOAT_EQ(marks[0].x, 684 - 40.0f / 30.0f);
    EXPECT_EQ(marks[0].y, 768 - 115);
    // 1.333 of its 20 pixels have come in: alpha about 17 of 255.
    EXPECT_EQ(marks[0].color, tk::Color(200, 100, 50, StaffView::fadeAlpha(marks[0].x, 100)));
    EXPECT_NEAR(marks[0].color.a, 17, 1);
}

TEST_F(StaffViewTest, figuresFadeInOverTheirWidthAndOutNearTheClefs) {
    struct Case {
        float x;
        int width, alpha;
    };
    const Case cases[] = {
        {684, 100, 0},   {683, 100, 12},  {674, 100, 127}, {664, 100, 255}, {400, 100, 255},
        {80, 100, 255},  {79, 100, 248},  {60, 100, 127},  {41, 100, 6},    {40, 100, 0},
        {20, 100, 0},    {-1e30f, 100, 0}, {674, 60, 212},
        // A missing picture is 0 pixels wide: it fades in at once to nothing.
        {683, 0, 0},     {100, 0, 0},     {684, 0, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaffView::fadeAlpha(c.x, c.width), c.alpha) << "x " << c.x << " width " << c.width;
}

TEST_F(StaffViewTest, theNewestFigureSetsTheSpeedOfAllAndAFigureWithoutALengthKeepsIt) {
    struct Step {
        std::shared_ptr<engine::Figure> figure;
        int tempo;
        float speed;
    };
    const Step steps[] = {
        {makeNote(Quarter, 64, 80), 120, 40.0f / 30.0f},
        {makeNote(Eighth, 64, 80), 120, 40.0f / 15.0f},
        {makeNote(NotAFigure, 64, 80), 120, 40.0f / 15.0f},
        {makeSilence(NotAFigure), 60, 40.0f / 15.0f},
        {makeSilence(Quarter), 60, 32.0f / 60.0f},  // a rest is 12 wide
        {makeNote(0, 64, 80), 200, 40.0f / (6 * 18.0f)},
        {makeNote(Quarter, 64, 80), 0, 40.0f / 3600.0f}, // a tempo below 1 counts as 1
    };
    for (const Step& s : steps) {
        add(s.figure, s.tempo);
        EXPECT_FLOAT_EQ(view.scrollSpeed(), s.speed) << s.figure->toString();
    }
}

TEST_F(StaffViewTest, everyShownFigureMovesByTheSpeedEachFrameAndAPauseFreezesThem) {
    add(makeNote(Quarter, 64, 80));
    for (int i = 0; i < 30; ++i) view.composeFrame(kStaffInk, kFigureInk);
    add(makeNote(Eighth, 64, 80));
    view.composeFrame(kStaffInk, kFigureInk);
    const float speed = 40.0f / 15.0f;
    EXPECT_NEAR(view.shownFigures()[0].x, 684 - 40 - speed, 1e-3);
    EXPECT_FLOAT_EQ(view.shownFigures()[1].x, 684 - speed);

    view.pauseScrolling();
    const float before = view.shownFigures()[0].x;
    for (int i = 0; i < 10; ++i) view.composeFrame(kStaffInk, kFigureInk);
    EXPECT_EQ(view.shownFigures()[0].x, before);
    view.resumeScrolling();
    EXPECT_FLOAT_EQ(view.scrollSpeed(), speed);
    view.composeFrame(kStaffInk, kFigureInk);
    EXPECT_FLOAT_EQ(view.shownFigures()[0].x, before - speed);

    view.pauseScrolling();
    add(makeNote(Quarter, 64, 80)); // a figure after the pause sets a new speed for all
    view.composeFrame(kStaffInk, kFigureInk);
    EXPECT_FLOAT_EQ(view.shownFigures()[0].x, before - speed - 40.0f / 30.0f);
}

TEST_F(StaffViewTest, cSharpAboveMiddleCHasASharpALedgerLineAndAStemUp) {
    add(makeNote(Quarter, 61, 80));
    const std::vector<StaffMark> marks = nextFigureMarks();
    ASSERT_EQ(marks.size(), 3u);
    const float x = marks[2].x;
    EXPECT_EQ(marks[0].picture, StaffPicture::Sharp);
    EXPECT_FLOAT_EQ(marks[0].x, x - 10);
    EXPECT_EQ(marks[0].y, 768 - 105 - 21); // lifted beside a stem-up notehead
    EXPECT_EQ(marks[1].kind, Kind::Line);
    EXPECT_FLOAT_EQ(marks[1].x, x - 5);
    EXPECT_FLOAT_EQ(marks[1].x2, x + 20);
    EXPECT_EQ(marks[1].y, 658);
    EXPECT_EQ(marks[1].y2, 658);
    EXPECT_EQ(marks[2].pictureIndex, 9);
    EXPECT_EQ(marks[2].y, 768 - 105);
    for (const StaffMark& m : marks) EXPECT_EQ(m.color, marks[2].color);
}

TEST_F(StaffViewTest, wholeNotesAndSharpsLandOnTheNoteheadOfEitherStemDirection) {
    // The drawing point is the notehead's bottom for a stem-up pitch and its
    // top for a stem-down one. Whole notes always stand on their bottom edge,
    // so at a stem-down pitch they go one notehead (11 pixels) lower; the
    // sharp is laid out for a stem-down notehead, so beside a stem-up one it
    // goes 11 pixels higher.
    struct Case {
        int code, pitch;
        int picture;
        float noteY;
        float sharpY; // 0 for none
    };
    const Case cases[] = {
        {1, 52, 1, 768 - 71 + 11, 0},          // E3, stem down: dropped
        {0, 57, 0, 768 - 86 + 11, 0},          // A3, dotted
        {1, 75, 1, 768 - 156 + 11, 768 - 156 - 10}, // D#5, the sharp as drawn for a stem-down note
        {1, 90, 1, 768 - 166 + 11, 768 - 166 - 10}, // F#6 under "8va-", as F#5
        {0, 107, 0, 768 - 181 + 11, 0},        // B7 under "2-8va", as B5
        {1, 43, 1, 768 - 35, 0},               // G2, stem up: as the coordinates say
        {1, 65, 1, 768 - 120, 0},              // F4
        {1, 61, 1, 768 - 105, 768 - 105 - 21}, // C#4, stem up: the sharp lifted
        {Quarter, 49, 9, 768 - 50, 768 - 50 - 21},
        {Quarter, 70, 9, 768 - 130, 768 - 130 - 21},
        {Quarter, 51, 8, 768 - 66, 768 - 66 - 10},  // stem-down notes are as the coordinates say
        {Quarter, 82, 8, 768 - 176, 768 - 176 - 10},
        {Eighth, 37, 13, 768 - 15, 768 - 15 - 21},
    };
    for (const Case& c : cases) {
        view.clearFigures();
        add(makeNote(c.code, c.pitch, 80));
        const std::vector<StaffMark> pictures = marksOfKind(nextFigureMarks(), Kind::Picture);
        ASSERT_EQ(pictures.size(), c.sharpY != 0 ? 2u : 1u) << "pitch " << c.pitch;
        const StaffMark& note = pictures.back();
        EXPECT_EQ(note.pictureIndex, c.picture) << "pitch " << c.pitch;
        EXPECT_EQ(note.y, c.noteY) << "pitch " << c.pitch;
        if (c.sharpY != 0) {
            EXPECT_EQ(pictures[0].picture, StaffPicture::Sharp);
            EXPECT_FLOAT_EQ(pictures[0].x, note.x - 10);
            EXPECT_EQ(pictures[0].y, c.sharpY) << "pitch " << c.pitch;
        }
    }
}

TEST_F(StaffViewTest, lowNotesGetTwoLedgerLinesBelowTheBassStaff) {
    add(makeNote(Eighth, 36, 80));
    const std::vector<StaffMark> lines = marksOfKind(nextFigureMarks(), Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].y, 738);
    EXPECT_EQ(lines[1].y, 748);
}

TEST_F(StaffViewTest, highNotesAreDrawnOctavesLowerUnderAnOctaveMark) {
    add(makeNote(Quarter, 90, 80));
    add(makeNote(Quarter, 100, 80));
    const std::vector<StaffMark> marks = nextFigureMarks();
    const std::vector<StaffMark> texts = marksOfKind(marks, Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "8va-");
    EXPECT_EQ(texts[1].text, "2-8va");
    const std::vector<StaffMark> pictures = marksOfKind(marks, Kind::Picture);
    ASSERT_EQ(pictures.size(), 3u); // 90 is a sharp
    EXPECT_EQ(pictures[1].y, 768 - 166);  // as 78
    EXPECT_EQ(pictures[2].y, 768 - 161);  // as 76
    EXPECT_FLOAT_EQ(texts[0].x, pictures[1].x - 2);
    EXPECT_EQ(texts[0].y, 578);
    EXPECT_TRUE(view.doubleOctaveMarkOn());
    EXPECT_FALSE(view.octaveMarkOn());
}

TEST_F(StaffViewTest, anOctaveMarkOpensOnceForARunAndContinuesAsDashes) {
    struct Case {
        std::vector<int> pitches;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {{90, 91, 70, 90}, {"8va-", "----", "8va-"}},
        {{90, 100, 90}, {"8va-", "2-8va", "8va-"}},
        {{100, 100, 107, 60, 100}, {"2-8va", "----", "----", "2-8va"}},
        {{83, 84, 95, 96}, {"8va-", "----", "2-8va"}},
    };
    for (const Case& c : cases) {
        view.clearFigures();
        for (const int p : c.pitches) add(makeNote(Quarter, p, 80));
        add(makeSilence(Quarter)); // rests leave the mark as it is
        EXPECT_EQ(textsOf(nextFigureMarks()), c.texts) << "first of " << c.pitches.size();
    }
}

TEST_F(StaffViewTest, theOctaveMarkOfTheLastNoteCarriesIntoTheNextFrame) {
    add(makeNote(Quarter, 90, 80));
    add(makeNote(Quarter, 60, 80));
    add(makeNote(Quarter, 91, 80));
    EXPECT_EQ(textsOf(nextFigureMarks()), (std::vector<std::string>{"8va-", "8va-"}));
    // The last note drawn left the mark open, so the first note writes dashes.
    EXPECT_EQ(textsOf(nextFigureMarks()), (std::vector<std::string>{"----", "8va-"}));
}

TEST_F(StaffViewTest, restsSitAtTheHeightOfTheirCode) {
    struct Case {
        int code, picture, height;
    };
    const Case cases[] = {{5, 29, 125}, {10, 34, 115}, {0, 24, 145}, {12, 36, 110}, {NotAFigure, 34, 115}};
    for (const Case& c : cases) {
        view.clearFigures();
        add(makeSilence(c.code));
        const std::vector<StaffMark> marks = nextFigureMarks();
        ASSERT_EQ(marks.size(), 1u) << c.code;
        EXPECT_EQ(marks[0].pictureIndex, c.picture) << c.code;
        EXPECT_EQ(marks[0].y, 768 - c.height) << c.code;
    }
}

TEST_F(StaffViewTest, aNoteWithoutAPlaceOnTheStaffTakesItsTurnButDrawsNothing) {
    for (const int pitch : {35, 108, -7, 1000}) {
        view.clearFigures();
        add(makeNote(Quarter, 90, 80));
        add(makeNote(Quarter, pitch, 80));
        add(makeNote(Quarter, 91, 80));
        const std::vector<StaffMark> marks = nextFigureMarks();
        int figures = 0;
        for (const StaffMark& m : marksOfKind(marks, Kind::Picture)) figures += m.picture == StaffPicture::Figure;
        EXPECT_EQ(figures, 2) << pitch;
        // It neither opens nor closes an octave mark.
        EXPECT_EQ(textsOf(marks), (std::vector<std::string>{"8va-", "----"})) << pitch;
        EXPECT_EQ(view.shownFigures().size(), 3u);
    }
}

TEST_F(StaffViewTest, resetEmptiesTheStaffAndClearingAlsoClosesTheOctaveMarks) {
    add(makeNote(Quarter, 90, 80));
    nextFigureMarks();
    view.resetStaff();
    EXPECT_TRUE(view.shownFigures().empty());
    EXPECT_TRUE(view.octaveMarkOn());
    add(makeNote(Quarter, 90, 80));
    EXPECT_EQ(textsOf(nextFigureMarks()), (std::vector<std::string>{"----"}));
    view.clearFigures();
    EXPECT_FALSE(view.octaveMarkOn());
    EXPECT_EQ(nextFigureMarks().size(), 0u);
}

// Plays figures through the staff as the player would, for `frames` frames,
// adding the next one every `every` frames, and returns every scene drawn.
std::vector<StaffScene> playOnStaff(StaffView& view, const std::vector<int>& pitches, int every, int frames) {
    std::vector<StaffScene> scenes;
    std::size_t next = 0;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame % every == 0) {
            const int p = pitches[next++ % pitches.size()];
            view.addFigure(p < 0 ? std::shared_ptr<engine::Figure>(makeSilence(Eighth))
                                 : std::shared_ptr<engine::Figure>(makeNote(Eighth, p, 80)),
                           120);
        }
        scenes.push_back(view.composeFrame(kStaffInk, kFigureInk));
    }
    return scenes;
}

TEST_F(StaffViewTest, aLongRunKeepsOnlyTheFiguresThatCanStillBeSeen) {
    playOnStaff(view, {60, 62, 64, -1}, 15, 15 * 5000);
    // An eighth moves 40 pixels; about 17 fit between the entry and x 40.
    EXPECT_LE(view.shownFigures().size(), 20u);
    EXPECT_GT(view.shownFigures().front().x, 0);
}

TEST_F(StaffViewTest, figuresThatNeverScrollAreStillKeptWithinBounds) {
    // Figures without a length from the start leave the speed at 0.
    for (std::size_t i = 0; i < 3 * StaffView::kMostShownFigures; ++i) {
        add(makeNote(NotAFigure, 90, 80));
        view.composeFrame(kStaffInk, kFigureInk);
    }
    EXPECT_EQ(view.scrollSpeed(), 0);
    EXPECT_EQ(view.shownFigures().size(), StaffView::kMostShownFigures);
    EXPECT_EQ(view.shownFigures().front().x, StaffView::kEntryX);
}

TEST_F(StaffViewTest, droppingAFigureThatScrolledOffKeepsEveryVisibleMarkAsItWas) {
    // The note that scrolls off first leaves an octave mark state that differs
    // from the one the last note leaves, so a dropped note's mark must be kept
    // for the visible notes behind it.
    const std::vector<int> patterns[] = {{90, 91, 60}, {60, 90}, {100, -1, 90, 100}};
    for (const std::vector<int>& pattern : patterns) {
        view.clearFigures();
        std::vector<int> pitches = pattern;
        pitches.resize(40, -1); // rests keep the speed up after the pattern
        const auto visibleTexts = [this] {
            std::vector<std::string> texts;
            for (const StaffMark& m : nextFigureMarks())
                if (m.kind == Kind::Text && m.color.a > 0) texts.emplace_back(m.text);
            return texts;
        };
        const std::shared_ptr<const engine::Figure> first = [&] {
            view.addFigure(makeNote(Eighth, pattern[0], 80), 120);
            return view.shownFigures().front().figure;
        }();
        std::vector<std::string> before;
        bool dropped = false;
        for (int frame = 1; frame < 40 * 15 && !dropped; ++frame) {
            if (frame % 15 == 0) {
                const int p = pitches[static_cast<std::size_t>(frame / 15)];
                view.addFigure(p < 0 ? std::shared_ptr<engine::Figure>(makeSilence(Eighth))
                                     : std::shared_ptr<engine::Figure>(makeNote(Eighth, p, 80)),
                               120);
            }
            before = visibleTexts(); // the dropped figure is still walked in its last frame
            dropped = view.shownFigures().front().figure != first;
        }
        ASSERT_TRUE(dropped) << "the first figure never scrolled off";
        // The frame after the drop shows what the frame of the drop showed.
        EXPECT_EQ(visibleTexts(), before) << "pattern starting " << pattern[0];
        EXPECT_FALSE(before.empty());
    }
}

} // namespace
} // namespace staff
