// The application waiting on its opening window through the toolkit's real run
// loop, in a child process of its own (SDL's video starts once per process),
// measured for the argument's seconds after two of settling:
//   IdleOpeningWindowOnVirtualDisplay: launched as a user launches it, with no
//     SDL variable set, on a virtual X display (an Xvfb server started here), so
//     the toolkit picks the renderer; the server's CPU is counted too.
//   IdleOpeningWindowHeadless: SDL's dummy video and audio, the renderer again
//     left to the toolkit.
// Reports the share of one core (from /proc/<pid>/stat, every thread included)
// of the program and of the X server, and the intervals between the starts of
// successive frames: mean, 99th percentile, longest, and the share over 18 ms.
// Goals: on the virtual display at most 15% of a core for the program and the
// server together, headless at most 6%; both with a mean within 0.3 ms of
// 1/60 s and 99% of the intervals under 18 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/App.h"
#include "toolkit/toolkit.h"

namespace {

constexpr double settlingSeconds = 2.0;

// User and system time of process `pid` ("self" for this one) so far, in seconds; 0 if unknown.
double processCpuSeconds(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces; the fields count from after it.
    const auto close = stat.rfind(')');
    if (close == std::string::npos || close + 2 > stat.size()) return 0;
    // Fields from the state (the third) on; utime and stime are the 14th and 15th.
    std::istringstream fields(stat.substr(close + 2));
    std::string skip;
    for (int field = 3; field < 14; ++field) fields >> skip;
    double user = 0, system = 0;
    if (!(fields >> user >> system)) return 0;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// What a measured run sends back to the benchmark's process.
struct Figures {
    double programCpuPercent = 0;
    double serverCpuPercent = 0;
    double frames = 0;
    double meanMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
    double over18Percent = 0;
};

// Stamps the start of every frame, ahead of the application's own update, and
// ends the run loop once the measured stretch is over.
class FrameClock final : public tk::Listener {
public:
    FrameClock(double seconds, std::string serverPid) : seconds_(seconds), serverPid_(std::move(serverPid)) {}

    void frameAdvanced() override {
        const double now = tk::getElapsedSeconds();
        if (first_ < 0) first_ = now;
        if (now - first_ < settlingSeconds) return;
        if (starts_.empty()) {
            cpuAtStart_ = processCpuSeconds("self");
            serverAtStart_ = serverCpuSeconds();
        }
        starts_.push_back(now);
        if (now - starts_.front() >= seconds_ && cpuAtEnd_ < 0) {
            cpuAtEnd_ = processCpuSeconds("self");
            serverAtEnd_ = serverCpuSeconds();
            tk::exitApp();
        }
    }

    bool measured() const { return starts_.size() >= 2 && cpuAtEnd_ >= 0; }

    Figures figures() const {
        std::vector<double> intervals;
        for (std::size_t i = 1; i < starts_.size(); ++i) intervals.push_back(starts_[i] - starts_[i - 1]);
        const double wall = starts_.back() - starts_.front();
        Figures f;
        f.programCpuPercent = 100.0 * (cpuAtEnd_ - cpuAtStart_) / wall;
        f.serverCpuPercent = 100.0 * (serverAtEnd_ - serverAtStart_) / wall;
        f.frames = static_cast<double>(intervals.size());
        f.meanMs = 1000.0 * wall / static_cast<double>(intervals.size());
        const auto over18 = std::count_if(intervals.begin(), intervals.end(), [](double t) { return t > 0.018; });
        f.over18Percent = 100.0 * static_cast<double>(over18) / static_cast<double>(intervals.size());
        std::sort(intervals.begin(), intervals.end());
        f.p99Ms = 1000.0 * intervals[std::min(intervals.size() - 1, intervals.size() * 99 / 100)];
        f.maxMs = 1000.0 * intervals.back();
        return f;
    }

private:
    double serverCpuSeconds() const { return serverPid_.empty() ? 0 : processCpuSeconds(serverPid_); }

    double seconds_;
    std::string serverPid_;
    double first_ = -1;
    double cpuAtStart_ = 0, cpuAtEnd_ = -1, serverAtStart_ = 0, serverAtEnd_ = 0;
    std::vector<double> starts_;
};

// Runs the application for `seconds` in a child process with the environment
// as it is; false when the child could not run or measure.
bool measureInChild(double seconds, const std::string& serverPid, Figures& out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        close(pipeFds[0]);
        FrameClock clock(seconds, serverPid);
        tk::addListener(clock, tk::applicationPriority - 1);
        tk::makeMainWindow(1024, 768, tk::WindowMode::Windowed);
        tk::enterRunLoop(std::make_unique<app::App>());
        tk::removeListener(clock);
        if (clock.measured()) {
            const Figures f = clock.figures();
            if (write(pipeFds[1], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) _exit(1);
        }
        _exit(0);  // the benchmark's own state belongs to the parent
    }
    close(pipeFds[1]);
    Figures f;
    const ssize_t got = read(pipeFds[0], &f, sizeof f);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof f)) return false;
    out = f;
    return true;
}

void report(benchmark::State& state, const Figures& f, bool withServer) {
    state.counters["cpu_percent_of_core"] = f.programCpuPercent;
    if (withServer) {
        state.counters["server_cpu_percent"] = f.serverCpuPercent;
        state.counters["total_cpu_percent"] = f.programCpuPercent + f.serverCpuPercent;
    }
    state.counters["frames"] = f.frames;
    state.counters["interval_ms_mean"] = f.meanMs;
    state.counters["interval_ms_p99"] = f.p99Ms;
    state.counters["interval_ms_max"] = f.maxMs;
    state.counters["intervals_over_18ms_percent"] = f.over18Percent;
}

void unsetSdlVariables() {
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "SDL_AUDIODRIVER", "SDL_FRAMEBUFFER_ACCELERATION"}) {
        unsetenv(name);
    }
}

// An Xvfb server on a free display of its choosing, stopped on destruction.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& display() const { return display_; }
    std::string pid() const { return std::to_string(pid_); }

private:
    pid_t pid_ = -1;
    std::string display_;
};

void IdleOpeningWindowOnVirtualDisplay(benchmark::State& state) {
    for (auto _ : state) {
        VirtualDisplay server;
        if (server.display().empty()) {
            state.SkipWithError("cannot start Xvfb; install xvfb to measure on a virtual display");
            return;
        }
        unsetSdlVariables();
        setenv("DISPLAY", server.display().c_str(), 1);
        Figures f;
        if (!measureInChild(static_cast<double>(state.range(0)), server.pid(), f)) {
            state.SkipWithError("the program ended before its frames were measured");
            return;
        }
        report(state, f, true);
    }
}
BENCHMARK(IdleOpeningWindowOnVirtualDisplay)->Arg(30)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void IdleOpeningWindowHeadless(benchmark::State& state) {
    for (auto _ : state) {
        unsetSdlVariables();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Figures f;
        if (!measureInChild(static_cast<double>(state.range(0)), "", f)) {
            state.SkipWithError("the program ended before its frames were measured");
            return;
        }
        report(state, f, false);
    }
}
BENCHMARK(IdleOpeningWindowHeadless)->Arg(30)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
