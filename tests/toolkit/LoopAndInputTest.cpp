// The frame loop's order of calls and the delivery of input by priority.

#include <gtest/gtest.h>

#include <cstdlib>

#include "TestSupport.h"
#include "toolkit/toolkit.h"

namespace {

using Trace = std::vector<std::string>;

// Turns every application callback into one text entry in the shared trace, so a test can check
// the whole order of calls with one equality. Points print as "x,y" and buttons as their numbers.
class TracingApp : public tk::Application {
public:
    explicit TracingApp(Trace& trace) : trace_(trace) {}
    void startup() override { trace_.push_back("startup"); }
    void advanceFrame() override { trace_.push_back("advance"); }
    void renderFrame() override { trace_.push_back("render"); }
    void shutdown() override { trace_.push_back("shutdown"); }
    void keyWentDown(int key) override { trace_.push_back("app key down " + std::to_string(key)); }
    void keyWentUp(int key) override { trace_.push_back("app key up " + std::to_string(key)); }
    void pointerMoved(int x, int y) override { trace_.push_back("app moved " + at(x, y)); }
    void pointerDragged(int x, int y, int b) override { trace_.push_back("app dragged " + at(x, y) + " " + std::to_string(b)); }
    void mouseButtonWentDown(int x, int y, int b) override { trace_.push_back("app down " + at(x, y) + " " + std::to_string(b)); }
    void mouseButtonWentUp(int x, int y, int b) override { trace_.push_back("app up " + at(x, y) + " " + std::to_string(b)); }
    void messageArrived(const std::string& m) override { trace_.push_back("message " + m); }
    // Each path is joined after a leading space, so two files give "dropped /a /b". An empty list
    // gives just "dropped".
    void filesDropped(const tk::DroppedFiles& files) override {
        std::string joined;
        for (const auto& p : files.paths) joined += " " + p;
        trace_.push_back("dropped" + joined);
    }

private:
    static std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    // The trace is held by reference, so the vector must outlive this application, which the
    // driver owns.
    Trace& trace_;
};

// A listener that logs under its own name. onDown lets a test run code in the middle of delivering
// a press.
class TracingPanel : public tk::Listener {
public:
    TracingPanel(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void frameAdvanced() override { trace_.push_back(name_ + " advance"); }
    void frameDrawn() override { trace_.push_back(name_ + " draw"); }
    void mouseButtonWentDown(float, float, int) override {
        trace_.push_back(name_ + " down");
        // Runs after the entry is logged, so a panel that removes other listeners still shows its
        // own press in the trace.
        if (onDown) onDown();
    }
    void mouseScrolled(float x, float y, float, float dy) override {
        // Position and vertical delta are cut to int so the trace is plain text: a delta of -2.0
        // prints as "-2". The horizontal delta is ignored.
        trace_.push_back(name_ + " scrolled " + std::to_string(static_cast<int>(x)) + "," +
                         std::to_string(static_cast<int>(y)) + " " + std::to_string(static_cast<int>(dy)));
    }
    std::function<void()> onDown;

private:
    Trace& trace_;
    std::string name_;
};

struct LoopFixture : ::testing::Test {
    // Declared before driver, so it is destroyed after it. The application's "shutdown" entry is
    // written while the vector still exists.
    Trace trace;
    std::unique_ptr<tk::TestDriver> driver;
    // Later tests clear the trace after setup, which drops the "startup" entry that the first test
    // keeps.
    void SetUp() override { driver = std::make_unique<tk::TestDriver>(std::make_unique<TracingApp>(trace), 64, 48); }
};

TEST_F(LoopFixture, startupRunsOnceThenEachFrameAdvancesThenRendersThenListenersDraw) {
    TracingPanel panel(trace, "panel");
    // The expected trace puts this priority after the application: "panel advance" follows
    // "advance", and "panel draw" follows "render".
    tk::addListener(panel, tk::panelPriority);
    driver->stepFrames(2);
    // Destroying the driver ends the run, and that is what adds "shutdown". Without this line the
    // trace would stop at the last "panel draw".
    driver.reset();
    EXPECT_EQ(trace, (Trace{"startup", "advance", "panel advance", "render", "panel draw", "advance", "panel advance",
                            "render", "panel draw", "shutdown"}));
}

// The application sits among the listeners at priority 100. One at 50 hears the press before it,
// and those at 200 hear it after.
TEST_F(LoopFixture, inputReachesListenersInPriorityOrderWithTheApplicationAt100) {
    TracingPanel late(trace, "panel 200");
    TracingPanel early(trace, "early 50");
    TracingPanel alsoLate(trace, "panel 200 second");
    tk::addListener(late, 200);
    tk::addListener(early, 50);
    // Two listeners at the same priority 200 are heard in the order they were added.
    tk::addListener(alsoLate, 200);
    trace.clear();
    // The right button reaches the application as button 2.
    driver->pressButton(3, 4, tk::rightButton);
    EXPECT_EQ(trace, (Trace{"early 50 down", "app down 3,4 2", "panel 200 down", "panel 200 second down"}));
}

TEST_F(LoopFixture, aListenerRemovedOrDestroyedDuringDeliveryHearsNothingMore) {
    TracingPanel first(trace, "first");
    auto second = std::make_unique<TracingPanel>(trace, "second");
    TracingPanel third(trace, "third");
    tk::addListener(first, 150);
    tk::addListener(*second, 160);
    tk::addListener(third, 170);
    // first, at 150, is reached after the application. It destroys second and removes third before
    // delivery gets to them, so neither may be called.
    first.onDown = [&] {
        second.reset();
        tk::removeListener(third);
    };
    trace.clear();
    // With no button given, the press is button 0, the button the drag test reads back as held
    // left.
    driver->pressButton(1, 1);
    EXPECT_EQ(trace, (Trace{"app down 1,1 0", "first down"}));
    EXPECT_FALSE(tk::isListening(third));
    EXPECT_TRUE(tk::isListening(first));
}

// With no button held a move is "moved". After a press, moves are "dragged" with the held button's
// number. After the release they are plain moves again.
TEST_F(LoopFixture, movingWithAButtonHeldIsADragAndReleaseEndsIt) {
    trace.clear();
    driver->movePointer(5, 6);
    driver->pressButton(10, 10);
    EXPECT_TRUE(tk::isMouseButtonHeld(tk::leftButton));
    driver->movePointer(15, 20);
    driver->movePointer(20, 30);
    EXPECT_EQ(tk::getPointerPosition(), (tk::Point{20, 30}));
    driver->releaseButton(20, 30);
    EXPECT_FALSE(tk::isMouseButtonHeld(tk::leftButton));
    driver->movePointer(21, 31);
    EXPECT_EQ(trace, (Trace{"app moved 5,6", "app down 10,10 0", "app dragged 15,20 0", "app dragged 20,30 0",
                            "app up 20,30 0", "app moved 21,31"}));
}

// typeKey sends a down and an up, pressKey only a down. Keys arrive as their character codes with
// case kept ('s' 115, 'S' 83). Named keys such as left arrive as 356, enter as 13.
TEST_F(LoopFixture, keysArriveAsTheirCharacters) {
    trace.clear();
    driver->typeKey('s');
    driver->typeKey('S');
    driver->pressKey('!');
    driver->pressKey(tk::keys::left);
    driver->pressKey(tk::keys::enter);
    EXPECT_EQ(trace, (Trace{"app key down 115", "app key up 115", "app key down 83", "app key up 83", "app key down 33",
                            "app key down 356", "app key down 13"}));
}

// Scrolling and dropping first move the pointer to their position. The message arrives only when
// the frame is stepped, before that frame's advance, so it follows the dropped files although it
// was sent first.
TEST_F(LoopFixture, wheelMessagesAndDroppedFilesAreDelivered) {
    TracingPanel panel(trace, "panel");
    tk::addListener(panel);
    trace.clear();
    driver->scrollWheel(7, 8, 0, -2);
    tk::sendMessage("hello");
    driver->dropFiles({"/tmp/a.mid", "/tmp/b.mid"}, 1, 1);
    driver->stepFrames(1);
    EXPECT_EQ(trace, (Trace{"app moved 7,8", "panel scrolled 7,8 -2", "app moved 1,1", "dropped /tmp/a.mid /tmp/b.mid",
                            "message hello", "advance", "panel advance", "render", "panel draw"}));
}

TEST_F(LoopFixture, theMeasuredFrameRateIsTheDriversFixedRate) {
    // Before any frame is stepped the measured rate reads 60.
    EXPECT_FLOAT_EQ(tk::measuredFps(), 60.0f);
    driver->setMeasuredFrameRate(30);
    driver->stepFrames(3);
    EXPECT_FLOAT_EQ(tk::measuredFps(), 30.0f);
    // The driver's count and the global frame number agree after three steps.
    EXPECT_EQ(driver->frameNumber(), 3u);
    EXPECT_EQ(tk::getFrameNum(), 3u);
}

TEST(TestDriverTest, onlyOneWindowAtATime) {
    tk::TestDriver first;
    // A second driver while one is open throws.
    EXPECT_THROW(tk::TestDriver second, std::logic_error);
}

// Asks for vertical sync at start-up, as a real application does, and notes
// whether its frames then wait for the display.
class SyncingApp : public tk::Application {
public:
    explicit SyncingApp(std::vector<bool>& syncing) : syncing_(syncing) {}
    void startup() override { tk::setSyncToRefresh(true); }
    void advanceFrame() override {
        syncing_.push_back(tk::isSyncingToRefresh());
        // Asks to exit on the second frame. A run loop ends there, but the driver test below still
        // steps a third frame.
        if (syncing_.size() == 2) tk::exitApp();
    }

private:
    std::vector<bool>& syncing_;
};

TEST(VerticalSync, theTestDriverStepsFramesWithoutWaitingForTheDisplayWhateverTheApplicationAsks) {
    std::vector<bool> syncing;
    {
        tk::TestDriver driver(std::make_unique<SyncingApp>(syncing), 64, 48);
        driver.stepFrames(2);
        // A request made between steps changes nothing either: all three recorded frames report no
        // syncing.
        tk::setSyncToRefresh(true);
        driver.stepFrames(1);
    }
    EXPECT_EQ(syncing, (std::vector<bool>{false, false, false}));
}

// Only a renderer of the graphics card waits for the display (the OpenGL run under Xvfb).
TEST(VerticalSync, theRunLoopPassesTheRequestOnToAWindowsRenderer) {
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    // Runs only when SDL_RENDER_DRIVER names a renderer other than the software one.
    if (!driver || std::string(driver) == "software") GTEST_SKIP() << "the software renderer never waits";
    std::vector<bool> syncing;
    EXPECT_EQ(tk::enterRunLoop(std::make_unique<SyncingApp>(syncing)), 0);
    EXPECT_EQ(syncing, (std::vector<bool>{true, true}));
}

TEST(VerticalSync, theTestDriverGivesTheMainWindowItsOwnSettingsBackAfterwards) {
    { tk::TestDriver driver(nullptr, 64, 48); }
    EXPECT_EQ(tk::getWindowWidth(), 1024);
    EXPECT_EQ(tk::getWindowHeight(), 768);
}

// Counts its calls and ends the loop after three frames.
struct Counts {
    int startups = 0, frames = 0, renders = 0, shutdowns = 0;
    int width = 0, height = 0;
};

class ShortRun : public tk::Application {
public:
    explicit ShortRun(Counts& counts) : counts_(counts) {}
    void startup() override {
        ++counts_.startups;
        // Read inside startup, so the window must already be open when startup runs.
        counts_.width = tk::getWindowWidth();
        counts_.height = tk::getWindowHeight();
    }
    void advanceFrame() override {
        // Three renders are expected, so the frame whose advance asks to exit still renders.
        if (++counts_.frames == 3) tk::exitApp();
    }
    void renderFrame() override { ++counts_.renders; }
    void shutdown() override { ++counts_.shutdowns; }

private:
    Counts& counts_;
};

TEST(RunLoop, opensTheWindowThenRunsStartupFramesAndShutdownUntilAskedToExit) {
    Counts counts;
    EXPECT_EQ(tk::enterRunLoop(std::make_unique<ShortRun>(counts)), 0);
    EXPECT_EQ(counts.startups, 1);
    EXPECT_EQ(counts.frames, 3);
    EXPECT_EQ(counts.renders, 3);
    EXPECT_EQ(counts.shutdowns, 1);
    EXPECT_EQ(counts.width, 1024);
    EXPECT_EQ(counts.height, 768);
    // The window is closed again: a test driver may open one.
    tk::TestDriver after;
}

// A window SDL refuses (wider than it makes any): the run loop ends at once
// with status 1 and its reason logged, and no renderer is described, as with
// no window open.
TEST(RunLoop, aWindowThatFailsToOpenEndsTheLoopAndLeavesNoRendererDescribed) {
    {
        // A renderer is described while a driver is open. The empty description after the failed
        // run shows that the failure clears it rather than leaving the old one.
        tk::TestDriver before;
        ASSERT_FALSE(tk::describeRenderer().empty());
    }
    Counts counts;
    tktest::LogCapture log;
    tk::makeMainWindow(16385, 768);
    const int status = tk::enterRunLoop(std::make_unique<ShortRun>(counts));
    // Restores the default window before any check, so later tests in the process open the usual
    // window.
    tk::makeMainWindow();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(counts.startups, 0);
    // On failure, prints the first captured log line.
    EXPECT_TRUE(log.contains("window: cannot open a 16385 x 768 window")) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(tk::describeRenderer(), "");
}

}  // namespace
