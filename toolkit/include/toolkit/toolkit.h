#pragma once
// The application toolkit: a window with a paced frame loop, 2D drawing,
// TrueType fonts, images, sample playback, file dialogs, a log, time stamps and
// data paths, and a headless driver for tests. Everything runs on the main
// thread. Sections:
//   Window and loop / Drawing / Fonts / Images / Sound / Dialogs / Log /
//   Time and paths / Headless testing

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Types.h"

// ---------------------------------------------------------------- Window and loop
#include "toolkit/Application.h"
#include "toolkit/FramePacer.h"

namespace tk {

enum class WindowMode { Windowed, Fullscreen };

// Sets the size, mode and title of the main window that enterRunLoop opens (1024 x 768 windowed by default).
void makeMainWindow(int width = 1024, int height = 768, WindowMode mode = WindowMode::Windowed,
                    const std::string& title = "Stochastica");
// Opens the window, runs startup, then frames until the window closes or exitApp; runs shutdown. Returns the exit status.
int enterRunLoop(std::unique_ptr<Application> app);
// Asks the run loop to end after the current frame.
void exitApp();
// Limits the frame rate to `framesPerSecond` (60 by default) by sleeping out each frame; 0 means no limit.
void limitFrameRate(float framesPerSecond);
float getTargetFrameRate();
// Requests vertical sync (on by default); the frame limit holds either way. The test
// driver, which steps frames rather than showing them in real time, ignores the request.
void setSyncToRefresh(bool on);
// True when presenting a frame waits for the display's refresh now (false with no window,
// and for the software renderer, which presents at once).
bool isSyncingToRefresh();
// Which renderer draws the window and why, as the log says once when the window opens:
// a graphics card's, or the software renderer when there is none or it is emulated on
// the processor ("" with no window open).
std::string describeRenderer();
// The smoothed measured frame rate: 60 until frames have been measured.
float measuredFps();
// Frames completed since the loop started.
std::uint64_t getFrameNum();
// Seconds since the toolkit started.
double getElapsedSeconds();
// The size of the window in pixels (the requested size before it opens).
int getWindowWidth();
int getWindowHeight();
void setWindowTitle(const std::string& title);
// Queues a message for the application's messageArrived at the start of the next frame.
void sendMessage(const std::string& message);
// Where the pointer was at its last event, and whether a mouse button is held now.
Point getPointerPosition();
bool isMouseButtonHeld(int button);

// ---------------------------------------------------------------- Drawing
// Coordinates are window pixels (after any pushTranslation). Drawing calls made
// while no window is open do nothing.

// Makes `color` the background: each frame is cleared to it before renderFrame, and the frame is cleared to it now
// (with the backdrop drawn over it).
void useBackgroundColor(const Color& color);
Color getBackgroundColor();
// Sets a backdrop that every frame starts from: `draw` draws over the cleared frame with no clip or
// translation in force; the drawing state it sets is put back after. The software renderer keeps its picture
// and draws it again only when the background colour changes or another window opens; a graphics card
// draws it every frame. It may depend on nothing else: call setBackdrop again when it does. An empty
// function leaves the plain background; closing the window removes the backdrop.
void setBackdrop(std::function<void()> draw);
// Sets the drawing colour for lines, rectangles, text and image tint; channels are clamped to 0..255.
void setColor(int r, int g, int b, int a = 255);
void setColor(const Color& color);
void setColor(const Color& color, int alpha);
void setColor(int gray);
Color getColor();
// Alpha blending of lines, rectangles and images on (the default) or off (the colour then
// covers what is below it as if opaque). Text is always blended.
void alphaBlendingOn();
void alphaBlendingOff();
bool isAlphaBlending();
// Requests smoothed lines; lines stay one pixel wide and hard-edged on renderers without smoothing.
void antialiasLines();
void noAntialiasLines();
bool isAntialiasingLines();
// A one-pixel line between two points, both ends included.
void strokeLine(float x1, float y1, float x2, float y2);
// Lines through consecutive points.
void strokePolyline(const std::vector<Point>& points);
// A filled rectangle.
void fillRect(float x, float y, float width, float height);
void fillRect(const Rect& rect);
// A one-pixel outline along the inside of the rectangle.
void strokeRect(float x, float y, float width, float height);
void strokeRect(const Rect& rect);
// Limits drawing to `rect` (in current coordinates) intersected with the clip in force; pop restores it.
void pushClipRect(const Rect& rect);
void popClipRect();
// Shifts later drawing by (dx, dy) on top of the shift in force; pop restores it.
void pushTranslation(float dx, float dy);
void popTranslation();
// The size of the drawing area in pixels.
int getDrawingWidth();
int getDrawingHeight();
// ASCII text in the built-in 8 x 8 bitmap font, in the current colour, with the baseline of the
// first line at y (the glyph cell spans y - 7 to y; one pixel row below is for descenders).
// '\n' starts a new line 10 pixels lower; other characters outside ASCII draw as '?'.
void drawBuiltinFontText(const std::string& text, float x, float y);
inline constexpr int builtinFontAdvance = 8;     // pixels per character
inline constexpr int builtinFontLineHeight = 10; // pixels per line

}  // namespace tk

