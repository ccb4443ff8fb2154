// The cost of pictures drawn at a fifth of their size, as the staff draws its
// notes: a frame of 40 such pictures once their shrunk copies exist (target:
// no dearer than drawing them at full size scaled by the renderer), and the
// making of a shrunk copy of a 500 x 1000 picture, paid on the first frame a
// picture is drawn at a new size (target: under 5 ms).

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "toolkit/toolkit.h"

namespace {

// A 500 x 1000 picture of a note: a filled head and a two-pixel stem, on transparency.
std::string notePicture() {
    const std::string path = (std::filesystem::temp_directory_path() / "stochastica-bench-note.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 500, 1000, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const int dx = x - 250, dy = y - 850;
            const bool head = dx * dx + 2 * dy * dy < 150 * 150;
            const bool stem = x >= 398 && x < 400 && y < 850;
            row[x] = head || stem ? 0xFF000000u : 0x00FFFFFFu;
        }
    }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

class Staff : public tk::Application {
public:
    explicit Staff(int sizes) : sizes_(sizes) {}
    void startup() override { picture_.loadImage(notePicture()); }
    void renderFrame() override {
        tk::setColor(40, 70, 140);
        // With more sizes than the picture keeps copies of, every draw makes a new copy.
        const float shrink = 1.0f + static_cast<float>(frame_++ % sizes_);
        for (int i = 0; i < 40; ++i)
            picture_.drawInRect(static_cast<float>(20 + i * 17), 600, 100 - shrink, 200 - 2 * shrink);
    }

private:
    int sizes_;
    long frame_ = 0;
    tk::Image picture_;
};

void runFrames(benchmark::State& state, int sizes) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    tk::TestDriver driver(std::make_unique<Staff>(sizes));
    driver.setFrameCapture(false);
    driver.stepFrames(sizes);
    for (auto _ : state) driver.stepFrames(1);
}

void fortyPicturesAtAFifthFromTheirCopies(benchmark::State& state) { runFrames(state, 1); }
void fortyPicturesAtAFifthEachAtANewSize(benchmark::State& state) {
    runFrames(state, 6);
    state.SetLabel("one shrunk copy made per frame");
}

}  // namespace

BENCHMARK(fortyPicturesAtAFifthFromTheirCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(fortyPicturesAtAFifthEachAtANewSize)->Unit(benchmark::kMillisecond);
