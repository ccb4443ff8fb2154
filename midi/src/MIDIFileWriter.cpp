#include "midi/MIDIFileWriter.h"

#include "OpenWithoutWaiting.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <optional>
#include <ostream>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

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

// SIGPIPE held back on this thread while it lives: a write into a pipe whose
// reader has gone then fails with EPIPE, and the signal it raised is taken
// here rather than ending the program.
class PipeSignalHeld {
public:
    PipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
        pendingBefore_ = pending();
    }
    ~PipeSignalHeld() {
        if (pending() && !pendingBefore_) {
            const timespec now{};
            while (sigtimedwait(&pipe_, nullptr, &now) < 0 && errno == EINTR) {}
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    static bool pending() {
        sigset_t set;
        return sigpending(&set) == 0 && sigismember(&set, SIGPIPE) == 1;
    }

    sigset_t pipe_;
    sigset_t previous_;
    bool pendingBefore_ = false;
};

// Writes all the bytes, however many each write takes; false on an error.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ::ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Creates or empties the named file and writes the bytes into it. A named
// pipe that no program reads from fails at once.
bool writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    struct stat status;
    const int fd = openWithoutWaiting(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, status);
    if (fd < 0) return false;
    bool written;
    {
        std::optional<PipeSignalHeld> held;  // only a pipe (or socket) raises it
        if (!S_ISREG(status.st_mode)) held.emplace();
        written = writeAll(fd, bytes);
    }
    // A file system may report a failed write only when the file is closed.
    // Linux closes the descriptor even when close is interrupted.
    if (::close(fd) != 0 && errno != EINTR) written = false;
    return written;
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
    if (writeBytes(name, fileBytes())) return true;
    log << "Error: could not write: " << name << std::endl;
    return false;
}

}  // namespace midi