// ---------------------------------------------------------------- Fonts
#include "toolkit/TrueTypeFont.h"

// ---------------------------------------------------------------- Images
#include "toolkit/Image.h"

// ---------------------------------------------------------------- Sound
#include "toolkit/SoundPlayer.h"

namespace tk {

// Channels of the mixer: at most this many samples sound at once.
inline constexpr int soundChannels = 32;
// Opens the sound system (also done by the first loadSound): 44.1 kHz stereo, 512-frame buffer.
// With no usable audio device it falls back to SDL's dummy driver and says so once on standard error.
bool openSoundSystem();
// Stops every channel and closes the device; loaded samples stay valid and play again after a reopen.
void closeSoundSystem();
bool isSoundSystemOpen();

}  // namespace tk

// ---------------------------------------------------------------- Dialogs
#include "toolkit/FileDialogs.h"

namespace tk {

// Replaces the dialogs the toolkit shows (zenity by default) and returns the previous ones.
std::unique_ptr<FileDialogs> setFileDialogs(std::unique_ptr<FileDialogs> dialogs);
FileDialogs& getFileDialogs();
// A modal dialog to pick a file to open, titled `title`.
FileDialogResult chooseFileToOpen(const std::string& title);
// A modal dialog to pick a file to save, offering `defaultName`, titled `message`.
FileDialogResult chooseFileToSave(const std::string& defaultName = "", const std::string& message = "");

// ---------------------------------------------------------------- Log
// A line reads "[" level "] " message, the level name padded to 7 characters, with
// module ": " before the message when a module is given. Verbose and notice lines go
// to standard output, warnings and errors to standard error.

enum class LogLevel { Verbose, Notice, Warning, Error, Fatal, Silent };

// Lines below this level are dropped; notice by default (verbose hidden). Silent drops all.
void setLogLevel(LogLevel level);
LogLevel getLogLevel();
// The level's name: "verbose", "notice", "warning", "error", "fatal", "silent".
std::string logLevelName(LogLevel level);
// The text of a line, without its line end.
std::string formatLogLine(LogLevel level, const std::string& module, const std::string& message);
void logMessage(LogLevel level, const std::string& message);
void logMessage(LogLevel level, const std::string& module, const std::string& message);
void logVerbose(const std::string& message);
void logNotice(const std::string& message);
void logWarning(const std::string& message);
void logError(const std::string& message);
void logFatal(const std::string& message);
void logVerbose(const std::string& module, const std::string& message);
void logNotice(const std::string& module, const std::string& message);
void logWarning(const std::string& module, const std::string& message);
void logError(const std::string& module, const std::string& message);
void logFatal(const std::string& module, const std::string& message);
// Sends every line that passes the level to `sink` instead of the standard streams; an empty sink restores them.
void setLogSink(std::function<void(LogLevel, const std::string& line)> sink);

// ---------------------------------------------------------------- Time and paths

// The local time as "%Y-%m-%d-%H-%M-%S-%i" (%i the milliseconds, 3 digits).
std::string currentTimeStamp();
// The local time `when` in `format`: strftime's conversions plus %i for milliseconds.
std::string formatTimeStamp(const std::string& format, std::chrono::system_clock::time_point when);
// The path of a resource: "data/" + relative beside the executable; an absolute path is returned as is.
std::string dataPath(const std::string& relative);
// Uses `folder` instead of the data folder beside the executable ("" restores it).
void setDataFolder(const std::string& folder);
std::string getDataFolder();
// The folder holding the running executable.
std::string executableFolder();

}  // namespace tk

// ---------------------------------------------------------------- Headless testing
#include "toolkit/TestDriver.h"
