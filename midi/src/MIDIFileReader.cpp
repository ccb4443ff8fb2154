#include "midi/MIDIFileReader.h"

#include "OpenWithoutWaiting.h"
#include "midi/MIDIException.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <span>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace midi {

// The open file, read through a buffer as the parse goes: nothing past the
// buffer's next fill is read, so a header that is not a MIDI file's costs one
// fill however large the file (or endless the device) is. A file of up to
// 4 KiB is read whole by one read(2) into a buffer inside the object, which
// lives on open()'s stack; a larger one gets a buffer of its own size, up to
// 64 KiB, and requests larger than that go straight into the caller's
// string. The file's size is only a hint: a file that grows or shrinks after
// it was opened is read as far as it then goes.
//
// Every read goes through getMIDIBytes/skipMIDIBytes and readTrackChunk
// below. The end-of-file state is set only by a read that came short, as a
// stream's is: reading up to the last byte of the file does not set it.
class MIDIFileReader::InputFile {
public:
    InputFile() {}  // no file yet; the inline buffer is left uninitialised
    ~InputFile() { close(); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // False when the path names nothing readable (missing, a folder, no
    // permission, or a name holding a zero byte, which names no file). A
    // named pipe that no program writes to opens at once, and reads as empty.
    bool open(const std::string& path) {
        if (path.find('\0') != std::string::npos) return false;
        struct stat status;
        fd_ = openWithoutWaiting(path.c_str(), O_RDONLY, status);
        if (fd_ < 0 || S_ISDIR(status.st_mode)) {
            close();
            return false;
        }
        std::size_t capacity = kBlock;
        if (S_ISREG(status.st_mode) && status.st_size >= 0) {
            sizeHint_ = static_cast<std::uintmax_t>(status.st_size);
            capacity = static_cast<std::size_t>(std::clamp<std::uintmax_t>(sizeHint_, kInline, kBlock));
        }
        if (capacity > kInline) {
            ownBuffer_ = std::make_unique_for_overwrite<char[]>(capacity);
            buffer_ = ownBuffer_.get();
        }
        capacity_ = capacity;
        return true;
    }

    // Closes the file and lets its buffer go; nothing can be read after.
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        buffer_ = inline_;
        ownBuffer_.reset();
        capacity_ = next_ = end_ = 0;
    }

    // Appends the next count bytes to out, a block at a time, so a declared
    // length beyond the file costs no more memory than the file holds. False
    // (and the end-of-file state) when the file ends first.
    bool readBytes(std::string& out, std::uint32_t count) {
        const auto append = [&](const char* bytes, std::size_t n) { out.append(bytes, n); };
        std::size_t left = count;
        left -= takeBuffered(left, append);
        while (left > 0) {
            if (left < capacity_) {
                if (!fill()) break;
                left -= takeBuffered(left, append);
                continue;
            }
            const std::size_t start = out.size();
            const std::size_t block = std::min(left, kBlock);
            out.resize(start + block);
            const std::size_t got = readSome(out.data() + start, block);
            out.resize(start + got);
            if (got == 0) break;
            left -= got;
        }
        if (left > 0) endOfFile = true;
        return left == 0;
    }

    // Reads past the next count bytes; false (and the end-of-file state) when the file ends first.
    bool skipBytes(std::uint32_t count) {
        const auto drop = [](const char*, std::size_t) {};
        std::size_t left = count;
        left -= takeBuffered(left, drop);
        while (left > 0 && fill()) left -= takeBuffered(left, drop);
        if (left > 0) endOfFile = true;
        return left == 0;
    }

    // About how many bytes are left to read: those in the buffer, and the
    // file's size less what was read from it (0 when the size is unknown: not
    // a regular file). For reserving only.
    std::uintmax_t remainingHint() const {
        return (end_ - next_) + (sizeHint_ > position_ ? sizeHint_ - position_ : 0);
    }

    bool endOfFile = false;

private:
    static constexpr std::size_t kBlock = 1 << 16;
    // The buffer inside the object: the least a regular file gets, however small it says it is.
    static constexpr std::size_t kInline = 1 << 12;
    // The most one read(2) is asked for.
    static constexpr std::size_t kLargestRead = std::size_t{1} << 30;

