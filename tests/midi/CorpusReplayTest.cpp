// Replays the small damaged files kept in corpus/ (inputs the fuzzer found
// interesting): each must leave the reader valid or give an error text, and
// the loader must come back, under the sanitizers too.

#include "midi/MIDIFileReader.h"
#include "midi/MidiFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace midi {
namespace {

namespace fs = std::filesystem;

TEST(CorpusReplay, everyKeptInputIsReadOrRejectedWithAText) {
    const fs::path folder = fs::path(STOCHASTICA_TEST_DIR) / "corpus";
    ASSERT_TRUE(fs::is_directory(folder)) << "the regression corpus should be at " << folder;
    int replayed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        ::testing::internal::CaptureStderr();
        {
            MIDIFileReader reader(path);
            EXPECT_EQ(reader.isValid(), reader.getErrorText().empty()) << path;
            for (const auto& [number, events] : reader.getTracks()) EXPECT_LT(number, reader.trackCount()) << path;
        }
        std::ostringstream dump, errors;
        const engine::FigureSequence notes = loadMidiFile(path, dump, errors);
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(errors.str().empty() || notes.empty()) << path;
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace midi
