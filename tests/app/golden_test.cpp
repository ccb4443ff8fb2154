// Pictures of the whole window compared with golden images: the opening
// window, a playing staff, the STYLE panel and a QUICK HELP panel. A
// difference beyond the tolerance fails and leaves the new picture beside
// the test's temporary files. STOCHASTICA_UPDATE_GOLDEN=1 writes the goldens
// anew: look at them before committing.

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "staff/Player.h"

namespace apptest {
namespace {

class Golden : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveData()) GTEST_SKIP() << "no data folder (run tools/setup.sh data): pictures need its fonts and images";
    }
};

TEST_F(Golden, OpeningWindow) {
    AppHarness h;
    h.frames(2);
    expectFrameMatchesGolden(h, "opening");
}

TEST_F(Golden, PlayingStaffWithBothStavesSharpsLedgerLinesAndOctaveMarks) {
    AppHarness h;
    // Low C and middle C# with ledger lines, sharps in both staves, notes
    // above the treble staff under 8va and 2-8va, a rest among them.
    engine::FigureSequence piece;
    const int pitches[] = {36, 43, 49, 55, 61, 67, 72, 79, 83, 90, 92, 100, -1, 64, 58, 66};
    for (int p : pitches)
        piece.push_back(p < 0 ? std::shared_ptr<engine::Figure>(engine::makeSilence(engine::figure::Quarter))
                              : engine::makeNote(engine::figure::Eighth, p, 64));
    h.app.composition = piece;
    h.click("PLAY");
    h.frames(15 * 15 + 4);
    expectFrameMatchesGolden(h, "playing-staff");
}

TEST_F(Golden, StylePanel) {
    AppHarness h;
    h.typeKey('s');
    h.frames(2);
    expectFrameMatchesGolden(h, "style-panel");
}

TEST_F(Golden, QuickHelpPanel) {
    AppHarness h;
    h.rightClick(300, 300);
    h.frames(2);
    expectFrameMatchesGolden(h, "quick-help");
}

}  // namespace
}  // namespace apptest
