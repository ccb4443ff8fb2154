// Scrollable panels: dragging on the allowed axes only, the ends of the
// content, snap-back, the wheel, and clipping of drawing and input to the
// scroll area.

#include "Fixture.h"

namespace {

using namespace uitest;

// A scale list as the application builds it: 38 options in a scroll area of
// 360 x 210 (wider than the panel), dragged vertically, no snap-back.
class Scrolling : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        panel = std::make_unique<ui::ScrollPanel>();
        panel->setScrollRegion(100, 40, 360, 210);
        panel->setScrollAxes(false, true);
        panel->loadCanvasFonts(testFont);
        panel->setCanvasPosition(100, 40);
        panel->setSnapBack(false);
        std::vector<std::string> names;
        for (int i = 0; i < 38; ++i) names.push_back("Scale " + std::to_string(i));
        radio = panel->makeRadio("Scale", names);
        radio->toggleList()[0]->setOn(true);
        panel->fitCanvasToWidgets();
        panel->getBounds().width = 210;
        panel->getBounds().height = 360;
        recorder.listenTo(*panel);
    }
    void TearDown() override {
        panel.reset();
        Headless::TearDown();
    }
    // A point on empty space inside the scroll area, right of the option labels.
    tk::Point emptySpot() const { return {300, 100}; }

    std::unique_ptr<ui::ScrollPanel> panel;
    ui::Radio* radio = nullptr;
    Recorder recorder;
};

TEST_F(Scrolling, theScrollAreaOpensAtThePanelsPosition) {
    EXPECT_EQ(panel->scrollRegion(), (tk::Rect{100, 40, 360, 210}));
    panel->setCanvasPosition(100, 233);
    EXPECT_EQ(panel->scrollRegion(), (tk::Rect{100, 233, 360, 210})) << "the area moves with the panel";
}

TEST_F(Scrolling, draggingMovesTheContentOnTheAllowedAxisOnly) {
    const auto p = emptySpot();
    driver->drag(p, {p.x + 80, p.y - 100}, 5);
    EXPECT_FLOAT_EQ(panel->scrollOffset().x, 0.0f);
    EXPECT_FLOAT_EQ(panel->scrollOffset().y, -100.0f);
    EXPECT_TRUE(recorder.reports.empty());
    panel->setScrollAxes(true, false);
    panel->setScrollOffset(0, 0);
    driver->drag(p, {p.x - 30, p.y - 100}, 5);
    EXPECT_FLOAT_EQ(panel->scrollOffset().y, 0.0f);
    EXPECT_LE(panel->scrollOffset().x, 0.0f) << "content narrower than the area stays where it was placed";
}

TEST_F(Scrolling, theContentStopsAtItsEndsWithoutSnapBack) {
    const auto p = emptySpot();
    driver->drag(p, {p.x, p.y + 150}, 3);
    EXPECT_FLOAT_EQ(panel->scrollOffset().y, 0.0f) << "the first option cannot leave the top";
    driver->drag(p, {p.x, p.y - 2000}, 3);
    const tk::Rect last = radio->toggleList().back()->screenRect();
    EXPECT_NEAR(last.bottom() + ui::metrics::padding, 40 + 210, 0.5) << "the last option rests at the bottom";
}

TEST_F(Scrolling, withSnapBackTheContentMayBePulledPastItsEndAndSpringsBack) {
    panel->setSnapBack(true);
    const auto p = emptySpot();
    driver->pressButton(p.x, p.y);
    driver->movePointer(p.x, p.y + 60);
    EXPECT_FLOAT_EQ(panel->scrollOffset().y, 60.0f);
    driver->releaseButton(p.x, p.y + 60);
    EXPECT_FLOAT_EQ(panel->scrollOffset().y, 0.0f);
}

TEST_F(Scrolling, aPressOnAnOptionThatTurnsIntoADragScrollsWithoutAReport) {
    const auto c = centreOf(*radio->toggleList()[3]);
    driver->drag(c, {c.x, c.y - 60}, 6);
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_FALSE(radio->toggleList()[3]->isOn());
    EXPECT_FLOAT_EQ(panel->scrollOffset().y, -60.0f);
    // A plain click on an option still chooses it, at its scrolled place.
    clickOn(*radio->toggleList()[8]);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].name, "Scale 8");
    EXPECT_EQ(recorder.reports[0].owner, "Scale");
}

