// Reading MIDI files of these shapes, each generated once per run and
// reported in bytes read per second; the reader's reads also report the
// fresh pages each takes from the system (fresh_pages_per_read):
//
// - a large file: 600,000 notes in four tracks, half of them in stacks of
//   1,000 overlapping notes of one key, the rest short notes of scattered
//   keys (also read through the loader with its dump);
// - the same 100,000 notes in one track and split into 1,000 tracks of 100,
//   whose notes-per-second figures should be close: what separates them is
//   the reader's cost per track;
// - a song shaped like a General MIDI file: a conductor track of tempo and
//   meter, then instrument tracks on their own channels with a name,
//   program, volume, pan, reverb, sustain pedal and pitch bends around notes
//   in running status, drums denser than the rest; with 16 tracks, and with
//   380 small ones;
// - a file shaped like a game's background music (music000.mid of Debian's
//   planetblupi-music-midi: 9 tracks, 44,000 events, 20,658 notes in 131 KB):
//   notes in running status closed by velocity-0 note-ons, channel pressure
//   between the notes of one track, and tracks of very uneven sizes, the
//   largest a quarter of the file; and that file itself when installed;
// - one dense track of 50 MB of notes in running status, read by the reader
//   and through readMidiFileNotes (8.3 million notes), and the same kind of
//   notes in 50 MB of 2,000 tracks; these three report the peak memory of
//   the process while they run (peak_MiB: the resident high-water mark,
//   reset before the first iteration). Run them one per process, so that
//   what an earlier benchmark left in the heap does not count;
// - small files (the smallest valid one, of 26 bytes, and a song of about
//   4 KB), timed against the bare open, fstat, read and close of the same
//   file in the same run: the reader's fixed cost per file.
//
//   build/bin/midi_bench --benchmark_filter=Read
//   build/bin/midi_bench --benchmark_filter='^ReadNotesOfDenseTrackOf50MB$'
//   build/bin/midi_bench --benchmark_filter=AgainstBareSystemCalls

#include "midi/MIDIFileReader.h"
#include "midi/MIDIFileWriter.h"
#include "midi/MidiFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

void putVariableLength(Bytes& out, std::uint32_t value) {
    std::uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value);
    while (count > 1) out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

void putEvent(Bytes& out, std::uint32_t delta, std::uint8_t status, std::uint8_t key, std::uint8_t velocity) {
    putVariableLength(out, delta);
    out.insert(out.end(), {status, key, velocity});
}

// Two data bytes under the running status.
void putRunning(Bytes& out, std::uint32_t delta, std::uint8_t data1, std::uint8_t data2) {
    putVariableLength(out, delta);
    out.insert(out.end(), {data1, data2});
}

// Note events of one status, written in running status when the last
// event written had that status; whoever writes other events sets status.
struct RunningNotes {
    Bytes& events;
    std::uint8_t on;
    std::uint8_t status = 0;  // of the last event written

    void operator()(std::uint32_t delta, std::uint8_t key, std::uint8_t velocity) {
        if (status == on) {
            putRunning(events, delta, key, velocity);
        } else {
            putEvent(events, delta, on, key, velocity);
            status = on;
        }
    }
};

void putEndOfTrack(Bytes& out) { out.insert(out.end(), {0x00, 0xFF, 0x2F, 0x00}); }

// A whole file of the given track chunks' events (each ending in its own end of track).
Bytes smf(const std::vector<Bytes>& tracks) {
    const auto count = static_cast<std::uint16_t>(tracks.size());
    Bytes bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, static_cast<std::uint8_t>(count >> 8),
                static_cast<std::uint8_t>(count), 0x01, 0xE0};
    for (const Bytes& events : tracks) {
        const auto length = static_cast<std::uint32_t>(events.size());
        bytes.insert(bytes.end(), {'M', 'T', 'r', 'k', static_cast<std::uint8_t>(length >> 24),
                                   static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 8),
                                   static_cast<std::uint8_t>(length)});
        bytes.insert(bytes.end(), events.begin(), events.end());
    }
    return bytes;
}

