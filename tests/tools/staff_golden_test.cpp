// The staff pictures placed with the staff view's coordinates: every note
// from MIDI pitch 36 to 107 and every rest, compared with a golden proof
// sheet that was checked by eye (every notehead on its line or space).
#include "data_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

using namespace datatest;

namespace {

std::filesystem::path goldenSheet() { return std::filesystem::path(STOCHASTICA_TEST_DIR) / "golden" / "staff.png"; }

}  // namespace

TEST(StaffPictures, PlacedOnTheStaffTheyMatchTheGoldenProofSheet) {
    auto out = std::filesystem::temp_directory_path() /
               ("staff-proof-" + std::to_string(::getpid()) + ".png");
    std::string output;
    std::string command = "/usr/bin/python3 -B '" + std::string(STOCHASTICA_SOURCE_DIR) +
                          "/tools/data/render_staff.py' '" + dataDir().string() + "' '" + out.string() + "'";
    ASSERT_EQ(runCommand(command, output), 0) << output << "\n" << regenerateAdvice();

    Picture rendered, golden;
    ASSERT_TRUE(readPng(out, rendered));
    ASSERT_TRUE(readPng(goldenSheet(), golden));
    std::filesystem::remove(out);
    ASSERT_EQ(rendered.width, golden.width);
    ASSERT_EQ(rendered.height, golden.height);

    // Small differences in antialiasing are fine; a picture moved by a
    // pixel or redrawn changes many pixels by much more.
    size_t far = 0;
    double total = 0.0;
    for (size_t i = 0; i < golden.rgba.size(); ++i) {
        int d = std::abs(int(rendered.rgba[i]) - int(golden.rgba[i]));
        total += d;
        if (d > 48) ++far;
    }
    double mean = total / golden.rgba.size();
    EXPECT_LT(mean, 0.5);
    EXPECT_LT(far, golden.rgba.size() / 2000) << "pixels far from the golden sheet; if the pictures changed on "
                                                 "purpose, look at the new sheet and replace "
                                              << goldenSheet().string();
}
