// The cost of one frame with the software renderer: 1,000 text strings, 300
// rectangles and 250 lines in a 1024 x 768 window (the GUI's busiest frames
// draw about that much). Target: under 4 ms.
//
// And the drawing every frame of the application repeats even when nothing
// happens: clearing the 1024 x 768 frame and a faint grid of lines 8 pixels
// apart both ways (about 200,000 pixels blended).

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "toolkit/toolkit.h"

namespace {

const char* const fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class BusyFrame : public tk::Application {
public:
    explicit BusyFrame(bool newTextEveryFrame) : newText_(newTextEveryFrame) {}

    void startup() override {
        font_.loadFont(fontFile, 6, true, true, false, 0, 150);
        for (int i = 0; i < 1000; ++i) texts_.push_back("Slider " + std::to_string(i) + ": 0." + std::to_string(i % 97));
    }

    void renderFrame() override {
        tk::useBackgroundColor(tk::Color(236, 250, 244));
        tk::alphaBlendingOn();
        tk::setColor(0, 0, 0, 10);
        for (int i = 0; i < 250; ++i) {
            const float y = static_cast<float>((i * 8) % 768);
            tk::strokeLine(0, y, 1023, y);
        }
        tk::setColor(60, 90, 120, 200);
        for (int i = 0; i < 300; ++i) {
            tk::fillRect(static_cast<float>((i * 37) % 960), static_cast<float>((i * 53) % 740), 60, 18);
        }
        tk::setColor(20, 20, 20);
        ++frame_;
        for (int i = 0; i < 1000; ++i) {
            const float x = static_cast<float>((i % 8) * 128);
            const float y = static_cast<float>(12 + (i / 8) * 6 % 760);
            if (newText_) {
                font_.drawString(texts_[static_cast<std::size_t>(i)] + "/" + std::to_string(frame_), x, y);
            } else {
                font_.drawString(texts_[static_cast<std::size_t>(i)], x, y);
            }
        }
    }

private:
    bool newText_;
    long frame_ = 0;
    tk::TrueTypeFont font_;
    std::vector<std::string> texts_;
};

class GridFrame : public tk::Application {
public:
    void renderFrame() override {
        tk::useBackgroundColor(tk::Color(236, 250, 244));
        tk::alphaBlendingOn();
        tk::setColor(0, 0, 0, 10);
        for (int y = 0; y < 768; y += 8) tk::strokeLine(0, static_cast<float>(y), 1024, static_cast<float>(y));
        for (int x = 0; x < 1024; x += 8) tk::strokeLine(static_cast<float>(x), 0, static_cast<float>(x), 768);
    }
};

void stepFrames(benchmark::State& state, std::unique_ptr<tk::Application> app) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    tk::TestDriver driver(std::move(app));
    driver.setFrameCapture(false);
    driver.stepFrames(2);  // strings rendered once, as in every later frame of the GUI
    for (auto _ : state) driver.stepFrames(1);
}

void runFrames(benchmark::State& state, bool newTextEveryFrame) {
    stepFrames(state, std::make_unique<BusyFrame>(newTextEveryFrame));
    state.SetLabel("1000 strings, 300 rectangles, 250 lines");
}

void frameWithSteadyText(benchmark::State& state) { runFrames(state, false); }
void frameWithAllTextNew(benchmark::State& state) { runFrames(state, true); }
void clearAndFaintGrid(benchmark::State& state) { stepFrames(state, std::make_unique<GridFrame>()); }

}  // namespace

BENCHMARK(frameWithSteadyText)->Unit(benchmark::kMillisecond);
BENCHMARK(frameWithAllTextNew)->Unit(benchmark::kMillisecond);
BENCHMARK(clearAndFaintGrid)->Unit(benchmark::kMicrosecond);
