#include "midi/MIDIFileReader.h"

#include "midi/MIDIException.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace midi {

// The open file, read through a buffer as the parse goes: nothing past the
// last byte the reader asks for is ever read, so a header that is not a MIDI
// file's costs 14 bytes however large the file (or endless the device) is.
// Every read goes through getMIDIByte/getMIDIBytes below. The end-of-file
// state is set only by a read that found no byte, as a stream's is: reading
// the last byte of the file does not set it.
class MIDIFileReader::InputFile {
public:
    // Null when the path names nothing readable (missing, a folder, no permission).
    static std::unique_ptr<InputFile> open(const std::string& path) {
        std::error_code ignored;
        if (std::filesystem::is_directory(path, ignored)) return nullptr;
        auto file = std::make_unique<InputFile>();
        file->buffer.pubsetbuf(file->storage, sizeof file->storage);
        if (!file->buffer.open(path, std::ios::in | std::ios::binary)) return nullptr;
        if (std::filesystem::is_regular_file(path, ignored)) {
            const std::uintmax_t size = std::filesystem::file_size(path, ignored);
            if (!ignored) file->sizeHint = size;
        }
        return file;
    }

    // The next byte, or false (and the end-of-file state) when there is none.
    bool readByte(std::uint8_t& byte) {
        const auto c = buffer.sbumpc();
        if (c == std::filebuf::traits_type::eof()) {
            endOfFile = true;
            return false;
        }
        byte = static_cast<std::uint8_t>(c);
        ++consumed;
        return true;
    }

    // Appends the next count bytes to out, a block at a time, so a declared
    // length beyond the file costs no more memory than the file holds. False
    // (and the end-of-file state) when the file ends first.
    bool readBytes(std::string& out, std::uint32_t count) {
        const std::size_t start = out.size();
        const std::uint32_t got = readInBlocks(count, [&](std::uint32_t done, std::uint32_t block) {
            out.resize(start + done + block);
            return out.data() + start + done;
        });
        out.resize(start + got);
        return got == count;
    }

    // Reads past the next count bytes; false (and the end-of-file state) when the file ends first.
    bool skipBytes(std::uint32_t count) {
        char scratch[kBlock];
        return readInBlocks(count, [&](std::uint32_t, std::uint32_t) { return scratch; }) == count;
    }

    // At most this many bytes are left to read: the file's size less what was
    // read, or 0 when the size is unknown (not a regular file). For reserving only.
    std::uintmax_t remainingHint() const { return sizeHint > consumed ? sizeHint - consumed : 0; }

    bool endOfFile = false;

private:
    static constexpr std::uint32_t kBlock = 1 << 16;
    char storage[kBlock];
    std::filebuf buffer;
    std::uintmax_t sizeHint = 0;
    std::uintmax_t consumed = 0;

    // Reads the next count bytes a block of at most kBlock at a time, each
    // into blockAt(bytes read so far, block size); returns how many came.
    // Sets the end-of-file state when the file ends first.
    template <typename BlockAt>
    std::uint32_t readInBlocks(std::uint32_t count, BlockAt blockAt) {
        std::uint32_t done = 0;
        while (done < count) {
            const std::uint32_t block = std::min<std::uint32_t>(count - done, kBlock);
            const auto got =
                static_cast<std::uint32_t>(std::max<std::streamsize>(buffer.sgetn(blockAt(done, block), block), 0));
            consumed += got;
            done += got;
            if (got < block) {
                endOfFile = true;
                break;
            }
        }
        return done;
    }
};

