// The window, the renderer, the event pump and the frame: everything that
// talks to SDL's video and event subsystems.

#include "Platform.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include <SDL_opengl.h>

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

// The name of the rasterizer behind an OpenGL renderer just made (GL_RENDERER,
// read with its context current); empty for other renderers.
std::string openGLRasterizer(const SDL_RendererInfo& info) {
    if (SDL_strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// True when an OpenGL renderer's name is that of a rasterizer running on the
// processor (Mesa's llvmpipe, softpipe and swrast, and the like).
bool namesSoftwareRasterizer(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software"}) {
        if (name.find(software) != std::string::npos) return true;
    }
    return false;
}

// True for SDL's video drivers that draw into memory only, with no window on
// any screen.
bool showsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// True when SDL_VIDEODRIVER (variable or hint) names the video drivers to use.
bool videoDriverAsked() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && *asked;
}

}  // namespace

Runtime& Runtime::get() {
    // Never destroyed: listeners and resources held in static objects may be
    // released after main returns and still reach it.
    static Runtime* const runtime = new Runtime;
    return *runtime;
}

bool Runtime::open(const WindowSettings& settings) {
    settings_ = settings;
    rendererChoice_.clear();
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Video stays up once started: reconnecting to an X server for every window a
    // test process opens fails now and then.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError("window", std::string("cannot start SDL's video (") + SDL_GetError() +
                               "); is a display available? Tests run with SDL_VIDEODRIVER=dummy");
        return false;
    }
    // When no display answers, SDL goes on to video drivers that show nothing:
    // the program would run on in a window no one can see. Those are kept only
    // when SDL_VIDEODRIVER asks for them.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && showsNothing(driver) && !videoDriverAsked()) {
        logError("window", std::string("cannot open a window: no display answered, and SDL's ") + driver +
                               " video driver shows nothing; is DISPLAY (or WAYLAND_DISPLAY) set and the display running?");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Hidden until its renderer is chosen: an OpenGL renderer made for a window
    // that was not made for OpenGL replaces the window, and a shown window would
    // map once, vanish and map again under its user's eyes.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (settings.mode == WindowMode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (!window_) {
        logError("window", "cannot open a " + std::to_string(settings.width) + " x " +
                               std::to_string(settings.height) + " window (" + SDL_GetError() +
                               "); is a display available?");
        return false;
    }
    if (!chooseRenderer(settings)) renderer_ = makeFrameRenderer();
    if (!renderer_) {
        if (frame_) SDL_FreeSurface(frame_);
        frame_ = nullptr;
        framePixels_ = {};
        logError("window", std::string("cannot make a renderer for the window (") + SDL_GetError() + ")");
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        rendererChoice_.clear();
        return false;
    }
    if (rendererChoice_ != lastSaid_) {
        logNotice("window", "drawing with " + rendererChoice_);
        lastSaid_ = rendererChoice_;
    }
    SDL_ShowWindow(window_);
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