    int fd_ = -1;
    char inline_[kInline];               // uninitialised
    std::unique_ptr<char[]> ownBuffer_;  // for a larger file, uninitialised
    char* buffer_ = inline_;             // capacity_ bytes
    std::size_t capacity_ = 0;
    std::size_t next_ = 0;  // the bytes read but not taken: buffer_[next_] up to buffer_[end_]
    std::size_t end_ = 0;
    std::uintmax_t sizeHint_ = 0;  // the file's size when opened; 0 when not a regular file
    std::uintmax_t position_ = 0;  // bytes read from the file

    // Hands take(bytes, n) at most want of the buffered bytes; returns how many.
    template <typename Take>
    std::size_t takeBuffered(std::size_t want, Take take) {
        const std::size_t n = std::min(want, end_ - next_);
        if (n > 0) take(buffer_ + next_, n);
        next_ += n;
        return n;
    }

    // Refills the empty buffer; false when the file has no more bytes.
    bool fill() {
        next_ = 0;
        end_ = readSome(buffer_, capacity_);
        return end_ > 0;
    }

    // One read(2) of at most count bytes (retried when a signal interrupts
    // it); 0 at the end of the file, and on an error, which ends the file as
    // it would end a stream.
    std::size_t readSome(char* into, std::size_t count) {
        for (;;) {
            const ::ssize_t got = ::read(fd_, into, std::min(count, kLargestRead));
            if (got >= 0) {
                position_ += static_cast<std::size_t>(got);
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) return 0;
        }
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

const char* const kPastFileEnd = "Attempt to read past MIDI file end";

// Reads the bytes of one track chunk, held in memory, each read checking
// what is left: of the chunk's declared length ("more bytes than expected"),
// and of what the file held of it ("past MIDI file end") when the file ends
// inside the chunk. A failure fires at the same byte as it would reading the
// file byte by byte.
class TrackCursor {
public:
    // present: the chunk's bytes the file held, at most declared of them.
    TrackCursor(const std::string& present, std::uint32_t declared)
        : next_(reinterpret_cast<const std::uint8_t*>(present.data())),
          end_(next_ + present.size()),
          missing_(declared - static_cast<std::uint32_t>(present.size())) {}

    // True when every declared byte was read.
    bool atEnd() const { return next_ == end_ && missing_ == 0; }

    std::uint8_t byte() {
        if (next_ == end_)
            throw MIDIException(missing_ == 0 ? "Attempt to get more bytes than expected on Track" : kPastFileEnd);
        return *next_++;
    }

    // The next count bytes, as a view into the chunk.
    std::string_view bytes(std::uint32_t count) {
        const auto present = static_cast<std::uint32_t>(end_ - next_);
        if (count > present) {
            const std::uint32_t declared = present + missing_;
            if (count > declared)
                throw MIDIException(formatMIDIMessage(
                    "Attempt to get more bytes than available on Track (%lu, only have %ld)",
                    static_cast<unsigned long>(count), static_cast<long>(declared)));
            throw MIDIException(kPastFileEnd);
        }
        const std::string_view out(reinterpret_cast<const char*>(next_), count);
        next_ += count;
        return out;
    }

    // A variable-length quantity whose first byte was already read. Any
    // number of continuation bytes is accepted; the chunk's length ends an
    // endless one. Groups shifted out of 32 bits are lost.
    std::uint32_t number(std::uint8_t first) {
        std::uint32_t value = first & 0x7Fu;
        for (std::uint8_t next = first; next >= 0x80;) {
            next = byte();
            value = (value << 7) + (next & 0x7Fu);
        }
        return value;
    }
    std::uint32_t number() { return number(byte()); }

private:
    const std::uint8_t* next_;
    const std::uint8_t* end_;
    std::uint32_t missing_;  // declared bytes the file ended before
};

// One event as the parse meets it, before it is kept: its payload is a view
// into the chunk's bytes, and its durationTicks stays 0 (notes are paired later).
using ParsedEvent = MIDIEventView;

// Parses the events of a track chunk in file order, with absolute ticks,
// handing each to take(const ParsedEvent&), until the chunk ends or limit
// events were handed over. Throws MIDIException at the first byte that
// breaks the format; the events before it were handed over.
template <typename Take>
void parseEvents(TrackCursor in, std::size_t limit, Take take) {
    std::uint32_t status = 0x80;
    std::uint32_t runningStatus = 0;  // 0: none yet in this chunk
    std::uint32_t carriedDelta = 0;   // delta-times of dropped sysex packets
    std::uint32_t tick = 0;           // wraps like the 32-bit tick it feeds

    // Lenient: an end-of-track meta event does not stop the loop; bytes
    // after it inside the chunk are read as further events.
    for (std::size_t handed = 0; handed < limit && !in.atEnd();) {
        if (status < 0x80)
            throw MIDIException(formatMIDIMessage("Invalid event code %d found", static_cast<int>(status)));

        const std::uint32_t delta = in.number();
        const std::uint8_t byte = in.byte();
        std::uint8_t data1;
        if (byte >= 0x80) {
            status = byte;
            data1 = in.byte();
        } else {
            if (runningStatus == 0) throw MIDIException("Running status used for first event in track");
            status = runningStatus;
            data1 = byte;
        }

        ParsedEvent event;
        if (status == kMetaEvent) {
            // Running status survives a meta event.
            const std::uint32_t length = in.number();
            event.statusByte = kMetaEvent;
            event.metaType = data1;
            event.payload = in.bytes(length);
        } else {
            runningStatus = status;
            switch (status & 0xF0) {
            case 0x80: case 0x90: case 0xA0: case 0xB0: case 0xE0:
                event.statusByte = static_cast<std::uint8_t>(status);
                event.data1 = data1;
                event.data2 = in.byte();
                break;
            case 0xC0: case 0xD0:
                event.statusByte = static_cast<std::uint8_t>(status);
                event.data1 = data1;
                break;
            default: {  // 0xF0 to 0xFE: system exclusive and its continuation packets
                const std::uint32_t length = in.number(data1);
                const std::string_view data = in.bytes(length);
                // Lenient: a packet that does not end a message (no closing F7) is
                // dropped; its time moves to the next event kept.
                if (data.empty() || static_cast<std::uint8_t>(data.back()) != kEndOfSystemExclusive) {
                    carriedDelta += delta;
                    continue;
                }
                event.statusByte = kSystemExclusive;
                event.payload = data.substr(0, data.size() - 1);
                break;
            }
            }
        }
        tick += carriedDelta + delta;
        event.tick = tick;
        carriedDelta = 0;
        take(event);
        ++handed;
    }
}

// What note pairing needs of one event: 8 bytes against the 16 of a stored
// event, so a track is parsed and paired in these and only the events that
// stay are stored, once each.
struct NoteKey {
    enum Role : std::uint8_t { kOther, kOpens, kCloses, kTaken };
    // The event's tick; once an opening note is paired, the tick its note ends at.
    std::uint32_t tick = 0;
    std::uint16_t slot = 0;  // channel and key in one number, for opening and closing notes
    Role role = kOther;      // kOpens: a note-on with a velocity; kCloses: a note-off or a note-on with
                             // velocity 0; kTaken: a closer some note took, which leaves the track
};
constexpr std::size_t kNoteSlots = 16 * 256;

NoteKey noteKeyOf(const ParsedEvent& e) {
    const bool noteOn = (e.statusByte & 0xF0) == 0x90;
    const bool noteOff = (e.statusByte & 0xF0) == 0x80;
    NoteKey key;
    key.tick = e.tick;
    if (noteOn || noteOff) {
        key.slot = static_cast<std::uint16_t>((e.statusByte & 0x0F) * 256 + e.data1);
        key.role = noteOn && e.data2 > 0 ? NoteKey::kOpens : NoteKey::kCloses;
    }
    return key;
}

// Note pairing's tables, kept across the tracks of one file so that a track
// pays only for what it uses; see matchNoteOffs.
struct PairingTables {
    std::vector<std::uint16_t> groupOfSlot;  // kNoteSlots, all 0 between tracks, once a track has notes
    std::vector<std::uint16_t> usedSlots;  // the slots given a group in this track, to clear after it
    std::vector<std::uint32_t> groupStart;
    std::vector<std::uint32_t> cursor;
    std::vector<std::uint32_t> closers;
};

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
//
// Pairs the keys of one track: each opener's tick becomes the tick its note
// ends at, and each closer taken becomes kTaken. Returns how many were taken.
std::size_t matchNoteOffs(std::span<NoteKey> keys, PairingTables& tables) {
    const std::size_t count = keys.size();
    if (std::none_of(keys.begin(), keys.end(), [](const NoteKey& k) { return k.role == NoteKey::kOpens; })) return 0;

    // Closer indices grouped by slot, in file order within each group. Group 0
    // is empty: the group of every slot no closer uses. Group g's closers are
    // closers[groupStart[g]] up to closers[groupStart[g + 1]].
    std::vector<std::uint16_t>& groupOf = tables.groupOfSlot;
    if (groupOf.empty()) groupOf.assign(kNoteSlots, 0);
    std::vector<std::uint32_t>& groupStart = tables.groupStart;
    std::vector<std::uint32_t>& cursor = tables.cursor;
    std::vector<std::uint32_t>& closers = tables.closers;
    groupStart.assign(2, 0);
    tables.usedSlots.clear();
    for (const NoteKey& k : keys) {
        if (k.role != NoteKey::kCloses) continue;
        std::uint16_t& group = groupOf[k.slot];
        if (group == 0) {
            group = static_cast<std::uint16_t>(groupStart.size() - 1);
            groupStart.push_back(0);
            tables.usedSlots.push_back(k.slot);
        }
        ++groupStart[group + 1u];
    }
    const std::size_t groups = groupStart.size() - 1;
    for (std::size_t g = 0; g < groups; ++g) groupStart[g + 1] += groupStart[g];
    closers.resize(groupStart[groups]);
    cursor.assign(groupStart.begin(), groupStart.end() - 1);
    for (std::size_t i = 0; i < count; ++i)
        if (keys[i].role == NoteKey::kCloses) closers[cursor[groupOf[keys[i].slot]]++] = static_cast<std::uint32_t>(i);
    cursor.assign(groupStart.begin(), groupStart.end() - 1);

    // An opener's tick is overwritten only once no later step reads it: the
    // ticks read are of closers, and of the last event left, which is never
    // before the note being paired.
    std::size_t takenCount = 0;
    std::size_t last = count - 1;
    for (std::size_t i = 0; i < count; ++i) {
        NoteKey& note = keys[i];
        if (note.role != NoteKey::kOpens) continue;
        const std::size_t group = groupOf[note.slot];
        std::uint32_t c = cursor[group];
        const std::uint32_t end = groupStart[group + 1];
        while (c < end && closers[c] < i) ++c;
        if (c < end) {
            NoteKey& closer = keys[closers[c]];
            note.tick = closer.tick;
            closer.role = NoteKey::kTaken;
            ++takenCount;
            ++c;
        } else {
            while (keys[last].role == NoteKey::kTaken) --last;  // stops at the latest note at the latest
            note.tick = keys[last].tick;
        }
        cursor[group] = c;
    }

    // The table goes back to all zeros for the next track, touching only what this one used.
    for (const std::uint16_t slot : tables.usedSlots) groupOf[slot] = 0;
    return takenCount;
}

}  // namespace

// The track chunks of a file, read and paired, whose events are not stored
// yet. A file is read in two steps: each chunk as it comes is parsed into
// keys of 8 bytes and paired; then, with the count of events that stay and
// the size of their payloads known, the events of all tracks are stored in
// one block of exactly that size, each chunk parsed again and let go as soon
// as its events are stored. Every buffer is sized once, to what it holds: a
// program reading file after file gets the same few pieces back from the
// allocator each time rather than fresh pages from the system.
class MIDIFileReader::PendingTracks {
public:
    // The buffer the next track chunk's bytes go into, before add.
    std::string& nextChunk() { return chunks_.emplace_back(); }

