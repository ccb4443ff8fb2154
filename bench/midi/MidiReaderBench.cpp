// Reading and pairing a large generated file: 600,000 notes in four tracks,
// half of them in stacks of 1,000 overlapping notes of one key, the rest
// short notes of scattered keys. Reports bytes read per second.
//
//   build/bin/midi_bench --benchmark_filter=Read

#include "midi/MIDIFileReader.h"
#include "midi/MIDIFileWriter.h"
#include "midi/MidiFiles.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kTracks = 4;
constexpr int kNotesPerTrack = 150'000;
constexpr int kStack = 1'000;  // overlapping notes of one key in a row

void putVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value);
    while (count > 1) out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

void putEvent(std::vector<std::uint8_t>& out, std::uint32_t delta, std::uint8_t status, std::uint8_t key, std::uint8_t velocity) {
    putVariableLength(out, delta);
    out.insert(out.end(), {status, key, velocity});
}

std::vector<std::uint8_t> trackEvents(std::mt19937& random) {
    std::vector<std::uint8_t> events;
    int notes = 0;
    while (notes < kNotesPerTrack) {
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
    events.insert(events.end(), {0x00, 0xFF, 0x2F, 0x00});
    return events;
}

// Writes the file once and keeps it for the whole run.
class LargeFile {
public:
    LargeFile() {
        path_ = (std::filesystem::temp_directory_path() / ("stochastica-midi-bench-" + std::to_string(::getpid()) + ".mid")).string();
        std::mt19937 random(7);
        std::vector<std::uint8_t> bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, kTracks, 0x01, 0xE0};
        for (int t = 0; t < kTracks; ++t) {
            const std::vector<std::uint8_t> events = trackEvents(random);
            const auto length = static_cast<std::uint32_t>(events.size());
            bytes.insert(bytes.end(), {'M', 'T', 'r', 'k', static_cast<std::uint8_t>(length >> 24),
                                       static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 8),
                                       static_cast<std::uint8_t>(length)});
            bytes.insert(bytes.end(), events.begin(), events.end());
        }
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        size_ = bytes.size();
    }
    ~LargeFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }
    std::size_t size() const { return size_; }

private:
    std::string path_;
    std::size_t size_ = 0;
};

const LargeFile& largeFile() {
    static const LargeFile file;
    return file;
}

void ReadAndPairLargeFile(benchmark::State& state) {
    const LargeFile& file = largeFile();
    std::size_t notes = 0;
    for (auto _ : state) {
        midi::MIDIFileReader reader(file.path());
        if (!reader.isValid()) state.SkipWithError(reader.getErrorText().c_str());
        benchmark::DoNotOptimize(&reader);
        notes = 0;
        state.PauseTiming();
        for (const auto& [number, events] : reader.getTracks()) notes += events.size();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
    state.counters["note_ons_left"] = static_cast<double>(notes);
}
BENCHMARK(ReadAndPairLargeFile)->Unit(benchmark::kMillisecond);

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void LoadLargeFileWithDump(benchmark::State& state) {
    const LargeFile& file = largeFile();
    NullBuffer nothing;
    std::ostream sink(&nothing);
    for (auto _ : state) benchmark::DoNotOptimize(midi::loadMidiFile(file.path(), sink, sink));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(LoadLargeFileWithDump)->Unit(benchmark::kMillisecond);

}  // namespace
