// The DEVELOPMENT SEQUENCE (Motivic Development) and sequence display
// (Serialism) with more transformations than their 400 pixels hold: every
// label stays within the panel, the newest one in sight, below the title and
// "Reset", which stay where they stand; the list scrolls by drag and wheel,
// and a click where "Reset" stands empties it and shows its top again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "method_harness.h"

namespace apptest {
namespace {

// Every pixel of the last frame, row by row.
std::vector<tk::Color> framePixels(const AppHarness& h) {
    std::vector<tk::Color> pixels;
    for (int y = 0; y < h.driver.frameHeight(); ++y)
        for (int x = 0; x < h.driver.frameWidth(); ++x) pixels.push_back(h.driver.readPixel(x, y));
    return pixels;
}

bool within(const tk::Rect& inner, const tk::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

TEST(SequenceDisplay, SixtyEntriesScrollBelowAStillResetWhoseClickEmptiesThePanel) {
    struct Case {
        const char* method;
        const char* affects;  // an option to switch on before adding, or null
        const char* addButton;
        ui::Panel* app::App::*buttons;
        ui::ScrollPanel* app::App::*display;
        std::vector<ui::Label*> app::App::*labels;
    };
    using A = app::App;
    const Case cases[] = {
        {"Motivic Development", nullptr, "Add repetition", &A::transformationsPanel, &A::developmentSequencePanel,
         &A::motivicSequenceLabels},
        {"Serialism", "Inversion Affects", "Add Inversion", &A::serialSequenceButtonsPanel, &A::serialSequencePanel,
         &A::serialSequenceLabels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        AppHarness h;
        chooseMethod(h, c.method);
        ui::Panel* buttons = h.app.*c.buttons;
        if (c.affects) h.clickOption(c.affects, "Pitches", buttons);
        ui::ScrollPanel& display = *(h.app.*c.display);
        const std::vector<ui::Label*>& labels = h.app.*c.labels;
        const std::size_t builtWidgets = display.widgetCount();
        const tk::Rect resetPlace = h.widget("Reset", &display).screenRect();
        // The title (Motivic) and "Reset": the top of the panel down to the foot of "Reset".
        const tk::Rect header = {display.getBounds().x, display.getBounds().y, display.getBounds().width,
                                 resetPlace.bottom() - display.getBounds().y};
        h.frames(1);
        const std::vector<tk::Color> before = framePixels(h);

        for (int i = 0; i < 60; ++i) h.click(c.addButton, buttons);
        h.frames(1);
        ASSERT_EQ(labels.size(), 60u);
        const tk::Rect place = display.getBounds();
        EXPECT_TRUE(within(display.visibleArea(), place));
        const tk::Rect newest = labels.back()->screenRect();
        EXPECT_TRUE(within(newest, display.visibleArea())) << "the newest label is in sight";

        const std::vector<tk::Color> after = framePixels(h);
        int changedOutside = 0, changedOnHeader = 0, changedOnNewest = 0;
        for (int y = 0; y < h.driver.frameHeight(); ++y) {
            for (int x = 0; x < h.driver.frameWidth(); ++x) {
                const std::size_t i = static_cast<std::size_t>(y * h.driver.frameWidth() + x);
                if (before[i] == after[i]) continue;
                const float px = static_cast<float>(x), py = static_cast<float>(y);
                if (!place.contains(px, py)) ++changedOutside;
                if (header.contains(px, py)) ++changedOnHeader;
                if (newest.contains(px, py)) ++changedOnNewest;
            }
        }
        EXPECT_EQ(changedOutside, 0) << "pixels drawn outside the panel's rectangle";
        EXPECT_EQ(changedOnHeader, 0) << "the title and \"Reset\" are drawn as before, and no label over them";
        EXPECT_GT(changedOnNewest, 0) << "the newest label is drawn";

        // A drag down and the wheel bring the first label back; the wheel takes the list to its end again.
        const float offset = display.scrollOffset().y;
        ASSERT_LT(offset, 0.0f);
        const tk::Point middle{place.x + place.width - 10, place.y + place.height / 2};
        h.driver.drag(middle, {middle.x, middle.y + 50}, 5);
        EXPECT_EQ(display.scrollOffset().y, offset + 50);
        for (int i = 0; i < 60; ++i) h.driver.scrollWheel(middle.x, middle.y, 0, 1);
        EXPECT_EQ(display.scrollOffset().y, 0.0f);
        for (int i = 0; i < 60; ++i) h.driver.scrollWheel(middle.x, middle.y, 0, -1);
        EXPECT_EQ(display.scrollOffset().y, offset);

        // A click where "Reset" stood before the first entry empties the panel.
        EXPECT_EQ(h.widget("Reset", &display).screenRect(), resetPlace);
        h.leftClick(resetPlace.x + resetPlace.width / 2, resetPlace.y + resetPlace.height / 2);
        EXPECT_TRUE(labels.empty());
        EXPECT_EQ(display.widgetCount(), builtWidgets);
        h.click(c.addButton, buttons);
        EXPECT_EQ(display.scrollOffset().y, 0.0f);
        EXPECT_TRUE(within(labels.back()->screenRect(), display.visibleArea()));
    }
}

}  // namespace
}  // namespace apptest