    // Parses and pairs the chunk last read into nextChunk() (declared bytes
    // long). After a format error the events before it wait like a whole
    // track's, and the error is thrown again.
    void add(std::uint32_t declared) {
        Track& track = tracks_.emplace_back();
        track.chunk = chunks_.size() - 1;
        track.declared = declared;
        // Counted first, so that the keys are sized once.
        std::size_t count = 0;
        std::exception_ptr failure;
        try {
            parseEvents(cursor(track), SIZE_MAX, [&](const ParsedEvent& e) {
                ++count;
                if (e.payload.empty()) return;
                ++payloadCount_;
                payloadBytes_ += e.payload.size();
            });
        } catch (const MIDIException&) {
            failure = std::current_exception();
        }
        // A payload's number must fit its field; so many would not fit in memory either.
        if (payloadCount_ >= UINT32_MAX) throw std::bad_alloc();
        track.keys.reserve(count);
        parseEvents(cursor(track), count, [&](const ParsedEvent& e) { track.keys.push_back(noteKeyOf(e)); });
        keptCount_ += count - matchNoteOffs(track.keys, tables_);
        if (failure) std::rethrow_exception(failure);
    }

    // Stores the events of every track added, in order, into out (empty
    // before). The pairing's tables are let go first, and each track's chunk
    // and keys once its events are in.
    void store(Storage& out) {
        tables_ = PairingTables();
        out.events.reserve(keptCount_);
        out.trackStarts.reserve(tracks_.size());
        out.payloads.reserve(payloadBytes_);
        out.payloadEnds.reserve(payloadCount_);
        for (Track& track : tracks_) {
            out.trackStarts.push_back(out.events.size());
            const NoteKey* key = track.keys.data();
            parseEvents(cursor(track), track.keys.size(), [&](const ParsedEvent& e) {
                const NoteKey& k = *key++;
                if (k.role == NoteKey::kTaken) return;
                StoredEvent& kept = out.events.emplace_back();
                kept.tick = e.tick;
                kept.durationTicks = k.role == NoteKey::kOpens ? k.tick - e.tick : 0;
                kept.statusByte = e.statusByte;
                kept.data1 = e.data1;
                kept.data2 = e.data2;
                kept.metaType = e.metaType;
                kept.payload = 0;
                if (!e.payload.empty()) {
                    out.payloads.append(e.payload);
                    out.payloadEnds.push_back(out.payloads.size());
                    kept.payload = static_cast<std::uint32_t>(out.payloadEnds.size());
                }
            });
            chunks_[track.chunk] = std::string();
            track.keys = std::vector<NoteKey>();
        }
    }

private:
    struct Track {
        std::size_t chunk = 0;       // its bytes: chunks_[chunk]
        std::uint32_t declared = 0;  // its declared length
        std::vector<NoteKey> keys;   // one for each event read, in file order
    };

