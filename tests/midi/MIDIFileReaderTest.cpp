// The reader, fed tiny files written byte by byte: events and error texts out.

#include "MidiTestFiles.h"
#include "midi/MIDIFileReader.h"
#include "named_pipe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <future>
#include <optional>
#include <ostream>
#include <string_view>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace midi {

// Defined in midi itself rather than in the unnamed namespace, so that googletest's lookup by
// argument type finds it when a comparison of events fails. The status is printed in hex and the
// payload only by its size, so a long sysex does not flood the failure message.
void PrintTo(const MIDIFileEvent& e, std::ostream* os) {
    *os << "{tick " << e.tick << ", duration " << e.durationTicks << ", status 0x" << std::hex << int(e.statusByte)
        << std::dec << ", " << int(e.data1) << ", " << int(e.data2) << ", meta " << int(e.metaType) << ", payload ["
        << e.payload.size() << " bytes]}";
}

namespace {

using namespace midi::testing;

// Builds a channel event the way the reader is expected to hand it back: metaType and payload keep
// their defaults. duration is a paired note's length in ticks and 0 for everything else. data2
// defaults to 0 for the messages that carry one data byte, such as program change.
MIDIFileEvent channel(std::uint32_t tick, std::uint32_t duration, int status, int data1, int data2 = 0) {
    MIDIFileEvent e;
    e.tick = tick;
    e.durationTicks = duration;
    e.statusByte = static_cast<std::uint8_t>(status);
    e.data1 = static_cast<std::uint8_t>(data1);
    e.data2 = static_cast<std::uint8_t>(data2);
    return e;
}

// A meta event has status FF, its type and its payload; its duration stays at the default, since
// only notes are paired.
MIDIFileEvent meta(std::uint32_t tick, int type, const Bytes& payload) {
    MIDIFileEvent e;
    e.tick = tick;
    e.statusByte = 0xFF;
    e.metaType = static_cast<std::uint8_t>(type);
    e.payload.assign(payload.begin(), payload.end());
    return e;
}

// The payload is the message's bytes without the closing F7, which is how the track cases below
// expect a complete sysex to be stored.
MIDIFileEvent sysex(std::uint32_t tick, const Bytes& payload) {
    MIDIFileEvent e;
    e.tick = tick;
    e.statusByte = 0xF0;
    e.payload.assign(payload.begin(), payload.end());
    return e;
}

// Holds everything the reader exposes after construction, plus what it wrote to standard error.
// The checks can then run after the reader and its temporary file are gone.
struct Outcome {
    bool valid;
    std::string errorText;
    int fileFormat;
    unsigned trackCount;
    int timingDivision;
    MIDITrackMap tracks;
    std::string standardError;
};

// Capture has to start before the reader is built, because the constructor is where the warning
// lines of a failed parse are written. getTracks is taken into the outcome as it stands once
// construction is done.
Outcome readBytes(const Bytes& bytes) {
    TempFile file(bytes);
    ::testing::internal::CaptureStderr();
    MIDIFileReader reader(file.path());
    std::string err = ::testing::internal::GetCapturedStderr();
    return {reader.isValid(), reader.getErrorText(), reader.fileFormat(), reader.trackCount(),
            reader.timingDivision(), reader.getTracks(), err};
}

// -- Events of one track -----------------------------------------------------

struct TrackCase {
    // Describes the case; sentenceName also turns it into the test's name.
    const char* what;
    // The track's event bytes as hex text, which smf wraps as the only track of a format 0 file.
    std::string chunk;
    // The events expected in the track, in file order, with absolute ticks; a note-off that closed
    // a note does not appear among them.
    std::vector<MIDIFileEvent> events;
};

// Prints only the description, so a failing case is named by its sentence and not by a dump of its
// bytes.
void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.what; }

class ATrackChunk : public ::testing::TestWithParam<TrackCase> {};

// A division of 96 lets a delta of 60 hex mean one beat. For example, "00 90 3C 40 60 3C 00" opens
// key 60 at tick 0 and closes it at 96, giving duration 96.
TEST_P(ATrackChunk, givesTheseEventsWithAbsoluteTicksAndPairedNotes) {
    const TrackCase& c = GetParam();
    Outcome out = readBytes(smf(0, 96, {hex(c.chunk)}));
    // Nothing may be written to standard error for a valid track; that check comes after this.
    ASSERT_TRUE(out.valid) << out.errorText;
    EXPECT_EQ(out.standardError, "");
    ASSERT_EQ(out.tracks.size(), 1u);
    EXPECT_EQ(out.tracks[0], c.events);
}

