// Replays the small damaged files kept in corpus/ (hand-made ones and
// inputs the fuzzer kept as interesting): each must give the outcome that
// corpus/EXPECTED.tsv records ("valid" or the error text), and the loader
// must come back, under the sanitizers too.

#include "midi/MIDIFileReader.h"
#include "midi/MidiFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace midi {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> expectedOutcomes(const fs::path& folder) {
    std::map<std::string, std::string> outcomes;
    std::ifstream table(folder / "EXPECTED.tsv");
    std::string line;
    while (std::getline(table, line)) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) outcomes[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return outcomes;
}

TEST(CorpusReplay, everyKeptInputGivesItsRecordedOutcome) {
    const fs::path folder = fs::path(STOCHASTICA_TEST_DIR) / "corpus";
    const std::map<std::string, std::string> expected = expectedOutcomes(folder);
    ASSERT_FALSE(expected.empty()) << "corpus/EXPECTED.tsv should list the kept inputs, at " << folder;
    int replayed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".mid") continue;
        const std::string name = entry.path().filename().string();
        const std::string path = entry.path().string();
        ::testing::internal::CaptureStderr();
        std::string outcome;
        {
            MIDIFileReader reader(path);
            outcome = reader.isValid() ? "valid" : reader.getErrorText();
            for (const auto& [number, events] : reader.getTracks()) EXPECT_LT(number, reader.trackCount()) << name;
        }
        std::ostringstream dump, errors;
        const engine::FigureSequence notes = loadMidiFile(path, dump, errors);
        ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(expected.count(name)) << name << " is missing from corpus/EXPECTED.tsv";
        EXPECT_EQ(outcome, expected.at(name)) << name;
        EXPECT_EQ(errors.str().empty(), outcome == "valid") << name;
        ++replayed;
    }
    EXPECT_EQ(replayed, static_cast<int>(expected.size()));
}

}  // namespace
}  // namespace midi
