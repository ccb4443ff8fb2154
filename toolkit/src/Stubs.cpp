// Temporary bodies so that the API links while the toolkit is being filled in.
#include "toolkit/toolkit.h"

namespace tk {
// Listener registration keeps no record: adding and removing do nothing, and isListening reports
// false for any listener, even one just added.
Listener::~Listener() = default;
void addListener(Listener&, int) {}
void removeListener(Listener&) {}
bool isListening(const Listener&) { return false; }

// No window is made, and the sizes are fixed at 1024 by 768, the same as the drawing size and the
// TestDriver frame. enterRunLoop takes the application by value, so it is destroyed when the call
// returns 0. The frame-rate queries report 60 whatever limitFrameRate or setSyncToRefresh were
// given.
void makeMainWindow(int, int, WindowMode, const std::string&) {}
int enterRunLoop(std::unique_ptr<Application>) { return 0; }
void exitApp() {}
void limitFrameRate(float) {}
float getTargetFrameRate() { return 60; }
void setSyncToRefresh(bool) {}
float measuredFps() { return 60; }
std::uint64_t getFrameNum() { return 0; }
double getElapsedSeconds() { return 0; }
int getWindowWidth() { return 1024; }
int getWindowHeight() { return 768; }
void setWindowTitle(const std::string&) {}
void sendMessage(const std::string&) {}

void FramePacer::setTargetRate(double f) { targetRate_ = f; }
double FramePacer::frameEnded(double) { return 0; }
double FramePacer::measuredRate() const { return 60; }
void FramePacer::fixMeasuredRate(double f) { fixedRate_ = f; }

// Drawing state is not kept. getColor and getBackgroundColor return a default-constructed Color
// whatever was set, alpha blending always reads as on and line antialiasing as off, and the clip
// and translation stacks hold nothing.
void useBackgroundColor(const Color&) {}
Color getBackgroundColor() { return {}; }
void setColor(int, int, int, int) {}
void setColor(const Color&) {}
void setColor(const Color&, int) {}
void setColor(int) {}
Color getColor() { return {}; }
void alphaBlendingOn() {}
void alphaBlendingOff() {}
bool isAlphaBlending() { return true; }
void antialiasLines() {}
void noAntialiasLines() {}
bool isAntialiasingLines() { return false; }
void strokeLine(float, float, float, float) {}
void strokePolyline(const std::vector<Point>&) {}
void fillRect(float, float, float, float) {}
void fillRect(const Rect&) {}
void strokeRect(float, float, float, float) {}
void strokeRect(const Rect&) {}
void pushClipRect(const Rect&) {}
void popClipRect() {}
void pushTranslation(float, float) {}
void popTranslation() {}
int getDrawingWidth() { return 1024; }
int getDrawingHeight() { return 768; }
void drawBuiltinFontText(const std::string&, float, float) {}

// loadFont always fails, so every size and measurement is 0, and getStringBoundingBox returns a
// zero-size box placed at the given x and y.
struct TrueTypeFont::Impl {};
TrueTypeFont::TrueTypeFont() = default;
TrueTypeFont::~TrueTypeFont() = default;
TrueTypeFont::TrueTypeFont(TrueTypeFont&&) noexcept = default;
TrueTypeFont& TrueTypeFont::operator=(TrueTypeFont&&) noexcept = default;
bool TrueTypeFont::loadFont(const std::string&, int, bool, bool, bool, float, int) { return false; }
bool TrueTypeFont::isLoaded() const { return false; }
int TrueTypeFont::getSize() const { return 0; }
int TrueTypeFont::getPixelSize() const { return 0; }
float TrueTypeFont::stringWidth(const std::string&) const { return 0; }
float TrueTypeFont::stringHeight(const std::string&) const { return 0; }
Rect TrueTypeFont::getStringBoundingBox(const std::string&, float x, float y) const { return {x, y, 0, 0}; }
float TrueTypeFont::lineHeight() const { return 0; }
float TrueTypeFont::ascent() const { return 0; }
float TrueTypeFont::descent() const { return 0; }
void TrueTypeFont::drawString(const std::string&, float, float) const {}
void TrueTypeFont::drawStringFromTop(const std::string&, float, float) const {}

// loadImage always fails, so both pixel dimensions are 0, the anchor is a default Point, and
// getPixel returns a Color built from four zeros for any coordinates.
struct Image::Impl {};
Image::Image() = default;
Image::~Image() = default;
Image::Image(Image&&) noexcept = default;
Image& Image::operator=(Image&&) noexcept = default;
bool Image::loadImage(const std::string&) { return false; }
bool Image::isLoaded() const { return false; }
int Image::pixelWidth() const { return 0; }
int Image::pixelHeight() const { return 0; }
void Image::setRelativeAnchor(float, float) {}
Point Image::getRelativeAnchor() const { return {}; }
void Image::draw(float, float) const {}
void Image::draw(float, float, float, float) const {}
void Image::drawInRect(float, float, float, float) const {}
Color Image::getPixel(int, int) const { return Color(0, 0, 0, 0); }

// Both loadSound and openSoundSystem report failure, and isSoundSystemOpen is false. A player
// therefore never counts as loaded or playing, and start, stop and volume calls have no effect.
struct SoundPlayer::Impl {};
SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() = default;
SoundPlayer::SoundPlayer(SoundPlayer&&) noexcept = default;
SoundPlayer& SoundPlayer::operator=(SoundPlayer&&) noexcept = default;
bool SoundPlayer::loadSound(const std::string&, bool) { return false; }
bool SoundPlayer::isLoaded() const { return false; }
void SoundPlayer::setOverlappingPlay(bool) {}
bool SoundPlayer::isOverlappingPlay() const { return false; }
void SoundPlayer::startSound() {}
void SoundPlayer::stopSound() {}
bool SoundPlayer::isPlaying() const { return false; }
void SoundPlayer::setVolume(float) {}
bool openSoundSystem() { return false; }
void closeSoundSystem() {}
bool isSoundSystemOpen() { return false; }

// chosen is the only way shown to get a successful result: it sets the flag and moves in the path,
// which getChosenName returns whole. Every dialog and chooser here returns a default-constructed
// result.
FileDialogResult FileDialogResult::chosen(std::string path) {
    FileDialogResult r;
    r.succeeded_ = true;
    r.path_ = std::move(path);
    return r;
}
std::string FileDialogResult::getChosenName() const { return path_; }
ZenityFileDialogs::ZenityFileDialogs(std::string program) : program_(std::move(program)) {}
FileDialogResult ZenityFileDialogs::openDialog(const std::string&) { return {}; }
FileDialogResult ZenityFileDialogs::saveDialog(const std::string&, const std::string&) { return {}; }
// setFileDialogs installs nothing and hands back the object it was given. getFileDialogs returns
// one function-local ZenityFileDialogs, built on the first call.
std::unique_ptr<FileDialogs> setFileDialogs(std::unique_ptr<FileDialogs> d) { return d; }
FileDialogs& getFileDialogs() { static ZenityFileDialogs z; return z; }
FileDialogResult chooseFileToOpen(const std::string&) { return {}; }
FileDialogResult chooseFileToSave(const std::string&, const std::string&) { return {}; }

// Messages are discarded. getLogLevel is Notice whatever setLogLevel received, and formatLogLine
// returns the message alone, with no level or module added.
void setLogLevel(LogLevel) {}
LogLevel getLogLevel() { return LogLevel::Notice; }
std::string logLevelName(LogLevel) { return ""; }
std::string formatLogLine(LogLevel, const std::string&, const std::string& m) { return m; }
void logMessage(LogLevel, const std::string&) {}
void logMessage(LogLevel, const std::string&, const std::string&) {}
void logVerbose(const std::string&) {}
void logNotice(const std::string&) {}
void logWarning(const std::string&) {}
void logError(const std::string&) {}
void logFatal(const std::string&) {}
void logVerbose(const std::string&, const std::string&) {}
void logNotice(const std::string&, const std::string&) {}
void logWarning(const std::string&, const std::string&) {}
void logError(const std::string&, const std::string&) {}
void logFatal(const std::string&, const std::string&) {}
void setLogSink(std::function<void(LogLevel, const std::string&)>) {}

// Time stamps are empty strings. dataPath prefixes "data/" to the relative path, so "beep.wav"
// becomes "data/beep.wav", matching getDataFolder; setDataFolder does not change either.
std::string currentTimeStamp() { return ""; }
std::string formatTimeStamp(const std::string&, std::chrono::system_clock::time_point) { return ""; }
std::string dataPath(const std::string& r) { return "data/" + r; }
void setDataFolder(const std::string&) {}
std::string getDataFolder() { return "data"; }
std::string executableFolder() { return "."; }

// The driver owns the application. A null pointer is replaced by a default Application, so
// application() always has an object to dereference.
struct TestDriver::Impl { std::unique_ptr<Application> app; };
TestDriver::TestDriver(std::unique_ptr<Application> app, int, int) : impl_(std::make_unique<Impl>()) {
    impl_->app = app ? std::move(app) : std::make_unique<Application>();
}
TestDriver::~TestDriver() = default;
Application& TestDriver::application() { return *impl_->app; }
// Frame steps and input events do nothing: frameNumber stays 0, readPixel returns a default Color,
// and saveFrame reports failure.
void TestDriver::setMeasuredFrameRate(double) {}
void TestDriver::stepFrames(int) {}
std::uint64_t TestDriver::frameNumber() const { return 0; }
void TestDriver::movePointer(float, float) {}
void TestDriver::pressButton(float, float, int) {}
void TestDriver::releaseButton(float, float, int) {}
void TestDriver::click(float, float, int) {}
void TestDriver::drag(Point, Point, int, int) {}
void TestDriver::scrollWheel(float, float, float, float) {}
void TestDriver::pressKey(int) {}
void TestDriver::releaseKey(int) {}
void TestDriver::typeKey(int) {}
void TestDriver::dropFiles(const std::vector<std::string>&, float, float) {}
Color TestDriver::readPixel(int, int) const { return {}; }
int TestDriver::frameWidth() const { return 1024; }
int TestDriver::frameHeight() const { return 768; }
bool TestDriver::saveFrame(const std::string&) const { return false; }
}  // namespace tk