// A worked case: in "64 90 3C 40 82 7C FF 2F 00" the note starts at tick 100, and the delta 82 7C
// is 2·128+124 = 380, which puts end-of-track at 480. The unclosed note therefore lasts 380. In
// the delta-time case, FF 7F is 127·128+127 = 16383 and 81 80 00 is 16384.
INSTANTIATE_TEST_SUITE_P(
    Reader, ATrackChunk,
    ::testing::Values(
        TrackCase{"a running-status note-on of velocity 0 closes the note and leaves the track",
                  "00 90 3C 40 60 3C 00", {channel(0, 96, 0x90, 60, 64)}},
        TrackCase{"a running status survives a text meta event",
                  "00 90 3C 40 00 FF 01 03 61 62 63 60 3C 00",
                  {channel(0, 96, 0x90, 60, 64), meta(0, 1, hex("61 62 63"))}},
        TrackCase{"a note without a note-off lasts until the last event of the track",
                  "64 90 3C 40 82 7C FF 2F 00", {channel(100, 380, 0x90, 60, 64), meta(480, 0x2F, {})}},
        TrackCase{"overlapping notes of one key each take the first note-off left after them",
                  "00 90 3C 40 0A 90 3C 41 0A 80 3C 00 0A 80 3C 00",
                  {channel(0, 20, 0x90, 60, 64), channel(10, 20, 0x90, 60, 65)}},
        TrackCase{"a note-off on another channel does not close the note",
                  "00 91 3C 40 10 82 3C 00 10 81 3C 00",
                  {channel(0, 32, 0x91, 60, 64), channel(16, 0, 0x82, 60, 0)}},
        TrackCase{"a note-off before the note-on closes nothing and stays",
                  "00 80 3C 00 10 90 3C 40 10 80 3C 00",
                  {channel(0, 0, 0x80, 60, 0), channel(16, 16, 0x90, 60, 64)}},
        TrackCase{"a velocity-0 note-on that closes nothing stays with no duration",
                  "05 90 3C 00", {channel(5, 0, 0x90, 60, 0)}},
        TrackCase{"an unclosed note ends at the last event still in the track, not at a removed one",
                  "00 90 3C 40 05 90 3E 40 05 80 3C 00",
                  {channel(0, 10, 0x90, 60, 64), channel(5, 0, 0x90, 62, 64)}},
        TrackCase{"a chord's notes are kept in file order with their own lengths",
                  "00 90 3C 40 00 40 40 00 43 40 60 3C 00 00 40 00 10 43 00",
                  {channel(0, 96, 0x90, 60, 64), channel(0, 96, 0x90, 64, 64), channel(0, 112, 0x90, 67, 64)}},
        TrackCase{"program change and channel pressure carry one data byte, the others two",
                  "00 C3 05 00 D3 40 00 A3 3C 20 00 B3 07 64 00 E3 00 40",
                  {channel(0, 0, 0xC3, 5), channel(0, 0, 0xD3, 64), channel(0, 0, 0xA3, 60, 32),
                   channel(0, 0, 0xB3, 7, 100), channel(0, 0, 0xE3, 0, 64)}},
        TrackCase{"a complete sysex message is stored without its closing F7",
                  "00 F0 05 7E 7F 09 01 F7", {sysex(0, hex("7E 7F 09 01"))}},
        TrackCase{"a sysex packet without F7 is dropped and its time moves to the next event",
                  "10 F0 03 43 10 4C 20 F7 02 01 F7 05 C0 01",
                  {sysex(48, hex("01")), channel(53, 0, 0xC0, 1)}},
        TrackCase{"an empty sysex packet is dropped", "10 F0 00 10 C0 01", {channel(32, 0, 0xC0, 1)}},
        TrackCase{"a sysex status becomes the running status, so a data byte after it starts another packet",
                  "00 F0 02 01 F7 10 02 05 F7", {sysex(0, hex("01")), sysex(16, hex("05"))}},
        TrackCase{"a running status of one data byte reads one byte per event",
                  "00 C2 01 10 02 10 D2 40 10 41", {channel(0, 0, 0xC2, 1), channel(16, 0, 0xC2, 2),
                                                    channel(32, 0, 0xD2, 64), channel(48, 0, 0xD2, 65)}},
        TrackCase{"a multi-byte delta-time is read most significant group first",
                  "81 00 C0 01 FF 7F C0 02 81 80 00 C0 03",
                  {channel(128, 0, 0xC0, 1), channel(128 + 16383, 0, 0xC0, 2), channel(128 + 16383 + 16384, 0, 0xC0, 3)}},
        TrackCase{"events after an end-of-track inside the chunk are stored too",
                  "00 FF 2F 00 10 C0 07", {meta(0, 0x2F, {}), channel(16, 0, 0xC0, 7)}},
        TrackCase{"a meta payload may hold zero bytes", "00 FF 01 03 61 00 62", {meta(0, 1, hex("61 00 62"))}}),
    [](const auto& testInfo) { return sentenceName(testInfo.param.what); });

