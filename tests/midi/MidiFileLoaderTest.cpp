// The loader: the dump of a file, line by line, and the notes it returns.

#include "MidiTestFiles.h"
#include "midi/MidiFiles.h"
#include "named_pipe.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace midi {
namespace {

using namespace midi::testing;
using namespace std::string_literals;

// Everything one load produces: the returned notes, the text written to the dump and error
// streams, and whatever went to standard error while the loader ran.
struct Loaded {
    engine::FigureSequence notes;
    std::string dump;
    std::string errors;
    std::string standardError;
};

// The file exists only for this call; the notes are copied out before TempFile removes it.
// Capturing standard error around the loader alone lets a test check its warnings apart from the
// two streams.
Loaded load(const Bytes& bytes) {
    TempFile file(bytes);
    std::ostringstream dump, errors;
    ::testing::internal::CaptureStderr();
    engine::FigureSequence notes = loadMidiFile(file.path(), dump, errors);
    std::string err = ::testing::internal::GetCapturedStderr();
    return {notes, dump.str(), errors.str(), err};
}

// at() throws on a bad index, and a non-note figure throws with its index, so a wrong shape fails
// the test with a message instead of dereferencing null.
const engine::Note& noteAt(const engine::FigureSequence& notes, std::size_t i) {
    const engine::Note* note = notes.at(i)->asNote();
    if (!note) throw std::runtime_error("figure " + std::to_string(i) + " is not a note");
    return *note;
}

// Each dump case appends its lines to these four, which a format 0, one-track, 480 ppq file always
// prints first.
const std::string kHeader480 = "Format: MIDI Single Track File\nTracks: 1\nTiming division: 480 ppq\nStart of track: 1\n";

// -- The dump, one event at a time ------------------------------------------

struct DumpCase {
    // Shown by PrintTo on failure and turned into the test name by sentenceName.
    const char* what;
    std::string events;  // one track of a format 0 file at 480 ppq
    std::string lines;   // what follows "Start of track: 1"
};

// gtest calls this to show a failing parameter, so the sentence is printed instead of the case's
// bytes.
void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.what; }

class ADumpedEvent : public ::testing::TestWithParam<DumpCase> {};

// Several cases end without an end-of-track event and still expect an empty error stream, so the
// loader must accept a track that simply runs out.
TEST_P(ADumpedEvent, printsTheseLines) {
    const DumpCase& c = GetParam();
    Loaded out = load(smf(0, 480, {hex(c.events)}));
    EXPECT_EQ(out.dump, kHeader480 + c.lines);
    EXPECT_EQ(out.errors, "");
}