bool Runtime::chooseRenderer(const WindowSettings& settings) {
    // A renderer of the graphics card when there is one. Otherwise SDL's software
    // renderer draws into a frame surface of ours, which present copies to the
    // window: a graphics card emulated on the processor costs several times what
    // that does, and runs the frames at an uneven pace.
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string wanted = hint ? hint : "";
    if (SDL_strcasecmp(wanted.c_str(), "software") == 0) {
        rendererChoice_ = "the software renderer, as SDL_RENDER_DRIVER asks";
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_RendererInfo info{};
    const bool made = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0;
    // SDL makes the renderer SDL_RENDER_DRIVER names first, and when it has none
    // of that name or cannot make it, any other as it would without the variable:
    // the request holds only for the renderer asked for, and is said to be unmet.
    const bool granted = made && !wanted.empty() && SDL_strcasecmp(info.name, wanted.c_str()) == 0;
    const std::string unmet = wanted.empty() || granted
                                  ? std::string()
                                  : "; SDL_RENDER_DRIVER asks for the \"" + wanted + "\" renderer, which is not available";
    if (!made) {
        rendererChoice_ =
            std::string("the software renderer: no renderer of a graphics card (") + SDL_GetError() + ")" + unmet;
    } else if (info.flags & SDL_RENDERER_SOFTWARE) {
        rendererChoice_ = std::string("the software renderer: the ") + SDL_GetCurrentVideoDriver() +
                          " video driver offers no graphics card" + unmet;
    } else if (const std::string rasterizer = openGLRasterizer(info); !granted && namesSoftwareRasterizer(rasterizer)) {
        rendererChoice_ = "the software renderer: the " + std::string(info.name) + " renderer runs on " + rasterizer +
                          ", a rasterizer on the processor" + unmet;
    } else {
        rendererChoice_ = "the " + std::string(info.name) + " renderer" +
                          (rasterizer.empty() ? std::string() : " on " + rasterizer) +
                          (granted ? ", as SDL_RENDER_DRIVER asks" : ", a graphics card's") + unmet;
        return true;
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
}

SDL_Renderer* Runtime::makeFrameRenderer() {
    // The window's surface is presented without SDL's framebuffer acceleration,
    // which would upload every frame through the same emulated graphics card. SDL
    // reads the hint once, when a window's surface is first asked for; the
    // environment's SDL_FRAMEBUFFER_ACCELERATION still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int w = settings_.width, h = settings_.height;
    SDL_GetWindowSize(window_, &w, &h);
    // Rows a little longer than the picture: with rows exactly 4 KB apart (1024 pixels)
    // every pixel of a column falls in the same cache set, and upright lines and
    // narrow shapes, which walk down columns, miss the cache on every row.
    const int pitch = (w + framePadding) * 4;
    framePixels_.assign(static_cast<std::size_t>(pitch / 4) * static_cast<std::size_t>(std::max(h, 0)), 0);
    frame_ = SDL_CreateRGBSurfaceWithFormatFrom(framePixels_.data(), w, h, 32, pitch, SDL_PIXELFORMAT_RGB888);
    // Headless windows show nothing: their frames are not copied anywhere.
    copyFrameToWindow_ = SDL_strcmp(SDL_GetCurrentVideoDriver(), "dummy") != 0;
    return frame_ ? SDL_CreateSoftwareRenderer(frame_) : nullptr;
}

void Runtime::close() {
    // Input left in the queue belongs to this window, not to the next one.
    SDL_Event event;
    while (window_ && SDL_PollEvent(&event)) {
        if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) SDL_free(event.drop.file);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = nullptr;
    framePixels_ = {};
    setBackdrop({});
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    ++generation_;
    rendererChoice_.clear();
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
        startFrame();
    }
    dispatch([](Listener& l) { l.frameDrawn(); });
    if (!draw_.clips.empty() && renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
    draw_.clips.clear();
    draw_.translations.clear();
    draw_.offset = {};
    ++frameNumber_;
}

void Runtime::present() {
    if (!renderer_) return;
    SDL_RenderPresent(renderer_);
    if (frame_ && copyFrameToWindow_) {
        if (SDL_Surface* shown = SDL_GetWindowSurface(window_)) {
            SDL_BlitSurface(frame_, nullptr, shown, nullptr);
            SDL_UpdateWindowSurface(window_);
        }
    }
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

SDL_Surface* Runtime::frameForDirectDrawing() {
    if (!frame_ || !renderer_) return nullptr;
    SDL_RenderFlush(renderer_);
    return frame_;
}

void Runtime::clearFrame(Color color) {
    if (!renderer_) return;
    if (SDL_Surface* frame = frameForDirectDrawing(); frame && frame->format->format == SDL_PIXELFORMAT_RGB888) {
        // Plain stores: SDL clears with streaming stores, which push the whole frame out
        // of the cache just before the frame's drawing reads it back. One row is filled
        // and copied to the others, as the library's block copy is far faster than a fill
        // of a length known only when running.
        const Uint32 pixel = 0xff000000u | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
        auto* const pixels = static_cast<Uint8*>(frame->pixels);
        const std::size_t rowBytes = static_cast<std::size_t>(frame->w) * 4;
        if (frame->h <= 0) return;
        auto* first = reinterpret_cast<Uint32*>(pixels);
        std::fill(first, first + frame->w, pixel);
        for (int y = 1; y < frame->h; ++y) std::memcpy(pixels + y * frame->pitch, pixels, rowBytes);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void Runtime::startFrame() {
    if (!renderer_) return;
    if (!backdrop_ || drawingBackdrop_) {
        clearFrame(draw_.background);
        return;
    }
    SDL_Surface* frame = frameForDirectDrawing();
    if (frame && keptBackdrop_.background == draw_.background &&
        keptBackdrop_.rowOf.size() == static_cast<std::size_t>(frame->h)) {
        const std::size_t rowBytes = static_cast<std::size_t>(frame->w) * sizeof(Uint32);
        auto* const pixels = static_cast<Uint8*>(frame->pixels);
        for (int y = 0; y < frame->h; ++y) {
            std::memcpy(pixels + y * frame->pitch, keptBackdrop_.rows.data() + keptBackdrop_.rowOf[y], rowBytes);
        }
        return;
    }
    clearFrame(draw_.background);
    const DrawState saved = draw_;
    draw_.clips.clear();
    draw_.translations.clear();
    draw_.offset = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawingBackdrop_ = true;
    backdrop_();
    drawingBackdrop_ = false;
    draw_ = saved;
    applyClip();
    if ((frame = frameForDirectDrawing())) keepBackdrop(*frame);
}

void Runtime::keepBackdrop(const SDL_Surface& frame) {
    // Each distinct row once: the copy of a few rows that stay in the cache costs
    // far less each frame than that of a whole picture read from memory.
    keptBackdrop_ = {};
    keptBackdrop_.background = draw_.background;
    const std::size_t width = static_cast<std::size_t>(frame.w);
    std::unordered_multimap<std::size_t, std::size_t> offsetsByHash;
    for (int y = 0; y < frame.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame.pixels) + y * frame.pitch);
        const std::string_view bytes(reinterpret_cast<const char*>(row), width * sizeof(Uint32));
        const std::size_t hash = std::hash<std::string_view>{}(bytes);
        std::size_t offset = keptBackdrop_.rows.size();
        const auto [first, last] = offsetsByHash.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            if (std::memcmp(keptBackdrop_.rows.data() + it->second, row, bytes.size()) == 0) offset = it->second;
        }
        if (offset == keptBackdrop_.rows.size()) {
            keptBackdrop_.rows.insert(keptBackdrop_.rows.end(), row, row + width);
            offsetsByHash.emplace(hash, offset);
        }
        keptBackdrop_.rowOf.push_back(offset);
    }
}

void Runtime::setBackdrop(std::function<void()> draw) {
    backdrop_ = std::move(draw);
    keptBackdrop_ = {};
}

SDL_Rect Runtime::clipInPixels() const {
    SDL_Rect whole{0, 0, frame_ ? frame_->w : settings_.width, frame_ ? frame_->h : settings_.height};
    if (draw_.clips.empty()) return whole;
    SDL_Rect clip{};
    if (!SDL_IntersectRect(&whole, &draw_.clips.back(), &clip)) return SDL_Rect{0, 0, 0, 0};
    return clip;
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
