#pragma once
// The seam between the toolkit and SDL's window, renderer and event queue:
// one runtime object holds the window, the renderer, the drawing state and
// the listeners, and runs frames for both the run loop and the test driver.

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace tk::detail {

// The drawing state that persists from call to call (and from frame to frame,
// except the clip and translation stacks, which every frame starts without).
struct DrawState {
    Color color{255, 255, 255};
    Color background{200, 200, 200};
    bool blending = true;
    bool smoothLines = false;
    std::vector<SDL_Rect> clips;        // window pixels, each inside the one before
    std::vector<Point> translations;    // accumulated offsets
    Point offset;                       // the offset in force
};

struct WindowSettings {
    int width = 1024;
    int height = 768;
    WindowMode mode = WindowMode::Windowed;
    std::string title = "Stochastica";
    bool vsync = true;
};

class Runtime {
public:
    // The one runtime.
    static Runtime& get();

    // Opens SDL's video, the window and a renderer; false (with a log line) on failure.
    bool open(const WindowSettings& settings);
    void close();
    bool isOpen() const { return window_ != nullptr; }
    // A number that changes every time a renderer is made: textures of an older one are gone.
    std::uint64_t generation() const { return generation_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    Uint32 windowId() const;
    // Which renderer draws and why ("the software renderer: ..."), said on the log when it
    // changes; empty while no window is open.
    const std::string& rendererChoice() const { return rendererChoice_; }

    WindowSettings& settings() { return settings_; }
    DrawState& draw() { return draw_; }
    FramePacer& pacer() { return pacer_; }

    // The application the frames and input go to (not owned; null for none).
    void bindApplication(Application* app);
    Application* application() const { return app_; }

    // Listeners by priority.
    void addListener(Listener& listener, int priority);
    void removeListener(Listener& listener);
    bool isListening(const Listener& listener) const;

    // Takes every queued SDL event and dispatches it; returns false once the window was asked to close.
    bool pumpEvents();
    // One frame without presenting: messages, advance, clear, render, listeners' drawing.
    void runFrame();
    void present();
    void queueMessage(const std::string& message) { messages_.push_back(message); }

    Point pointerPosition() const { return Point{pointerX_, pointerY_}; }
    bool isButtonHeld(int button) const { return button >= 0 && button < 8 && (heldButtons_ & (1u << button)); }

    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    void clearQuit() { quit_ = false; }
    std::uint64_t frameNumber() const { return frameNumber_; }
    // True while a run loop or test driver owns the runtime.
    bool busy = false;
    // True while a test driver steps the frames: presenting then never waits for the
    // display, whatever vertical sync the application asks for.
    bool framesStepped = false;

    // Applies the drawing colour and blending to the renderer for a primitive; false when
    // nothing may be drawn (no window, or clipped away entirely).
    bool prepareShapeDrawing();
    // Rebuilds the renderer's clip from the draw state.
    void applyClip();
    // True when the clip in force is empty.
    bool clippedAway() const;
    // The frame's pixels when the renderer draws in software into a surface of ours
    // (null otherwise), with every queued drawing command carried out, so that the
    // caller may write to them directly.
    SDL_Surface* frameForDirectDrawing();
    // Clears the whole frame to `color`, ignoring the clip.
    void clearFrame(Color color);
    // Clears the whole frame to the background and draws the backdrop over it, from the
    // kept picture while that is still good.
    void startFrame();
    void setBackdrop(std::function<void()> draw);
    // The clip in force in window pixels, within the frame.
    SDL_Rect clipInPixels() const;

private:
    struct Entry {
        Listener* listener;
        int priority;
        std::uint64_t order;
    };
    template <class F>
    void dispatch(F&& call);
    void dispatchEvent(const SDL_Event& event);
    int heldButton() const;
    // Makes the renderer of a graphics card into renderer_ and returns true, or
    // returns false (renderer_ null) when the software renderer should draw instead.
    bool chooseRenderer(const WindowSettings& settings);
    // The software renderer drawing into frame_, a surface of ours; null on failure.
    SDL_Renderer* makeFrameRenderer();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* frame_ = nullptr;  // what the software renderer draws into; null for other renderers
    std::vector<Uint32> framePixels_;  // frame_'s pixels, rows framePadding pixels longer than the frame
    static constexpr int framePadding = 16;
    bool copyFrameToWindow_ = false;
    std::function<void()> backdrop_;
    bool drawingBackdrop_ = false;
    // The backdrop's picture as the software renderer keeps it: its distinct rows
    // (a plain colour or a grid repeats a few), and for each row of the frame
    // where its pixels start in `rows`. Empty when not kept.
    struct KeptBackdrop {
        std::vector<Uint32> rows;
        std::vector<std::size_t> rowOf;
        Color background;  // the background it was drawn on
    };
    KeptBackdrop keptBackdrop_;
    void keepBackdrop(const SDL_Surface& frame);
    std::string rendererChoice_;
    std::string lastSaid_;  // the renderer choice the log said last
    std::uint64_t generation_ = 0;
    WindowSettings settings_;
    DrawState draw_;
    FramePacer pacer_;
    Application* app_ = nullptr;
    std::unique_ptr<Listener> appAdapter_;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextOrder_ = 0;
    std::deque<std::string> messages_;
    unsigned heldButtons_ = 0;
    float pointerX_ = 0, pointerY_ = 0;
    DroppedFiles drop_;
    bool quit_ = false;
    std::uint64_t frameNumber_ = 0;
};

// Blends an ARGB8888 picture onto an RGB888 frame with its top-left at (x, y), within `clip`.
void blendPicture(SDL_Surface* frame, const SDL_Surface* picture, int x, int y, const SDL_Rect& clip);

// Key codes between SDL and the toolkit.
int translateKey(SDL_Keycode sym, Uint16 mod);
// The SDL key and modifiers that produce `key` (0 when none does).
SDL_Keycode untranslateKey(int key, Uint16* mod);
int translateButton(Uint8 sdlButton);
Uint8 untranslateButton(int button);

// Writes "<what>: <message>" at error level once per distinct message (for per-frame failures).
void logErrorOnce(const std::string& module, const std::string& message);
// A description of why `relative` could not be opened: "file not found under data/" and the like.
std::string describeMissing(const std::string& relative, const std::string& resolved);

}  // namespace tk::detail