namespace {

constexpr std::uint8_t kMetaEvent = 0xFF;
constexpr std::uint8_t kSystemExclusive = 0xF0;
constexpr std::uint8_t kEndOfSystemExclusive = 0xF7;

// Four printable characters, as every chunk type is ("MTrk", "XFIH", ...).
bool isChunkType(const std::string& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

bool isNoteOn(const MIDIFileEvent& e) { return (e.statusByte & 0xF0) == 0x90; }
bool isNoteOff(const MIDIFileEvent& e) { return (e.statusByte & 0xF0) == 0x80; }

// Channel and key in one number, for grouping the events that may close a note.
std::size_t noteSlot(const MIDIFileEvent& e) {
    return static_cast<std::size_t>(e.statusByte & 0x0F) * 256 + e.data1;
}
constexpr std::size_t kNoteSlots = 16 * 256;

}  // namespace

// Kept across the tracks of one file so that a track pays only for the
// events it holds; see matchNoteOffs.
struct MIDIFileReader::PairingScratch {
    std::vector<std::uint16_t> groupOfSlot = std::vector<std::uint16_t>(kNoteSlots, 0);  // all 0 between tracks
    std::vector<std::uint32_t> groupStart;
    std::vector<std::uint32_t> cursor;
    std::vector<std::uint32_t> closers;
    std::vector<bool> removed;
};

MIDIFileReader::MIDIFileReader(const std::string& path) : fileName(path) {
    if (open()) errorText.clear();
}

MIDIFileReader::~MIDIFileReader() = default;

bool MIDIFileReader::isValid() const { return errorText.empty(); }

std::string MIDIFileReader::getErrorText() const { return errorText; }

MIDITrackMap MIDIFileReader::getTracks() const { return tracks; }

bool MIDIFileReader::atEndOfFile() const { return inputStream && inputStream->endOfFile; }

bool MIDIFileReader::open() {
    errorText.clear();
    inputStream = InputFile::open(fileName);
    if (!inputStream) {
        errorText = "File not found or not readable.";
        fileFormat_ = 255;
        return false;
    }

    bool result = false;
    try {
        if (!readHeaderChunk(getMIDIBytes(14))) {
            fileFormat_ = 255;
            errorText = "Not a MIDI file.";
        } else {
            result = true;
            for (unsigned track = 0; track < trackCount_; ++track) {
                if (!skipToNextTrack()) {
                    errorText = "File corrupted or in non-standard format?";
                    fileFormat_ = 255;
                    result = false;
                    break;
                }
                readTrackChunk(track);
            }
            // Bytes after the last track are never looked at.
        }
    } catch (const MIDIException& e) {
        std::cerr << "MIDIFileReader::open() - caught exception - " << e.what() << std::endl;
        errorText = e.what();
        result = false;
    }
    inputStream.reset();

    // Delta-times become absolute ticks, and notes get their lengths, for
    // whatever was read (after a failure too).
    PairingScratch scratch;
    for (unsigned track = 0; track < trackCount_; ++track) {
        std::uint32_t sum = 0;  // wraps like the 32-bit tick it feeds
        for (MIDIFileEvent& event : tracks[track]) {
            sum += event.tick;
            event.tick = sum;
        }
        matchNoteOffs(track, scratch);
    }
    return result;
}

std::uint8_t MIDIFileReader::getMIDIByte() {
    if (!inputStream) throw MIDIException("getMIDIByte called but no MIDI file open");
    if (inputStream->endOfFile) throw MIDIException("End of MIDI file encountered while reading");
    if (countingDown && trackBytesLeft < 1)
        throw MIDIException("Attempt to get more bytes than expected on Track");
    std::uint8_t byte;
    if (!inputStream->readByte(byte)) throw MIDIException("Attempt to read past MIDI file end");
    trackBytesLeft = static_cast<std::int32_t>(static_cast<std::uint32_t>(trackBytesLeft) - 1u);
    return byte;
}

std::string MIDIFileReader::getMIDIBytes(std::uint32_t count) {
    if (!inputStream) throw MIDIException("getMIDIBytes called but no MIDI file open");
    if (inputStream->endOfFile) throw MIDIException("End of MIDI file encountered while reading");
    if (countingDown && static_cast<std::uint32_t>(trackBytesLeft) < count)
        throw MIDIException(formatMIDIMessage(
            "Attempt to get more bytes than available on Track (%lu, only have %ld)",
            static_cast<unsigned long>(count), static_cast<long>(trackBytesLeft)));
    std::string bytes;
    if (!inputStream->readBytes(bytes, count)) throw MIDIException("Attempt to read past MIDI file end");
    if (countingDown)
        trackBytesLeft = static_cast<std::int32_t>(static_cast<std::uint32_t>(trackBytesLeft) - count);
    return bytes;
}

void MIDIFileReader::skipMIDIBytes(std::uint32_t count) {
    if (!inputStream) throw MIDIException("skipMIDIBytes called but no MIDI file open");
    if (!inputStream->skipBytes(count)) throw MIDIException("Attempt to read past MIDI file end");
}

std::int32_t MIDIFileReader::getNumberFromMIDIBytes(int firstByte) {
    if (!inputStream) throw MIDIException("getNumberFromMIDIBytes called but no MIDI file open");
    std::uint32_t byte;
    if (firstByte < 0) {
        if (atEndOfFile()) return 0;
        byte = getMIDIByte();
    } else {
        byte = static_cast<std::uint32_t>(firstByte) & 0xFF;
    }
    if (byte < 0x80) return static_cast<std::int32_t>(byte);

    // Any number of continuation bytes is accepted; the chunk's length ends
    // an endless one. Groups shifted out of 32 bits are lost.
    std::uint32_t value = byte & 0x7F;
    std::uint32_t next;
    do {
        next = getMIDIByte();
        value = (value << 7) + (next & 0x7F);
    } while (!atEndOfFile() && next >= 0x80);
    return static_cast<std::int32_t>(value);
}

std::uint32_t MIDIFileReader::bytesToLong(const std::string& bytes) {
    if (bytes.size() != 4)
        throw MIDIException(formatMIDIMessage("Wrong length for long data in MIDI stream (%d, should be %d)",
                                              static_cast<int>(bytes.size()), 4));
    std::uint32_t value = 0;
    for (char c : bytes) value = (value << 8) | static_cast<std::uint8_t>(c);
    return value;
}

int MIDIFileReader::bytesToInt(const std::string& bytes) {
    if (bytes.size() != 2)
        throw MIDIException(formatMIDIMessage("Wrong length for int data in MIDI stream (%d, should be %d)",
                                              static_cast<int>(bytes.size()), 2));
    return (static_cast<std::uint8_t>(bytes[0]) << 8) | static_cast<std::uint8_t>(bytes[1]);
}

bool MIDIFileReader::readHeaderChunk(const std::string& header) {
    if (header.compare(0, 4, "MThd") != 0) return false;
    // A header chunk of any other length is rejected, not skipped.
    if (bytesToLong(header.substr(4, 4)) != 6) return false;
    // Any format, count and division is taken as it stands.
    fileFormat_ = bytesToInt(header.substr(8, 2));
    trackCount_ = static_cast<unsigned>(bytesToInt(header.substr(10, 2)));
    timingDivision_ = bytesToInt(header.substr(12, 2));
    return true;
}

bool MIDIFileReader::skipToNextTrack() {
    if (!inputStream) throw MIDIException("skipToNextTrack called but no MIDI file open");
    trackBytesLeft = -1;
    countingDown = false;
    while (!atEndOfFile() && !countingDown) {
        const std::string type = getMIDIBytes(4);
        if (type == "MTrk") {
            trackBytesLeft = static_cast<std::int32_t>(bytesToLong(getMIDIBytes(4)));
            countingDown = true;
        } else if (isChunkType(type)) {
            // Lenient: a chunk of another type (an extension some programs
            // write) is passed over by its declared length.
            skipMIDIBytes(bytesToLong(getMIDIBytes(4)));
        }
        // Lenient: stray bytes that start no chunk are passed over four at a time.
    }
    return trackBytesLeft != -1;
}

void MIDIFileReader::readTrackChunk(unsigned track) {
    std::vector<MIDIFileEvent>& events = tracks[track];
    // Room for a typical chunk (about four bytes an event), bounded by what the file holds.
    if (trackBytesLeft > 0)
        events.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(static_cast<std::uintmax_t>(trackBytesLeft), inputStream->remainingHint()) / 4));
    std::uint32_t status = 0x80;
    std::uint32_t runningStatus = 0;  // 0: none yet in this chunk
    std::uint32_t carriedDelta = 0;   // delta-times of dropped sysex packets

    // Lenient: an end-of-track meta event does not stop the loop; bytes
    // after it inside the chunk are read as further events.
    while (!atEndOfFile() && trackBytesLeft > 0) {
        if (status < 0x80) throw MIDIException(formatMIDIMessage("Invalid event code %d found", static_cast<int>(status)));

        const std::uint32_t delta = static_cast<std::uint32_t>(getNumberFromMIDIBytes(-1));
        const std::uint8_t byte = getMIDIByte();
        std::uint8_t data1;
        if (byte >= 0x80) {
            status = byte;
            data1 = getMIDIByte();
        } else {
            if (runningStatus == 0) throw MIDIException("Running status used for first event in track");
            status = runningStatus;
            data1 = byte;
        }

        MIDIFileEvent event;
        event.tick = carriedDelta + delta;
        if (status == kMetaEvent) {
            // Running status survives a meta event.
            const auto length = static_cast<std::uint32_t>(getNumberFromMIDIBytes(-1));
            event.statusByte = kMetaEvent;
            event.metaType = data1;
            event.payload = getMIDIBytes(length);
        } else {
            runningStatus = status;
            switch (status & 0xF0) {
            case 0x80: case 0x90: case 0xA0: case 0xB0: case 0xE0:
                event.statusByte = static_cast<std::uint8_t>(status);
                event.data1 = data1;
                event.data2 = getMIDIByte();
                break;
            case 0xC0: case 0xD0:
                event.statusByte = static_cast<std::uint8_t>(status);
                event.data1 = data1;
                break;
            default: {  // 0xF0 to 0xFE: system exclusive and its continuation packets
                const auto length = static_cast<std::uint32_t>(getNumberFromMIDIBytes(data1));
                std::string data = getMIDIBytes(length);
                // Lenient: a packet that does not end a message (no closing F7) is
                // dropped; its time moves to the next event kept.
                if (data.empty() || static_cast<std::uint8_t>(data.back()) != kEndOfSystemExclusive) {
                    carriedDelta += delta;
                    continue;
                }
                data.pop_back();
                event.statusByte = kSystemExclusive;
                event.payload = std::move(data);
                break;
            }
            }
        }
        carriedDelta = 0;
        events.push_back(std::move(event));
    }
}