// A generated file on disk for the whole run, with its size and note count.
class BenchFile {
public:
    BenchFile(const std::string& name, const Bytes& bytes, std::size_t notes) : size_(bytes.size()), notes_(notes) {
        path_ = (std::filesystem::temp_directory_path() /
                 ("stochastica-midi-bench-" + name + "-" + std::to_string(::getpid()) + ".mid"))
                    .string();
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~BenchFile() { std::filesystem::remove(path_); }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    const std::string& path() const { return path_; }
    std::size_t size() const { return size_; }
    std::size_t notes() const { return notes_; }

private:
    std::string path_;
    std::size_t size_;
    std::size_t notes_;
};

// Resets the process's peak resident memory (the kernel's high-water mark)
// to what it holds now, where /proc/self/clear_refs may be written; else
// the peak counts from the start of the process.
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The peak resident memory since the last reset (VmHWM of /proc/self/status)
// in MiB; 0 where it cannot be read.
double peakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmHWM:") {
            double kibibytes = 0;
            status >> kibibytes;
            return kibibytes / 1024.0;
        }
    return 0;
}

// Pages the process has had to be given by the system so far (minor page
// faults): a read that gets its memory back from the allocator takes none.
double freshPages() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

// Reads the file once per iteration; reports bytes and notes per second,
// the fresh pages a read takes, and with withPeak the peak memory of the
// reads.
void readFile(benchmark::State& state, const BenchFile& file, bool withPeak = false) {
    resetPeakMemory();
    const double pagesBefore = freshPages();
    for (auto _ : state) {
        midi::MIDIFileReader reader(file.path());
        if (!reader.isValid()) state.SkipWithError(reader.getErrorText().c_str());
        benchmark::DoNotOptimize(&reader);
    }
    state.counters["fresh_pages_per_read"] = (freshPages() - pagesBefore) / static_cast<double>(state.iterations());
    if (withPeak) state.counters["peak_MiB"] = peakMemoryMiB();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * file.notes()));
    const midi::MIDIFileReader reader(file.path());
    std::size_t events = 0;
    for (const auto& [number, trackEvents] : reader.getTracks()) events += trackEvents.size();
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
    state.counters["tracks"] = static_cast<double>(reader.trackCount());
    state.counters["events_left"] = static_cast<double>(events);
}

// -- A large file of long stacks and scattered notes --------------------------

constexpr int kLargeTracks = 4;
constexpr int kLargeNotesPerTrack = 150'000;
constexpr int kStack = 1'000;  // overlapping notes of one key in a row

Bytes largeTrackEvents(std::mt19937& random) {
    Bytes events;
    int notes = 0;
    while (notes < kLargeNotesPerTrack) {
        // A stack of overlapping middle Cs, closed in order by note-offs.
        for (int i = 0; i < kStack; ++i) putEvent(events, 200 + i % 50, 0x90, 60, 64);
        for (int i = 0; i < kStack; ++i) putEvent(events, 150 + i % 30, 0x80, 60, 0);
        notes += kStack;
        // Short notes of scattered keys, closed by velocity-0 note-ons.
        for (int i = 0; i < kStack; ++i) {
            const auto key = static_cast<std::uint8_t>(36 + random() % 72);
            putEvent(events, 240, 0x90, key, 80);
            putEvent(events, 120 + random() % 100, 0x90, key, 0);
        }
        notes += kStack;
    }
    putEndOfTrack(events);
    return events;
}

const BenchFile& largeFile() {
    static const BenchFile file = [] {
        std::mt19937 random(7);
        std::vector<Bytes> tracks;
        for (int t = 0; t < kLargeTracks; ++t) tracks.push_back(largeTrackEvents(random));
        return BenchFile("large", smf(tracks), std::size_t{kLargeTracks} * kLargeNotesPerTrack);
    }();
    return file;
}

