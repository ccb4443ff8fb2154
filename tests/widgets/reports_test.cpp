// The report sequences of each kind of widget, driven by real mouse events
// through the toolkit's headless driver at the widgets' places on screen.

#include <limits>

#include "Fixture.h"

namespace {

using namespace uitest;
using ui::WidgetKind;

// Each test gets a fresh panel at 20,30, 300 by 400 pixels, with fonts loaded and the recorder
// listening, so the reports hold only what that test's input causes.
class Reports : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        panel = std::make_unique<ui::Panel>();
        panel->loadCanvasFonts(testFont);
        panel->setCanvasPosition(20, 30);
        panel->setCanvasWidth(300);
        panel->setCanvasHeight(400);
        recorder.listenTo(*panel);
    }
    void TearDown() override {
        // The panel is destroyed before the base fixture's own teardown runs.
        panel.reset();
        Headless::TearDown();
    }

    std::unique_ptr<ui::Panel> panel;
    Recorder recorder;
};

TEST_F(Reports, aButtonReportsTrueOnPressAndFalseOnRelease) {
    auto* label = panel->makeLabelButton("COMPOSE", false);
    auto* image = panel->makeImageButton("PLAY", testImage, false, 40, 40);
    // Both kinds of button go through the same sequence. The recorder is cleared first, so each
    // pass counts from zero.
    for (ui::Widget* button : {static_cast<ui::Widget*>(label), static_cast<ui::Widget*>(image)}) {
        recorder.reports.clear();
        const auto c = centreOf(*button);
        driver->pressButton(c.x, c.y);
        ASSERT_EQ(recorder.reports.size(), 1u) << button->widgetName();
        EXPECT_TRUE(recorder.reports[0].on);
        EXPECT_TRUE(ui::isOn(button));
        driver->movePointer(c.x + 3, c.y);  // a drag reports nothing
        // The release lands 300 pixels away, outside the button, and still gives the false report,
        // unlike a toggle, whose release elsewhere cancels the click.
        driver->releaseButton(c.x + 300, c.y + 300);  // released anywhere
        ASSERT_EQ(recorder.reports.size(), 2u);
        EXPECT_FALSE(recorder.reports[1].on);
        EXPECT_EQ(recorder.reports[1].name, button->widgetName());
        EXPECT_EQ(recorder.reports[1].kind, button->widgetKind());
    }
}

TEST_F(Reports, aToggleReportsOncePerClickOnReleaseWithItsNewValue) {
    auto* image = panel->makeImageToggle("PAUSE", testImage, false, 40, 40);
    auto* label = panel->makeLabelToggle("C", false, 28, 28);
    for (ui::Widget* toggle : {static_cast<ui::Widget*>(image), static_cast<ui::Widget*>(label)}) {
        recorder.reports.clear();
        const auto c = centreOf(*toggle);
        driver->pressButton(c.x, c.y);
        EXPECT_TRUE(recorder.reports.empty()) << "a toggle does not report its press";
        // This first release completes a click, turning the toggle on with one report. clickOn
        // then turns it off again, which gives the on-then-off pair checked below.
        driver->releaseButton(c.x, c.y);
        clickOn(*toggle);
        ASSERT_EQ(recorder.reports.size(), 2u);
        EXPECT_TRUE(recorder.reports[0].on);
        EXPECT_FALSE(recorder.reports[1].on);
        EXPECT_EQ(recorder.reports[0].kind, toggle->widgetKind());
        // A release away from the toggle cancels the click.
        driver->pressButton(c.x, c.y);
        driver->releaseButton(c.x + 200, c.y + 200);
        EXPECT_EQ(recorder.reports.size(), 2u);
        EXPECT_FALSE(ui::isOn(toggle));
    }
}

