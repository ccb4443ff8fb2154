/*
 * Makes named pipes in scratch folders of their own and bounds how long work on one may block.
 * endsWithin runs the work on the calling thread while a watcher thread waits for it to set done;
 * once the limit passes, the watcher keeps opening the pipe at both ends, draining it and closing
 * it, until done is set.
 */
#include "named_pipe.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

void makeNamedPipe(const std::string& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the named pipe " + path);
}

bool endsWithin(const std::string& pipe, std::chrono::milliseconds limit, const std::function<void()>& work) {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    // Written only by the watcher and read after join, so reading it at the end needs no lock.
    bool late = false;
    std::thread watch([&] {
        std::unique_lock lock(mutex);
        if (ended.wait_for(lock, limit, [&] { return done; })) return;
        late = true;
        while (!done) {
            // The lock is released while the pipe is open so that the work thread can set done
            // without waiting on this loop.
            lock.unlock();
            // Opened for reading and writing, a pipe never waits for another end.
            const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            // Drains for about 100 ms, ten rounds of 10 ms, keeping the pipe open long enough for
            // an open blocked on the other end to return.
            for (int i = 0; fd >= 0 && i < 10; ++i) {
                char bytes[4096];
                while (::read(fd, bytes, sizeof bytes) > 0) {}
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (fd >= 0) ::close(fd);
            lock.lock();
            ended.wait_for(lock, std::chrono::milliseconds(10), [&] { return done; });
        }
    });
    work();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_all();
    watch.join();
    return !late;
}

NamedPipe::NamedPipe(const std::string& name) {
    std::string folder = (std::filesystem::temp_directory_path() / "stochastica-pipe-XXXXXX").string();
    // mkdtemp fills in the X's in place, so folder must be a writable copy, stored in folder_ only
    // once it succeeds.
    if (!::mkdtemp(folder.data())) throw std::runtime_error("cannot make a scratch folder in " + folder);
    folder_ = folder;
    path_ = (std::filesystem::path(folder_) / name).string();
    makeNamedPipe(path_);
}

NamedPipe::~NamedPipe() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace testsupport
