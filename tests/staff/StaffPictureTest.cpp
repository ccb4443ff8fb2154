// A rendered frame of a playing staff compared with a picture of the same
// frame checked by eye: notes in both staves, whole notes and sharps at
// pitches of either stem direction, each on its line or space, ledger lines
// above, between and below the staves, octave marks and rests. Needs the
// generated data folder; without it the test is skipped.
//
// To write the picture anew after a deliberate change of the drawing (or of
// the generated pictures), run the test with STOCHASTICA_UPDATE_GOLDEN=1 and
// look at the result before committing it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ConsoleLog.h"
#include "golden.h"
#include "staff/Player.h"
#include "staff/StaffView.h"
#include "toolkit/toolkit.h"

namespace staff {
namespace {

namespace fs = std::filesystem;
using engine::makeNote;
using engine::makeSilence;
namespace figure = engine::figure;

const fs::path kGolden = fs::path(STOCHASTICA_TEST_DIR) / "golden" / "playing-staff.png";
const tk::Color kBackground(236, 250, 244);
const tk::Color kStaffInk(30, 30, 30);
const tk::Color kFigureInk(40, 70, 140);

// The application's frame reduced to the staff: the player steps in
// advanceFrame, the staff is drawn with alpha blending in renderFrame.
class PlayingStaff final : public tk::Application {
public:
    PlayingStaff() {
        // Two ledger lines below the bass, sharps beside stem-up and stem-down
        // notes, whole notes at stem-down pitches (E3, D sharp 5) and at a
        // stem-up one (F4), rests, C sharp on middle C's ledger line, a ledger
        // line above the treble, then a run under "8va-" and one under "2-8va".
        composition = {
            makeNote(figure::Eighth, 36, 80),     makeNote(figure::Eighth, 39, 80),
            makeNote(figure::Eighth, 51, 80),     makeNote(figure::Whole, 52, 80),
            makeNote(figure::Eighth, 49, 80),     makeSilence(figure::Quarter),
            makeNote(figure::Eighth, 61, 80),     makeNote(figure::Whole, 65, 80),
            makeNote(figure::Eighth, 70, 80),     makeNote(figure::Eighth, 73, 80),
            makeNote(figure::Whole, 75, 80),      makeSilence(figure::Eighth),
            makeNote(figure::Eighth, 83, 80),     makeNote(figure::Eighth, 90, 80),
            makeNote(figure::Sixteenth, 100, 80), makeNote(figure::Sixteenth, 103, 80),
            makeNote(figure::Quarter, 57, 80),
        };
    }
    void startup() override {
        tk::useBackgroundColor(kBackground);
        view.loadStaffImages();
        player.startPlayback();
    }
    void advanceFrame() override {
        if (!player.isStopped()) player.updatePlayback();
    }
    void renderFrame() override {
        tk::alphaBlendingOn();
        view.drawStaff(kStaffInk, kFigureInk);
        tk::alphaBlendingOff();
    }

    engine::FigureSequence composition;
    StaffView view;
    Player player{composition, view};
};

TEST(StaffPicture, aPlayingStaffLooksAsCheckedByEye) {
    if (!fs::exists(tk::dataPath("GUI/Notes/ClaveSol.png")))
        GTEST_SKIP() << "no staff pictures in " << tk::dataPath("GUI/Notes")
                     << ": generate the data folder (tools/make-data.sh data) to run this test";

    tk::TestDriver driver(std::make_unique<PlayingStaff>());
    driver.setMeasuredFrameRate(60);
    // All 17 figures have started; the last is fading in at the right.
    driver.stepFrames(560);

    const fs::path rendered = fs::path(STOCHASTICA_TEST_OUTPUT_DIR) / "staff-picture-rendered.png";
    ASSERT_TRUE(driver.saveFrame(rendered.string()));

    if (testsupport::updatingGoldens()) {
        fs::create_directories(kGolden.parent_path());
        fs::copy_file(rendered, kGolden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote " << kGolden << ": look at it before committing it";
    }

    tk::Image golden;
    ASSERT_TRUE(golden.loadImage(kGolden.string())) << "no golden picture at " << kGolden;
    ASSERT_EQ(golden.pixelWidth(), driver.frameWidth());
    ASSERT_EQ(golden.pixelHeight(), driver.frameHeight());

    // Small differences of blending between renderers pass; a figure moved by
    // a pixel, or drawn in another colour, does not.
    constexpr int kChannelTolerance = 24;
    const long differing = testsupport::countDifferingPixels(
        golden, [&](int x, int y) { return driver.readPixel(x, y); }, kChannelTolerance);
    EXPECT_LE(differing, 40) << "the frame differs from " << kGolden << " in " << differing
                             << " pixels; see " << rendered;
}

} // namespace
} // namespace staff
