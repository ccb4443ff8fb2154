// Runs under xvfb-run with SDL's X11 video driver: a real window opens at
// 1024 x 768 and its frames can be read back.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "TestSupport.h"
#include "toolkit/toolkit.h"

namespace {

class Scene : public tk::Application {
public:
    void startup() override { tk::useBackgroundColor(tk::Color(236, 250, 244)); }
    void renderFrame() override {
        tk::setColor(0, 0, 0);
        tk::fillRect(100, 100, 50, 50);
        tk::drawBuiltinFontText("8va-", 300, 300);
    }
};

TEST(RealWindow, opensAt1024By768AndAFrameIsCaptured) {
    tk::TestDriver driver(std::make_unique<Scene>());
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11") << "run this test under xvfb-run with SDL_VIDEODRIVER=x11";
    EXPECT_EQ(tk::getWindowWidth(), 1024);
    EXPECT_EQ(tk::getWindowHeight(), 768);
    EXPECT_EQ(tk::getDrawingWidth(), 1024);
    EXPECT_EQ(tk::getDrawingHeight(), 768);
    driver.stepFrames(3);
    EXPECT_EQ(driver.frameWidth(), 1024);
    EXPECT_EQ(driver.frameHeight(), 768);
    EXPECT_EQ(driver.readPixel(10, 10), tk::Color(236, 250, 244));
    EXPECT_EQ(driver.readPixel(120, 120), tk::Color(0, 0, 0));
    tktest::ScratchFolder scratch;
    EXPECT_TRUE(driver.saveFrame(scratch.file("window.png")));
}

TEST(RealWindow, inputThroughTheX11QueueReachesTheApplication) {
    struct Clicks : tk::Application {
        int presses = 0;
        void mouseButtonWentDown(int, int, int) override { ++presses; }
    };
    tk::TestDriver driver(std::make_unique<Clicks>());
    driver.click(10, 10);
    EXPECT_EQ(driver.applicationAs<Clicks>().presses, 1);
}

// The renderer a run loop's window draws with, read on its third frame.
std::string rendererOfARunLoop() {
    struct Probe : tk::Application {
        explicit Probe(std::string& renderer) : renderer_(renderer) {}
        void advanceFrame() override {
            if (tk::getFrameNum() < 3) return;
            renderer_ = tk::describeRenderer();
            tk::exitApp();
        }
        std::string& renderer_;
    };
    std::string renderer;
    EXPECT_EQ(tk::enterRunLoop(std::make_unique<Probe>(renderer)), 0);
    return renderer;
}

// As a user launches the program: no SDL variable set, so the toolkit picks the
// renderer. Xvfb's graphics card is Mesa's, emulated on the processor: the
// software renderer draws, and the window's surface is presented without SDL's
// framebuffer acceleration, which would go through the same emulation.
TEST(RealWindowDefaultLaunch, drawsWithTheSoftwareRendererOnAnEmulatedGraphicsCard) {
    if (std::getenv("SDL_RENDER_DRIVER") || std::getenv("SDL_FRAMEBUFFER_ACCELERATION")) {
        GTEST_SKIP() << "runs as toolkit.DefaultRendererUnderXvfb, with no SDL_RENDER_DRIVER set";
    }
    tktest::LogCapture log;
    const std::string renderer = rendererOfARunLoop();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11") << "run this test under xvfb-run with no SDL_VIDEODRIVER";
    EXPECT_TRUE(renderer.starts_with("the software renderer")) << renderer;
    EXPECT_TRUE(log.contains("window: drawing with " + renderer));
    ASSERT_NE(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), nullptr);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
}

// SDL_RENDER_DRIVER naming a renderer SDL does not have: SDL makes another one,
// and the toolkit chooses as with no variable set (the emulated graphics card
// is passed over for the software renderer) and says the request was not met.
TEST(RealWindowUnknownRenderer, isChosenAsWithoutTheVariableAndTheLogSaysSo) {
    const char* wanted = std::getenv("SDL_RENDER_DRIVER");
    if (!wanted || std::string(wanted) != "no-such-renderer" || std::getenv("SDL_FRAMEBUFFER_ACCELERATION")) {
        GTEST_SKIP() << "runs as toolkit.UnknownRendererUnderXvfb, with SDL_RENDER_DRIVER=no-such-renderer";
    }
    tktest::LogCapture log;
    const std::string renderer = rendererOfARunLoop();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11") << "run this test under xvfb-run with no SDL_VIDEODRIVER";
    EXPECT_TRUE(renderer.starts_with("the software renderer: ")) << renderer;
    EXPECT_TRUE(renderer.ends_with("; SDL_RENDER_DRIVER asks for the \"no-such-renderer\" renderer, which is not available"))
        << renderer;
    EXPECT_EQ(renderer.find("as SDL_RENDER_DRIVER asks"), std::string::npos) << renderer;
    EXPECT_TRUE(log.contains("window: drawing with " + renderer));
    ASSERT_NE(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), nullptr);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
}

}  // namespace
