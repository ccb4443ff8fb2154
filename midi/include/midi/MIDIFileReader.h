#pragma once
// Reads one Standard MIDI File into memory: the header's format, track count
// and timing division, and for every track chunk its events with absolute
// tick times, each note-on already paired with its note-off so that it
// carries its own duration.
//
// The whole file is parsed by the constructor; afterwards the reader only
// answers questions. A malformed file never throws out of the constructor:
// it leaves the reader invalid with an error text, keeping whatever it had
// read up to the failure (with absolute ticks and paired notes). Running out
// of memory does not throw either: the reader is left invalid with the error
// text outOfMemoryText and no events.
//
// The events can be copied out (getTracks) or looked at where the reader
// keeps them (eventCount, event), which costs no memory.
//
// Whatever the path names is read as far as it goes: a named pipe as a
// program writes into it, and one that no program has open for writing at
// once, as an empty file.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace midi {

// One event of a track, held by value in the track's vector.
struct MIDIFileEvent {
    std::uint32_t tick = 0;           // absolute ticks from the start of the track
    std::uint32_t durationTicks = 0;  // set for each paired note-on with velocity above 0
    std::uint8_t statusByte = 0;      // channel status (channel in the low nibble), 0xFF meta, 0xF0 sysex
    std::uint8_t data1 = 0;           // key, controller, program, pressure, or pitch bend low bits
    std::uint8_t data2 = 0;           // velocity, value, pressure, or pitch bend high bits
    std::uint8_t metaType = 0;        // the type of a meta event, else 0
    std::string payload;              // meta data, or sysex data without its closing 0xF7; may hold zeros

    bool operator==(const MIDIFileEvent&) const = default;
};

// Track number (0 for the first track chunk of the file) to its events in file order.
using MIDITrackMap = std::map<unsigned, std::vector<MIDIFileEvent>>;

// An event where the reader keeps it: MIDIFileEvent's fields, the payload a
// view into the reader, valid while the reader lives.
struct MIDIEventView {
    std::uint32_t tick = 0;
    std::uint32_t durationTicks = 0;
    std::uint8_t statusByte = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
    std::uint8_t metaType = 0;
    std::string_view payload;
};

// The error text of a read that ran out of memory, in the reader or in a
// copy of its events.
inline constexpr const char* outOfMemoryText = "Not enough memory to read this MIDI file.";

class MIDIFileReader {
public:
    // Reads and parses the file at path; see the class comment.
    explicit MIDIFileReader(const std::string& path);
    virtual ~MIDIFileReader();

    MIDIFileReader(const MIDIFileReader&) = delete;
    MIDIFileReader& operator=(const MIDIFileReader&) = delete;

    // -- Error state
    // True when the whole file was read.
    virtual bool isValid() const;
    // Empty when valid; otherwise what went wrong, as a sentence.
    virtual std::string getErrorText() const;

    // -- Contents
    // A copy of every track's events; an entry for every track number below
    // trackCount(). When the copy does not fit in memory: an empty map, and
    // the reader is invalid from then on, with outOfMemoryText unless it
    // already had an error text.
    virtual MIDITrackMap getTracks() const;
    // The number of events of a track; 0 for a track number not read.
    std::size_t eventCount(unsigned track) const;
    // Event `index` of a track, in file order; an empty event (all zero) for
    // an index at or past eventCount(track).
    MIDIEventView event(unsigned track, std::size_t index) const;
    // The header's division word (0 to 65535; above 32767 means SMPTE timing); 0 without a header.
    int timingDivision() const { return timingDivision_; }
    // The header's format word; 255 without a header, and after a structural failure.
    int fileFormat() const { return fileFormat_; }
    // The header's track count; 0 without a header.
    unsigned trackCount() const { return trackCount_; }

private:
    class InputFile;  // the open file behind a read buffer, alive only inside open()
    class PendingTracks;  // the track chunks read, paired but not stored yet, alive only inside open()

    bool open();
    // Reads outside track chunks (the header, chunk types and lengths, chunks passed over).
    std::string getMIDIBytes(std::uint32_t count);
    void skipMIDIBytes(std::uint32_t count);
    static std::uint32_t bytesToLong(const std::string& bytes);
    static int bytesToInt(const std::string& bytes);
    bool readHeaderChunk(const std::string& header);
    bool skipToNextTrack();
    std::uint32_t readTrackChunk(std::string& chunk);
    bool atEndOfFile() const;

    // An event as the reader keeps it, in 16 bytes against MIDIFileEvent's 48.
    struct StoredEvent {
        std::uint32_t tick;
        std::uint32_t durationTicks;
        std::uint8_t statusByte;
        std::uint8_t data1;
        std::uint8_t data2;
        std::uint8_t metaType;
        std::uint32_t payload;  // 0: none; else its bytes end at payloadEnds[payload - 1]
    };
    // The kept events of the tracks read and their payloads, each in one block.
    struct Storage {
        std::vector<StoredEvent> events;       // every track's events, track after track
        std::vector<std::size_t> trackStarts;  // where each track read starts in events
        std::string payloads;                  // the payloads that are not empty, one after another
        std::vector<std::size_t> payloadEnds;  // where each of those ends in payloads
    };

    int timingDivision_ = 0;
    int fileFormat_ = 255;
    unsigned trackCount_ = 0;
    std::int32_t trackLength = 0;  // the declared length of the track chunk found last; -1 when none was found
    Storage stored;
    std::string fileName;
    InputFile* inputStream = nullptr;  // the file open() reads; null outside of it
    std::string errorText;
    bool valid = false;
    mutable bool copyFailed = false;  // a getTracks ran out of memory
};

}  // namespace midi