void ReadAndPairLargeFile(benchmark::State& state) { readFile(state, largeFile()); }
BENCHMARK(ReadAndPairLargeFile)->Unit(benchmark::kMillisecond);

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void LoadLargeFileWithDump(benchmark::State& state) {
    const BenchFile& file = largeFile();
    NullBuffer nothing;
    std::ostream sink(&nothing);
    for (auto _ : state) benchmark::DoNotOptimize(midi::loadMidiFile(file.path(), sink, sink));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(LoadLargeFileWithDump)->Unit(benchmark::kMillisecond);

// -- The same notes in one track and in a thousand ----------------------------

constexpr int kSplitTracks = 1'000;
constexpr int kSplitNotesPerTrack = 100;

// Notes of one channel in running status, each closed by a velocity-0
// note-on just after the next note starts: a program change, then the notes.
// Starts with its status byte so that pieces can be joined into one track.
Bytes splitPieceEvents(std::mt19937& random, int channel) {
    Bytes events;
    putVariableLength(events, 0);
    events.insert(events.end(), {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(random() % 128)});
    std::uint8_t previous = 0;
    for (int i = 0; i < kSplitNotesPerTrack; ++i) {
        const auto key = static_cast<std::uint8_t>(48 + random() % 36);
        const auto velocity = static_cast<std::uint8_t>(60 + random() % 60);
        if (i == 0)
            putEvent(events, 0, static_cast<std::uint8_t>(0x90 | channel), key, velocity);
        else
            putRunning(events, 60 + random() % 60, key, velocity);
        if (i > 0) putRunning(events, random() % 10, previous, 0);
        previous = key;
    }
    putRunning(events, 120, previous, 0);
    return events;
}

struct SplitFiles {
    BenchFile oneTrack;
    BenchFile manyTracks;
};

const SplitFiles& splitFiles() {
    static const SplitFiles files = [] {
        std::mt19937 random(11);
        std::vector<Bytes> pieces;
        for (int t = 0; t < kSplitTracks; ++t) pieces.push_back(splitPieceEvents(random, t % 16));
        Bytes joined;
        for (const Bytes& piece : pieces) joined.insert(joined.end(), piece.begin(), piece.end());
        putEndOfTrack(joined);
        for (Bytes& piece : pieces) putEndOfTrack(piece);
        const std::size_t notes = std::size_t{kSplitTracks} * kSplitNotesPerTrack;
        return SplitFiles{BenchFile("one-track", smf({joined}), notes), BenchFile("many-tracks", smf(pieces), notes)};
    }();
    return files;
}

void ReadHundredThousandNotesInOneTrack(benchmark::State& state) { readFile(state, splitFiles().oneTrack); }
BENCHMARK(ReadHundredThousandNotesInOneTrack)->Unit(benchmark::kMicrosecond);

void ReadHundredThousandNotesInAThousandTracks(benchmark::State& state) { readFile(state, splitFiles().manyTracks); }
BENCHMARK(ReadHundredThousandNotesInAThousandTracks)->Unit(benchmark::kMicrosecond);

// -- A song shaped like a General MIDI file -----------------------------------

// Tempo and a meter at the start, a few tempo changes along the way.
Bytes conductorTrack(std::uint32_t length) {
    Bytes events;
    const std::string title = "Generated song";
    events.insert(events.end(), {0x00, 0xFF, 0x03, static_cast<std::uint8_t>(title.size())});
    events.insert(events.end(), title.begin(), title.end());
    events.insert(events.end(), {0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08});
    for (std::uint32_t at = 0; at < length; at += 480 * 16) {
        putVariableLength(events, at == 0 ? 0 : 480 * 16);
        events.insert(events.end(), {0xFF, 0x51, 0x03, 0x07, 0xA1, static_cast<std::uint8_t>(0x20 + at / 7680 % 64)});
    }
    putEndOfTrack(events);
    return events;
}

// One instrument: its name and set-up controllers, then notes in running
// status, with the sustain pedal and pitch bends breaking in now and then
// (each break ends the running status, so the next note gives it again).
Bytes instrumentTrack(std::mt19937& random, int number, int notes, std::size_t& noteCount) {
    const int channel = number % 16;
    const bool drums = channel == 9;
    const auto on = static_cast<std::uint8_t>(0x90 | channel);
    const auto control = static_cast<std::uint8_t>(0xB0 | channel);
    Bytes events;
    const std::string name = (drums ? "Drums " : "Instrument ") + std::to_string(number);
    events.insert(events.end(), {0x00, 0xFF, 0x03, static_cast<std::uint8_t>(name.size())});
    events.insert(events.end(), name.begin(), name.end());
    putEvent(events, 0, control, 0, 0);  // bank select, then the rest of the set-up in running status
    putRunning(events, 0, 7, static_cast<std::uint8_t>(80 + random() % 40));
    putRunning(events, 0, 10, static_cast<std::uint8_t>(random() % 128));
    putRunning(events, 0, 91, 40);
    putVariableLength(events, 0);
    events.insert(events.end(), {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(random() % 128)});

    RunningNotes note{events, on};
    const auto breakIn = [&](std::uint8_t eventStatus, std::uint8_t data1, std::uint8_t data2) {
        putEvent(events, 0, eventStatus, data1, data2);
        note.status = eventStatus;
    };
    for (int i = 0; i < notes; ++i) {
        if (!drums && i % 16 == 0) breakIn(control, 64, i % 32 == 0 ? 127 : 0);
        if (!drums && i % 24 == 5)
            breakIn(static_cast<std::uint8_t>(0xE0 | channel), 0, static_cast<std::uint8_t>(56 + random() % 16));
        const auto key = static_cast<std::uint8_t>(drums ? 35 + random() % 12 : 40 + random() % 48);
        const std::uint32_t gap = drums ? 60 + 60 * (random() % 2) : 120 * (1 + random() % 4);
        note(gap, key, static_cast<std::uint8_t>(50 + random() % 70));
        note(drums ? 10 : gap - random() % 30, key, 0);
    }
    noteCount += static_cast<std::size_t>(notes);
    putEndOfTrack(events);
    return events;
}

// tracks instrument tracks after the conductor track, about notesPerTrack
// notes each, drums three times that.
BenchFile generalMidiSong(const std::string& name, int tracks, int notesPerTrack) {
    std::mt19937 random(static_cast<std::uint32_t>(tracks));
    std::vector<Bytes> chunks{conductorTrack(480u * 4 * static_cast<std::uint32_t>(notesPerTrack))};
    std::size_t notes = 0;
    for (int t = 0; t < tracks; ++t) {
        const int base = t % 16 == 9 ? 3 * notesPerTrack : notesPerTrack;
        const int trackNotes = base / 2 + static_cast<int>(random() % static_cast<unsigned>(base));
        chunks.push_back(instrumentTrack(random, t, trackNotes, notes));
    }
    return BenchFile(name, smf(chunks), notes);
}

void ReadGeneralMidiSongOf16Tracks(benchmark::State& state) {
    static const BenchFile file = generalMidiSong("gm-16", 16, 1'200);
    readFile(state, file);
}
BENCHMARK(ReadGeneralMidiSongOf16Tracks)->Unit(benchmark::kMicrosecond);

void ReadGeneralMidiSongOf380Tracks(benchmark::State& state) {
    static const BenchFile file = generalMidiSong("gm-380", 380, 30);
    readFile(state, file);
}
BENCHMARK(ReadGeneralMidiSongOf380Tracks)->Unit(benchmark::kMicrosecond);

// -- A song of uneven tracks, and the real file it copies ---------------------

// One instrument's notes in running status, each closed by a velocity-0
// note-on; with pressure, a channel pressure message follows most notes.
Bytes runningStatusTrack(std::mt19937& random, int channel, int notes, bool pressure) {
    Bytes events;
    const auto on = static_cast<std::uint8_t>(0x90 | channel);
    putEvent(events, 0, static_cast<std::uint8_t>(0xB0 | channel), 7, 100);
    putVariableLength(events, 0);
    events.insert(events.end(), {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(random() % 128)});
    RunningNotes note{events, on};
    for (int i = 0; i < notes; ++i) {
        const auto key = static_cast<std::uint8_t>(40 + random() % 48);
        note(random() % 4 == 0 ? 0 : 30 * (1 + random() % 4), key, static_cast<std::uint8_t>(60 + random() % 60));
        note(29 + random() % 60, key, 0);
        if (pressure && random() % 3 != 0) {
            putVariableLength(events, random() % 8);
            const auto touch = static_cast<std::uint8_t>(0xD0 | channel);
            events.insert(events.end(), {touch, static_cast<std::uint8_t>(random() % 128)});
            note.status = touch;
        }
    }
    putEndOfTrack(events);
    return events;
}

const BenchFile& unevenTracksSong() {
    static const BenchFile file = [] {
        std::mt19937 random(3);
        std::vector<Bytes> tracks{conductorTrack(0)};
        const int notes[] = {802, 5521, 2167, 5477, 802, 1374, 241, 4267};
        std::size_t noteCount = 0;
        for (int t = 0; t < 8; ++t) {
            tracks.push_back(runningStatusTrack(random, t, notes[t], t == 2));
            noteCount += static_cast<std::size_t>(notes[t]);
        }
        return BenchFile("uneven-tracks", smf(tracks), noteCount);
    }();
    return file;
}

void ReadSongOfUnevenTracks(benchmark::State& state) { readFile(state, unevenTracksSong()); }
BENCHMARK(ReadSongOfUnevenTracks)->Unit(benchmark::kMicrosecond);

// The file it copies, read where the package is installed.
void ReadInstalledGameMusic(benchmark::State& state) {
    static const std::string path = "/usr/share/planetblupi/music/music000.mid";
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        state.SkipWithError("music000.mid is not installed (apt-get install planetblupi-music-midi)");
        return;
    }
    for (auto _ : state) {
        midi::MIDIFileReader reader(path);
        if (!reader.isValid()) state.SkipWithError(reader.getErrorText().c_str());
        benchmark::DoNotOptimize(&reader);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(ReadInstalledGameMusic)->Unit(benchmark::kMicrosecond);

// -- Fifty megabytes of dense notes ---------------------------------------------

// Notes of random keys in running status, each closed by a velocity-0
// note-on 10 ticks later: 6 bytes a note, until the events reach size bytes.
Bytes denseNotes(std::mt19937& random, std::size_t size, std::size_t& notes) {
    Bytes events;
    putEvent(events, 0, 0x90, 60, 100);
    putRunning(events, 10, 60, 0);
    ++notes;
    while (events.size() < size) {
        const auto key = static_cast<std::uint8_t>(random() % 128);
        putRunning(events, 10, key, 100);
        putRunning(events, 10, key, 0);
        ++notes;
    }
    putEndOfTrack(events);
    return events;
}

const BenchFile& denseTrackOf50MB() {
    static const BenchFile file = [] {
        std::mt19937 random(5);
        std::size_t notes = 0;
        const Bytes events = denseNotes(random, 50'000'000, notes);
        return BenchFile("dense", smf({events}), notes);
    }();
    return file;
}

void ReadDenseTrackOf50MB(benchmark::State& state) { readFile(state, denseTrackOf50MB(), true); }
BENCHMARK(ReadDenseTrackOf50MB)->Unit(benchmark::kMillisecond);

// The same notes split into 2,000 tracks of 25 KB.
void ReadFiftyMegabytesInTwoThousandTracks(benchmark::State& state) {
    static const BenchFile file = [] {
        std::mt19937 random(13);
        std::size_t notes = 0;
        std::vector<Bytes> tracks;
        for (int t = 0; t < 2'000; ++t) tracks.push_back(denseNotes(random, 25'000, notes));
        return BenchFile("dense-2000-tracks", smf(tracks), notes);
    }();
    readFile(state, file, true);
}
BENCHMARK(ReadFiftyMegabytesInTwoThousandTracks)->Unit(benchmark::kMillisecond);

// The dense track's 8.3 million notes as "Select .mid file" reads them: the
// notes and the dump (into nothing).
void ReadNotesOfDenseTrackOf50MB(benchmark::State& state) {
    const BenchFile& file = denseTrackOf50MB();
    NullBuffer nothing;
    std::ostream sink(&nothing);
    resetPeakMemory();
    std::size_t notes = 0;
    for (auto _ : state) {
        const midi::MidiFileNotes read = midi::readMidiFileNotes(file.path(), sink, sink);
        if (!read.wasRead()) state.SkipWithError(read.error.c_str());
        notes = read.notes.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * file.notes()));
    state.counters["notes"] = static_cast<double>(notes);
    state.counters["peak_MiB"] = peakMemoryMiB();
}
BENCHMARK(ReadNotesOfDenseTrackOf50MB)->Unit(benchmark::kMillisecond);

// -- Small files against the bare system calls ---------------------------------

// The smallest valid file: a header of one track, and that track's end.
const BenchFile& smallestFile() {
    static const BenchFile file = [] {
        Bytes events;
        putEndOfTrack(events);
        return BenchFile("smallest", smf({events}), 0);
    }();
    return file;
}

// A song of about 4 KB, as most real files under 4 KB are: a conductor track
// and two instruments.
const BenchFile& fourKilobyteSong() {
    static const BenchFile file = [] {
        std::mt19937 random(13);
        std::vector<Bytes> tracks{conductorTrack(480 * 4 * 64)};
        std::size_t notes = 0;
        for (int t = 0; t < 2; ++t) tracks.push_back(instrumentTrack(random, t, 260, notes));
        return BenchFile("four-kilobytes", smf(tracks), notes);
    }();
    return file;
}

// What reading the file costs at the least: open, fstat, one read of the
// whole file, close.
[[gnu::noinline]] void bareRead(const std::string& path, char* buffer, std::size_t capacity) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status;
    if (::fstat(fd, &status) == 0) benchmark::DoNotOptimize(::read(fd, buffer, capacity));
    ::close(fd);
    benchmark::ClobberMemory();
}