TEST_F(Reports, aRadioReportsTheClickedOptionUnderItsOwnerAlsoWhenAlreadyOn) {
    auto* radio = panel->makeRadio("Meter", {"2", "3", "4"}, ui::Orientation::Horizontal);
    radio->toggleList()[0]->setOn(true);
    auto* four = radio->toggleList()[2];
    // Option 4 is clicked twice. The first click moves the choice from 2 to 4, and the second
    // finds it already on, yet both clicks report, each named after the option with the radio as
    // owner.
    clickOn(*four);
    clickOn(*four);
    ASSERT_EQ(recorder.reports.size(), 2u);
    for (const Report& r : recorder.reports) {
        EXPECT_EQ(r.name, "4");
        EXPECT_EQ(r.kind, WidgetKind::Toggle);
        EXPECT_EQ(r.owner, "Meter");
        EXPECT_TRUE(r.on) << "a click never switches the chosen option off";
    }
    EXPECT_FALSE(radio->toggleList()[0]->isOn());
    EXPECT_EQ(radio->activeOption(), four);
    EXPECT_EQ(four->ownerWidget(), radio);
}

TEST_F(Reports, aRadioThatAllowsSeveralFlipsOnlyTheClickedOption) {
    auto* radio = panel->makeRadio("Transpose Affects", {"Pitches", "Rhythm"});
    radio->setAllowSeveral(true);
    const auto& options = radio->toggleList();
    // With several allowed, clicks on both options leave both on. A third click on the first
    // option turns only that one off, and this is the third report, with on false.
    clickOn(*options[0]);
    clickOn(*options[1]);
    EXPECT_TRUE(options[0]->isOn());
    EXPECT_TRUE(options[1]->isOn());
    clickOn(*options[0]);
    EXPECT_FALSE(options[0]->isOn());
    EXPECT_TRUE(options[1]->isOn());
    ASSERT_EQ(recorder.reports.size(), 3u);
    EXPECT_FALSE(recorder.reports[2].on);
}

TEST_F(Reports, aSliderReportsOnPressEveryDragStepAndReleaseWithinItsRange) {
    auto* slider = panel->makeSlider("TEMPO", 1, 200, 120);
    const tk::Rect track = slider->trackRect(slider->screenRect().x, slider->screenRect().y);
    const float y = track.y + track.height / 2;
    // The press lands at the track's middle, and the pointer ends 150 pixels past the right end
    // after four steps, which gives six reports in all.
    driver->drag({track.x + track.width / 2, y}, {track.right() + 150, y}, 4);
    ASSERT_EQ(recorder.reports.size(), 6u) << "press, four drag steps, release";
    float previous = 0;
    for (const Report& r : recorder.reports) {
        EXPECT_EQ(r.name, "TEMPO");
        EXPECT_EQ(r.kind, WidgetKind::Slider);
        EXPECT_GE(r.value, 1.0f);
        EXPECT_LE(r.value, 200.0f);
        EXPECT_GE(r.value, previous);
        previous = r.value;
    }
    // The press sits at the middle of 1 to 200, (1 + 200) / 2 = 100.5, within two units. Later
    // values never fall and stop at 200.
    EXPECT_NEAR(recorder.reports.front().value, 100.5f, 2.0f);
    EXPECT_FLOAT_EQ(recorder.reports.back().value, 200.0f) << "dragged past its end it stops at the maximum";
    EXPECT_FLOAT_EQ(slider->sliderValue(), 200.0f);
}

