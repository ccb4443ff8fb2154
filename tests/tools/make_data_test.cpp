// tools/make-data.sh builds a complete data folder from nothing, and a
// second run finds it up to date and touches nothing.
#include "data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <unistd.h>

using namespace datatest;
namespace fs = std::filesystem;

namespace {

std::map<std::string, fs::file_time_type> listing(const fs::path& dir) {
    std::map<std::string, fs::file_time_type> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = entry.last_write_time();
    return files;
}

}  // namespace

TEST(MakeData, BuildsTheFolderOnceAndThenLeavesItAlone) {
    fs::path scratch = fs::temp_directory_path() / ("make-data-test-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::path data = scratch / "data";
    std::string command = "'" + std::string(STOCHASTICA_SOURCE_DIR) + "/tools/make-data.sh' '" + data.string() + "'";

    std::string output;
    ASSERT_EQ(runCommand(command, output), 0) << output;
    auto first = listing(data);
    EXPECT_EQ(first.size(), 2u + 18u + 55u + 72u + 2u);   // fonts, icons, staff, samples, notice and stamp
    EXPECT_EQ(first.count("Samples/Piano/24.wav"), 1u);
    EXPECT_EQ(first.count("Samples/Piano/95.wav"), 1u);
    EXPECT_EQ(first.count("GUI/Notes/usixtyfourth.png"), 1u);

    ASSERT_EQ(runCommand(command, output), 0) << output;
    EXPECT_EQ(output, "");
    EXPECT_EQ(listing(data), first);

    // Nothing is left beside the folder either.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(scratch)) ++entries;
    EXPECT_EQ(entries, 1u);
    fs::remove_all(scratch);
}
