// The window, the renderer, the event pump and the frame: everything that
// talks to SDL's video and event subsystems.

#include "Platform.h"

#include <algorithm>
#include <cmath>

namespace tk::detail {

namespace {

// Forwards the runtime's listener hooks to the application, so that the
// application takes its place among the listeners at priority 100.
class ApplicationAdapter final : public Listener {
public:
    explicit ApplicationAdapter(Application& app) : app_(app) {}
    void frameAdvanced() override { app_.advanceFrame(); }
    void frameDrawn() override { app_.renderFrame(); }
    void pointerMoved(float x, float y) override { app_.pointerMoved(pixel(x), pixel(y)); }
    void pointerDragged(float x, float y, int button) override { app_.pointerDragged(pixel(x), pixel(y), button); }
    void mouseButtonWentDown(float x, float y, int button) override {
        app_.mouseButtonWentDown(pixel(x), pixel(y), button);
    }
    void mouseButtonWentUp(float x, float y, int button) override {
        app_.mouseButtonWentUp(pixel(x), pixel(y), button);
    }
    void keyWentDown(int key) override { app_.keyWentDown(key); }
    void keyWentUp(int key) override { app_.keyWentUp(key); }
    void windowSizeChanged(int width, int height) override { app_.windowSizeChanged(width, height); }

private:
    static int pixel(float v) { return static_cast<int>(std::floor(v)); }
    Application& app_;
};

}  // namespace

Runtime& Runtime::get() {
    // Never destroyed: listeners and resources held in static objects may be
    // released after main returns and still reach it.
    static Runtime* const runtime = new Runtime;
    return *runtime;
}

bool Runtime::open(const WindowSettings& settings) {
    settings_ = settings;
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError("window", std::string("cannot start SDL's video (") + SDL_GetError() +
                               "); is a display available? Tests run with SDL_VIDEODRIVER=dummy");
        return false;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (settings.mode == WindowMode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (!window_) {
        logError("window", "cannot open a " + std::to_string(settings.width) + " x " +
                               std::to_string(settings.height) + " window (" + SDL_GetError() +
                               "); is a display available?");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        logError("window", std::string("cannot make a renderer for the window (") + SDL_GetError() + ")");
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    ++generation_;
    draw_.clips.clear();
    draw_.translations.clear();
    draw_.offset = {};
    heldButtons_ = 0;
    quit_ = false;
    frameNumber_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

void Runtime::close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    window_ = nullptr;
    ++generation_;
    messages_.clear();
}

Uint32 Runtime::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void Runtime::bindApplication(Application* app) {
    if (appAdapter_) removeListener(*appAdapter_);
    appAdapter_.reset();
    app_ = app;
    if (app_) {
        appAdapter_ = std::make_unique<ApplicationAdapter>(*app_);
        addListener(*appAdapter_, applicationPriority);
    }
}

void Runtime::addListener(Listener& listener, int priority) {
    removeListener(listener);
    auto entry = std::make_shared<Entry>(Entry{&listener, priority, nextOrder_++});
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, [](const auto& a, const auto& b) {
        return a->priority < b->priority || (a->priority == b->priority && a->order < b->order);
    });
    entries_.insert(at, std::move(entry));
}

void Runtime::removeListener(Listener& listener) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if ((*it)->listener == &listener) {
            (*it)->listener = nullptr;  // a dispatch in progress skips it from now on
            entries_.erase(it);
            return;
        }
    }
}

bool Runtime::isListening(const Listener& listener) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->listener == &listener; });
}

template <class F>
void Runtime::dispatch(F&& call) {
    // A copy, so hooks may add or remove listeners; removed ones are skipped.
    const auto snapshot = entries_;
    for (const auto& entry : snapshot) {
        if (entry->listener) call(*entry->listener);
    }
}

int Runtime::heldButton() const {
    for (int b = 0; b < 8; ++b) {
        if (heldButtons_ & (1u << b)) return b;
    }
    return -1;
}

bool Runtime::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) dispatchEvent(event);
    return !quit_;
}

