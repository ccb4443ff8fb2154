// The application waiting on its opening window, through the toolkit's real run
// loop (headless, software renderer) for the argument's seconds after two of
// settling. Reports the process's share of one core (from /proc/self/stat, every
// thread included) and the intervals between the starts of successive frames:
// mean, 99th percentile, longest, and the share over 18 ms.
// Goal: at most 8% of a core, a mean within 0.3 ms of 1/60 s, 99% under 18 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/App.h"
#include "toolkit/toolkit.h"

namespace {

constexpr double settlingSeconds = 2.0;

// User and system time of the whole process so far, in seconds.
double processCpuSeconds() {
    std::ifstream in("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces; the fields count from after it.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    // Fields from the state (the third) on; utime and stime are the 14th and 15th.
    std::istringstream fields(stat.substr(close + 2));
    std::string skip;
    for (int field = 3; field < 14; ++field) fields >> skip;
    double user = 0, system = 0;
    if (!(fields >> user >> system)) return 0;
    const double ticks = user + system;
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Stamps the start of every frame, ahead of the application's own update, and
// ends the run loop once the measured stretch is over.
class FrameClock final : public tk::Listener {
public:
    explicit FrameClock(double seconds) : seconds_(seconds) {}

    void frameAdvanced() override {
        const double now = tk::getElapsedSeconds();
        if (first_ < 0) first_ = now;
        if (now - first_ < settlingSeconds) return;
        if (starts_.empty()) cpuAtStart_ = processCpuSeconds();
        starts_.push_back(now);
        if (now - starts_.front() >= seconds_) {
            cpuAtEnd_ = processCpuSeconds();
            tk::exitApp();
        }
    }

    double wallSeconds() const { return starts_.size() < 2 ? 0 : starts_.back() - starts_.front(); }
    double cpuSeconds() const { return cpuAtEnd_ - cpuAtStart_; }
    std::vector<double> intervals() const {
        std::vector<double> out;
        for (std::size_t i = 1; i < starts_.size(); ++i) out.push_back(starts_[i] - starts_[i - 1]);
        return out;
    }

private:
    double seconds_;
    double first_ = -1;
    double cpuAtStart_ = 0, cpuAtEnd_ = 0;
    std::vector<double> starts_;
};

void IdleOpeningWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    tk::setLogLevel(tk::LogLevel::Silent);
    for (auto _ : state) {
        FrameClock clock(static_cast<double>(state.range(0)));
        tk::addListener(clock, tk::applicationPriority - 1);
        tk::makeMainWindow(1024, 768, tk::WindowMode::Windowed);
        tk::enterRunLoop(std::make_unique<app::App>());
        tk::removeListener(clock);

        std::vector<double> intervals = clock.intervals();
        if (intervals.empty()) {
            state.SkipWithError("the run loop ended before any frame was measured");
            return;
        }
        const double mean = std::accumulate(intervals.begin(), intervals.end(), 0.0) / static_cast<double>(intervals.size());
        const auto over18 = std::count_if(intervals.begin(), intervals.end(), [](double t) { return t > 0.018; });
        std::sort(intervals.begin(), intervals.end());
        const std::size_t p99 = std::min(intervals.size() - 1, intervals.size() * 99 / 100);
        state.counters["cpu_percent_of_core"] = 100.0 * clock.cpuSeconds() / clock.wallSeconds();
        state.counters["frames"] = static_cast<double>(intervals.size());
        state.counters["interval_ms_mean"] = 1000.0 * mean;
        state.counters["interval_ms_p99"] = 1000.0 * intervals[p99];
        state.counters["interval_ms_max"] = 1000.0 * intervals.back();
        state.counters["intervals_over_18ms_percent"] = 100.0 * static_cast<double>(over18) / static_cast<double>(intervals.size());
    }
}
BENCHMARK(IdleOpeningWindow)->Arg(30)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
