// The cost of the kit in a frame of the software renderer: twelve panels of
// ten widgets each plus a console-like scrollable panel holding 20,000 text
// areas of which four are visible. Goal: under 3 ms per frame. The empty
// frame (clear and present only) is measured alone for comparison.
//
//   SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software ./widgets_bench

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"
#include "widgets/widgets.h"

namespace {

const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const std::string icon = std::string(STOCHASTICA_SOURCE_DIR) + "/tests/widgets/fixtures/note.png";

std::unique_ptr<ui::Panel> tenWidgetPanel(int index) {
    auto panel = std::make_unique<ui::Panel>();
    panel->loadCanvasFonts(font);
    panel->setCanvasPosition(static_cast<float>(index % 4) * 250, static_cast<float>(index / 4) * 240);
    panel->setCanvasWidth(240);
    panel->makeLabel("PANEL " + std::to_string(index), ui::FontSize::Large);
    panel->makeSpacer(1);
    panel->makeSlider("Stems", 1, 20, 1);
    panel->makeRangeSlider("Octaves", 1, 6, 2, 4);
    panel->makeRadio("Meter", {"2", "3", "4"}, ui::Orientation::Horizontal)->toggleList()[0]->setOn(true);
    panel->makeLabelButton("PITCHES", false);
    panel->makeLabelToggle("Set Fixed Pitches", true);
    panel->makeTextArea("", "* Stems: The number of bars the composition will have.");
    panel->makeImageToggle("PAUSE", icon, false, 30, 30);
    panel->makeMovingGraph("distribution", {1, 5, 9, 12, 8, 4, 2, 1, 0, 0}, 0, 25, 50);
    panel->fitCanvasToWidgets();
    panel->showBackground(false);
    return panel;
}

// Logs `lines` lines the way the console does: two text areas per line,
// each pair above the one before, the panel moving 28 pixels down per line.
std::unique_ptr<ui::ScrollPanel> console(int lines) {
    auto panel = std::make_unique<ui::ScrollPanel>(0, 0, 1024, 768);
    panel->loadCanvasFonts(font);
    panel->setScrollRegion(0, 0, 300, 56);
    panel->setScrollAxes(false, true);
    panel->setSnapBack(false);
    panel->setCanvasPosition(724, 700);
    panel->setCanvasWidth(300);
    panel->setCanvasHeight(56);
    panel->setPlacementRule(ui::Placement::Above);
    for (int i = 0; i < lines; ++i) {
        panel->makeTextArea("text", "\n");
        panel->makeTextArea("text", "Note Quarter Pitch " + std::to_string(36 + i % 72) + " Velocity 64\n");
        panel->getBounds().y += 28;
    }
    return panel;
}

void BM_EmptyFrame(benchmark::State& state) {
    tk::TestDriver driver(nullptr, 1024, 768);
    driver.setFrameCapture(false);
    for (auto _ : state) driver.stepFrames(1);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_FrameWithTwelvePanelsAndALongConsole(benchmark::State& state) {
    tk::TestDriver driver(nullptr, 1024, 768);
    driver.setFrameCapture(false);
    std::vector<std::unique_ptr<ui::Panel>> panels;
    for (int i = 0; i < 12; ++i) panels.push_back(tenWidgetPanel(i));
    auto log = console(10000);
    driver.stepFrames(2);  // text of the visible widgets enters the font cache
    for (auto _ : state) driver.stepFrames(1);
    state.counters["widgets"] = static_cast<double>(log->widgetCount() + 120);
}
BENCHMARK(BM_FrameWithTwelvePanelsAndALongConsole)->Unit(benchmark::kMillisecond);

void BM_ClickInALongConsole(benchmark::State& state) {
    tk::TestDriver driver(nullptr, 1024, 768);
    driver.setFrameCapture(false);
    auto log = console(10000);
    for (auto _ : state) driver.click(800, 720);
}
BENCHMARK(BM_ClickInALongConsole)->Unit(benchmark::kMicrosecond);

void BM_LogALineToALongConsole(benchmark::State& state) {
    tk::TestDriver driver(nullptr, 1024, 768);
    auto log = console(10000);
    for (auto _ : state) {
        log->makeTextArea("text", "\n");
        log->makeTextArea("text", "Got 12 figures ");
        log->getBounds().y += 28;
    }
}
BENCHMARK(BM_LogALineToALongConsole)->Unit(benchmark::kMicrosecond);

// Moving a background slider refits every panel's theme once per changed
// colour: the 43 themes the application offers, fitted to a dark backdrop
// that moves every time (the hardest case: ink and bodies both move).
void BM_FitEveryThemeToANewDarkBackdrop(benchmark::State& state) {
    int shade = 0;
    for (auto _ : state) {
        shade = (shade + 1) % 40;
        for (int i = 0; i < 43; ++i) benchmark::DoNotOptimize(ui::builtinTheme(i, tk::Color(shade, shade / 2, 30)));
    }
}
BENCHMARK(BM_FitEveryThemeToANewDarkBackdrop)->Unit(benchmark::kMillisecond);

}  // namespace
