// File dialogs shown by the zenity program, run as a child process with an
// argument vector (never through a shell); the chosen path comes back on its
// standard output.

#include "Platform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the dialog program as a child with its standard output on a pipe and its standard error
// discarded, reads everything it writes until the pipe closes, then waits for it and records how
// it ended. showDialog turns that record into a result: no display, no start, exit status 1, a
// signal or any other nonzero status count as cancelled, and otherwise the output less one
// trailing newline is the chosen path. The two public methods only build argument vectors for it.
extern char** environ;

namespace tk {

namespace {

// How a run of the dialog program ended.
struct DialogRun {
    bool started = false;
    int status = -1;  // exit status when it exited normally, -1 otherwise
    int signal = 0;   // the signal that ended it, 0 when none did
    std::string output;
};

DialogRun runDialogProgram(const std::vector<std::string>& arguments) {
    DialogRun run;
    int pipeEnds[2];
    // Close-on-exec keeps both ends out of the child; the dup2 below gives it a copy of the write
    // end as stdout, which does not carry the flag.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        logWarning("dialog", std::string("cannot make a pipe for the dialog (") + std::strerror(errno) + ")");
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // The dialog program's warnings about the desktop are not ours to show.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<char*> argv;
    // posix_spawnp takes non-const pointers; the strings live in arguments for the whole call.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = -1;
    // The p variant looks argv[0] up on PATH, so ENOENT below means the program was not found
    // there.
    const int spawnError = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must be closed, or read below would never see end of file
    // once the child exits.
    close(pipeEnds[1]);
    if (spawnError != 0) {
        close(pipeEnds[0]);
        if (spawnError == ENOENT) {
            logWarning("dialog", "cannot show a file dialog: " + arguments[0] +
                                     " was not found (install the zenity package)");
        } else {
            logWarning("dialog", "cannot start " + arguments[0] + " (" + std::strerror(spawnError) + ")");
        }
        return run;
    }
    run.started = true;

    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n > 0) {
            run.output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);

    int status = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // A child that ended neither way keeps status -1 and signal 0, which showDialog reports as a
    // failure.
    if (waited == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (waited == child && WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

bool displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Set but empty counts as unset.
    return (x11 && *x11) || (wayland && *wayland);
}

FileDialogResult showDialog(const std::vector<std::string>& arguments) {
    if (!displayAvailable()) {
        logWarning("dialog", "cannot show a file dialog: no display (DISPLAY and WAYLAND_DISPLAY are unset)");
        return FileDialogResult::cancelled();
    }
    const DialogRun run = runDialogProgram(arguments);
    if (!run.started) return FileDialogResult::cancelled();
    if (run.status == 1) return FileDialogResult::cancelled();  // the user cancelled
    if (run.signal != 0) {
        // Ended from outside (a logout, a kill): what it wrote is no choice.
        logWarning("dialog", "the file dialog was ended by signal " + std::to_string(run.signal) + " (" +
                                 strsignal(run.signal) + "); taken as cancelled");
        return FileDialogResult::cancelled();
    }
    if (run.status != 0) {
        logWarning("dialog", arguments[0] + " failed (exit status " + std::to_string(run.status) +
                                  "); is the display reachable?");
        return FileDialogResult::cancelled();
    }
    std::string path = run.output;
    // Only one trailing newline is removed.
    if (!path.empty() && path.back() == '\n') path.pop_back();
    return FileDialogResult::chosen(std::move(path));
}

}  // namespace

ZenityFileDialogs::ZenityFileDialogs(std::string program) : program_(std::move(program)) {}

FileDialogResult ZenityFileDialogs::openDialog(const std::string& title) {
    return showDialog({program_, "--file-selection", "--title=" + title});
}

FileDialogResult ZenityFileDialogs::saveDialog(const std::string& defaultName, const std::string& message) {
    std::vector<std::string> arguments{program_, "--file-selection", "--save", "--confirm-overwrite",
                                       "--title=" + (message.empty() ? std::string("Save") : message)};
    if (!defaultName.empty()) arguments.push_back("--filename=" + defaultName);
    return showDialog(arguments);
}

}  // namespace tk