// -- Malformed files -------------------------------------------------------

struct ErrorCase {
    // Names the case and, through sentenceName, the test.
    const char* what;
    // The whole file as written, header included, not just one track.
    Bytes file;
    // Expected to match the reader's error text exactly, including the numbers in parentheses.
    std::string errorText;
    // 255 where the failure comes before a header's format word is taken; otherwise it is the
    // format word the header carries.
    int fileFormat;
    bool fromException;  // leaves the two warning lines on standard error
};

// Prints only the description, like the other case printers.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

class AMalformedFile : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(AMalformedFile, leavesTheReaderInvalidWithThisText) {
    const ErrorCase& c = GetParam();
    Outcome out = readBytes(c.file);
    EXPECT_FALSE(out.valid);
    EXPECT_EQ(out.errorText, c.errorText);
    EXPECT_EQ(out.fileFormat, c.fileFormat);
    // A failure that goes through an exception leaves two lines on standard error, each ending in
    // the error text. A failure without one leaves nothing.
    if (c.fromException)
        EXPECT_EQ(out.standardError, "WARNING: MIDI exception: " + c.errorText +
                                         "\nMIDIFileReader::open() - caught exception - " + c.errorText + "\n");
    else
        EXPECT_EQ(out.standardError, "");
}

// Shared by the cases where a read runs out of file: an empty file, missing chunks, or a length
// longer than the file.
const std::string kPastEnd = "Attempt to read past MIDI file end";
// Shared by the cases where a track's own declared length ends in the middle of an event.
const std::string kMoreThanExpected = "Attempt to get more bytes than expected on Track";