TEST_F(Reports, aRangeSliderMovesTheNearerHandleAndReportsLowAndHigh) {
    auto* range = panel->makeRangeSlider("Octaves", 1, 6, 2, 4);
    const tk::Rect track = range->trackRect(range->screenRect().x, range->screenRect().y);
    const float y = track.y + track.height / 2;
    // xAt maps a value onto the track's pixels: the range 1 to 6 spans 5 units across width - 1
    // pixels, so 1 is at track.x and 6 is at track.x + width - 1.
    auto xAt = [&](float v) { return track.x + (v - 1) / 5 * (track.width - 1); };
    // The press at 4.2 is nearer the high value 4 than the low value 2. The press, two steps and
    // the release make four reports.
    driver->drag({xAt(4.2f), y}, {xAt(5.5f), y}, 2);  // takes the high handle
    ASSERT_EQ(recorder.reports.size(), 4u);
    EXPECT_FLOAT_EQ(recorder.reports.back().low, 2.0f);
    EXPECT_NEAR(recorder.reports.back().high, 5.5f, 0.05f);
    // The press at 1.5 is nearer the low value 2. That handle is dragged 50 pixels left of the
    // track and stops at 1, while the high value stays where it was.
    driver->drag({xAt(1.5f), y}, {track.x - 50, y}, 2);  // the low handle, down to the minimum
    EXPECT_FLOAT_EQ(range->getRangeLow(), 1.0f);
    EXPECT_NEAR(range->getRangeHigh(), 5.5f, 0.05f);
    driver->drag({xAt(1.0f), y}, {track.right() + 50, y}, 2);  // the low handle cannot pass the high one
    EXPECT_LE(range->getRangeLow(), range->getRangeHigh());
    EXPECT_EQ(recorder.reports.back().kind, WidgetKind::RangeSlider);
}

TEST_F(Reports, aBoundSliderWritesItsFloatAndFollowsChangesToIt) {
    float red = 236;
    // The slider is bound to red and starts from its 236. A click at the track's left edge gives
    // the minimum 0 and writes it into red, and a later change to red shows in the slider after
    // one frame.
    auto* slider = panel->makeSlider("RED", 0, 255, &red);
    EXPECT_FLOAT_EQ(slider->sliderValue(), 236.0f);
    const tk::Rect track = slider->trackRect(slider->screenRect().x, slider->screenRect().y);
    driver->click(track.x, track.y + 2);
    EXPECT_FLOAT_EQ(red, 0.0f);
    red = 100;
    driver->stepFrames(1);
    EXPECT_FLOAT_EQ(slider->sliderValue(), 100.0f);
}

TEST_F(Reports, valuesThatAreNotNumbersLeaveSlidersAndGraphsDrawable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float bound = 5;
    auto* slider = panel->makeSlider("Pitch", 36, 107, nan);
    auto* follower = panel->makeSlider("RED", 0, 255, &bound);
    auto* range = panel->makeRangeSlider("Octaves", 1, 6, 2, 4);
    auto* graph = panel->makeMovingGraph("distribution", {1, nan, std::numeric_limits<float>::infinity()}, 0, 25, 50);
    // A NaN start falls back to the minimum 36. Moving to NaN, a NaN range low and a NaN in the
    // bound float each leave the earlier value, and frames with NaN and infinity in the graph and
    // its maximum must still draw.
    EXPECT_FLOAT_EQ(slider->sliderValue(), 36.0f);
    slider->moveSliderTo(nan);
    range->setRange(nan, 3);
    bound = nan;
    driver->stepFrames(1);
    EXPECT_FLOAT_EQ(slider->sliderValue(), 36.0f);
    EXPECT_FLOAT_EQ(follower->sliderValue(), 5.0f);
    EXPECT_FLOAT_EQ(range->getRangeLow(), 2.0f);
    graph->setGraphMax(nan);
    driver->stepFrames(1);
}