// Each iteration reads the file a batch of times with the bare system calls,
// then the same number of times with the reader; alternating batches share
// the machine's load. Reports each one's time per read and their ratio.
void readSmallFileAgainstBareSystemCalls(benchmark::State& state, const BenchFile& file) {
    constexpr int kBatch = 64;
    using Clock = std::chrono::steady_clock;
    std::vector<char> buffer(file.size() + 1);
    Clock::duration bare{}, reader{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) bareRead(file.path(), buffer.data(), buffer.size());
        const auto middle = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            midi::MIDIFileReader read(file.path());
            if (!read.isValid()) state.SkipWithError(read.getErrorText().c_str());
            benchmark::DoNotOptimize(&read);
        }
        const auto end = Clock::now();
        bare += middle - start;
        reader += end - middle;
    }
    const double reads = static_cast<double>(state.iterations()) * kBatch;
    const double bareNs = std::chrono::duration<double, std::nano>(bare).count() / reads;
    const double readerNs = std::chrono::duration<double, std::nano>(reader).count() / reads;
    state.counters["bytes"] = static_cast<double>(file.size());
    state.counters["bare_ns"] = bareNs;
    state.counters["reader_ns"] = readerNs;
    state.counters["ratio"] = readerNs / bareNs;
}

void ReadSmallestFileAgainstBareSystemCalls(benchmark::State& state) {
    readSmallFileAgainstBareSystemCalls(state, smallestFile());
}
BENCHMARK(ReadSmallestFileAgainstBareSystemCalls)->Unit(benchmark::kMicrosecond);

void ReadFourKilobyteSongAgainstBareSystemCalls(benchmark::State& state) {
    readSmallFileAgainstBareSystemCalls(state, fourKilobyteSong());
}
BENCHMARK(ReadFourKilobyteSongAgainstBareSystemCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