    std::vector<std::string> chunks_;  // each track chunk's bytes, as many as the file held
    std::vector<Track> tracks_;
    std::size_t keptCount_ = 0;     // events of all tracks that stay
    std::size_t payloadCount_ = 0;  // of those, the ones whose payload is not empty
    std::size_t payloadBytes_ = 0;  // and the bytes of those payloads
    PairingTables tables_;

    TrackCursor cursor(const Track& track) const { return TrackCursor(chunks_[track.chunk], track.declared); }
};

MIDIFileReader::MIDIFileReader(const std::string& path) {
    try {
        fileName = path;
        valid = open();
    } catch (const std::bad_alloc&) {
        // Nothing read is kept; getErrorText tells what happened.
        std::cerr << "MIDIFileReader::open() - out of memory" << std::endl;
        inputStream = nullptr;  // the file was closed on the way out of open()
        stored = Storage();
        errorText.clear();
        valid = false;
    }
}

MIDIFileReader::~MIDIFileReader() = default;

bool MIDIFileReader::isValid() const { return valid && !copyFailed; }

std::string MIDIFileReader::getErrorText() const {
    if (isValid()) return {};
    return errorText.empty() ? outOfMemoryText : errorText;
}

MIDITrackMap MIDIFileReader::getTracks() const {
    if (copyFailed) return {};
    try {
        MIDITrackMap tracks;
        for (unsigned track = 0; track < trackCount_; ++track) {
            std::vector<MIDIFileEvent>& copy = tracks.try_emplace(tracks.end(), track)->second;
            const std::size_t count = eventCount(track);
            copy.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                const MIDIEventView e = event(track, i);
                copy.push_back({e.tick, e.durationTicks, e.statusByte, e.data1, e.data2, e.metaType,
                                std::string(e.payload)});
            }
        }
        return tracks;
    } catch (const std::bad_alloc&) {
        copyFailed = true;
        return {};
    }
}

