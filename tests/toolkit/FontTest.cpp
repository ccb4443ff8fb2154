// TrueType fonts: loading arguments and measurement.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestSupport.h"
#include "toolkit/toolkit.h"

namespace {

// The pixel size is the point size times dpi / 72, with a dpi of 0 taken as 72. For example 12 at
// 150 gives 1800 / 72 = 25, and 20 at 144 gives 40. getSize still returns the point size.
TEST(TrueTypeFont, dpiScalesThePointSizeAndZeroMeans72) {
    const struct {
        int size, dpi, pixels;
    } cases[] = {{20, 0, 20}, {20, 72, 20}, {20, 144, 40}, {12, 150, 25}, {100, 0, 100}};
    for (const auto& c : cases) {
        tk::TrueTypeFont font;
        ASSERT_TRUE(font.loadFont(tktest::testFont, c.size, true, true, false, 0.3f, c.dpi));
        EXPECT_EQ(font.getPixelSize(), c.pixels) << c.size << " at " << c.dpi << " dpi";
        EXPECT_EQ(font.getSize(), c.size);
    }
}

// An empty string measures 0 both ways. Ascent plus descent comes within 3 pixels of the line
// height.
TEST(TrueTypeFont, measuresGrowWithTheTextAndTheSize) {
    tk::TrueTypeFont small, large;
    ASSERT_TRUE(small.loadFont(tktest::testFont, 12, false));
    ASSERT_TRUE(large.loadFont(tktest::testFont, 24));
    EXPECT_EQ(small.stringWidth(""), 0);
    EXPECT_EQ(small.stringHeight(""), 0);
    EXPECT_GT(small.stringWidth("WW"), small.stringWidth("W"));
    EXPECT_GT(large.stringWidth("Tempo"), small.stringWidth("Tempo"));
    EXPECT_GT(large.lineHeight(), small.lineHeight());
    EXPECT_NEAR(large.ascent() + large.descent(), large.lineHeight(), 3);
    // Two lines: as wide as the wider, one line height taller.
    EXPECT_EQ(small.stringWidth("ab\nabcd"), small.stringWidth("abcd"));
    EXPECT_NEAR(small.stringHeight("X\nX"), small.stringHeight("X") + small.lineHeight(), 1);
    // The ink of "x" sits on the baseline and is lower than that of "X".
    const tk::Rect x = large.getStringBoundingBox("x", 10, 100);
    const tk::Rect capital = large.getStringBoundingBox("X", 10, 100);
    // The y passed in is the baseline, so the bottom of "x" lands on 100. Text made only of spaces
    // has no ink, so its box has zero height.
    EXPECT_NEAR(x.bottom(), 100, 1);
    EXPECT_LT(capital.y, x.y);
    EXPECT_EQ(large.getStringBoundingBox("   ", 5, 6).height, 0);
}

TEST(TrueTypeFont, badArgumentsAndBrokenTextAreHandled) {
    tktest::LogCapture log;
    tk::TrueTypeFont font;
    // A size of 0 is refused with a log line. The same font object then loads normally at 14.
    EXPECT_FALSE(font.loadFont(tktest::testFont, 0));
    EXPECT_TRUE(log.contains("give a size of 1 or more"));
    ASSERT_TRUE(font.loadFont(tktest::testFont, 14));
    // Malformed UTF-8 measures and draws without harm.
    const std::string broken = "a\xC3\x28\xFF\xE2\x82";
    EXPECT_GT(font.stringWidth(broken), 0);
    font.getStringBoundingBox(broken, 0, 0);
    // The driver has no application. The test asserts nothing about pixels; it passes when drawing
    // and measuring malformed text and empty text neither throw nor crash.
    tk::TestDriver driver(nullptr, 64, 48);
    font.drawString(broken, 2, 20);
    font.drawStringFromTop("", 0, 0);
    driver.stepFrames(1);
}

TEST(TrueTypeFont, aNewHintingAppliesToTextAlreadyMeasuredAndDrawn) {
    // At 11 pixels this monospaced font advances 6.6 pixels a glyph: Light hinting
    // spaces ten glyphs over 66 pixels, Normal rounds each advance up to 7.
    tk::TrueTypeFont font;
    ASSERT_TRUE(font.loadFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 11));
    EXPECT_EQ(font.getHinting(), tk::TrueTypeFont::Hinting::Light);
    const std::string line(10, 'm');
    struct Text : tk::Application {
        const tk::TrueTypeFont* font = nullptr;
        std::string line;
        void renderFrame() override {
            tk::setColor(0, 0, 0);
            font->drawString(line, 4, 20);
        }
    };
    auto app = std::make_unique<Text>();
    app->font = &font;
    app->line = line;
    tk::TestDriver driver(std::move(app), 100, 32);
    // The rightmost column holding ink.
    const auto inkRight = [&] {
        const tk::Color paper = driver.readPixel(0, 0);
        for (int x = driver.frameWidth() - 1; x >= 0; --x)
            for (int y = 0; y < 32; ++y)
                if (driver.readPixel(x, y) != paper) return x;
        return -1;
    };
    const float lightWidth = font.stringWidth(line);
    driver.stepFrames(1);
    const int lightRight = inkRight();

    font.setHinting(tk::TrueTypeFont::Hinting::Normal);
    EXPECT_EQ(font.getHinting(), tk::TrueTypeFont::Hinting::Normal);
    const float normalWidth = font.stringWidth(line);
    EXPECT_EQ(normalWidth, 10 * font.stringWidth("m"));
    EXPECT_GT(normalWidth, lightWidth);
    driver.stepFrames(1);
    // Normal hinting widens ten glyphs from 66 to 70 pixels. The drawn ink must move right by that
    // same difference, within one pixel, showing the change reaches drawing as well as measuring.
    EXPECT_NEAR(inkRight() - lightRight, normalWidth - lightWidth, 1);
}

TEST(TrueTypeFont, survivesTheWindowClosingAndAnotherOpening) {
    tk::TrueTypeFont font;
    ASSERT_TRUE(font.loadFont(tktest::testFont, 30));
    struct Text : tk::Application {
        tk::TrueTypeFont* font = nullptr;
        void renderFrame() override {
            tk::setColor(0, 0, 0);
            font->drawString("I", 10, 40);
        }
    };
    // Each round opens a new window and destroys it at the end of the round. The second round
    // shows the one font object still draws in a window opened after the first one closed.
    for (int round = 0; round < 2; ++round) {
        auto app = std::make_unique<Text>();
        app->font = &font;
        tk::TestDriver driver(std::move(app), 64, 48);
        driver.stepFrames(1);
        const tk::Rect box = font.getStringBoundingBox("I", 10, 40);
        EXPECT_EQ(driver.readPixel(static_cast<int>(box.x + box.width / 2), static_cast<int>(box.y + box.height / 2)),
                  tk::Color(0, 0, 0))
            << "round " << round;
    }
}

}  // namespace
