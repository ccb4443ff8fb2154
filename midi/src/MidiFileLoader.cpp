/*
 * Reads a MIDI file through MIDIFileReader and produces two things: a sequence of engine notes,
 * one for each note-on event, and a text listing of the file's header and events. The
 * MidiFileNotes constructor opens the reader and builds the notes only when the reader reports a
 * valid file. On a reader error or an allocation failure, it drops both the notes and the reader
 * and writes the reason to the errors stream. dump lists the header and then every track's events
 * through dumpEvent, which hands meta events to dumpMetaEvent. readMidiFileNotes does both with no
 * note limit, and loadMidiFile keeps only the notes.
 */
#include "midi/MIDIFileReader.h"
#include "midi/MidiFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string_view>

namespace midi {

namespace {

// An empty view for an unlisted number makes dumpEvent print the controller number without a name.
std::string_view controllerName(int number) {
    switch (number) {
    case 0: return "Bank select MSB";
    case 1: return "Modulation wheel";
    case 7: return "Volume";
    case 10: return "Pan";
    case 32: return "Bank select LSB";
    case 64: return "Sustain";
    case 71: return "Resonance";
    case 72: return "Release";
    case 73: return "Attack";
    case 74: return "Filter";
    case 91: return "Reverb";
    case 93: return "Chorus";
    case 98: return "NRPN 1";
    case 99: return "NRPN 2";
    case 100: return "RPN 1";
    case 101: return "RPN 2";
    case 120: return "All sounds off";
    case 121: return "Reset";
    case 122: return "Local";
    case 123: return "All notes off";
    default: return {};
    }
}

// Text prints the payload between quotes; Bytes prints each payload byte as an unsigned decimal
// number followed by a space.
enum class MetaKind { Text, Bytes };

struct NamedMeta {
    std::string_view name;
    MetaKind kind;
};

// The meta types shown as a plain entry; tempo, meter, key and end of track
// have their own lines, every other type prints nothing.
const NamedMeta* namedMeta(int type) {
    static const NamedMeta sequenceNumber{"Sequence number", MetaKind::Bytes};
    static const NamedMeta text{"Text", MetaKind::Text};
    static const NamedMeta copyright{"Copyright", MetaKind::Text};
    static const NamedMeta trackName{"Track name", MetaKind::Text};
    static const NamedMeta instrumentName{"Instrument name", MetaKind::Text};
    static const NamedMeta lyric{"Lyric", MetaKind::Text};
    static const NamedMeta textMarker{"Text marker", MetaKind::Text};
    static const NamedMeta cuePoint{"Cue point", MetaKind::Text};
    static const NamedMeta channelPrefix{"Channel prefix", MetaKind::Bytes};
    static const NamedMeta channelPrefixOrPort{"Channel prefix or port", MetaKind::Bytes};
    static const NamedMeta smpteOffset{"SMPTE offset", MetaKind::Bytes};
    static const NamedMeta sequencerSpecific{"Sequencer specific", MetaKind::Bytes};
    switch (type) {
    case 0: return &sequenceNumber;
    case 1: return &text;
    case 2: return &copyright;
    case 3: return &trackName;
    case 4: return &instrumentName;
    case 5: return &lyric;
    case 6: return &textMarker;
    case 7: return &cuePoint;
    case 32: return &channelPrefix;
    case 33: return &channelPrefixOrPort;
    case 84: return &smpteOffset;
    case 127: return &sequencerSpecific;
    default: return nullptr;
    }
}

// Byte i of a meta payload; a payload too short for its kind reads zeros
// past its end.
unsigned payloadByte(const MIDIEventView& e, std::size_t i) {
    return i < e.payload.size() ? static_cast<std::uint8_t>(e.payload[i]) : 0u;
}

// Beats per minute in the stream's default form: six significant digits,
// no trailing zeros ("120", "171.429"). A tempo of 0 prints "inf".
std::string beatsPerMinute(const MIDIEventView& e) {
    // The payload is a 24-bit big-endian count of microseconds per quarter note; for example,
    // bytes 0x07 0xA1 0x20 give 500000, and 60000000 / 500000 prints "120".
    const unsigned microsecondsPerQuarter = (payloadByte(e, 0) << 16) | (payloadByte(e, 1) << 8) | payloadByte(e, 2);
    std::ostringstream text;
    text << 60000000.0 / static_cast<double>(microsecondsPerQuarter);
    return text.str();
}

void dumpMetaEvent(std::ostream& out, const MIDIEventView& e) {
    switch (e.metaType) {
    case 47:
        out << e.tick << ": End of track" << '\n';
        return;
    case 81:
        out << e.tick << ": Tempo: " << beatsPerMinute(e) << '\n';
        return;
    case 88:
        // The denominator is stored as a power of two, so bytes 6 and 3 print "6/8"; the % 32
        // keeps the shift below the width of an unsigned.
        out << e.tick << ": Time signature: " << payloadByte(e, 0) << "/" << (1u << (payloadByte(e, 1) % 32)) << '\n';
        return;
    case 89: {
        // Byte 0 is read as signed, and a negative count means flats: 0xFD becomes -3 and prints
        // "3 flats".
        const int sharps = static_cast<std::int8_t>(payloadByte(e, 0));
        const int count = std::abs(sharps);
        const char* word = sharps < 0 ? (count <= 1 ? "flat" : "flats") : (count <= 1 ? "sharp" : "sharps");
        out << e.tick << ": Key signature: " << count << " " << word << (payloadByte(e, 1) != 0 ? ", minor" : ", major")
            << '\n';
        return;
    }
    default:
        break;
    }
    // Meta types not handled above, and not listed in namedMeta, print nothing at all.
    const NamedMeta* meta = namedMeta(e.metaType);
    if (!meta) return;
    out << e.tick << ": File meta event: code " << int(e.metaType) << ": " << meta->name << ": ";
    if (meta->kind == MetaKind::Text) {
        out << '"' << e.payload << '"';
    } else {
        for (char byte : e.payload) out << int(static_cast<std::uint8_t>(byte)) << " ";
    }
    out << '\n';
}

void dumpEvent(std::ostream& out, const MIDIEventView& e) {
    if (e.statusByte == 0xFF) {
        dumpMetaEvent(out, e);
        return;
    }
    const int channel = e.statusByte & 0x0F;
    const int data1 = e.data1;
    const int data2 = e.data2;
    switch (e.statusByte & 0xF0) {
    case 0x80:
        return;  // an unpaired note-off; paired ones were removed by the reader
    case 0x90:
        out << e.tick << ": Note: channel " << channel << " duration " << e.durationTicks << " pitch " << data1
            << " velocity " << data2;
        break;
    case 0xA0:
        out << e.tick << ": Polyphonic aftertouch: channel " << channel << " pitch " << data1 << " pressure " << data2;
        break;
    case 0xB0: {
        out << e.tick << ": Controller change: channel " << channel << " controller " << data1;
        const std::string_view name = controllerName(data1);
        if (!name.empty()) out << " (" << name << ")";
        out << " value " << data2;
        break;
    }
    case 0xC0:
        out << e.tick << ": Program change: channel " << channel << " program " << data1;
        break;
    case 0xD0:
        out << e.tick << ": Channel aftertouch: channel " << channel << " pressure " << data1;
        break;
    case 0xE0:
        // Pitch bend is a 14-bit value with data2 as the high seven bits; data1 0 and data2 64
        // give 8192.
        out << e.tick << ": Pitch bend: channel " << channel << " value " << data2 * 128 + data1;
        break;
    default:
        // Status bytes 0xF0 to 0xFE land here, since 0xFF was sent to dumpMetaEvent first; all of
        // them print code 240.
        out << e.tick << ": System exclusive: code " << (e.statusByte & 0xF0) << " message length " << e.payload.size();
        break;
    }
    out << '\n';
}

void dumpHeader(std::ostream& out, const MIDIFileReader& reader) {
    switch (reader.fileFormat()) {
    case 0: out << "Format: MIDI Single Track File\n"; break;
    case 1: out << "Format: MIDI Simultaneous Track File\n"; break;
    case 2: out << "Format: MIDI Sequential Track File\n"; break;
    default: out << "Format: Unknown MIDI file format?\n"; break;
    }
    out << "Tracks: " << reader.trackCount() << '\n';
    const int division = reader.timingDivision();
    // A division with its top bit set means SMPTE timing, where the high byte is a negative frame
    // rate; 0xE728 prints 256 - 231 = 25 fps and 40 subframes.
    if (division > 32767)
        out << "SMPTE timing: " << (256 - (division >> 8)) << " fps, " << (division & 0xFF) << " subframes\n";
    else
        out << "Timing division: " << division << " ppq\n";
}

// A note-on status on any channel counts, whatever its velocity.
bool isNoteOn(const MIDIEventView& e) { return (e.statusByte & 0xF0) == 0x90; }

}  // namespace

MidiFileNotes::MidiFileNotes(const std::string& path, std::size_t maxNotes, std::ostream& errors) {
    bool outOfMemory = false;
    try {
        reader_ = std::make_unique<const MIDIFileReader>(path);
        // When the reader is valid and nothing throws, error stays empty, which is the success
        // test below.
        if (reader_->isValid()) makeNotes(maxNotes);
        else error = reader_->getErrorText();
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    // On success the reader is kept, so that dump can list the file later.
    if (!outOfMemory && error.empty()) return;
    // What was made goes before the reason is written, so that writing it has room.
    notes = engine::FigureSequence();
    // With no reader, dump prints nothing for a file that failed.
    reader_.reset();
    if (outOfMemory) error = outOfMemoryText;
    errors << "Error: " << error << std::endl;
}

MidiFileNotes::~MidiFileNotes() = default;
MidiFileNotes::MidiFileNotes(MidiFileNotes&&) noexcept = default;
MidiFileNotes& MidiFileNotes::operator=(MidiFileNotes&&) noexcept = default;

// One Note for every note-on, in the reader's order, read where the reader
// keeps the events; the list is sized once, from a count of them.
void MidiFileNotes::makeNotes(std::size_t maxNotes) {
    const MIDIFileReader& reader = *reader_;
    std::size_t count = 0;
    // The counting pass stops at maxNotes, so count is the smaller of the note-on total and
    // maxNotes. The second pass stops at that same count, so reserve gives the exact size needed.
    for (unsigned track = 0; track < reader.trackCount() && count < maxNotes; ++track)
        for (std::size_t i = 0, n = reader.eventCount(track); i < n && count < maxNotes; ++i)
            if (isNoteOn(reader.event(track, i))) ++count;
    notes.reserve(count);

    // With SMPTE timing lengths are not measured in quarter notes: every note gets NotAFigure.
    const int ticksPerQuarter = reader.timingDivision() > 32767 ? 0 : reader.timingDivision();
    for (unsigned track = 0; track < reader.trackCount() && notes.size() < count; ++track) {
        for (std::size_t i = 0, n = reader.eventCount(track); i < n && notes.size() < count; ++i) {
            const MIDIEventView e = reader.event(track, i);
            if (!isNoteOn(e)) continue;
            const engine::FigureCode code = engine::figureFromTicks(
                ticksPerQuarter, static_cast<int>(std::min<std::uint32_t>(e.durationTicks, INT32_MAX)));
            auto note = engine::makeNote(code, e.data1, e.data2);
            note->init();
            notes.push_back(std::move(note));
        }
    }
}

void MidiFileNotes::dump(std::ostream& out) const {
    if (!reader_) return;
    const MIDIFileReader& reader = *reader_;
    dumpHeader(out, reader);
    for (unsigned track = 0; track < reader.trackCount(); ++track) {
        out << "Start of track: " << track + 1 << '\n';
        for (std::size_t i = 0, n = reader.eventCount(track); i < n; ++i) dumpEvent(out, reader.event(track, i));
    }
    // Flushing ensures the listing reaches the stream even if the caller writes nothing more to
    // it.
    out.flush();
}

MidiFileNotes readMidiFileNotes(const std::string& path, std::ostream& dump, std::ostream& errors) {
    // SIZE_MAX removes the note limit, so every note-on in the file becomes a note.
    MidiFileNotes file(path, SIZE_MAX, errors);
    file.dump(dump);
    return file;
}

engine::FigureSequence loadMidiFile(const std::string& path, std::ostream& dump, std::ostream& errors) {
    // The notes member of the returned temporary is an xvalue, so it is moved out, and the reader
    // is destroyed with the temporary.
    return readMidiFileNotes(path, dump, errors).notes;
}

}  // namespace midi
