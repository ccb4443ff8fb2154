#include "midi/MIDIFileWriter.h"

#include <algorithm>
#include <fstream>

namespace midi {

namespace {

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int byteCount) {
    for (int shift = 8 * (byteCount - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Seven bits per byte, most significant group first, the top bit set on
// every byte but the last.
void appendVariableLength(std::vector<std::uint8_t>& out, std::uint64_t value) {
    std::uint8_t groups[10];
    int count = 0;
    do {
        groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

bool isEndOfTrack(const MIDIByteArray& bytes) {
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0x2F;
}

}  // namespace

MIDIFileWriter::MIDIFileWriter() : tracks(1) {}

void MIDIFileWriter::useAbsoluteTicks() { absoluteTicks = true; }

int MIDIFileWriter::appendTracks(int count) {
    if (count > 0) tracks.resize(tracks.size() + static_cast<std::size_t>(count));
    return trackCount() - 1;
}

void MIDIFileWriter::setTimingDivision(int ticksPerQuarter) { timingDivision = ticksPerQuarter; }

void MIDIFileWriter::appendMessage(int track, std::int64_t tick, const MIDIByteArray& message) {
    if (track < 0) return;
    if (static_cast<std::size_t>(track) >= tracks.size()) tracks.resize(static_cast<std::size_t>(track) + 1);
    std::vector<TimedMessage>& events = tracks[static_cast<std::size_t>(track)];
    const std::uint64_t previous = events.empty() ? 0 : events.back().tick;
    const std::uint64_t given = tick > 0 ? static_cast<std::uint64_t>(tick) : 0;
    const std::uint64_t at = absoluteTicks ? std::max(given, previous) : previous + given;
    events.push_back({at, message});
}

std::vector<std::uint8_t> MIDIFileWriter::fileBytes() const {
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    appendBigEndian(out, 6, 4);
    appendBigEndian(out, tracks.size() > 1 ? 1 : 0, 2);
    appendBigEndian(out, static_cast<std::uint32_t>(tracks.size()), 2);
    appendBigEndian(out, static_cast<std::uint32_t>(timingDivision), 2);

    for (const std::vector<TimedMessage>& events : tracks) {
        out.insert(out.end(), {'M', 'T', 'r', 'k', 0, 0, 0, 0});
        const std::size_t lengthAt = out.size() - 4;
        std::uint64_t previous = 0;
        for (const TimedMessage& event : events) {
            appendVariableLength(out, event.tick - previous);
            out.insert(out.end(), event.bytes.begin(), event.bytes.end());
            previous = event.tick;
        }
        if (events.empty() || !isEndOfTrack(events.back().bytes)) out.insert(out.end(), {0x00, 0xFF, 0x2F, 0x00});
        const auto length = static_cast<std::uint32_t>(out.size() - lengthAt - 4);
        for (int i = 0; i < 4; ++i) out[lengthAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    }
    return out;
}

bool MIDIFileWriter::writeFile(const std::string& name, std::ostream& log) const {
    const std::vector<std::uint8_t> bytes = fileBytes();
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    if (file.is_open()) {
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (file.good()) return true;
    }
    log << "Error: could not write: " << name << std::endl;
    return false;
}

}  // namespace midi
