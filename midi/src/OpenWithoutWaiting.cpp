/*
 * Opens a path without waiting on a named pipe, retries interrupted opens, and restores blocking
 * mode for anything but a regular file.
 */
#include "OpenWithoutWaiting.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace midi {

int openWithoutWaiting(const char* path, int flags, struct stat& status) {
    int fd;
    do fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    if (::fstat(fd, &status) != 0 || (!S_ISREG(status.st_mode) && ::fcntl(fd, F_SETFL, 0) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace midi
