// The cost of the staff view with many figures on it: 300 figures spread over
// the staff, composed into a scene, and drawn with the software renderer.
// Uses the generated data folder's pictures when there is one, else plain
// pictures of the same kind written to a temporary folder.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "PictureFixture.h"
#include "staff/StaffView.h"
#include "toolkit/toolkit.h"

namespace {

constexpr int kFigures = 300;
const tk::Color kStaffInk(40, 40, 40);
const tk::Color kFigureInk(20, 60, 120);

class StaffDrawing final : public tk::Application {
public:
    explicit StaffDrawing(staff::StaffView& view) : view_(view) {}
    void renderFrame() override {
        tk::alphaBlendingOn();
        view_.drawStaff(kStaffInk, kFigureInk);
        tk::alphaBlendingOff();
    }

private:
    staff::StaffView& view_;
};

// Fills the staff with `count` figures about two pixels apart, every kind
// of mark among them, then stops the scrolling so every frame is the same.
void fillStaff(staff::StaffView& view, int count) {
    const int pitches[] = {36, 43, 49, 55, 60, 61, 67, 72, 77, 83, 90, 100, -1, 64, 70, 52};
    for (int i = 0; i < count; ++i) {
        const int p = pitches[i % 16];
        view.addFigure(p < 0 ? std::shared_ptr<engine::Figure>(engine::makeSilence(engine::figure::Whole))
                             : std::shared_ptr<engine::Figure>(engine::makeNote(engine::figure::Whole, p, 80)),
                       120);
        for (int f = 0; f < 6; ++f) view.composeFrame(kStaffInk, kFigureInk);
    }
    view.pauseScrolling();
}

bool hasDataPictures() {
    return std::filesystem::exists(tk::dataPath("GUI/Notes/ClaveSol.png"));
}

void BM_ComposeStaffFrame300(benchmark::State& state) {
    staff::StaffView view;
    fillStaff(view, kFigures);
    for (auto _ : state) benchmark::DoNotOptimize(view.composeFrame(kStaffInk, kFigureInk).size());
    state.counters["figures"] = static_cast<double>(view.shownFigures().size());
}
BENCHMARK(BM_ComposeStaffFrame300);

void BM_DrawStaff300Software(benchmark::State& state) {
    std::filesystem::path fixture;
    if (!hasDataPictures()) {
        fixture = staff::testing::makePictureFolder("staff-bench-pictures");
        tk::setDataFolder(fixture.string());
    }
    staff::StaffView view;
    auto app = std::make_unique<StaffDrawing>(view);
    tk::TestDriver driver(std::move(app));
    view.loadStaffImages();
    fillStaff(view, kFigures);
    for (auto _ : state) driver.stepFrames(1);
    state.counters["figures"] = static_cast<double>(view.shownFigures().size());
    state.SetLabel(fixture.empty() ? "data pictures" : "plain pictures");
    tk::setDataFolder("");
}
BENCHMARK(BM_DrawStaff300Software)->Unit(benchmark::kMicrosecond);

// The same frame without the staff, to tell the staff's share from the
// renderer's clearing and presenting.
void BM_EmptyFrameSoftware(benchmark::State& state) {
    tk::TestDriver driver;
    for (auto _ : state) driver.stepFrames(1);
}
BENCHMARK(BM_EmptyFrameSoftware)->Unit(benchmark::kMicrosecond);

} // namespace