// Worked lengths: in "00 FF 01 8F FF FF FF 7F 00" the groups 0F 7F 7F 7F 7F make 4+28 = 32
// one-bits, which is 4294967295, with one of the chunk's nine bytes left after it. In "00 FF 01 0A
// 61 62 63 64" the length is 10 and four bytes are left.
INSTANTIATE_TEST_SUITE_P(
    Reader, AMalformedFile,
    ::testing::Values(
        ErrorCase{"an empty file", {}, kPastEnd, 255, true},
        ErrorCase{"a ten-byte file", hex("'MThd' 00 00 00 06 00 01"), kPastEnd, 255, true},
        ErrorCase{"a header of length 8", hex("'MThd' 00 00 00 08 00 00 00 01 00 60 00 00"), "Not a MIDI file.", 255, false},
        ErrorCase{"a text file", hex("'This' 20 'is' 20 'plain' 20 'text,' 20 'not' 20 'music.' 0A"), "Not a MIDI file.", 255, false},
        ErrorCase{"a track count above the chunks present",
                  concat({header(1, 3, 96), track(hex("00 FF 2F 00")), track(hex("00 FF 2F 00"))}), kPastEnd, 1, true},
        ErrorCase{"a data byte as the first event", smf(0, 96, {hex("00 3C 40")}),
                  "Running status used for first event in track", 0, true},
        ErrorCase{"a meta event longer than its chunk", smf(0, 96, {hex("00 FF 01 0A 61 62 63 64")}),
                  "Attempt to get more bytes than available on Track (10, only have 4)", 0, true},
        ErrorCase{"a meta length of all ones", smf(0, 96, {hex("00 FF 01 8F FF FF FF 7F 00")}),
                  "Attempt to get more bytes than available on Track (4294967295, only have 1)", 0, true},
        ErrorCase{"a note cut short by its chunk length", smf(0, 96, {hex("00 90 3C")}), kMoreThanExpected, 0, true},
        ErrorCase{"an endless variable-length quantity", smf(0, 96, {hex("FF FF FF FF FF FF FF FF FF FF FF FF")}),
                  kMoreThanExpected, 0, true},
        ErrorCase{"a chunk longer than the file", concat({header(0, 1, 96), hex("'MTrk' 7F FF FF FF 00 90 3C 40")}),
                  kPastEnd, 0, true},
        ErrorCase{"a track length of FFFFFFFF", concat({header(0, 1, 96), hex("'MTrk' FF FF FF FF 00 FF 2F 00")}),
                  "File corrupted or in non-standard format?", 255, false},
        ErrorCase{"an unknown chunk longer than the file",
                  concat({header(0, 1, 96), hex("'Junk' 00 01 00 00 01 02 03 04 05"), track(hex("00 FF 2F 00"))}),
                  kPastEnd, 0, true},
        ErrorCase{"stray bytes off the four-byte grid before the track",
                  concat({header(0, 1, 96), hex("00 01 02"), track(hex("00 FF 2F 00"))}), kPastEnd, 0, true},
        ErrorCase{"no track chunk at all", header(0, 1, 96), kPastEnd, 0, true}),
    [](const auto& testInfo) { return sentenceName(testInfo.param.what); });

// The missing file leaves no tracks at all, and format 255; this failure is reported without
// writing anything to standard error.
TEST(Reader, aMissingFileIsNotReadableAndWritesNothingToStandardError) {
    ::testing::internal::CaptureStderr();
    MIDIFileReader reader("/nonexistent/folder/song.mid");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(reader.isValid());
    EXPECT_EQ(reader.getErrorText(), "File not found or not readable.");
    EXPECT_EQ(reader.fileFormat(), 255);
    EXPECT_TRUE(reader.getTracks().empty());
}

// A folder gives the same text as a missing file.
TEST(Reader, aFolderIsNotReadable) {
    MIDIFileReader reader(std::filesystem::temp_directory_path().string());
    EXPECT_EQ(reader.getErrorText(), "File not found or not readable.");
}

// Only what the parse asks for is read, one buffer's fill at a time: an
// endless device is refused by its first 14 bytes instead of being read
// into memory.
TEST(Reader, anEndlessDeviceIsRefusedByItsFirstBytes) {
    // Skipped rather than failed where the system has no such device.
    if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero here";
    MIDIFileReader reader("/dev/zero");
    // The device's bytes are all zero, so they do not start with the header's tag, and the read
    // stops there.
    EXPECT_EQ(reader.getErrorText(), "Not a MIDI file.");
    EXPECT_EQ(reader.fileFormat(), 255);
}

// The header promises three tracks but the file holds two, so the third chunk's read runs past the
// end.
TEST(Reader, aFailureKeepsWhatWasReadWithAbsoluteTicksAndPairedNotes) {
    Outcome out = readBytes(concat({header(1, 3, 96), track(hex("00 90 3C 40 60 80 3C 00")),
                                    track(hex("10 C0 01 10 C0 02"))}));
    EXPECT_EQ(out.errorText, kPastEnd);
    // The count is the header's, even though only two chunks were there.
    EXPECT_EQ(out.trackCount, 3u);
    EXPECT_EQ(out.timingDivision, 96);
    // The map still has an entry for the third track, left empty, next to the two tracks that were
    // read whole.
    ASSERT_EQ(out.tracks.size(), 3u);
    // The first track's note was paired even though the file later failed: 60 hex gives a length
    // of 96.
    EXPECT_EQ(out.tracks[0], std::vector{channel(0, 96, 0x90, 60, 64)});
    EXPECT_EQ(out.tracks[1], (std::vector{channel(16, 0, 0xC0, 1), channel(32, 0, 0xC0, 2)}));
    EXPECT_TRUE(out.tracks[2].empty());
}

