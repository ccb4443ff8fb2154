// Real files written by others (the shared MIDI corpus, beside the project):
// each one is loaded, dumped and turned into notes, or refused with an
// error text; never a crash. The note-by-note comparison with another
// parser is compare_with_mido.py.

#include "midi/MIDIFileReader.h"
#include "midi/MidiFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace midi {
namespace {

namespace fs = std::filesystem;

TEST(SharedCorpus, everyRealFileIsLoadedOrRefusedWithAText) {
    const fs::path folder = STOCHASTICA_MIDI_CORPUS;
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no MIDI corpus at " << folder;
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".mid") continue;
        const std::string path = entry.path().string();
        std::ostringstream dump, errors;
        ::testing::internal::CaptureStderr();
        const engine::FigureSequence notes = loadMidiFile(path, dump, errors);
        ::testing::internal::GetCapturedStderr();
        if (errors.str().empty()) {
            EXPECT_EQ(dump.str().rfind("Format: ", 0), 0u) << path;
            for (const auto& figure : notes) EXPECT_NE(figure->asNote(), nullptr) << path;
        } else {
            EXPECT_TRUE(notes.empty()) << path;
            EXPECT_EQ(dump.str(), "") << path;
            EXPECT_EQ(errors.str().rfind("Error: ", 0), 0u) << path;
        }
        ++files;
    }
    EXPECT_GT(files, 0) << "the corpus at " << folder << " holds no .mid file";
}

TEST(SharedCorpus, aKnownScaleReadsAsItsNotes) {
    const fs::path file = fs::path(STOCHASTICA_MIDI_CORPUS) / "jazz-soft-test-midi-files/test-c-major-scale.mid";
    if (!fs::exists(file)) GTEST_SKIP() << "no " << file;
    std::ostringstream dump, errors;
    const engine::FigureSequence notes = loadMidiFile(file.string(), dump, errors);
    ASSERT_EQ(errors.str(), "");
    std::vector<int> pitches;
    for (const auto& figure : notes) pitches.push_back(figure->asNote()->pitch);
    EXPECT_EQ(pitches, (std::vector<int>{60, 62, 64, 65, 67, 69, 71, 72}));
}

}  // namespace
}  // namespace midi
