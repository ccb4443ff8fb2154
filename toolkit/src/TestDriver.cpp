// The headless driver: the run loop's frames and input without real time.

#include "Platform.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tk {

using detail::Runtime;

// Runs the application's frames and feeds it synthetic SDL input from a test, with no real time or
// user. The constructor saves the runtime's window settings, opens a windowed test window, marks
// the runtime busy and binds the application; the destructor undoes these in reverse and restores
// the saved settings. The input methods pump events after their last push, so the application
// handles the input before the next call. stepFrames copies its last frame into Impl's surface,
// which readPixel and saveFrame read.
struct TestDriver::Impl {
    std::unique_ptr<Application> app;
    detail::WindowSettings mainWindow;  // the run loop's settings, given back on closing
    SDL_Surface* frame = nullptr;  // the last presented frame, ARGB8888
    bool capture = true;

    ~Impl() {
        if (frame) SDL_FreeSurface(frame);
    }

    // Pumps right after pushing, so the event is handled now rather than at the next stepFrames;
    // callers that queue several events use SDL_PushEvent for all but the last.
    void push(SDL_Event event) {
        SDL_PushEvent(&event);
        Runtime::get().pumpEvents();
    }

    SDL_Event mouseButtonEvent(Uint32 type, float x, float y, int button) const {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = Runtime::get().windowId();
        e.button.button = detail::untranslateButton(button);
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        // Coordinates round down, not toward zero: x = 10.7 gives 10 and x = -0.5 gives -1.
        e.button.x = static_cast<Sint32>(std::floor(x));
        e.button.y = static_cast<Sint32>(std::floor(y));
        return e;
    }

    void captureFrame() {
        SDL_Renderer* renderer = Runtime::get().renderer();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (!frame || frame->w != w || frame->h != h) {
            if (frame) SDL_FreeSurface(frame);
            frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        }
        if (frame && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch) != 0) {
            detail::logErrorOnce("test driver", std::string("cannot read the frame back (") + SDL_GetError() + ")");
        }
    }
};

TestDriver::TestDriver(std::unique_ptr<Application> app, int width, int height) : impl_(std::make_unique<Impl>()) {
    Runtime& runtime = Runtime::get();
    // Only one owner of the runtime's window at a time; busy is set below once the window is open
    // and cleared in the destructor.
    if (runtime.busy) {
        throw std::logic_error("a TestDriver or the run loop already owns the window; destroy the other one first");
    }
    // Headless unless the environment asks for a real window.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    // Kept so the destructor can hand the run loop its own settings back after the test window has
    // changed them.
    impl_->mainWindow = runtime.settings();
    detail::WindowSettings settings = runtime.settings();
    settings.width = width;
    settings.height = height;
    settings.mode = WindowMode::Windowed;
    settings.vsync = false;
    // Throwing here leaves busy unset, so another driver can still be made.
    if (!runtime.open(settings)) throw std::runtime_error(std::string("cannot open the test window: ") + SDL_GetError());
    runtime.busy = true;
    runtime.framesStepped = true;
    // Pins the measured frame rate at 60 until setMeasuredFrameRate changes it; the destructor
    // passes 0.
    runtime.pacer().fixMeasuredRate(60);
    // A null app is replaced by a default Application, so application() always has one to return.
    impl_->app = app ? std::move(app) : std::make_unique<Application>();
    runtime.bindApplication(impl_->app.get());
    // Started only after binding, so startup already runs with the runtime bound to this
    // application.
    impl_->app->startup();
}

TestDriver::~TestDriver() {
    Runtime& runtime = Runtime::get();
    // Reverse of the constructor: shut down while still bound, then unbind, close the window and
    // restore the saved settings before clearing busy.
    impl_->app->shutdown();
    runtime.bindApplication(nullptr);
    runtime.pacer().fixMeasuredRate(0);
    runtime.close();
    runtime.settings() = impl_->mainWindow;
    runtime.clearQuit();
    runtime.framesStepped = false;
    runtime.busy = false;
}

Application& TestDriver::application() { return *impl_->app; }

void TestDriver::setMeasuredFrameRate(double framesPerSecond) { Runtime::get().pacer().fixMeasuredRate(framesPerSecond); }

void TestDriver::setFrameCapture(bool on) { impl_->capture = on; }

void TestDriver::stepFrames(int count) {
    Runtime& runtime = Runtime::get();
    for (int i = 0; i < count; ++i) {
        runtime.pumpEvents();
        runtime.runFrame();
        // Read back before present, since the renderer's contents are not kept after presenting;
        // only the last of the count frames is captured, and a count of 0 or less leaves the
        // earlier capture in place.
        if (impl_->capture && i == count - 1) impl_->captureFrame();
        runtime.present();
    }
}