// The chunk ends inside "90 3C", so the read fails after the program change at tick 16.
TEST(Reader, aFailureInsideATrackKeepsItsEventsUpToThere) {
    Outcome out = readBytes(smf(0, 96, {hex("00 90 3C 40 10 C0 01 00 90 3C")}));
    EXPECT_EQ(out.errorText, kMoreThanExpected);
    // The note, still open when the read failed, lasts to the last event kept, which is at 16,
    // giving duration 16.
    EXPECT_EQ(out.tracks[0], (std::vector{channel(0, 16, 0x90, 60, 64), channel(16, 0, 0xC0, 1)}));
}

// -- Headers and chunks ----------------------------------------------------

TEST(Reader, aHeaderWithNoTracksIsValidAndEmpty) {
    // A track count of zero is complete once the header is read, so there is nothing to run out
    // of.
    Outcome out = readBytes(header(0, 0, 96));
    EXPECT_TRUE(out.valid);
    EXPECT_TRUE(out.tracks.empty());
    EXPECT_EQ(out.fileFormat, 0);
}

// As a signed 16-bit word E728 would be negative; the reader gives its unsigned value, 59176.
TEST(Reader, anSmpteDivisionIsKeptAsAnUnsignedWord) {
    Outcome out = readBytes(smf(0, 0xE728, {hex("00 FF 2F 00")}));
    EXPECT_TRUE(out.valid);
    EXPECT_EQ(out.timingDivision, 59176);
}

TEST(Reader, anyFormatWordIsAccepted) {
    // The standard defines formats 0 to 2, but the reader stores the word it finds and does not
    // refuse others.
    Outcome out = readBytes(smf(7, 96, {hex("00 FF 2F 00")}));
    EXPECT_TRUE(out.valid);
    EXPECT_EQ(out.fileFormat, 7);
}

// Ticks start again in each track: the second track's first event is at 5, not at 37.
TEST(Reader, eachTrackCountsItsTicksFromZero) {
    Outcome out = readBytes(smf(1, 96, {hex("10 C0 01 10 C0 02"), hex("05 C1 03")}));
    ASSERT_TRUE(out.valid);
    EXPECT_EQ(out.trackCount, 2u);
    EXPECT_EQ(out.tracks[0], (std::vector{channel(16, 0, 0xC0, 1), channel(32, 0, 0xC0, 2)}));
    EXPECT_EQ(out.tracks[1], std::vector{channel(5, 0, 0xC1, 3)});
}

// Pairing keeps tables from one track to the next: what one track's closers
// used must not reach into the next one's.
TEST(Reader, eachTrackPairsOnlyItsOwnNotes) {
    // In the second track the note-off for key 62 does not close key 60. Key 60 stays open until
    // the last event at tick 32, and the note-off stays as an event. In the third track, the
    // running-status "3C 00" at tick 40 closes the note that opened at 8, giving 32.
    Outcome out = readBytes(smf(1, 96, {hex("00 90 3C 40 10 80 3C 00 00 91 40 40 10 81 40 00"),
                                        hex("00 90 3C 40 10 80 3E 00 10 C0 01"),
                                        hex("00 91 40 40 08 81 40 00 00 90 3C 40 20 3C 00")}));
    ASSERT_TRUE(out.valid) << out.errorText;
    EXPECT_EQ(out.tracks[0], (std::vector{channel(0, 16, 0x90, 60, 64), channel(16, 16, 0x91, 64, 64)}));
    EXPECT_EQ(out.tracks[1], (std::vector{channel(0, 32, 0x90, 60, 64), channel(16, 0, 0x80, 62, 0),
                                          channel(32, 0, 0xC0, 1)}));
    EXPECT_EQ(out.tracks[2], (std::vector{channel(0, 8, 0x91, 64, 64), channel(8, 32, 0x90, 60, 64)}));
}

TEST(Reader, anUnknownChunkIsPassedOverByItsLengthAndStrayBytesByFours) {
    // Each string lies between two tracks: unknown chunks of even, odd and zero length, and eight
    // stray bytes. The second track must be found after each of them.
    for (const char* between : {"'Junk' 00 00 00 08 01 02 03 04 05 06 07 08", "'Junk' 00 00 00 05 01 02 03 04 05",
                                "'XFIH' 00 00 00 00", "00 00 00 00 FF FF FF FF"}) {
        Outcome out = readBytes(concat({header(1, 2, 96), track(hex("00 C0 01")), hex(between), track(hex("00 C0 02"))}));
        ASSERT_TRUE(out.valid) << between << ": " << out.errorText;
        EXPECT_EQ(out.tracks[1], std::vector{channel(0, 0, 0xC0, 2)}) << between;
    }
}

