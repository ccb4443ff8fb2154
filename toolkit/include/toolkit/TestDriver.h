#pragma once
// Runs an application headless for tests and benchmarks: the same window,
// renderer, event translation and dispatch as the run loop, with SDL's dummy
// video driver and the software renderer (unless the environment names
// others), frames stepped on demand with a fixed measured frame rate and no
// real-time waiting.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/Types.h"

namespace tk {

class TestDriver {
public:
    // Opens the window (width x height) and runs the application's startup. With no
    // application an empty one is used, for tests that only draw. Only one
    // TestDriver (or run loop) may exist at a time: a second one throws std::logic_error.
    explicit TestDriver(std::unique_ptr<Application> app = nullptr, int width = 1024, int height = 768);
    // Runs the application's shutdown and closes the window.
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    Application& application();
    // The application as its own class (the caller knows what it passed in).
    template <class App>
    App& applicationAs() { return static_cast<App&>(application()); }

    // The rate measuredFps() reports while the driver steps frames (60 by default).
    void setMeasuredFrameRate(double framesPerSecond);
    // Runs `count` whole frames: messages, advance, clear, render, listeners' drawing, present.
    void stepFrames(int count = 1);
    // Reading the last frame back costs a copy of it; benchmarks switch it off (on by default).
    void setFrameCapture(bool on);
    // Frames stepped so far.
    std::uint64_t frameNumber() const;

    // Input, delivered at once through the same translation and dispatch as real input.
    // Moving while a button is held is a drag.
    void movePointer(float x, float y);
    void pressButton(float x, float y, int button = leftButton);
    void releaseButton(float x, float y, int button = leftButton);
    // Press then release at (x, y).
    void click(float x, float y, int button = leftButton);
    // Press at `from`, move to `to` in `steps` equal steps, release there.
    void drag(Point from, Point to, int steps = 4, int button = leftButton);
    void scrollWheel(float x, float y, float dx, float dy);
    // Keys by code as the handlers receive them: 'S' arrives as 83 (shift held), 's' as 115.
    void pressKey(int key);
    void releaseKey(int key);
    void typeKey(int key);
    void dropFiles(const std::vector<std::string>& paths, float x, float y);

    // The last presented frame.
    Color readPixel(int x, int y) const;
    int frameWidth() const;
    int frameHeight() const;
    // Writes the last presented frame as a PNG; false (and a log line) on failure.
    bool saveFrame(const std::string& pngPath) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tk
