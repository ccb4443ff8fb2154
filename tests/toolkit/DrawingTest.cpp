// Frames drawn headless and read back: background, lines with and without
// blending, tinted anchored images, bitmap and TrueType text, clipping.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "toolkit/toolkit.h"

namespace {

using tk::Color;

// One frame's drawing, given as a function.
class Sketch : public tk::Application {
public:
    // Run by renderFrame. When it is empty, the frame shows only what the toolkit draws itself:
    // the background and any backdrop.
    std::function<void()> draw;
    void renderFrame() override {
        if (draw) draw();
    }
};

// src over dst with alpha a, as blending is defined (SDL rounds within one step).
int over(int src, int dst, int a) { return static_cast<int>(std::lround((src * a + dst * (255 - a)) / 255.0)); }

// Only red, green and blue are compared, each within the tolerance. Alpha is ignored.
void expectColorNear(Color actual, Color expected, int tolerance, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

struct DrawingFixture : ::testing::Test {
    tktest::ScratchFolder scratch;
    std::unique_ptr<tk::TestDriver> driver;
    // Not owning. The driver owns the Sketch, so this pointer is valid until driver is reset.
    Sketch* sketch = nullptr;

    void SetUp() override {
        auto app = std::make_unique<Sketch>();
        sketch = app.get();
        driver = std::make_unique<tk::TestDriver>(std::move(app), 200, 150);
    }
    // Installs the drawing and runs exactly one frame, so readPixel sees its result straight away.
    void frame(std::function<void()> draw) {
        sketch->draw = std::move(draw);
        driver->stepFrames(1);
    }
};

// Used as the clear colour in most tests. For example, the 128-alpha red line gives red over(255,
// 10, 128) = lround(33910 / 255) = 133.
const Color background(10, 20, 30);

TEST_F(DrawingFixture, aFrameShowsBackgroundTranslucentLinesTintedAnchoredImageAndText) {
    // A 10 x 10 picture: left half opaque white, right half fully transparent.
    const std::string picture = scratch.file("half.png");
    // The lambda gives the colour of pixel (x, y). Columns 0 to 4 are opaque white and 5 to 9 are
    // transparent.
    tktest::writePng(picture, 10, 10, [](int x, int) { return x < 5 ? Color(255, 255, 255) : Color(0, 0, 0, 0); });
    tk::Image image;
    ASSERT_TRUE(image.loadImage(picture));
    image.setRelativeAnchor(0.5f, 1.0f);
    tk::TrueTypeFont font;
    ASSERT_TRUE(font.loadFont(tktest::testFont, 24));

    frame([&] {
        tk::useBackgroundColor(background);
        tk::alphaBlendingOn();
        tk::setColor(255, 0, 0, 128);
        tk::strokeLine(0, 10, 199, 10);
        tk::alphaBlendingOff();
        // With blending off, this green is written as is despite its alpha of 128, which is why
        // pixel (50, 20) reads pure green.
        tk::setColor(0, 255, 0, 128);
        tk::strokeLine(0, 20, 199, 20);
        tk::alphaBlendingOn();
        // Anchored at its bottom centre, scaled to 20 x 20: covers x 90..109, y 80..99.
        tk::setColor(255, 128, 0);
        // Drawing a white pixel with a tint gives exactly the tint, so the opaque half reads (255,
        // 128, 0).
        image.drawInRect(100, 100, 20, 20);
        // The same picture at half alpha, at its own size: covers x 145..154, y 90..99.
        tk::setColor(0, 0, 255, 128);
        // Pixel x 147 lies in the opaque half, which spans x 145 to 149. Its blue becomes
        // over(255, 30, 128) = lround(36450 / 255) = 143.
        image.draw(150, 100);
        tk::setColor(255, 255, 0);
        // The y coordinate is the baseline. The test reads the glyph's top row at y 123 and its
        // bottom row at 129. The "###" of the top row covers x 22 to 24.
        tk::drawBuiltinFontText("A", 20, 130);
        tk::setColor(200, 0, 0);
        font.drawString("H", 40, 140);
    });

    expectColorNear(driver->readPixel(1, 1), background, 0, "background");
    expectColorNear(driver->readPixel(50, 10), Color(over(255, 10, 128), over(0, 20, 128), over(0, 30, 128)), 1,
                    "translucent red line, blended");
    expectColorNear(driver->readPixel(50, 20), Color(0, 255, 0), 0, "green line with blending off is written as is");
    expectColorNear(driver->readPixel(50, 21), background, 0, "a line is one pixel thick");

    expectColorNear(driver->readPixel(95, 90), Color(255, 128, 0), 0, "opaque half tinted by the colour");
    expectColorNear(driver->readPixel(105, 90), background, 0, "transparent half shows the background");
    expectColorNear(driver->readPixel(95, 78), background, 0, "nothing above the anchored picture");
    expectColorNear(driver->readPixel(88, 90), background, 0, "nothing left of the anchored picture");
    expectColorNear(driver->readPixel(147, 95), Color(over(0, 10, 128), over(0, 20, 128), over(255, 30, 128)), 1,
                    "the tint's alpha blends the picture");

    // 'A' in the bitmap font: its top row ".###." sits 7 rows above the baseline.
    const Color yellow(255, 255, 0);
    expectColorNear(driver->readPixel(22, 123), yellow, 0, "top of A");
    expectColorNear(driver->readPixel(24, 123), yellow, 0, "top of A");
    expectColorNear(driver->readPixel(21, 123), background, 0, "corner beside the top of A");
    expectColorNear(driver->readPixel(21, 129), yellow, 0, "left leg of A on the baseline row");
    expectColorNear(driver->readPixel(22, 129), background, 0, "inside the legs of A");

    // TrueType text lies within its bounding box, and its fully covered pixels take the colour exactly.
    const tk::Rect box = font.getStringBoundingBox("H", 40, 140);
    ASSERT_GT(box.width, 0);
    ASSERT_GT(box.height, 0);
    int inked = 0;
    // Scans the box plus a 3-pixel margin. A pixel counts as inside when its centre (x + 0.5, y +
    // 0.5) is in the box. Any ink outside fails. Inside, partly covered edge pixels may take any
    // shade, and only exact-colour pixels are counted.
    for (int y = static_cast<int>(box.y) - 3; y <= static_cast<int>(box.bottom()) + 3; ++y) {
        for (int x = static_cast<int>(box.x) - 3; x <= static_cast<int>(box.right()) + 3; ++x) {
            const Color c = driver->readPixel(x, y);
            const bool inside = box.contains(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (c == Color(200, 0, 0)) ++inked;
            if (!inside) {
                EXPECT_EQ(c, background) << "ink outside the bounding box at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(inked, 20) << "the stems of H are drawn in the colour";
}

TEST_F(DrawingFixture, clipRectanglesNestAndPopBack) {
    frame([&] {
        tk::useBackgroundColor(background);
        tk::setColor(255, 255, 255);
        // Each push intersects the new rectangle with the current clip, and each pop returns to
        // the one before.
        tk::pushClipRect({10, 10, 100, 100});
        tk::pushClipRect({50, 50, 100, 100});  // intersected: 50..109
        tk::fillRect(0, 0, 200, 150);
        tk::popClipRect();
        tk::setColor(0, 0, 255);
        // After the pop the outer clip, 10..109, is back. That is why the blue reaches (15, 15)
        // but not (5, 5).
        tk::fillRect(0, 0, 30, 30);  // clipped to 10..29
        tk::popClipRect();
        tk::pushClipRect({300, 300, 10, 10});  // outside the window: nothing at all
        tk::fillRect(0, 0, 200, 150);
        tk::popClipRect();
    });
    EXPECT_EQ(driver->readPixel(60, 60), Color(255, 255, 255));
    EXPECT_EQ(driver->readPixel(109, 109), Color(255, 255, 255));
    EXPECT_EQ(driver->readPixel(110, 110), background);
    // (45, 60) is inside the outer clip but outside the inner one, and the white fill was drawn
    // only under the inner one.
    EXPECT_EQ(driver->readPixel(45, 60), background);
    EXPECT_EQ(driver->readPixel(15, 15), Color(0, 0, 255));
    EXPECT_EQ(driver->readPixel(5, 5), background);
    EXPECT_EQ(driver->readPixel(150, 140), background);
}

// The clip rectangle is translated too. {0, 0, 20, 20} becomes x 100..119 and y 50..69, and the
// fill from (90, 40) to (129, 79) is cut down to it. After popTranslation, (0, 0) is the window
// corner again.
TEST_F(DrawingFixture, translationShiftsShapesTextAndClips) {
    frame([&] {
        tk::useBackgroundColor(background);
        tk::setColor(255, 255, 255);
        tk::pushTranslation(100, 50);
        tk::pushClipRect({0, 0, 20, 20});
        tk::fillRect(-10, -10, 40, 40);
        tk::popClipRect();
        tk::popTranslation();
        tk::fillRect(0, 0, 2, 2);
    });
    EXPECT_EQ(driver->readPixel(100, 50), Color(255, 255, 255));
    EXPECT_EQ(driver->readPixel(119, 69), Color(255, 255, 255));
    EXPECT_EQ(driver->readPixel(99, 50), background);
    EXPECT_EQ(driver->readPixel(120, 69), background);
    EXPECT_EQ(driver->readPixel(1, 1), Color(255, 255, 255));
}

// The first frame leaves a 1 x 1 clip and a 500-pixel shift pushed. If they carried over, the
// second frame's fill would land off-window. The background colour chosen in the first frame stays
// in force for the second.
TEST_F(DrawingFixture, eachFrameIsClearedToTheBackgroundAndStrayPushesDoNotLeak) {
    frame([&] {
        tk::useBackgroundColor(background);
        tk::pushClipRect({0, 0, 1, 1});  // never popped
        tk::pushTranslation(500, 500);   // never popped
    });
    frame([&] {
        tk::setColor(255, 255, 255);
        tk::fillRect(10, 10, 5, 5);
    });
    EXPECT_EQ(driver->readPixel(12, 12), Color(255, 255, 255));
    EXPECT_EQ(driver->readPixel(40, 40), background);
}

// The backdrop runs at the start of each frame, after the clear. Any colour or blending change it
// makes is undone before renderFrame.
TEST_F(DrawingFixture, theBackdropStartsEveryFrameAndIsDrawnAgainOnlyForANewBackground) {
    int drawn = 0;
    tk::setBackdrop([&] {
        ++drawn;
        tk::alphaBlendingOn();
        tk::setColor(255, 255, 255, 128);
        tk::fillRect(0, 0, 20, 20);
    });
    // Set before any frame, so the first frame can check that these values survive the backdrop.
    tk::useBackgroundColor(background);
    tk::alphaBlendingOff();
    tk::setColor(1, 2, 3);
    frame([&] {
        // The state the backdrop set is put back.
        EXPECT_EQ(tk::getColor(), Color(1, 2, 3));
        EXPECT_FALSE(tk::isAlphaBlending());
        tk::alphaBlendingOn();
        tk::setColor(0, 255, 0);
        tk::fillRect(10, 10, 40, 40);
    });
    // Clears the drawing, so the later frames show only the clear and the backdrop.
    frame([] {});
    driver->stepFrames(3);
    // Translucent white blended once over the background, and nothing left of the earlier frame's drawing.
    const Color square(over(255, 10, 128), over(255, 20, 128), over(255, 30, 128));
    expectColorNear(driver->readPixel(5, 5), square, 1, "backdrop");
    // (15, 15) lies under both the backdrop square and the earlier green fill. Matching (5, 5)
    // shows the green is gone and the backdrop was blended only once.
    EXPECT_EQ(driver->readPixel(15, 15), driver->readPixel(5, 5));
    EXPECT_EQ(driver->readPixel(30, 30), background);
    // The software renderer keeps the picture; a graphics card draws it every frame.
    const bool kept = tk::describeRenderer().starts_with("the software renderer");
    // The call count is checked only on the software renderer, because with a graphics card the
    // backdrop runs every frame.
    if (kept) {
        EXPECT_EQ(drawn, 1);
    }

    const Color black(0, 0, 0);
    frame([&] { tk::useBackgroundColor(black); });
    // A new background makes the backdrop draw again. Over black this gives over(255, 0, 128) =
    // 32640 / 255 = 128 exactly.
    EXPECT_EQ(driver->readPixel(5, 5), Color(128, 128, 128));
    EXPECT_EQ(driver->readPixel(30, 30), black);
    driver->stepFrames(2);
    if (kept) {
        EXPECT_EQ(drawn, 2);
    }

    // Closing the window removes it.
    driver.reset();
    driver = std::make_unique<tk::TestDriver>(std::make_unique<Sketch>(), 200, 150);
    driver->stepFrames(2);
    // The new window shows black at (5, 5), not the backdrop's grey of 128, so no backdrop is
    // drawn in it.
    EXPECT_EQ(driver->readPixel(5, 5), black);
}

// The drawing area matches the 200 x 150 window given to the driver. The saved PNG, read back,
// holds the exact pixel values.
TEST_F(DrawingFixture, theDrawingAreaIsTheWindowAndFramesSaveAsPng) {
    EXPECT_EQ(tk::getDrawingWidth(), 200);
    EXPECT_EQ(tk::getDrawingHeight(), 150);
    frame([&] {
        tk::useBackgroundColor(Color(1, 2, 3));
        tk::setColor(9, 8, 7);
        tk::fillRect(5, 5, 1, 1);
    });
    const std::string png = scratch.file("frame.png");
    ASSERT_TRUE(driver->saveFrame(png));
    tk::Image saved;
    ASSERT_TRUE(saved.loadImage(png));
    EXPECT_EQ(saved.pixelWidth(), 200);
    EXPECT_EQ(saved.pixelHeight(), 150);
    EXPECT_EQ(saved.getPixel(5, 5), Color(9, 8, 7));
    EXPECT_EQ(saved.getPixel(0, 0), Color(1, 2, 3));
}

TEST_F(DrawingFixture, translucentOutlinesBlendEachPixelOnce) {
    frame([&] {
        tk::useBackgroundColor(Color(0, 0, 0));
        tk::setColor(255, 255, 255, 100);
        tk::strokeRect(10, 10, 20, 10);
        tk::strokeLine(40, 40, 40, 40);  // a single point
    });
    // A pixel blended once reads over(255, 0, 100) = 100. Blended twice, as a corner shared by two
    // sides could be, it would read over(255, 100, 100) = 161.
    const int once = over(255, 0, 100);
    for (const auto& [x, y] : {std::pair{10, 10}, {29, 10}, {10, 19}, {29, 19}, {20, 10}, {10, 15}, {29, 15}, {40, 40}}) {
        EXPECT_NEAR(driver->readPixel(x, y).r, once, 1) << x << "," << y;
    }
    EXPECT_EQ(driver->readPixel(20, 15), Color(0, 0, 0)) << "an outline leaves the inside alone";
    EXPECT_EQ(driver->readPixel(30, 15), Color(0, 0, 0)) << "and stays inside the rectangle";
}

// The third loadFont argument, false, gives hard-edged glyphs. Every non-background pixel must be
// either the exact colour or its single blend, for example red over(250, 10, 100) = lround(26550 /
// 255) = 104.
TEST_F(DrawingFixture, hardEdgedTextHasOnlyItsColourOrItsBlendOverTheBackground) {
    tk::TrueTypeFont font;
    ASSERT_TRUE(font.loadFont(tktest::testFont, 30, false));
    frame([&] {
        tk::useBackgroundColor(background);
        tk::setColor(250, 200, 0);
        font.drawString("Ag", 10, 60);
        tk::setColor(250, 200, 0, 100);
        font.drawString("Ag", 100, 60);
    });
    const Color translucent(over(250, 10, 100), over(200, 20, 100), over(0, 30, 100));
    int opaqueInk = 0, translucentInk = 0;
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 200; ++x) {
            const Color c = driver->readPixel(x, y);
            if (c == background) continue;
            // The first string is assumed to put all its ink left of x 100, so column alone tells
            // the two strings apart.
            if (x < 100) {
                EXPECT_EQ(c, Color(250, 200, 0)) << x << "," << y;
                ++opaqueInk;
            } else {
                expectColorNear(c, translucent, 1, "translucent hard-edged text");
                ++translucentInk;
            }
        }
    }
    EXPECT_GT(opaqueInk, 50);
    // Both strings rasterise the same glyphs, so only their colour differs, and the ink counts
    // must match.
    EXPECT_EQ(opaqueInk, translucentInk) << "the same glyphs at another alpha";
}

// Darkness of a pixel drawn over a white background (0 white, 255 black).
int darkness(Color c) { return 255 - (c.r + c.g + c.b) / 3; }

// 500 x 250 drawn into 100 x 50 is a fifth on each axis. One black pixel among five becomes about
// 255 / 5 = 51 dark. Lines at x % 40 == 12 map to column 50 + x / 5, so x 12 maps to 52.
TEST_F(DrawingFixture, aPictureDrawnAtAFifthOfItsSizeKeepsEveryOnePixelLineInItsExactRectangle) {
    // 500 x 250, transparent, with black one-pixel lines: a border and every 40 pixels across.
    const std::string picture = scratch.file("lines.png");
    const auto onLine = [](int x, int y) { return x == 0 || x == 499 || y == 0 || y == 249 || x % 40 == 12; };
    tktest::writePng(picture, 500, 250,
                     [&](int x, int y) { return onLine(x, y) ? Color(0, 0, 0) : Color(255, 255, 255, 0); });
    tk::Image image;
    ASSERT_TRUE(image.loadImage(picture));
    image.setRelativeAnchor(0.5f, 0.5f);
    for (int pass = 0; pass < 2; ++pass) {  // the second frame draws from the kept copy
        frame([&] {
            tk::useBackgroundColor(Color(255, 255, 255));
            tk::setColor(255, 255, 255);
            image.drawInRect(100, 75, 100, 50);  // covers x 50..149, y 50..99
        });
        // Each line covers a fifth of its column: about 51 dark.
        for (int x = 12; x < 500; x += 40) {
            const int column = 50 + x / 5;
            for (int y = 52; y < 98; y += 9) EXPECT_NEAR(darkness(driver->readPixel(column, y)), 51, 12) << column << "," << y;
            // Column - 1 at row 75 lies between two lines, away from the borders.
            EXPECT_LT(darkness(driver->readPixel(column - 1, 75)), 8) << "between the lines stays light";
        }
        for (int i = 52; i < 98; i += 9) {
            EXPECT_NEAR(darkness(driver->readPixel(50, i)), 51, 12) << "left border at y " << i;
            EXPECT_NEAR(darkness(driver->readPixel(149, i)), 51, 12) << "right border at y " << i;
        }
        for (int x = 53; x < 149; x += 10) {
            EXPECT_NEAR(darkness(driver->readPixel(x, 50)), 51, 12) << "top border at x " << x;
            EXPECT_NEAR(darkness(driver->readPixel(x, 99)), 51, 12) << "bottom border at x " << x;
        }
        // Checks columns 49 and 150 at rows 40..109, and rows 49 and 100 at columns 80..149. These
        // are all just outside the 50..149 by 50..99 target.
        for (int i = 40; i < 110; ++i) {
            EXPECT_EQ(driver->readPixel(49, i), Color(255, 255, 255)) << "nothing left of the rectangle";
            EXPECT_EQ(driver->readPixel(150, i), Color(255, 255, 255)) << "nothing right of the rectangle";
            EXPECT_EQ(driver->readPixel(i + 40, 49), Color(255, 255, 255)) << "nothing above the rectangle";
            EXPECT_EQ(driver->readPixel(i + 40, 100), Color(255, 255, 255)) << "nothing below the rectangle";
        }
    }
}

// The square's edges, at 23 and 77, are not multiples of 5. So the shrunk pixels at the edges mix
// white with transparent black.
TEST_F(DrawingFixture, aShrunkPictureDoesNotDarkenWhereItsEdgesMeetTransparency) {
    // White square on transparent black, its edges falling inside the shrunk pixels.
    const std::string picture = scratch.file("square.png");
    tktest::writePng(picture, 100, 100, [](int x, int y) {
        return x >= 23 && x < 77 && y >= 23 && y < 77 ? Color(255, 255, 255) : Color(0, 0, 0, 0);
    });
    tk::Image image;
    ASSERT_TRUE(image.loadImage(picture));
    frame([&] {
        tk::useBackgroundColor(Color(255, 255, 255));
        tk::setColor(255, 255, 255);
        // Drawn at (10, 10) into 20 x 20. The scan over 8..31 therefore also covers a 2-pixel
        // margin around the 10..29 picture.
        image.draw(10, 10, 20, 20);
    });
    // Blending rounds within a few steps; averaging the hidden black in would give about 194.
    for (int y = 8; y < 32; ++y)
        for (int x = 8; x < 32; ++x) expectColorNear(driver->readPixel(x, y), Color(255, 255, 255), 3, "white on white");
}

// Each channel is clamped to 0..255: 300 becomes 255, -5 becomes 0, and an alpha of -40 becomes 0.
// Color(7) is grey 7, and withAlpha(999) clamps the alpha to 255.
TEST(Colors, channelsAreClampedSoANegativeAlphaIsTransparent) {
    EXPECT_EQ(tk::Color(300, -5, 128, -40), tk::Color(255, 0, 128, 0));
    EXPECT_EQ(tk::Color(7).withAlpha(999), tk::Color(7, 7, 7, 255));
}

// No TestDriver exists here, so there is no window. Drawing calls do nothing, the current colour
// is still recorded, and the drawing width falls back to the window width.
TEST(Drawing, callsWithoutAWindowDoNothing) {
    tktest::LogCapture log;
    tk::setColor(1, 2, 3);
    tk::strokeLine(0, 0, 10, 10);
    tk::fillRect(0, 0, 10, 10);
    tk::drawBuiltinFontText("no window", 0, 10);
    tk::popClipRect();  // unmatched: logged, not fatal
    EXPECT_TRUE(log.contains("popClipRect without a matching pushClipRect"));
    EXPECT_EQ(tk::getColor(), tk::Color(1, 2, 3));
    EXPECT_EQ(tk::getDrawingWidth(), tk::getWindowWidth());
}

}  // namespace