// Once the header's one track is read, the trailing bytes do not count against the file.
TEST(Reader, bytesAfterTheLastTrackAreNeverLookedAt) {
    Outcome out = readBytes(concat({smf(0, 96, {hex("00 C0 01")}), hex("DE AD BE EF 00")}));
    EXPECT_TRUE(out.valid);
}

// The second track starts with a data byte, and the first track's 90 status does not carry over to
// it.
TEST(Reader, aRunningStatusDoesNotCarryIntoTheNextTrack) {
    Outcome out = readBytes(smf(1, 96, {hex("00 90 3C 40"), hex("00 3C 00")}));
    EXPECT_EQ(out.errorText, "Running status used for first event in track");
}

// -- Files of every kind and size --------------------------------------------

// A track holding one text meta event of size bytes, then its end: 12 to 14
// bytes more than size in the file.
Bytes textTrack(std::size_t size) {
    // Only this text event and the end-of-track make up the long track's events.
    Bytes events = hex("00 FF 01");
    Bytes length;
    // The quantity is built most significant group first, with the high bit on every group but the
    // last. For example, 200 gives 81 48, and 0 gives the single byte 00 because the loop runs
    // once before the test.
    for (std::size_t v = size; ; v >>= 7) {
        length.insert(length.begin(), static_cast<std::uint8_t>((v & 0x7F) | (length.empty() ? 0 : 0x80)));
        if (v < 0x80) break;
    }
    events.insert(events.end(), length.begin(), length.end());
    events.insert(events.end(), size, 'x');
    // Every call adds two tracks, with a three-byte unknown chunk between them, which is why the
    // header's count is twice the number of sizes.
    return concat({track(concat({events, hex("00 FF 2F 00")})), hex("'Junk' 00 00 00 03 01 02 03"),
                   track(hex("00 C0 07"))});
}

// Reads a file of a long first track, an unknown chunk and a short track;
// the tracks before the last are long text events (see textTrack).
void expectLongTextTracks(const Outcome& out, std::initializer_list<std::size_t> sizes) {
    // Any ASSERT here ends only this helper, not the calling loop.
    ASSERT_TRUE(out.valid) << out.errorText;
    // Two tracks come out per size: the long text track and the short track after it.
    ASSERT_EQ(out.tracks.size(), 2 * sizes.size());
    unsigned track = 0;
    for (std::size_t size : sizes) {
        // The long track holds the text event and its end-of-track and nothing more.
        ASSERT_EQ(out.tracks.at(track).size(), 2u);
        EXPECT_EQ(out.tracks.at(track)[0].payload.size(), size);
        EXPECT_EQ(out.tracks.at(track + 1), std::vector{channel(0, 0, 0xC0, 7)});
        track += 2;
    }
}

// Format 1 with a count matching the two tracks textTrack writes for each size.
Bytes longTextFile(std::initializer_list<std::size_t> sizes) {
    // The count is cast because header takes an int.
    Bytes file = header(1, static_cast<int>(2 * sizes.size()), 96);
    for (std::size_t size : sizes) {
        const Bytes chunks = textTrack(size);
        file.insert(file.end(), chunks.begin(), chunks.end());
    }
    return file;
}

