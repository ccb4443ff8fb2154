#pragma once
// The application base class whose handlers the run loop calls, and the
// listeners through which widget panels receive the same frame and input
// events, ordered by priority.

#include <string>
#include <vector>

namespace tk {

// Mouse buttons as the handlers receive them.
inline constexpr int leftButton = 0;
inline constexpr int middleButton = 1;
inline constexpr int rightButton = 2;

// Key codes: printable keys arrive as their character ('s' is 115, 'S' is 83);
// the keys below have codes of their own.
namespace keys {
inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int escape = 27;
inline constexpr int del = 127;
inline constexpr int f1 = 257;  // f1 + n - 1 is function key n, up to f12
inline constexpr int left = 356;
inline constexpr int up = 357;
inline constexpr int right = 358;
inline constexpr int down = 359;
inline constexpr int pageUp = 360;
inline constexpr int pageDown = 361;
inline constexpr int home = 362;
inline constexpr int end = 363;
inline constexpr int insert = 364;
inline constexpr int shift = 1280;
inline constexpr int control = 1281;
inline constexpr int alt = 1282;
inline constexpr int super = 1283;
}  // namespace keys

// Files dropped on the window, with the pointer position of the drop.
struct DroppedFiles {
    std::vector<std::string> paths;
    float x = 0, y = 0;
};

// The application: derive from it and hand an instance to enterRunLoop (or to a
// TestDriver). Every handler runs on the main thread, one after another. The
// application's handlers run at priority 100, before listeners of a larger
// priority (widget panels listen at 200).
class Application {
public:
    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application() = default;

    // Run loop: once, after the window opens and before the first frame.
    virtual void startup() {}
    // Run loop: every frame, before the frame is cleared and drawn; must not draw.
    virtual void advanceFrame() {}
    // Run loop: every frame, after the frame was cleared to the background colour; listeners draw after it.
    virtual void renderFrame() {}
    // Run loop: once, when the window closes, before the toolkit shuts down.
    virtual void shutdown() {}
    // Event pump: the window's drawing area changed to width x height.
    virtual void windowSizeChanged(int /*width*/, int /*height*/) {}
    // Event pump: a key went down (key codes as characters, or tk::keys); repeats arrive again.
    virtual void keyWentDown(int /*key*/) {}
    // Event pump: a key went up.
    virtual void keyWentUp(int /*key*/) {}
    // Event pump: the pointer moved with no button held.
    virtual void pointerMoved(int /*x*/, int /*y*/) {}
    // Event pump: the pointer moved while `button` is held.
    virtual void pointerDragged(int /*x*/, int /*y*/, int /*button*/) {}
    // Event pump: a mouse button went down at (x, y); right button is 2.
    virtual void mouseButtonWentDown(int /*x*/, int /*y*/, int /*button*/) {}
    // Event pump: a mouse button went up at (x, y).
    virtual void mouseButtonWentUp(int /*x*/, int /*y*/, int /*button*/) {}
    // Event pump: files were dropped on the window.
    virtual void filesDropped(const DroppedFiles& /*files*/) {}
    // Event pump: a message sent with tk::sendMessage arrived (delivered at the start of the next frame).
    virtual void messageArrived(const std::string& /*message*/) {}
};

// A receiver of frame and input events with a priority: panels derive from it
// and register with addListener. Every hook is optional. Coordinates are window
// pixels. A listener removes itself when destroyed; it may be removed or
// destroyed from inside a hook, and then receives nothing more.
class Listener {
public:
    Listener() = default;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    virtual ~Listener();

    // Run loop: every frame, after the application's advanceFrame (at priority 200).
    virtual void frameAdvanced() {}
    // Run loop: every frame, after the application's renderFrame (at priority 200); draw here.
    virtual void frameDrawn() {}
    // Event pump: the pointer moved with no button held.
    virtual void pointerMoved(float /*x*/, float /*y*/) {}
    // Event pump: the pointer moved while `button` is held.
    virtual void pointerDragged(float /*x*/, float /*y*/, int /*button*/) {}
    // Event pump: a mouse button went down.
    virtual void mouseButtonWentDown(float /*x*/, float /*y*/, int /*button*/) {}
    // Event pump: a mouse button went up.
    virtual void mouseButtonWentUp(float /*x*/, float /*y*/, int /*button*/) {}
    // Event pump: the wheel turned over (x, y); dy > 0 scrolls up (away from the user).
    virtual void mouseScrolled(float /*x*/, float /*y*/, float /*dx*/, float /*dy*/) {}
    // Event pump: a key went down / up.
    virtual void keyWentDown(int /*key*/) {}
    virtual void keyWentUp(int /*key*/) {}
    // Event pump: the drawing area changed size.
    virtual void windowSizeChanged(int /*width*/, int /*height*/) {}
};

// The priority the application's own handlers run at.
inline constexpr int applicationPriority = 100;
// The priority widget panels use, after the application.
inline constexpr int panelPriority = 200;

// Registers a listener (not owned): lower priorities run first, equal priorities in
// order of registration. Registering it again only changes its priority.
void addListener(Listener& listener, int priority = panelPriority);
// Unregisters a listener; does nothing when it is not registered.
void removeListener(Listener& listener);
// True when the listener is registered.
bool isListening(const Listener& listener);

}  // namespace tk