// In the first case the delta 83 60 is (3 << 7) + 0x60 = 480, so the note lasts 480 ticks and the
// end of track falls at 480. Pitch bend 00 40 gives 0x40 << 7 = 8192. Tempo 0x07A120 = 500000
// gives 60000000 / 500000 = 120, and 0 gives inf. FD read signed is -3, so three flats. The
// zero-byte case needs the s suffix; a plain literal would stop at the zero.
INSTANTIATE_TEST_SUITE_P(
    Loader, ADumpedEvent,
    ::testing::Values(
        DumpCase{"a paired note prints its length and its note-off vanishes",
                 "00 90 3C 64 83 60 80 3C 40 00 FF 2F 00",
                 "0: Note: channel 0 duration 480 pitch 60 velocity 100\n480: End of track\n"},
        DumpCase{"an unpaired note-off prints nothing", "10 85 3C 40", ""},
        DumpCase{"polyphonic aftertouch", "00 A2 3C 20", "0: Polyphonic aftertouch: channel 2 pitch 60 pressure 32\n"},
        DumpCase{"a named controller", "00 B3 07 64", "0: Controller change: channel 3 controller 7 (Volume) value 100\n"},
        DumpCase{"an unnamed controller", "00 B3 02 64", "0: Controller change: channel 3 controller 2 value 100\n"},
        DumpCase{"the last named controller", "00 BF 7B 00",
                 "0: Controller change: channel 15 controller 123 (All notes off) value 0\n"},
        DumpCase{"a program change", "00 C9 05", "0: Program change: channel 9 program 5\n"},
        DumpCase{"channel aftertouch", "00 D1 30", "0: Channel aftertouch: channel 1 pressure 48\n"},
        DumpCase{"a centred pitch bend", "00 E0 00 40", "0: Pitch bend: channel 0 value 8192\n"},
        DumpCase{"a system exclusive message", "00 F0 05 7E 7F 09 01 F7", "0: System exclusive: code 240 message length 4\n"},
        DumpCase{"a tempo of 500000", "00 FF 51 03 07 A1 20", "0: Tempo: 120\n"},
        DumpCase{"a tempo of 350000", "00 FF 51 03 05 57 30", "0: Tempo: 171.429\n"},
        DumpCase{"a tempo of 0", "00 FF 51 03 00 00 00", "0: Tempo: inf\n"},
        DumpCase{"a time signature", "00 FF 58 04 06 03 18 08", "0: Time signature: 6/8\n"},
        DumpCase{"a key signature of three flats, minor", "00 FF 59 02 FD 01", "0: Key signature: 3 flats, minor\n"},
        DumpCase{"a key signature of no sharps, major", "00 FF 59 02 00 00", "0: Key signature: 0 sharp, major\n"},
        DumpCase{"a key signature of one flat", "00 FF 59 02 FF 00", "0: Key signature: 1 flat, major\n"},
        DumpCase{"a key signature of two sharps", "00 FF 59 02 02 00", "0: Key signature: 2 sharps, major\n"},
        DumpCase{"a short key signature reads zeros past its payload", "00 FF 59 01 FE", "0: Key signature: 2 flats, major\n"},
        DumpCase{"a sequence number as bytes", "00 FF 00 02 00 07", "0: File meta event: code 0: Sequence number: 0 7 \n"},
        DumpCase{"a track name as text", "00 FF 03 04 'Bass'", "0: File meta event: code 3: Track name: \"Bass\"\n"},
        DumpCase{"a text with a zero byte inside", "00 FF 01 03 61 00 62",
                 "0: File meta event: code 1: Text: \"a\0b\"\n"s},
        DumpCase{"sequencer-specific bytes", "00 FF 7F 03 00 00 41",
                 "0: File meta event: code 127: Sequencer specific: 0 0 65 \n"},
        DumpCase{"an unknown meta type prints nothing", "00 FF 09 02 41 42", ""},
        DumpCase{"ticks are absolute", "60 C0 01 60 C0 02", "96: Program change: channel 0 program 1\n192: Program change: channel 0 program 2\n"}),
    [](const auto& testInfo) { return sentenceName(testInfo.param.what); });

// Division 0xE728 has its top bit set, so it is SMPTE timing: 0xE7 read signed is -25, giving 25
// fps, and 0x28 gives 40 subframes. Format 3 has no name and prints the unknown line.
TEST(Loader, aHeaderNamesTheFormatAndTiming) {
    struct Case {
        int format;
        int division;
        std::string header;
    };
    for (const Case& c : {Case{1, 96, "Format: MIDI Simultaneous Track File\nTracks: 1\nTiming division: 96 ppq\n"},
                          Case{2, 96, "Format: MIDI Sequential Track File\nTracks: 1\nTiming division: 96 ppq\n"},
                          Case{3, 96, "Format: Unknown MIDI file format?\nTracks: 1\nTiming division: 96 ppq\n"},
                          Case{0, 0xE728, "Format: MIDI Single Track File\nTracks: 1\nSMPTE timing: 25 fps, 40 subframes\n"}}) {
        Loaded out = load(smf(c.format, c.division, {hex("00 FF 2F 00")}));
        EXPECT_EQ(out.dump, c.header + "Start of track: 1\n0: End of track\n") << "format " << c.format;
    }
}

// -- The notes ---------------------------------------------------------------

