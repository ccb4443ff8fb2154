#pragma once
// Named pipes that no other program opens, and a time limit on work that
// opens one: a test of what a program does with such a pipe fails, rather
// than hangs, when the program waits on it.
//
//   NamedPipe pipe("song.mid");
//   EXPECT_TRUE(pipe.endsWithin(kPipeLimit, [&] { ...open pipe.path()... }));

#include <chrono>
#include <functional>
#include <string>

namespace testsupport {

// Far more than opening a pipe takes on a loaded machine; only work that
// waits on the pipe meets it.
inline constexpr std::chrono::seconds kPipeLimit{10};

// Makes a named pipe at path; throws std::runtime_error when it cannot.
void makeNamedPipe(const std::string& path);

// Runs work on this thread; true when it ended within the limit. Work still
// going when the limit passes is set free, again and again until it ends:
// the pipe is opened at both ends for a moment, which lets an open that
// waits for the other end return, takes what was written, and on closing
// ends a read with the end of the file.
bool endsWithin(const std::string& pipe, std::chrono::milliseconds limit, const std::function<void()>& work);

// A named pipe in a scratch folder of its own, removed with it.
class NamedPipe {
public:
    explicit NamedPipe(const std::string& name);
    ~NamedPipe();
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    const std::string& path() const { return path_; }
    bool endsWithin(std::chrono::milliseconds limit, const std::function<void()>& work) const {
        return testsupport::endsWithin(path_, limit, work);
    }

private:
    std::string folder_;
    std::string path_;
};

}  // namespace testsupport
