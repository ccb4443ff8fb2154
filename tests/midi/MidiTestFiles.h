#pragma once
// Helpers for the MIDI tests: bytes written as hex in the test, whole files
// built from track chunks, and temporary files that clean up after themselves.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace midi::testing {

using Bytes = std::vector<std::uint8_t>;

// "00 90 3C 40" -> the four bytes; "'MTrk'" -> the four characters.
inline Bytes hex(const std::string& text) {
    Bytes out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word.size() >= 2 && word.front() == '\'' && word.back() == '\'') {
            out.insert(out.end(), word.begin() + 1, word.end() - 1);
        } else {
            out.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
        }
    }
    return out;
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline Bytes bigEndian(std::uint32_t value, int count) {
    Bytes out;
    for (int shift = 8 * (count - 1); shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
    return out;
}

inline Bytes header(int format, int trackCount, int division) {
    return concat({hex("'MThd' 00 00 00 06"), bigEndian(static_cast<std::uint32_t>(format), 2),
                   bigEndian(static_cast<std::uint32_t>(trackCount), 2), bigEndian(static_cast<std::uint32_t>(division), 2)});
}

// A track chunk whose length field is the true length of its events.
inline Bytes track(const Bytes& events) {
    return concat({hex("'MTrk'"), bigEndian(static_cast<std::uint32_t>(events.size()), 4), events});
}

// A whole file: the header, then one chunk per element of tracks.
inline Bytes smf(int format, int division, std::initializer_list<Bytes> tracks) {
    Bytes out = header(format, static_cast<int>(tracks.size()), division);
    for (const Bytes& events : tracks) {
        Bytes chunk = track(events);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

inline void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file of about the given size in the given number of tracks: notes in
// running status, each closed by a velocity-0 note-on, 6 bytes a note.
struct DenseNotes {
    Bytes bytes;
    std::size_t notes = 0;
};

inline DenseNotes denseNotesFile(std::size_t size, std::size_t tracks = 1) {
    DenseNotes file{header(1, static_cast<int>(tracks), 480), 0};
    for (std::size_t t = 0; t < tracks; ++t) {
        Bytes events = hex("00 90 3C 64 0A 3C 00");
        ++file.notes;
        for (std::uint8_t key = 0; events.size() < size / tracks; key = (key + 7) % 0x80) {
            const Bytes note{0x0A, key, 0x64, 0x0A, key, 0x00};
            events.insert(events.end(), note.begin(), note.end());
            ++file.notes;
        }
        const Bytes chunk = track(concat({events, hex("00 FF 2F 00")}));
        file.bytes.insert(file.bytes.end(), chunk.begin(), chunk.end());
    }
    return file;
}

// A file in the test's temporary folder, removed when the object goes.
class TempFile {
public:
    explicit TempFile(const Bytes& bytes, const std::string& name = "test.mid") {
        static int counter = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("stochastica-midi-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name))
                    .string();
        writeFile(path_, bytes);
    }
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace midi::testing

namespace midi::testing {

// A test case's sentence as a test name: "a note-off stays" -> "a_noteoff_stays".
inline std::string sentenceName(const char* sentence) {
    std::string name;
    for (const char* p = sentence; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        else if (*p == ' ') name += '_';
    return name;
}

}  // namespace midi::testing