TEST(Loader, aQuarterNoteBecomesOneNoteOfCodeQuarter) {
    // 0x83 0x60 is 480 ticks, which is one quarter at 480 ppq.
    Loaded out = load(smf(0, 480, {hex("00 90 3C 64 83 60 80 3C 40 00 FF 2F 00")}));
    ASSERT_EQ(out.notes.size(), 1u);
    const engine::Note& note = noteAt(out.notes, 0);
    EXPECT_EQ(note.figureCode, engine::figure::Quarter);
    EXPECT_EQ(note.pitch, 60);
    EXPECT_EQ(note.velocity, 100);
    EXPECT_FALSE(note.isSilence);
}

// At 96 ppq the chord lasts 0x60 = 96 ticks, G lasts 0x30 = 48 and the bass lasts 81 40 = 192. The
// bass starts at tick 0 yet comes last, so notes are laid out track after track rather than merged
// by time.
TEST(Loader, tracksFollowOneAnotherAndChordsBecomeConsecutiveNotes) {
    // Track 1: a chord of C and E (quarter notes), then G; track 2: a bass C (half note).
    Loaded out = load(smf(1, 96, {hex("00 90 3C 40 00 90 40 40 60 80 3C 00 00 80 40 00 00 90 43 40 30 80 43 00"),
                                  hex("00 90 24 40 81 40 80 24 00")}));
    std::vector<std::pair<int, int>> pitchAndCode;
    for (std::size_t i = 0; i < out.notes.size(); ++i)
        pitchAndCode.emplace_back(noteAt(out.notes, i).pitch, noteAt(out.notes, i).figureCode);
    // These are the raw figure codes for 96, 48 and 192 ticks, in the order the notes are
    // returned.
    EXPECT_EQ(pitchAndCode, (std::vector<std::pair<int, int>>{{60, 5}, {64, 5}, {67, 7}, {36, 3}}));
    EXPECT_NE(out.dump.find("Start of track: 2\n"), std::string::npos);
}

// A note-on of velocity 0 with no open note of that pitch still yields a note, with velocity 0 and
// no figure.
TEST(Loader, aVelocityZeroNoteOnThatClosesNothingIsANoteOfNoLength) {
    Loaded out = load(smf(0, 96, {hex("00 90 3C 00")}));
    ASSERT_EQ(out.notes.size(), 1u);
    EXPECT_EQ(noteAt(out.notes, 0).velocity, 0);
    EXPECT_EQ(noteAt(out.notes, 0).figureCode, engine::figure::NotAFigure);
}

// Under SMPTE timing ticks are not counted per quarter note, so even a 480-tick note gets no
// figure code.
TEST(Loader, everyNoteOfAnSmpteFileIsNotAFigure) {
    Loaded out = load(smf(0, 0xE728, {hex("00 90 3C 40 83 60 80 3C 40")}));
    ASSERT_EQ(out.notes.size(), 1u);
    EXPECT_EQ(noteAt(out.notes, 0).figureCode, engine::figure::NotAFigure);
}

// -- Failures ---------------------------------------------------------------

TEST(Loader, aMissingFileReportsAnErrorAndDumpsNothing) {
    // The loader is called directly because there is no file to create; the dump stays empty and
    // only the error stream gets a line.
    std::ostringstream dump, errors;
    engine::FigureSequence notes = loadMidiFile("/nonexistent/song.mid", dump, errors);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(dump.str(), "");
    EXPECT_EQ(errors.str(), "Error: File not found or not readable.\n");
}

// The whole name reaches the reader: one with a zero byte names no file,
// not the song its first part names.
TEST(Loader, aNameWithAZeroByteIsNotReadable) {
    TempFile song(smf(0, 480, {hex("00 90 3C 64 83 60 80 3C 40")}));
    std::ostringstream dump, errors;
    // std::string(1, '\0') puts the zero byte into the name; appending a "\0x.mid" literal would
    // stop at the zero and name the song itself.
    EXPECT_TRUE(loadMidiFile(song.path() + std::string(1, '\0') + "x.mid", dump, errors).empty());
    EXPECT_EQ(dump.str(), "");
    EXPECT_EQ(errors.str(), "Error: File not found or not readable.\n");
}

