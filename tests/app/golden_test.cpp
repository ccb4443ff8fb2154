// Pictures of the whole window compared with golden images: the opening
// window, a playing staff, the STYLE panel and a QUICK HELP panel. A
// difference beyond the tolerance fails and leaves the new picture beside
// the test's temporary files. STOCHASTICA_UPDATE_GOLDEN=1 writes the goldens
// anew: look at them before committing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness.h"
#include "staff/Player.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// A channel may differ by this much (font rasterising, blending) ...
constexpr int kChannelTolerance = 24;
// ... and this share of the pixels may differ by more.
constexpr double kPixelShare = 0.005;

void expectMatchesGolden(AppHarness& h, const std::string& name) {
    const fs::path golden = fs::path(STOCHASTICA_TEST_DIR) / "golden" / (name + ".png");
    const fs::path actual = fs::path(::testing::TempDir()) / ("stochastica-" + name + ".png");
    ASSERT_TRUE(h.driver.saveFrame(actual.string()));
    if (const char* update = std::getenv("STOCHASTICA_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote " << golden << "; look at it before committing";
    }
    ASSERT_TRUE(fs::exists(golden)) << "no golden image " << golden
                                    << "; run with STOCHASTICA_UPDATE_GOLDEN=1 and look at the result";
    tk::Image want, got;
    ASSERT_TRUE(want.loadImage(golden.string()));
    ASSERT_TRUE(got.loadImage(actual.string()));
    ASSERT_EQ(got.pixelWidth(), want.pixelWidth());
    ASSERT_EQ(got.pixelHeight(), want.pixelHeight());
    long differing = 0;
    for (int y = 0; y < want.pixelHeight(); ++y)
        for (int x = 0; x < want.pixelWidth(); ++x) {
            const tk::Color a = want.getPixel(x, y), b = got.getPixel(x, y);
            if (std::abs(a.r - b.r) > kChannelTolerance || std::abs(a.g - b.g) > kChannelTolerance ||
                std::abs(a.b - b.b) > kChannelTolerance)
                ++differing;
        }
    const long allowed = static_cast<long>(kPixelShare * want.pixelWidth() * want.pixelHeight());
    EXPECT_LE(differing, allowed) << name << ": " << differing << " pixels differ from " << golden
                                  << "; the new picture is " << actual;
}

class Golden : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveData()) GTEST_SKIP() << "no data folder (run tools/setup.sh data): pictures need its fonts and images";
    }
};

TEST_F(Golden, OpeningWindow) {
    AppHarness h;
    h.frames(2);
    expectMatchesGolden(h, "opening");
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
    expectMatchesGolden(h, "playing-staff");
}

TEST_F(Golden, StylePanel) {
    AppHarness h;
    h.typeKey('s');
    h.frames(2);
    expectMatchesGolden(h, "style-panel");
}

TEST_F(Golden, QuickHelpPanel) {
    AppHarness h;
    h.rightClick(300, 300);
    h.frames(2);
    expectMatchesGolden(h, "quick-help");
}

}  // namespace
}  // namespace apptest