std::size_t MIDIFileReader::eventCount(unsigned track) const {
    const std::vector<std::size_t>& starts = stored.trackStarts;
    if (track >= starts.size()) return 0;
    const std::size_t end = track + 1u < starts.size() ? starts[track + 1u] : stored.events.size();
    return end - starts[track];
}

MIDIEventView MIDIFileReader::event(unsigned track, std::size_t index) const {
    if (index >= eventCount(track)) return {};
    const StoredEvent& e = stored.events[stored.trackStarts[track] + index];
    MIDIEventView view{e.tick, e.durationTicks, e.statusByte, e.data1, e.data2, e.metaType, {}};
    if (e.payload != 0) {
        const std::size_t start = e.payload == 1 ? 0 : stored.payloadEnds[e.payload - 2];
        view.payload = std::string_view(stored.payloads.data() + start, stored.payloadEnds[e.payload - 1] - start);
    }
    return view;
}

bool MIDIFileReader::atEndOfFile() const { return inputStream && inputStream->endOfFile; }

bool MIDIFileReader::open() {
    errorText.clear();
    InputFile file;
    if (!file.open(fileName)) {
        errorText = "File not found or not readable.";
        fileFormat_ = 255;
        return false;
    }
    inputStream = &file;

    bool result = false;
    PendingTracks pending;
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
                pending.add(readTrackChunk(pending.nextChunk()));
            }
            // Bytes after the last track are never looked at.
        }
    } catch (const MIDIException& e) {
        std::cerr << "MIDIFileReader::open() - caught exception - " << e.what() << std::endl;
        errorText = e.what();
        result = false;
    }
    inputStream = nullptr;
    file.close();

    // After a failure, the events read of the track it cut short are kept
    // (paired) too; getTracks gives every track number below the count an entry.
    pending.store(stored);
    return result;
}

