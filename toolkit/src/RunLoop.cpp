// The run loop and the window's settings: startup, then paced frames until
// the window closes.

#include "Platform.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace tk {

namespace {

using detail::Runtime;

double nowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sleeps until `seconds` have passed: the system's sleep to just short of the
// end (Linux wakes a sleeper well within that margin), then yields through
// what is left, so frames keep their pace without spinning through them.
void waitFor(double seconds) {
    if (seconds <= 0) return;
    constexpr double margin = 0.0002;
    const double until = nowSeconds() + seconds;
    if (seconds > margin) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(static_cast<std::int64_t>((seconds - margin) * 1e9)));
    }
    while (nowSeconds() < until) std::this_thread::yield();
}

const double toolkitStart = nowSeconds();

}  // namespace

void makeMainWindow(int width, int height, WindowMode mode, const std::string& title) {
    auto& settings = Runtime::get().settings();
    settings.width = width;
    settings.height = height;
    settings.mode = mode;
    settings.title = title;
}

int enterRunLoop(std::unique_ptr<Application> app) {
    Runtime& runtime = Runtime::get();
    if (!app) {
        logError("window", "enterRunLoop needs an application; pass std::make_unique<YourApp>()");
        return 1;
    }
    if (runtime.busy) {
        logError("window", "the run loop is already running (or a TestDriver is open); there is one window");
        return 1;
    }
    if (!runtime.open(runtime.settings())) return 1;
    runtime.busy = true;
    std::srand(static_cast<unsigned>(SDL_GetTicks() ^ static_cast<Uint32>(std::time(nullptr))));
    runtime.bindApplication(app.get());
    app->startup();
    while (runtime.pumpEvents()) {
        runtime.runFrame();
        runtime.present();
        if (runtime.quitRequested()) break;
        waitFor(runtime.pacer().frameEnded(nowSeconds()));
    }
    app->shutdown();
    runtime.bindApplication(nullptr);
    closeSoundSystem();
    runtime.close();
    runtime.clearQuit();
    runtime.busy = false;
    return 0;
}

void exitApp() { Runtime::get().requestQuit(); }

void limitFrameRate(float framesPerSecond) { Runtime::get().pacer().setTargetRate(framesPerSecond); }
float getTargetFrameRate() { return static_cast<float>(Runtime::get().pacer().getTargetRate()); }

void setSyncToRefresh(bool on) {
    Runtime& runtime = Runtime::get();
    runtime.settings().vsync = on;
    // Stepped frames are not shown in real time: waiting for a refresh would only slow them.
    if (runtime.renderer() && !runtime.framesStepped) SDL_RenderSetVSync(runtime.renderer(), on ? 1 : 0);
}

bool isSyncingToRefresh() {
    Runtime& runtime = Runtime::get();
    SDL_RendererInfo info{};
    // Only a window's own renderer waits; the software one drawing into our frame
    // claims vertical sync but presents at once.
    if (!runtime.renderer() || !SDL_RenderGetWindow(runtime.renderer()) ||
        SDL_GetRendererInfo(runtime.renderer(), &info) != 0)
        return false;
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

std::string describeRenderer() { return Runtime::get().rendererChoice(); }

float measuredFps() { return static_cast<float>(Runtime::get().pacer().measuredRate()); }
std::uint64_t getFrameNum() { return Runtime::get().frameNumber(); }

double getElapsedSeconds() { return nowSeconds() - toolkitStart; }

int getWindowWidth() {
    Runtime& runtime = Runtime::get();
    int w = runtime.settings().width, h = 0;
    if (runtime.window()) SDL_GetWindowSize(runtime.window(), &w, &h);
    return w;
}

int getWindowHeight() {
    Runtime& runtime = Runtime::get();
    int w = 0, h = runtime.settings().height;
    if (runtime.window()) SDL_GetWindowSize(runtime.window(), &w, &h);
    return h;
}

void setWindowTitle(const std::string& title) {
    Runtime& runtime = Runtime::get();
    runtime.settings().title = title;
    if (runtime.window()) SDL_SetWindowTitle(runtime.window(), title.c_str());
}

void sendMessage(const std::string& message) { Runtime::get().queueMessage(message); }

Point getPointerPosition() { return Runtime::get().pointerPosition(); }
bool isMouseButtonHeld(int button) { return Runtime::get().isButtonHeld(button); }

}  // namespace tk