// Each note-on with a velocity takes the first closing event after it (a
// note-off, or a note-on with velocity 0, of the same channel and key) that
// no earlier note took; taken closers leave the track. A note that finds
// none lasts until the last event left in the track.
//
// Closers are visited per channel and key with one cursor each: a closer
// passed over because it lies before a note can close no later note either,
// so the whole pairing is linear in the number of events. Only the channels
// and keys the track's closers use get a group of their own, so a track of
// a few events costs a few steps however many tracks the file has.
void MIDIFileReader::matchNoteOffs(unsigned track, PairingScratch& scratch) {
    std::vector<MIDIFileEvent>& events = tracks[track];
    const auto opensNote = [](const MIDIFileEvent& e) { return isNoteOn(e) && e.data2 > 0; };
    if (std::none_of(events.begin(), events.end(), opensNote)) return;

    const std::size_t count = events.size();
    const auto closesNote = [](const MIDIFileEvent& e) { return isNoteOff(e) || (isNoteOn(e) && e.data2 == 0); };

    // Closer indices grouped by slot, in file order within each group. Group 0
    // is empty: the group of every slot no closer uses. Group g's closers are
    // closers[groupStart[g]] up to closers[groupStart[g + 1]].
    std::vector<std::uint16_t>& groupOf = scratch.groupOfSlot;
    std::vector<std::uint32_t>& groupStart = scratch.groupStart;
    std::vector<std::uint32_t>& cursor = scratch.cursor;
    std::vector<std::uint32_t>& closers = scratch.closers;
    groupStart.assign(2, 0);
    for (const MIDIFileEvent& e : events) {
        if (!closesNote(e)) continue;
        std::uint16_t& group = groupOf[noteSlot(e)];
        if (group == 0) {
            group = static_cast<std::uint16_t>(groupStart.size() - 1);
            groupStart.push_back(0);
        }
        ++groupStart[group + 1u];
    }
    const std::size_t groups = groupStart.size() - 1;
    for (std::size_t g = 0; g < groups; ++g) groupStart[g + 1] += groupStart[g];
    closers.resize(groupStart[groups]);
    cursor.assign(groupStart.begin(), groupStart.end() - 1);
    for (std::size_t i = 0; i < count; ++i)
        if (closesNote(events[i])) closers[cursor[groupOf[noteSlot(events[i])]]++] = static_cast<std::uint32_t>(i);
    cursor.assign(groupStart.begin(), groupStart.end() - 1);

    std::vector<bool>& removed = scratch.removed;
    removed.assign(count, false);
    std::size_t last = count - 1;
    for (std::size_t i = 0; i < count; ++i) {
        MIDIFileEvent& note = events[i];
        if (!opensNote(note)) continue;
        const std::size_t group = groupOf[noteSlot(note)];
        std::uint32_t c = cursor[group];
        const std::uint32_t end = groupStart[group + 1];
        while (c < end && closers[c] < i) ++c;
        if (c < end) {
            note.durationTicks = events[closers[c]].tick - note.tick;
            removed[closers[c]] = true;
            ++c;
        } else {
            while (removed[last]) --last;  // stops at the latest note at the latest
            note.durationTicks = events[last].tick - note.tick;
        }
        cursor[group] = c;
    }

    // The table goes back to all zeros for the next track, touching only what this one used.
    for (const std::uint32_t closer : closers) groupOf[noteSlot(events[closer])] = 0;

    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (!removed[i]) {
            if (kept != i) events[kept] = std::move(events[i]);
            ++kept;
        }
    events.resize(kept);
}

}  // namespace midi