TEST_F(Scrolling, scrollToShowBringsAWidgetIntoTheAreaByTheLeastDistance) {
    const auto& options = radio->toggleList();
    const float areaTop = 40, areaBottom = 40 + 210, pad = ui::metrics::padding;
    panel->scrollToShow(*options[30]);
    EXPECT_NEAR(options[30]->screenRect().bottom() + pad, areaBottom, 0.5) << "a widget below comes up to the bottom";
    const float shown = panel->scrollOffset().y;
    panel->scrollToShow(*options[28]);
    EXPECT_EQ(panel->scrollOffset().y, shown) << "a widget in sight leaves the content still";
    panel->scrollToShow(*options[2]);
    EXPECT_NEAR(options[2]->screenRect().y - pad, areaTop, 0.5) << "a widget above comes down to the top";
    panel->scrollToShow(*options[0]);
    EXPECT_EQ(panel->scrollOffset().y, 0.0f) << "and no further than the content's start";

    ui::Panel other;
    panel->scrollToShow(*other.makeLabel("elsewhere"));
    EXPECT_EQ(panel->scrollOffset().y, 0.0f) << "another panel's widget is not this panel's to show";
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(Scrolling, theWheelScrollsOnlyOverTheScrollArea) {
    driver->scrollWheel(300, 100, 0, -2);
    EXPECT_FLOAT_EQ(panel->scrollOffset().y, -2 * ui::ScrollPanel::wheelStep);
    driver->scrollWheel(600, 400, 0, -2);
    EXPECT_FLOAT_EQ(panel->scrollOffset().y, -2 * ui::ScrollPanel::wheelStep);
}

TEST_F(Scrolling, contentOutsideTheScrollAreaIsNeitherHitNorDrawn) {
    tk::useBackgroundColor(tk::Color(236, 250, 244));
    panel->showBackground(false);
    auto* hidden = radio->toggleList()[20];  // far below the 210 pixels of the area
    const auto c = centreOf(*hidden);
    ASSERT_GT(c.y, 40 + 210);
    EXPECT_EQ(panel->widgetAt(c.x, c.y), nullptr);
    driver->click(c.x, c.y);
    EXPECT_TRUE(recorder.reports.empty());
    driver->stepFrames(1);
    const tk::Rect box = hidden->screenRect();
    for (float x = box.x; x < box.right(); x += 1) {
        ASSERT_EQ(driver->readPixel(static_cast<int>(x), static_cast<int>(box.y + box.height / 2)),
                  tk::Color(236, 250, 244));
    }
    const tk::Rect shown = radio->toggleList()[0]->screenRect();
    EXPECT_NE(driver->readPixel(static_cast<int>(shown.x), static_cast<int>(shown.y + shown.height / 2)),
              tk::Color(236, 250, 244));
}

using ScrollingUnderHeader = Headless;

// A list under a kept header, as the sequence displays build it: a title and
// a button stay where they stand while 40 labels scroll below them.
TEST_F(ScrollingUnderHeader, theContentScrollsBelowTheHeaderWhichKeepsItsPlaceAndTakesClicks) {
    auto panel = std::make_unique<ui::ScrollPanel>();
    panel->setScrollAxes(false, true);
    panel->setSnapBack(false);
    panel->loadCanvasFonts(testFont);
    panel->setCanvasPosition(100, 40);
    panel->makeLabel("TITLE", ui::FontSize::Medium);
    ui::LabelButton* button = panel->makeLabelButton("Reset", false, false);
    panel->keepHeader();
    std::vector<ui::Label*> labels;
    for (int i = 0; i < 40; ++i) labels.push_back(panel->makeLabel("Entry " + std::to_string(i)));
    panel->fitCanvasToWidgets();
    panel->setCanvasHeight(200);
    Recorder recorder;
    recorder.listenTo(*panel);

    const float foot = button->rect().bottom() + ui::metrics::spacing;
    EXPECT_EQ(panel->headerHeight(), foot);
    EXPECT_EQ(labels[0]->rect().y, foot) << "the first entry stands at the header's foot";
    EXPECT_EQ(panel->scrollRegion(), (tk::Rect{100, 40 + foot, panel->getBounds().width, 200 - foot}));

    // The header's strip of the window, drawn anew.
    auto headerPixels = [&] {
        driver->stepFrames(1);
        std::vector<tk::Color> pixels;
        for (int y = 40; y < 40 + static_cast<int>(foot); ++y)
            for (int x = 100; x < 100 + static_cast<int>(panel->getBounds().width); ++x)
                pixels.push_back(driver->readPixel(x, y));
        return pixels;
    };
    const tk::Rect buttonPlace = button->screenRect();
    tk::useBackgroundColor(tk::Color(236, 250, 244));
    const std::vector<tk::Color> header = headerPixels();

    // The last entry comes up to the bottom; the header neither moves nor changes a pixel.
    panel->scrollToShow(*labels.back());
    EXPECT_NEAR(labels.back()->screenRect().bottom() + ui::metrics::padding, 40 + 200, 0.5);
    EXPECT_EQ(button->screenRect(), buttonPlace);
    EXPECT_TRUE(headerPixels() == header);

    // The button takes its click at its place; presses and the wheel over the header do not scroll.
    const float scrolled = panel->scrollOffset().y;
    clickOn(*button);
    ASSERT_EQ(recorder.reports.size(), 2u);  // press and release
    EXPECT_EQ(recorder.reports[0].name, "Reset");
    const tk::Point title = centreOf(*panel->widgets().front());
    driver->drag(title, {title.x, title.y + 100}, 5);
    driver->scrollWheel(title.x, title.y, 0, 3);
    EXPECT_EQ(panel->scrollOffset().y, scrolled);

    // Dragged down, the content stops with its first entry at the header's foot.
    const tk::Point middle{150, 40 + 150};
    driver->drag(middle, {middle.x, middle.y + 2000}, 5);
    EXPECT_EQ(panel->scrollOffset().y, 0.0f);

    // A header widget taken out is hit no more, and the panel draws without it.
    const tk::Point c = centreOf(*button);
    EXPECT_TRUE(panel->detachWidget(button));
    EXPECT_EQ(panel->widgetAt(c.x, c.y), nullptr);
    driver->stepFrames(1);
}

}  // namespace
