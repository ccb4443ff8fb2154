// The reader's memory: large valid files read within a limit, a dense
// track's events held once, and running out of memory reported as an error.
//
// Every allocation of this test program goes through the counting operator
// new below, which can also refuse to go past a cap. Reads that may run out
// of memory run in a child process, so that an abort shows as a signal
// rather than ending the test program.

#include "MidiTestFiles.h"
#include "midi/MIDIFileReader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <ostream>

#include <malloc.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};
std::atomic<std::size_t> capBytes{SIZE_MAX};  // new throws std::bad_alloc rather than hold more

}  // namespace

// Not inlined: the compiler would see new's blocks go to free.
[[gnu::noinline]] void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    const std::size_t held = ::malloc_usable_size(block);
    const std::size_t live = liveBytes.fetch_add(held) + held;
    if (live > capBytes.load()) {
        liveBytes.fetch_sub(held);
        std::free(block);
        throw std::bad_alloc();
    }
    for (std::size_t peak = peakBytes.load(); live > peak && !peakBytes.compare_exchange_weak(peak, live);) {
    }
    return block;
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
    if (!block) return;
    liveBytes.fetch_sub(::malloc_usable_size(block));
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace midi {
namespace {

using namespace midi::testing;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

constexpr std::size_t kMB = 1024 * 1024;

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

// One track of about the given size: notes in running status, each closed by a velocity-0 note-on.
Bytes denseNotesFile(std::size_t size) {
    Bytes events = hex("00 90 3C 64 0A 3C 00");
    for (std::uint8_t key = 0; events.size() < size; key = (key + 7) % 0x80) {
        const Bytes note{0x0A, key, 0x64, 0x0A, key, 0x00};
        events.insert(events.end(), note.begin(), note.end());
    }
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

const char* const kOutOfMemory = "Not enough memory to read this MIDI file.";

// Reads path in a child process whose memory is limited to limit bytes:
// through the address space where that works, else through the cap of the
// operator new above (address sanitizer reserves terabytes of shadow memory).
Ending readWithin(const std::string& path, std::size_t limit, bool capOnly) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (capOnly || kAddressSanitizer) {
            capBytes = liveBytes + limit;
        } else {
            const rlimit bound{limit, limit};
            if (::setrlimit(RLIMIT_AS, &bound) != 0) ::_exit(10);
        }
        int code = 3;
        try {
            const MIDIFileReader reader(path);
            if (reader.isValid()) code = 0;
            else if (reader.getErrorText() == kOutOfMemory && reader.getTracks().at(0).empty()) code = 2;
            else if (!reader.getErrorText().empty()) code = 1;
        } catch (...) {
            code = 4;
        }
        ::_exit(code);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return Ending::crashed;
    switch (WEXITSTATUS(status)) {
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

TEST(TheReadersMemory, aDenseTracksEventsAreHeldOnce) {
    // Each note's two events take 6 bytes and leave one event of 48 in the
    // track (8 times the file); the read adds its bytes (once the file) and
    // 8 bytes of key for each event (under 3 times the file). Holding the
    // events twice, or reserving them by the chunk's size, goes far above.
    const Bytes bytes = denseNotesFile(3 * kMB);
    TempFile file(bytes);
    const std::size_t before = liveBytes;
    peakBytes = before;
    {
        const MIDIFileReader reader(file.path());
        ASSERT_TRUE(reader.isValid()) << reader.getErrorText();
    }
    EXPECT_LE(peakBytes - before, 13 * bytes.size());
}

}  // namespace
}  // namespace midi
