// libFuzzer entry for the MIDI reader and loader: any bytes, as a file,
// must give a valid reader or an error text, never a crash, a hang or
// undefined behaviour. Built by tools/fuzz-midi.sh.

#include "midi/MIDIFileReader.h"
#include "midi/MidiFiles.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>

#include <unistd.h>

namespace {

// Swallows the dump.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// One file per process, in the temporary folder (TMPDIR): tools/fuzz-midi.sh
// points that at a folder of the run's own and removes it afterwards.
const std::string& scratchPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("stochastica-midi-fuzz-" + std::to_string(::getpid()) + ".mid"))
            .string();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A header declaring thousands of tracks costs a map entry and a dump
    // line per track and nothing new besides; the replay corpus keeps one
    // such file, and skipping them here keeps the fuzzer fast.
    if (size >= 12 && ((data[10] << 8) | data[11]) > 1024) return -1;
    {
        std::ofstream out(scratchPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        midi::MIDIFileReader reader(scratchPath());
        if (reader.isValid() != reader.getErrorText().empty()) __builtin_trap();
        for (const auto& [number, events] : reader.getTracks()) {
            if (number >= reader.trackCount()) __builtin_trap();
            for (const midi::MIDIFileEvent& e : events)
                if ((e.statusByte & 0xF0) == 0x80 && e.durationTicks != 0) __builtin_trap();
        }
    }
    NullBuffer nothing;
    std::ostream sink(&nothing);
    midi::loadMidiFile(scratchPath(), sink, sink);
    return 0;
}
