// The whole application's frame, headless with the software renderer:
//
//   FullFrame      update and draw of the opening panels with 300 figures
//                  on the staff (the staff paused so every frame is alike).
//   InfiniteHour   an hour of music in infinite mode, fast-forwarded at a
//                  fixed 60 frames a second: every frame's update and
//                  staff movement, and a full frame drawn once a musical
//                  minute. Reports the
//                  update and draw times of the first and the last minute,
//                  the figures played, and the resident memory at the
//                  start, half-way and the end (the composition's own
//                  share estimated apart).

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <malloc.h>
#include <unistd.h>

#include "app/App.h"
#include "engine/Composer.h"
#include "staff/Player.h"
#include "staff/StaffView.h"
#include "toolkit/toolkit.h"
#include "widgets/widgets.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Resident memory of the process in megabytes.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Heap bytes in use, in megabytes (what the program holds, without the
// allocator's slack that resident memory also counts).
double heapMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

std::unique_ptr<tk::TestDriver> startApp() {
    tk::setLogLevel(tk::LogLevel::Silent);
    auto driver = std::make_unique<tk::TestDriver>(std::make_unique<app::App>());
    tk::setSyncToRefresh(false);  // start-up asks for it; frames here take no real time
    return driver;
}

void FullFrame(benchmark::State& state) {
    auto driver = startApp();
    auto& app = driver->applicationAs<app::App>();
    // Whole notes and rests scroll slowly: six frames apart spreads 300 of
    // them over the staff, every kind of mark among them.
    const int pitches[] = {36, 43, 49, 55, 60, 61, 67, 72, 77, 83, 90, 100, -1, 64, 70, 52};
    for (int i = 0; i < 300; ++i) {
        const int p = pitches[i % 16];
        std::shared_ptr<engine::Figure> f;
        if (p < 0) f = engine::makeSilence(engine::figure::Whole);
        else f = engine::makeNote(engine::figure::Whole, p, 64);
        app.staffView->addFigure(f, 120);
        for (int step = 0; step < 6; ++step) app.staffView->composeFrame({}, {});
    }
    app.staffView->pauseScrolling();
    for (auto _ : state) driver->stepFrames(1);
    state.counters["figures"] = static_cast<double>(app.staffView->shownFigures().size());
}
BENCHMARK(FullFrame)->Unit(benchmark::kMillisecond);

// What the composition itself holds: its pointers and, per figure, one
// shared block of a note (the larger kind) with its count.
double compositionMegabytes(const engine::FigureSequence& composition) {
    const double perFigure = sizeof(std::shared_ptr<engine::Figure>) + sizeof(engine::Note) + 16 + 16;
    return (static_cast<double>(composition.capacity()) * sizeof(std::shared_ptr<engine::Figure>) +
            static_cast<double>(composition.size()) * perFigure) /
           (1024.0 * 1024.0);
}

void InfiniteHour(benchmark::State& state) {
    constexpr int framesPerMinute = 60 * 60;
    const int minutes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto driver = startApp();
        auto& app = driver->applicationAs<app::App>();
        app.infiniteMode = true;
        app.composer->stems = 10;
        // What COMPOSE does in infinite mode.
        app.composition = app.composer->compose();
        app.player->startPlayback();
        const tk::Color ink = app.controlPanel->getWidgetFillColor();
        const double startMemory = residentMegabytes();
        const double startHeap = heapMegabytes();
        double halfTimeHeap = 0;
        double halfTimeMemory = 0;
        double firstUpdate = 0, lastUpdate = 0, firstDraw = 0, lastDraw = 0;
        for (int minute = 0; minute < minutes; ++minute) {
            const auto start = Clock::now();
            for (int f = 0; f < framesPerMinute; ++f) {
                app.advanceFrame();
                // The staff moves its figures as it draws: keep that going
                // without putting every frame on the screen.
                app.staffView->composeFrame(ink, ink);
            }
            const double update = msSince(start) / framesPerMinute;
            const auto drawStart = Clock::now();
            driver->stepFrames(1);
            const double draw = msSince(drawStart);
            if (minute == 0) {
                firstUpdate = update;
                firstDraw = draw;
            }
            lastUpdate = update;
            lastDraw = draw;
            if (minute == minutes / 2 - 1) {
                halfTimeMemory = residentMegabytes();
                halfTimeHeap = heapMegabytes() - compositionMegabytes(app.composition);
            }
        }
        const double endHeap = heapMegabytes() - compositionMegabytes(app.composition);
        state.counters["figures_played"] = app.player->currentIndex();
        state.counters["update_ms_first_minute"] = firstUpdate;
        state.counters["update_ms_last_minute"] = lastUpdate;
        state.counters["frame_ms_first_minute"] = firstDraw;
        state.counters["frame_ms_last_minute"] = lastDraw;
        state.counters["memory_mb_start"] = startMemory;
        state.counters["memory_mb_half_time"] = halfTimeMemory;
        state.counters["memory_mb_end"] = residentMegabytes();
        state.counters["composition_mb"] = compositionMegabytes(app.composition);
        state.counters["heap_mb_start"] = startHeap;
        state.counters["heap_mb_half_time_less_composition"] = halfTimeHeap;
        state.counters["heap_mb_end_less_composition"] = endHeap;
        state.counters["still_playing"] = app.player->isPlaying();
        state.counters["staff_figures"] = static_cast<double>(app.staffView->shownFigures().size());
        state.counters["console_widgets"] = static_cast<double>(app.consolePanel->widgetCount());
    }
}
BENCHMARK(InfiniteHour)->Arg(60)->Arg(480)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