std::uint64_t TestDriver::frameNumber() const { return Runtime::get().frameNumber(); }

void TestDriver::movePointer(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = Runtime::get().windowId();
    e.motion.x = static_cast<Sint32>(std::floor(x));
    e.motion.y = static_cast<Sint32>(std::floor(y));
    impl_->push(e);
}

void TestDriver::pressButton(float x, float y, int button) {
    impl_->push(impl_->mouseButtonEvent(SDL_MOUSEBUTTONDOWN, x, y, button));
}

void TestDriver::releaseButton(float x, float y, int button) {
    impl_->push(impl_->mouseButtonEvent(SDL_MOUSEBUTTONUP, x, y, button));
}

void TestDriver::click(float x, float y, int button) {
    pressButton(x, y, button);
    releaseButton(x, y, button);
}

void TestDriver::drag(Point from, Point to, int steps, int button) {
    pressButton(from.x, from.y, button);
    // A steps value below 1 acts as one move straight to `to`. From (0,0) to (10,0) in 4 steps the
    // pointer visits 2.5, 5, 7.5 and 10, which are sent as 2, 5, 7 and 10.
    const int n = std::max(steps, 1);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        movePointer(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    releaseButton(to.x, to.y, button);
}

void TestDriver::scrollWheel(float x, float y, float dx, float dy) {
    movePointer(x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = Runtime::get().windowId();
    // The integer fields are truncated toward zero, so dy = -0.5 sends y = 0 while preciseY keeps
    // -0.5.
    e.wheel.x = static_cast<Sint32>(dx);
    e.wheel.y = static_cast<Sint32>(dy);
    e.wheel.preciseX = dx;
    e.wheel.preciseY = dy;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    impl_->push(e);
}

namespace {

SDL_Event keyEvent(Uint32 type, int key) {
    SDL_Event e{};
    Uint16 mod = 0;
    const SDL_Keycode sym = detail::untranslateKey(key, &mod);
    e.type = type;
    e.key.windowID = Runtime::get().windowId();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    return e;
}

}  // namespace

void TestDriver::pressKey(int key) { impl_->push(keyEvent(SDL_KEYDOWN, key)); }
void TestDriver::releaseKey(int key) { impl_->push(keyEvent(SDL_KEYUP, key)); }

void TestDriver::typeKey(int key) {
    pressKey(key);
    releaseKey(key);
}

void TestDriver::dropFiles(const std::vector<std::string>& paths, float x, float y) {
    movePointer(x, y);
    SDL_Event begin{};
    begin.type = SDL_DROPBEGIN;
    // Begin and file events are only queued here; the final push below pumps them all together, in
    // order, with the completion.
    SDL_PushEvent(&begin);
    for (const std::string& path : paths) {
        SDL_Event file{};
        file.type = SDL_DROPFILE;
        file.drop.file = SDL_strdup(path.c_str());  // freed by the event pump, as SDL's own are
        SDL_PushEvent(&file);
    }
    SDL_Event complete{};
    complete.type = SDL_DROPCOMPLETE;
    impl_->push(complete);
}

Color TestDriver::readPixel(int x, int y) const {
    SDL_Surface* frame = impl_->frame;
    // No captured frame, or a point outside it, gives transparent black.
    if (!frame || x < 0 || y < 0 || x >= frame->w || y >= frame->h) return Color(0, 0, 0, 0);
    Uint32 pixel = 0;
    // Row y starts y * pitch bytes in and pixel x 4 bytes further; the 32-bit ARGB value holds red
    // in bits 16 to 23, and its alpha is replaced by 255.
    std::memcpy(&pixel, static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4, sizeof pixel);
    return Color(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                 static_cast<int>(pixel & 0xFF), 255);
}

int TestDriver::frameWidth() const { return impl_->frame ? impl_->frame->w : 0; }
int TestDriver::frameHeight() const { return impl_->frame ? impl_->frame->h : 0; }

bool TestDriver::saveFrame(const std::string& pngPath) const {
    if (!impl_->frame) {
        logError("test driver", "cannot save " + pngPath + " (no frame yet; call stepFrames first)");
        return false;
    }
    if (IMG_SavePNG(impl_->frame, pngPath.c_str()) != 0) {
        logError("test driver", "cannot save " + pngPath + " (" + IMG_GetError() + ")");
        return false;
    }
    return true;
}

}  // namespace tk