void Runtime::dispatchEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            const int w = event.window.data1, h = event.window.data2;
            dispatch([&](Listener& l) { l.windowSizeChanged(w, h); });
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            quit_ = true;
        }
        break;
    case SDL_MOUSEMOTION: {
        pointerX_ = static_cast<float>(event.motion.x);
        pointerY_ = static_cast<float>(event.motion.y);
        const float x = pointerX_, y = pointerY_;
        const int button = heldButton();
        if (button >= 0) {
            dispatch([&](Listener& l) { l.pointerDragged(x, y, button); });
        } else {
            dispatch([&](Listener& l) { l.pointerMoved(x, y); });
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = translateButton(event.button.button);
        if (button < 0) break;
        pointerX_ = static_cast<float>(event.button.x);
        pointerY_ = static_cast<float>(event.button.y);
        const float x = pointerX_, y = pointerY_;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            heldButtons_ |= 1u << button;
            dispatch([&](Listener& l) { l.mouseButtonWentDown(x, y, button); });
        } else {
            heldButtons_ &= ~(1u << button);
            dispatch([&](Listener& l) { l.mouseButtonWentUp(x, y, button); });
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        float dx = event.wheel.preciseX, dy = event.wheel.preciseY;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            dx = -dx;
            dy = -dy;
        }
        const float x = pointerX_, y = pointerY_;
        dispatch([&](Listener& l) { l.mouseScrolled(x, y, dx, dy); });
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int key = translateKey(event.key.keysym.sym, event.key.keysym.mod);
        if (key == 0) break;
        if (event.type == SDL_KEYDOWN) {
            dispatch([&](Listener& l) { l.keyWentDown(key); });
        } else {
            dispatch([&](Listener& l) { l.keyWentUp(key); });
        }
        break;
    }
    case SDL_DROPBEGIN:
        drop_ = {};
        break;
    case SDL_DROPFILE:
        if (event.drop.file) {
            drop_.paths.emplace_back(event.drop.file);
            SDL_free(event.drop.file);
        }
        break;
    case SDL_DROPCOMPLETE:
        if (!drop_.paths.empty() && app_) {
            drop_.x = pointerX_;
            drop_.y = pointerY_;
            DroppedFiles files = std::move(drop_);
            drop_ = {};
            app_->filesDropped(files);
        }
        break;
    default:
        break;
    }
}

void Runtime::runFrame() {
    while (!messages_.empty()) {
        const std::string message = std::move(messages_.front());
        messages_.pop_front();
        if (app_) app_->messageArrived(message);
    }
    dispatch([](Listener& l) { l.frameAdvanced(); });

    draw_.clips.clear();
    draw_.translations.clear();
    draw_.offset = {};
    if (renderer_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        const Color& bg = draw_.background;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderClear(renderer_);
    }
    dispatch([](Listener& l) { l.frameDrawn(); });
    if (!draw_.clips.empty() && renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
    draw_.clips.clear();
    draw_.translations.clear();
    draw_.offset = {};
    ++frameNumber_;
}

void Runtime::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool Runtime::clippedAway() const {
    return !draw_.clips.empty() && (draw_.clips.back().w <= 0 || draw_.clips.back().h <= 0);
}

void Runtime::applyClip() {
    if (!renderer_) return;
    if (draw_.clips.empty() || clippedAway()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_RenderSetClipRect(renderer_, &draw_.clips.back());
    }
}

bool Runtime::prepareShapeDrawing() {
    if (!renderer_ || clippedAway()) return false;
    const Color& c = draw_.color;
    SDL_SetRenderDrawBlendMode(renderer_, draw_.blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    return true;
}

int translateButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return leftButton;
    case SDL_BUTTON_MIDDLE: return middleButton;
    case SDL_BUTTON_RIGHT: return rightButton;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

Uint8 untranslateButton(int button) {
    switch (button) {
    case leftButton: return SDL_BUTTON_LEFT;
    case middleButton: return SDL_BUTTON_MIDDLE;
    case rightButton: return SDL_BUTTON_RIGHT;
    case 3: return SDL_BUTTON_X1;
    case 4: return SDL_BUTTON_X2;
    default: return 0;
    }
}

}  // namespace tk::detail

namespace tk {

Listener::~Listener() { detail::Runtime::get().removeListener(*this); }

void addListener(Listener& listener, int priority) { detail::Runtime::get().addListener(listener, priority); }
void removeListener(Listener& listener) { detail::Runtime::get().removeListener(listener); }
bool isListening(const Listener& listener) { return detail::Runtime::get().isListening(listener); }

}  // namespace tk