// The file is read through a buffer of 64 KiB: chunks, their headers and the
// chunks passed over fall across its edge wherever they happen to lie, and
// chunks longer than the buffer are read past it.
TEST(Reader, chunksAreReadWhereverTheReadBuffersEdgeFalls) {
    // The reader's buffer size in bytes.
    constexpr std::size_t kEdge = 65536;
    // The first text chunk's payload starts at byte 14 + 8 + 6: its size puts
    // the next chunk's header k bytes before the edge.
    for (std::size_t k : {0, 2, 4, 6, 8, 11, 14}) {
        // The payload starts at byte 28, and end-of-track adds 4 after it, so the next header
        // begins at 28+size+4. For k = 0, size is 65504 and the unknown chunk's header starts
        // exactly at the edge; lengths of this size take three bytes.
        const std::size_t size = kEdge - k - (14 + 8 + 6 + 4);
        const Bytes bytes = longTextFile({size, 100});
        // Makes sure the file really goes past the first buffer fill, so the edge is crossed.
        ASSERT_EQ(bytes.size() > kEdge, true);
        SCOPED_TRACE("the next chunk " + std::to_string(k) + " bytes before the edge");
        expectLongTextTracks(readBytes(bytes), {size, 100});
    }
    // One byte short of the buffer, exactly the buffer, and three buffers and more, each used for
    // both long tracks.
    for (std::size_t size : {kEdge - 1, kEdge, 3 * kEdge + 5}) {
        SCOPED_TRACE("a text of " + std::to_string(size) + " bytes");
        expectLongTextTracks(readBytes(longTextFile({size, size})), {size, size});
    }
}

