// The saver and its writer: whole files byte for byte, the per-figure lines,
// file names, an unwritable path, and write-then-read round trips.

#include "MidiTestFiles.h"
#include "midi/MIDIFileWriter.h"
#include "midi/MidiFiles.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace midi {
namespace {

using namespace midi::testing;
namespace fs = std::filesystem;
using engine::makeNote;
using engine::makeSilence;
namespace fig = engine::figure;

// A fresh folder under the temporary folder, removed with its contents.
class TempFolder {
public:
    // The process id plus a counter keeps folders from colliding across test processes and across
    // successive folders in one process.
    TempFolder() {
        static int counter = 0;
        path_ = fs::temp_directory_path() / ("stochastica-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // Copies are deleted because each copy would remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

struct Saved {
    bool ok;
    std::string lines;
    Bytes file;
};

// readFile runs inside the return statement, before the folder and the written file are removed.
Saved save(const engine::FigureSequence& figures) {
    TempFolder folder;
    std::ostringstream log;
    const bool ok = saveMidiFile(folder / "piece.mid", figures, log);
    return {ok, log.str(), readFile(folder / "piece.mid")};
}

// The whole file the saver writes for these track-1 events.
Bytes savedFile(const Bytes& trackOneEvents) {
    // The saver's layout: format 1, two tracks, 0x78 = 120 ppq, a first track holding only its
    // end, then the events in track 1.
    return concat({hex("'MThd' 00 00 00 06 00 01 00 02 00 78 'MTrk' 00 00 00 04 00 FF 2F 00"),
                   track(concat({trackOneEvents, hex("00 FF 2F 00")}))});
}

// -- Whole files ---------------------------------------------------------------

TEST(Saver, aQuarterAnEighthRestAndAHalfGiveTheseBytesAndLines) {
    // At 120 ppq a quarter is 120 ticks, so its note-off comes at 120. The eighth rest puts the
    // next note-on 0x3C = 60 ticks later, at 180, and the half lasts 81 70 = 240, ending at 420.
    // Each log line gives a figure's end tick. Velocity 50 is written as 0x40.
    Saved out = save({makeNote(fig::Quarter, 60, 50), makeSilence(fig::Eighth), makeNote(fig::Half, 64, 50)});
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.file, savedFile(hex("00 90 3C 40 78 80 3C 40 3C 90 40 40 81 70 80 40 40")));
    EXPECT_EQ(out.lines,
              "0 - NOTE -  Action time: 120\n1 - SILENCE -  Action time: 180\n2 - NOTE -  Action time: 420\n");
}

TEST(Saver, oneWholeNoteGivesThisWholeFile) {
    Saved out = save({makeNote(fig::Whole, 72, 50)});
    // The track holds 13 (0x0D) bytes, and a whole note lasts 83 60 = 480 ticks, four quarters of
    // 120.
    EXPECT_EQ(out.file, hex("'MThd' 00 00 00 06 00 01 00 02 00 78 "
                            "'MTrk' 00 00 00 04 00 FF 2F 00 "
                            "'MTrk' 00 00 00 0D 00 90 48 40 83 60 80 48 40 00 FF 2F 00"));
    EXPECT_EQ(out.lines, "0 - NOTE -  Action time: 480\n");
}

struct TrackCase {
    const char* what;
    engine::FigureSequence figures;
    std::string trackOne;  // the events before the end of track
    std::string lines;
};

void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.what; }

class ASavedComposition : public ::testing::TestWithParam<TrackCase> {};

// Rests only move the next note-on later. A note-off's delta is its figure's length, and each
// note's own velocity is replaced by 0x40.
TEST_P(ASavedComposition, writesTheseEventsAndLines) {
    const TrackCase& c = GetParam();
    Saved out = save(c.figures);
    EXPECT_EQ(out.file, savedFile(hex(c.trackOne)));
    EXPECT_EQ(out.lines, c.lines);
}

// The leading rests add up to 240 + 120 = 360, written as 82 68. The trailing whole rest writes no
// event but still appears in the log, ending at 900. Exact lengths of 22.5 and 7.5 ticks come out
// as 22 (0x16) and 7.
INSTANTIATE_TEST_SUITE_P(
    Saver, ASavedComposition,
    ::testing::Values(
        TrackCase{"leading rests delay the first note and trailing rests are not written",
                  {makeSilence(fig::Half), makeSilence(fig::Quarter), makeNote(fig::Eighth, 60, 50), makeSilence(fig::Whole)},
                  "82 68 90 3C 40 3C 80 3C 40",
                  "0 - SILENCE -  Action time: 240\n1 - SILENCE -  Action time: 360\n"
                  "2 - NOTE -  Action time: 420\n3 - SILENCE -  Action time: 900\n"},
        TrackCase{"a note's own velocity is not written", {makeNote(fig::Quarter, 60, 100)},
                  "00 90 3C 40 78 80 3C 40", "0 - NOTE -  Action time: 120\n"},
        TrackCase{"a note of no figure lasts no time", {makeNote(fig::NotAFigure, 60, 50), makeNote(fig::Quarter, 62, 50)},
                  "00 90 3C 40 00 80 3C 40 00 90 3E 40 78 80 3E 40",
                  "0 - NOTE -  Action time: 0\n1 - NOTE -  Action time: 120\n"},
        TrackCase{"two dotted thirty-seconds end at 44 because each lasts 22 ticks",
                  {makeNote(fig::DThirtySecond, 60, 50), makeNote(fig::DThirtySecond, 60, 50)},
                  "00 90 3C 40 16 80 3C 40 00 90 3C 40 16 80 3C 40",
                  "0 - NOTE -  Action time: 22\n1 - NOTE -  Action time: 44\n"},
        TrackCase{"a pitch outside the MIDI range is held at its end so the file stays readable",
                  {makeNote(fig::SixtyFourth, 200, 50), makeNote(fig::SixtyFourth, -3, 50)},
                  "00 90 7F 40 07 80 7F 40 00 90 00 40 07 80 00 40",
                  "0 - NOTE -  Action time: 7\n1 - NOTE -  Action time: 14\n"}),
    [](const auto& testInfo) { return sentenceName(testInfo.param.what); });

// Quarter notes take 8 bytes each and whole notes 9, since 83 60 is two bytes. 26 * 8 + 6 * 9 + 4
// for the end of track = 266 = 0x10A. The length field sits at bytes 30 to 33, after the 14-byte
// header, the 12-byte first track and 'MTrk'. 0x0A is the newline character, so any translation on
// the way to disk would change the size.
TEST(Saver, aLengthWithAByteOf0AIsWrittenAsThatByte) {
    engine::FigureSequence figures;
    for (int i = 0; i < 26; ++i) figures.push_back(makeNote(fig::Quarter, 60, 50));
    for (int i = 0; i < 6; ++i) figures.push_back(makeNote(fig::Whole, 60, 50));
    Saved out = save(figures);
    ASSERT_EQ(out.file.size(), 14u + 12u + 8u + 266u);
    EXPECT_EQ(Bytes(out.file.begin() + 30, out.file.begin() + 34), hex("00 00 01 0A"));
    EXPECT_EQ(Bytes(out.file.end() - 4, out.file.end()), hex("00 FF 2F 00"));
}

// Even with no figures the saver succeeds and writes both tracks with only their end-of-track
// events.
TEST(Saver, anEmptyCompositionWritesTwoEmptyTracks) {
    Saved out = save({});
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.file, savedFile({}));
}

// -- File names ---------------------------------------------------------------

TEST(Saver, appendsMidToANameThatDoesNotContainIt) {
    struct Case {
        std::string given;
        std::string written;
    };
    // The check looks for ".mid" anywhere in the name and is case-sensitive. "SONG.MID" gets the
    // suffix, while "x.midi/out" keeps its name because the folder name holds ".mid"; that folder
    // is made below.
    for (const Case& c : {Case{"song", "song.mid"}, Case{"song.mid", "song.mid"}, Case{"SONG.MID", "SONG.MID.mid"},
                          Case{"x.midi/out", "x.midi/out"}}) {
        TempFolder folder;
        fs::create_directories(folder / "x.midi");
        std::ostringstream log;
        EXPECT_TRUE(saveMidiFile(folder / c.given, {makeNote(fig::Quarter, 60, 50)}, log)) << c.given;
        EXPECT_TRUE(fs::is_regular_file(folder / c.written)) << c.given << " should be written as " << c.written;
        // writtenMidiPath must give the same name the saver used, so callers can report the file
        // that really exists.
        EXPECT_EQ(writtenMidiPath(folder / c.given), folder / c.written) << "callers name the file written";
    }
}

// -- An unwritable path -----------------------------------------------------

TEST(Saver, anUnwritablePathIsReportedToTheCallerAndTheProcessGoesOn) {
    TempFolder folder;
    const std::string path = folder / "no-such-folder/piece";
    std::ostringstream log;
    // The missing folder makes the write fail. The log still gets one line per figure before the
    // error names the path with ".mid" added.
    const bool ok = saveMidiFile(path, {makeNote(fig::Quarter, 60, 50), makeSilence(fig::Quarter)}, log);
    EXPECT_FALSE(ok);
    EXPECT_EQ(log.str(), "0 - NOTE -  Action time: 120\n1 - SILENCE -  Action time: 240\n"
                         "Error: could not write: " + path + ".mid\n");
    EXPECT_FALSE(fs::exists(path + ".mid"));
}

// -- The writer on its own ----------------------------------------------------

TEST(Writer, oneTrackIsFormatZeroAndAnEndOfTrackIsNotDoubled) {
    MIDIFileWriter file;
    file.setTimingDivision(96);
    file.appendMessage(0, 0, {0xC0, 0x05});
    // With one track the header says format 0. The end-of-track appended here must not get a
    // second one from fileBytes.
    file.appendMessage(0, 0x10, {0xFF, 0x2F, 0x00});
    EXPECT_EQ(file.fileBytes(), concat({header(0, 1, 96), track(hex("00 C0 05 10 FF 2F 00"))}));
}

TEST(Writer, deltaTimesUseAsManyGroupsAsTheyNeed) {
    MIDIFileWriter file;
    // The ticks given are absolute, so each delta is the difference from the previous message.
    file.useAbsoluteTicks();
    // The deltas are 0x7F, 0x80, 0x3FFF and 0x0FFFFFFF. They encode as 7F, 81 00, FF 7F and FF FF
    // FF 7F, the largest value four groups hold.
    const std::int64_t ticks[] = {0x7F, 0x7F + 0x80, 0x7F + 0x80 + 0x3FFF, 0x7F + 0x80 + 0x3FFF + 0x0FFFFFFF};
    for (std::int64_t tick : ticks) file.appendMessage(0, tick, {0xC0, 0x01});
    EXPECT_EQ(file.fileBytes(), concat({header(0, 1, 120),
                                        track(hex("7F C0 01 81 00 C0 01 FF 7F C0 01 FF FF FF 7F C0 01 00 FF 2F 00"))}));
}

// -- Round trips --------------------------------------------------------------

TEST(RoundTrip, anyCompositionReadsBackWithItsPitchesAndFigureCodes) {
    // The fixed seed makes any failing piece reproducible.
    std::mt19937 random(20261214);
    for (int piece = 0; piece < 20; ++piece) {
        engine::FigureSequence figures;
        std::vector<std::pair<int, int>> expected;
        const int length = 1 + static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) {
            // Codes run from 0 to 12, and about one figure in four becomes a rest, which leaves no
            // note to read back.
            const int code = static_cast<int>(random() % 13);
            if (random() % 4 == 0) {
                figures.push_back(makeSilence(code));
            } else {
                // Pitches stay within 0 to 127, so none is clamped and each can be expected back
                // unchanged.
                const int pitch = static_cast<int>(random() % 128);
                figures.push_back(makeNote(code, pitch, 50));
                expected.emplace_back(pitch, code);
            }
        }
        TempFolder folder;
        std::ostringstream ignored;
        ASSERT_TRUE(saveMidiFile(folder / "piece", figures, ignored));
        // The saver added ".mid" to "piece", so that is the name read back.
        const engine::FigureSequence notes = loadMidiFile(folder / "piece.mid", ignored, ignored);
        std::vector<std::pair<int, int>> got;
        for (const auto& figure : notes) {
            ASSERT_TRUE(figure->asNote());
            got.emplace_back(figure->asNote()->pitch, figure->figureCode);
        }
        EXPECT_EQ(got, expected) << "piece " << piece;
    }
}

TEST(RoundTrip, everyFigureCodeSurvivesAlone) {
    for (int code = 0; code <= 12; ++code) {
        TempFolder folder;
        std::ostringstream ignored;
        // The leading rest delays the note but must yield no note of its own, so exactly one note,
        // with the code it was saved with, comes back.
        ASSERT_TRUE(saveMidiFile(folder / "one", {makeSilence(code), makeNote(code, 60, 50)}, ignored));
        const engine::FigureSequence notes = loadMidiFile(folder / "one.mid", ignored, ignored);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0]->figureCode, code);
    }
}

}  // namespace
}  // namespace midi