TEST_F(Reports, theFrameRateSliderShowsTheMeasuredRateAndTakesNoInput) {
    auto* fps = panel->makeFPSSlider("FPS", 400);
    // After one frame the slider shows the driver's measured rate of 30, within half a unit, and a
    // click on it reports nothing.
    driver->setMeasuredFrameRate(30);
    driver->stepFrames(1);
    EXPECT_NEAR(fps->sliderValue(), 30.0f, 0.5f);
    clickOn(*fps);
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(Reports, labelsSpacersTextAreasAndGraphsNeverReport) {
    const std::vector<ui::Widget*> quiet = {panel->makeLabel("METHOD"), panel->makeSpacer(10),
                                            panel->makeTextArea("", "Some help text"),
                                            panel->makeMovingGraph("distribution", {1, 2, 3}, 0, 25, 50)};
    for (ui::Widget* w : quiet) clickOn(*w);
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(Reports, listenersRunByPriorityAndAListenerMayDetachTheReportingWidget) {
    std::vector<std::string> order;
    // The two listeners are added in the reverse order of their priorities 100 and 300. The lower
    // number runs first, so early comes before late.
    panel->addWidgetListener([&](const ui::WidgetEvent&) { order.push_back("late"); }, 300);
    panel->addWidgetListener([&](const ui::WidgetEvent&) { order.push_back("early"); }, 100);
    auto* reset = panel->makeLabelButton("Reset", false);
    // This listener is added without a priority. On the press report only, it detaches the
    // reporting button, which deletes the button while it is still reporting.
    panel->addWidgetListener([&](const ui::WidgetEvent& e) {
        if (ui::isOn(e.widget)) panel->detachWidget(e.widget);  // deletes the button that is reporting
    });
    const auto c = centreOf(*reset);
    driver->pressButton(c.x, c.y);
    driver->releaseButton(c.x, c.y);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late"})) << "the release of a detached button never comes";
    EXPECT_EQ(panel->findWidget("Reset"), nullptr);
}

TEST_F(Reports, aHiddenPanelTakesNoInputAndAHiddenWidgetIsNotHit) {
    auto* button = panel->makeLabelButton("PLAY", false);
    auto* slider = panel->makeSlider("Pitch", 36, 107, 60);
    // A hidden widget is not hit, so a click where the slider stands reports nothing. With the
    // panel hidden, even its shown button reports nothing and containsPoint is false; showing the
    // panel again brings back the press and release reports.
    slider->setShown(false);
    clickOn(*slider);
    EXPECT_TRUE(recorder.reports.empty());
    panel->setShown(false);
    clickOn(*button);
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_FALSE(button->containsPoint(centreOf(*button).x, centreOf(*button).y));
    panel->setShown(true);
    clickOn(*button);
    EXPECT_EQ(recorder.reports.size(), 2u);
}

TEST_F(Reports, onlyTheLeftButtonPressesWidgets) {
    auto* button = panel->makeLabelButton("COMPOSE", false);
    const auto c = centreOf(*button);
    driver->click(c.x, c.y, tk::rightButton);
    EXPECT_TRUE(recorder.reports.empty());
}

}  // namespace

namespace {

// The application's own handler of a press runs before the panel turns the press into a report.
class OrderApp : public tk::Application {
public:
    // The press goes into the same list the panel's listener writes to, so the order of the two
    // entries shows which one heard the press first.
    void mouseButtonWentDown(int, int, int) override { order.push_back("application"); }
    std::vector<std::string> order;
};

TEST(ReportOrder, theApplicationHearsAPressBeforeThePanelReportsIt) {
    // The unique_ptr hands the application to the driver, and applicationAs gives it back as an
    // OrderApp so the test can read its list.
    tk::TestDriver driver(std::make_unique<OrderApp>(), 320, 240);
    auto& app = driver.applicationAs<OrderApp>();
    {
        // The panel lives in an inner block, so it is destroyed before the order is checked, while
        // the driver is still alive.
        ui::Panel panel;
        auto* button = panel.makeLabelButton("COMPOSE", false);
        panel.addWidgetListener([&](const ui::WidgetEvent& e) {
            // Only the press report, where the button is on, adds "panel". The release's off
            // report adds nothing, which leaves one entry from each side.
            if (ui::isOn(e.widget)) app.order.push_back("panel");
        });
        const tk::Rect r = button->screenRect();
        driver.click(r.x + r.width / 2, r.y + r.height / 2);
    }
    EXPECT_EQ(app.order, (std::vector<std::string>{"application", "panel"}));
}

}  // namespace
