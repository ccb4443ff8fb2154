// Runs under xvfb-run with SDL's X11 video driver: a real window opens at
// 1024 x 768 and its frames can be read back.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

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

}  // namespace
