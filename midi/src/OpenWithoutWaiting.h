#pragma once
// Opening a file by name without waiting on a named pipe's other end, for
// the reader and the writer alike.

#include <sys/stat.h>

namespace midi {

// Opens path with these flags (and O_CLOEXEC), creating a file with mode
// 0666 less the umask where the flags ask, and gives its status. A named
// pipe whose other end no program has open would hold a plain open until
// one does, for good if none ever does; here it opens at once (and reads
// as empty), or for writing fails at once. Anything but a regular file
// (where not waiting changes nothing) is then read and written blocking
// again, so a pipe that a program feeds or drains is taken to its end.
// Returns the descriptor, or -1 when the path cannot be opened so.
int openWithoutWaiting(const char* path, int flags, struct stat& status);

}  // namespace midi