std::string MIDIFileReader::getMIDIBytes(std::uint32_t count) {
    if (!inputStream) throw MIDIException("getMIDIBytes called but no MIDI file open");
    if (inputStream->endOfFile) throw MIDIException("End of MIDI file encountered while reading");
    std::string bytes;
    if (!inputStream->readBytes(bytes, count)) throw MIDIException(kPastFileEnd);
    return bytes;
}

void MIDIFileReader::skipMIDIBytes(std::uint32_t count) {
    if (!inputStream) throw MIDIException("skipMIDIBytes called but no MIDI file open");
    if (!inputStream->skipBytes(count)) throw MIDIException(kPastFileEnd);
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
    trackLength = -1;
    bool found = false;
    while (!atEndOfFile() && !found) {
        const std::string type = getMIDIBytes(4);
        if (type == "MTrk") {
            trackLength = static_cast<std::int32_t>(bytesToLong(getMIDIBytes(4)));
            found = true;
        } else if (isChunkType(type)) {
            // Lenient: a chunk of another type (an extension some programs
            // write) is passed over by its declared length.
            skipMIDIBytes(bytesToLong(getMIDIBytes(4)));
        }
        // Lenient: stray bytes that start no chunk are passed over four at a time.
    }
    return trackLength != -1;
}

// Reads the bytes of the track chunk found last into chunk, in one go (as
// many as the file holds, up to the declared length), and returns its
// declared length; 0 when it declared none.
std::uint32_t MIDIFileReader::readTrackChunk(std::string& chunk) {
    chunk.clear();
    if (trackLength <= 0) return 0;
    const auto declared = static_cast<std::uint32_t>(trackLength);
    chunk.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(declared, inputStream->remainingHint())));
    inputStream->readBytes(chunk, declared);  // a short read fails at the byte the file lacks, when parsed
    return declared;
}

}  // namespace midi