// A pipe has no size and hands its bytes over as they come: a read that gets
// fewer bytes than it asked for is not the end of the file. The file is
// written in parts, each once the reader has taken the one before: a first
// fill of the buffer cut short, then a read into a long chunk cut short.
TEST(Reader, aPipeIsReadAsItsBytesCome) {
    // Three long tracks; the first alone is longer than the 64 KiB buffer.
    const Bytes bytes = longTextFile({150'000, 300, 70'000});
    const testsupport::NamedPipe pipe("fed.mid");
    const std::string& path = pipe.path();
    std::signal(SIGPIPE, SIG_IGN);  // a reader that stops early must fail the test, not end it
    // The program feeding the pipe has it open before the reader comes. Its
    // open waits for a reader, so the pipe is held open for reading until
    // the reader is done.
    const int held = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(held, 0) << path;
    std::promise<void> writerOpened;
    std::thread writer([&] {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        // Set even when the open failed, so the main thread never waits forever.
        writerOpened.set_value();
        if (fd < 0) return;
        std::size_t from = 0;
        // The first part, 20000 bytes, is less than one buffer fill; the second stops 1000 bytes
        // on, inside the first long chunk; the third is the rest.
        for (const std::size_t to : {std::size_t{20'000}, std::size_t{21'000}, bytes.size()}) {
            int waiting = 0;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            // The writer waits until the pipe holds no unread bytes, meaning the reader has taken
            // the previous part, for at most 20 seconds. A failing ioctl also ends the wait.
            while (::ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // A write may take fewer bytes than asked, so the loop continues from where the last
            // write stopped. A negative return ends it, since SIGPIPE is ignored.
            for (::ssize_t n = 0; from < to; from += static_cast<std::size_t>(n))
                if ((n = ::write(fd, bytes.data() + from, to - from)) < 0) break;
            if (from < to) break;  // the reader has gone
        }
        ::close(fd);
    });
    // The reader is built only after the writer's open has returned, so its own blocking open
    // finds a writer at once.
    writerOpened.get_future().wait();
    ::testing::internal::CaptureStderr();
    MIDIFileReader reader(path);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::close(held);  // a writer still writing now meets no reader and stops
    // The join comes only after the held end is closed, so a writer that was not done cannot keep
    // the test waiting.
    writer.join();
    // An Outcome is assembled in place because the pipe cannot be read a second time through
    // readBytes.
    expectLongTextTracks({reader.isValid(), reader.getErrorText(), reader.fileFormat(), reader.trackCount(),
                          reader.timingDivision(), reader.getTracks(), err},
                         {150'000, 300, 70'000});
}

// A named pipe that no program writes to opens at once and reads as empty,
// rather than holding the reader until some program opens it for writing.
TEST(Reader, aPipeThatNoProgramWritesToEndsAtOnceAsAnEmptyFile) {
    // No program ever opens this pipe for writing.
    const testsupport::NamedPipe pipe("unfed.mid");
    std::optional<MIDIFileReader> reader;
    ::testing::internal::CaptureStderr();
    // inTime is false if building the reader did not finish within kPipeLimit.
    const bool inTime = pipe.endsWithin(testsupport::kPipeLimit, [&] { reader.emplace(pipe.path()); });
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(inTime) << "the reader waited for a writer";
    EXPECT_FALSE(reader->isValid());
    // With no writer, the pipe reads as no bytes, and the header read runs past the end.
    EXPECT_EQ(reader->getErrorText(), "Attempt to read past MIDI file end");
    EXPECT_TRUE(reader->getTracks().empty());
}

// What the path names is read as far as it goes; its size as the system
// states it is only a guess.
TEST(Reader, specialFilesAreReadAsFarAsTheyGo) {
    // Each path is paired with the error text its bytes lead to.
    const struct {
        const char* path;
        const char* errorText;
    } cases[] = {
        {"/dev/null", "Attempt to read past MIDI file end"},
        // A regular file that states a size of 0 and holds the program's arguments.
        {"/proc/self/cmdline", "Not a MIDI file."},
    };
    for (const auto& c : cases) {
        // Paths the system lacks are passed over rather than failed.
        if (!std::filesystem::exists(c.path)) continue;
        ::testing::internal::CaptureStderr();
        MIDIFileReader reader(c.path);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(reader.getErrorText(), c.errorText) << c.path;
    }
}

// The name is the whole string: one with a zero byte names no file, rather
// than the file its first part names.
TEST(Reader, aNameWithAZeroByteNamesNoFile) {
    // The file alone is valid, so the failure below comes only from the zero byte in the name.
    TempFile file(smf(0, 96, {hex("00 FF 2F 00")}));
    ASSERT_TRUE(MIDIFileReader(file.path()).isValid());
    // The name is the file's path followed by a zero byte and more characters.
    MIDIFileReader reader(file.path() + std::string(1, '\0') + ".mid");
    EXPECT_EQ(reader.getErrorText(), "File not found or not readable.");
}

TEST(Reader, aNameWithNoFolderIsReadInTheCurrentFolder) {
    TempFile file(smf(0, 96, {hex("00 FF 2F 00")}));
    const std::filesystem::path path(file.path());
    // The current folder is saved so it can be put back before any check runs; otherwise a failure
    // would leave later tests in the temporary folder.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(path.parent_path());
    // Only the bare file name is given, so the reader must resolve it against the current folder.
    MIDIFileReader reader(path.filename().string());
    std::filesystem::current_path(before);
    EXPECT_TRUE(reader.isValid()) << reader.getErrorText();
}

// -- Events looked at in place ---------------------------------------------

TEST(Reader, eventsLookedAtInPlaceKeepTheirPayloadsAndNothingLiesPastTheEnd) {
    // In the second track, the sysex payload is 01 02 without the F7. The note opened at 16 is
    // closed by the running-status velocity-0 at 32, which is not counted, so the track has three
    // events.
    TempFile file(smf(1, 96, {hex("00 FF 01 03 61 00 62 00 FF 2F 00"),
                              hex("00 F0 03 01 02 F7 10 90 3C 40 10 3C 00 00 FF 03 02 41 42")}));
    const MIDIFileReader reader(file.path());
    ASSERT_TRUE(reader.isValid()) << reader.getErrorText();
    ASSERT_EQ(reader.eventCount(0), 2u);
    ASSERT_EQ(reader.eventCount(1), 3u);
    // The length is given so that the zero byte inside the payload is compared too.
    EXPECT_EQ(reader.event(0, 0).payload, std::string_view("a\0b", 3));
    EXPECT_EQ(reader.event(0, 1).payload, "");
    EXPECT_EQ(reader.event(1, 0).payload, "\x01\x02");
    // The note opened at 16 and closed at 32.
    EXPECT_EQ(reader.event(1, 1).durationTicks, 16u);
    EXPECT_EQ(reader.event(1, 2).payload, "AB");
    EXPECT_EQ(reader.event(1, 2).tick, 32u);

    // Past the last event and the last track: an empty event and no events.
    for (const auto& [track, index] : {std::pair{0u, std::size_t{2}}, std::pair{2u, std::size_t{0}}}) {
        const MIDIEventView none = reader.event(track, index);
        // The sum is zero only if every field of the returned view is zero or empty.
        EXPECT_EQ(none.tick + none.statusByte + none.metaType + none.payload.size(), 0u) << track << ", " << index;
    }
    // A track number past the last gives a count of zero, not a failure.
    EXPECT_EQ(reader.eventCount(2), 0u);
}

}  // namespace
}  // namespace midi
