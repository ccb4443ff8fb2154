// The reader's and the loader's memory: large valid files read within a
// limit, a dense track's events held once, and running out of memory
// reported as the reader's error wherever it happens.
//
// Every allocation of this test program goes through the counting operator
// new of memory_limit, which can also refuse to go past a cap. Reads that
// may run out of memory run in a child process, so that an abort shows as
// the child's end rather than ending the test program.

#include "MidiTestFiles.h"
#include "memory_limit.h"
#include "midi/MIDIFileReader.h"
#include "midi/MidiFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace midi {
namespace {

using namespace midi::testing;
using memorylimit::kMB;

void putVariableLength(Bytes& out, std::uint32_t value) {
    Bytes groups;
    do {
        groups.insert(groups.begin(), static_cast<std::uint8_t>((value & 0x7F) | (groups.empty() ? 0 : 0x80)));
        value >>= 7;
    } while (value);
    out.insert(out.end(), groups.begin(), groups.end());
}

// One track holding one sysex message of about the given size.
Bytes oneSysexFile(std::size_t size) {
    Bytes events = hex("00 F0");
    putVariableLength(events, static_cast<std::uint32_t>(size + 1));
    for (std::size_t i = 0; i < size; ++i) events.push_back(static_cast<std::uint8_t>(i % 0x80));
    events.push_back(0xF7);
    const Bytes end = hex("00 FF 2F 00");
    events.insert(events.end(), end.begin(), end.end());
    return smf(0, 480, {events});
}

// How a read in a child process ended.
enum class Ending { valid, error, outOfMemoryError, threw, crashed };

void PrintTo(Ending ending, std::ostream* os) {
    const char* const names[] = {"valid", "error", "out-of-memory error", "the constructor threw", "crashed"};
    *os << names[static_cast<int>(ending)];
}

// Reads path in a child process whose memory is limited to limit bytes:
// through the address space where that works (memorylimit::limitTo), or
// with capOnly through the live heap alone.
Ending readWithin(const std::string& path, std::size_t limit, bool capOnly) {
    const int code = memorylimit::inChild([&] {
        if (capOnly) memorylimit::capLiveHeap(limit);
        else memorylimit::limitTo(limit);
        int ending = 3;
        try {
            const MIDIFileReader reader(path);
            if (reader.isValid()) ending = 0;
            else if (reader.getErrorText() == outOfMemoryText && reader.getTracks().at(0).empty()) ending = 2;
            else if (!reader.getErrorText().empty()) ending = 1;
        } catch (...) {
            ending = 4;
        }
        return ending;
    });
    switch (code) {
    case 0: return Ending::valid;
    case 1: return Ending::error;
    case 2: return Ending::outOfMemoryError;
    case 4: return Ending::threw;
    default: return Ending::crashed;
    }
}

TEST(TheReadersMemory, aThirtyMegabyteSysexIsReadWithin450MB) {
    TempFile file(oneSysexFile(30 * kMB));
    EXPECT_EQ(readWithin(file.path(), 450 * kMB, false), Ending::valid);
}

TEST(TheReadersMemory, runningOutOfMemoryIsTheReadersErrorWithNoEvents) {
    // The chunk's bytes and the payload made of them do not both fit in 40 MB.
    TempFile file(oneSysexFile(30 * kMB));
    EXPECT_EQ(readWithin(file.path(), 40 * kMB, true), Ending::outOfMemoryError);
}

// Dense notes in one track and in many: the peak of the read stays the same.
class DenseNotesAreHeldOnce : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DenseNotesAreHeldOnce, inOneTrackOrMany) {
    // Each note's two events take 6 bytes and leave one event of 16 (under 3
    // times the file); the read adds its bytes (once the file), 8 bytes of
    // key for each event (under 3 times the file) and, while it pairs, 4
    // bytes for each closing event (under once the file). Holding the events
    // in 48 bytes each, or twice, or reserving them by the chunk's size goes
    // far above.
    const DenseNotes dense = denseNotesFile(3 * kMB, GetParam());
    TempFile file(dense.bytes);
    const std::size_t before = memorylimit::liveBytes();
    memorylimit::resetPeak();
    {
        const MIDIFileReader reader(file.path());
        ASSERT_TRUE(reader.isValid()) << reader.getErrorText();
    }
    EXPECT_LE(memorylimit::peakBytes() - before, 8 * dense.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(TheReadersMemory, DenseNotesAreHeldOnce, ::testing::Values(1, 300));

// How a file's notes came out of a read in a child process: all of them,
// or none with the reader's out-of-memory text. Anything else is a fault.
enum class Notes { all, outOfMemoryText, wrong, crashed };

void PrintTo(Notes notes, std::ostream* os) {
    const char* const names[] = {"all the notes", "the out-of-memory text", "something else", "crashed"};
    *os << names[static_cast<int>(notes)];
}

Notes notesOf(int code) { return code == memorylimit::crashed ? Notes::crashed : static_cast<Notes>(code); }

// The two ways to a file's notes, each in a child process whose memory
// `limit` sets (it is called first thing in the child).
Notes notesThroughTheLoader(const std::string& path, std::size_t expected, const std::function<void()>& limit) {
    return notesOf(memorylimit::inChild([&] {
        limit();
        std::ostringstream errors;
        const MidiFileNotes read(path, SIZE_MAX, errors);
        if (read.wasRead() && read.notes.size() == expected) return static_cast<int>(Notes::all);
        if (read.error == outOfMemoryText && read.notes.empty() &&
            errors.str() == std::string("Error: ") + outOfMemoryText + "\n")
            return static_cast<int>(Notes::outOfMemoryText);
        return static_cast<int>(Notes::wrong);
    }));
}

// The notes are the track's events less its end of track.
Notes notesThroughGetTracks(const std::string& path, std::size_t expected, const std::function<void()>& limit) {
    return notesOf(memorylimit::inChild([&] {
        limit();
        const MIDIFileReader reader(path);
        const MIDITrackMap tracks = reader.getTracks();
        std::size_t events = 0;
        for (const auto& [number, trackEvents] : tracks) events += trackEvents.size();
        if (reader.isValid() && events == expected + tracks.size()) return static_cast<int>(Notes::all);
        if (!reader.isValid() && reader.getErrorText() == outOfMemoryText && events == 0)
            return static_cast<int>(Notes::outOfMemoryText);
        return static_cast<int>(Notes::wrong);
    }));
}

TEST(TheLoadersMemory, filesOfRunningStatusNotesGiveTheirNotesOrTheTextWithin450MB) {
    // At 15 MB the loader's notes, at 30 MB getTracks' copy of every event
    // went past 450 MB once; each size goes both ways.
    for (const std::size_t megabytes : {15, 30}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        std::size_t notes = 0;
        const TempFile file = [&] {
            const DenseNotes dense = denseNotesFile(megabytes * kMB);
            notes = dense.notes;
            return TempFile(dense.bytes);
        }();
        const auto limit = [] { memorylimit::limitTo(450 * kMB); };
        for (const Notes got : {notesThroughTheLoader(file.path(), notes, limit),
                                notesThroughGetTracks(file.path(), notes, limit)})
            EXPECT_TRUE(got == Notes::all || got == Notes::outOfMemoryText) << ::testing::PrintToString(got);
    }
}

TEST(TheLoadersMemory, runningOutAnywhereOnTheWayGivesTheNotesOrTheText) {
    // Caps from far too little to enough, so that each step of the way (the
    // reader's chunk, keys and events, the list of notes and each note, the
    // copy of the tracks) is where memory runs out under one of them.
    const DenseNotes dense = denseNotesFile(kMB);
    const TempFile file(dense.bytes);
    std::vector<Notes> loader;
    std::vector<Notes> copy;
    for (std::size_t cap = kMB / 2; cap <= 20 * kMB; cap += kMB) {
        const auto limit = [cap] { memorylimit::capLiveHeap(cap); };
        loader.push_back(notesThroughTheLoader(file.path(), dense.notes, limit));
        copy.push_back(notesThroughGetTracks(file.path(), dense.notes, limit));
    }
    for (const std::vector<Notes>* way : {&loader, &copy}) {
        for (std::size_t i = 0; i < way->size(); ++i)
            EXPECT_TRUE((*way)[i] == Notes::all || (*way)[i] == Notes::outOfMemoryText)
                << "cap " << static_cast<double>(i) + 0.5 << " MB: " << ::testing::PrintToString((*way)[i]);
        EXPECT_EQ(way->front(), Notes::outOfMemoryText);
        EXPECT_EQ(way->back(), Notes::all);
    }
}

}  // namespace
}  // namespace midi