// Each of the loader's ways in reads a named pipe that no program writes to
// as an empty file, at once, rather than waiting for a writer.
TEST(Loader, aPipeThatNoProgramWritesToEndsAtOnceWithTheReadersText) {
    const testsupport::NamedPipe pipe("unfed.mid");
    std::ostringstream dump, errors;
    engine::FigureSequence loaded;
    // optional lets MidiFileNotes be built inside the timed lambda yet still be examined after it.
    std::optional<MidiFileNotes> read;
    ::testing::internal::CaptureStderr();
    // A loader that blocked waiting for a writer would not finish within kPipeLimit, and this
    // expectation would fail with the message below.
    EXPECT_TRUE(pipe.endsWithin(testsupport::kPipeLimit, [&] { loaded = loadMidiFile(pipe.path(), dump, errors); }))
        << "loadMidiFile waited for a writer";
    EXPECT_TRUE(pipe.endsWithin(testsupport::kPipeLimit, [&] { read.emplace(pipe.path(), 9, errors); }))
        << "MidiFileNotes waited for a writer";
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(dump.str(), "");
    // Both ways in share one error stream, so each adds the same line once.
    EXPECT_EQ(errors.str(), "Error: Attempt to read past MIDI file end\n"
                            "Error: Attempt to read past MIDI file end\n");
    // The kept reason is the bare text, without the "Error: " prefix and newline the stream gets.
    EXPECT_FALSE(read->wasRead());
    EXPECT_EQ(read->error, "Attempt to read past MIDI file end");
}

TEST(Loader, aDamagedFileReportsTheReadersTextAfterItsWarnings) {
    // The header promises two tracks but holds one, so reading runs past the end. Every note and
    // dump line from the readable first track is then dropped.
    Loaded out = load(concat({header(1, 2, 96), track(hex("00 90 3C 40 60 80 3C 00"))}));
    EXPECT_TRUE(out.notes.empty());
    EXPECT_EQ(out.dump, "");
    EXPECT_EQ(out.errors, "Error: Attempt to read past MIDI file end\n");
    // find is used because standard error may hold other output besides this warning.
    EXPECT_NE(out.standardError.find("WARNING: MIDI exception: Attempt to read past MIDI file end\n"), std::string::npos);
}

TEST(Loader, keepsTheReadersReasonForACallerThatTellsTheUser) {
    const std::string words = "a letter, not a song, renamed to .mid";
    TempFile text(Bytes(words.begin(), words.end()));
    TempFile song(smf(0, 480, {hex("00 90 3C 64 83 60 80 3C 40 00 FF 2F 00")}));
    std::ostringstream dump, errors;

    // readMidiFileNotes keeps the reason as a bare sentence a caller can show the user, while the
    // streams still get their usual text.
    const MidiFileNotes missing = readMidiFileNotes("/nonexistent/song.mid", dump, errors);
    EXPECT_FALSE(missing.wasRead());
    EXPECT_EQ(missing.error, "File not found or not readable.");
    const MidiFileNotes notMidi = readMidiFileNotes(text.path(), dump, errors);
    EXPECT_FALSE(notMidi.wasRead());
    EXPECT_EQ(notMidi.error, "Not a MIDI file.");
    EXPECT_TRUE(notMidi.notes.empty());
    // Checked before the good read, which shares this dump stream and would write to it.
    EXPECT_EQ(dump.str(), "");

    const MidiFileNotes read = readMidiFileNotes(song.path(), dump, errors);
    EXPECT_TRUE(read.wasRead());
    EXPECT_EQ(read.error, "");
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_EQ(noteAt(read.notes, 0).pitch, 60);
}

TEST(Loader, printsToStandardOutputByDefault) {
    TempFile file(smf(0, 480, {hex("00 FF 2F 00")}));
    ::testing::internal::CaptureStdout();
    // The one-argument form sends the dump to standard output; its error text is not checked here.
    loadMidiFile(file.path());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), kHeader480 + "0: End of track\n");
}

}  // namespace
}  // namespace midi
