// Placement, fitting, visibility, finding and removing, themes, and a panel
// that gains thousands of widgets the way the console log does.

#include <cmath>

#include "Fixture.h"

namespace {

using namespace uitest;
namespace metrics = ui::metrics;

using Layout = Headless;

// A default panel and a default scroll panel both start at the origin as a 211 by 211 square,
// shown, on built-in theme 7. The width checks later in this file, such as 211 - 2 * padding, rest
// on that default.
TEST_F(Layout, aNewPanelIs211By211AtTheOrigin) {
    ui::Panel panel;
    EXPECT_EQ(panel.getBounds(), (tk::Rect{0, 0, 211, 211}));
    ui::ScrollPanel scroll;
    EXPECT_EQ(scroll.getBounds(), (tk::Rect{0, 0, 211, 211}));
    EXPECT_TRUE(panel.isShown());
    EXPECT_EQ(panel.themeNumber(), 7);
}

TEST_F(Layout, widgetsGoBelowRightOfOrAboveThePreviousOne) {
    ui::Panel panel;
    panel.loadCanvasFonts(testFont);
    auto* first = panel.makeLabelToggle("A", false, 28, 28);
    // The first widget has nothing before it, so it starts at the padding in both directions and
    // keeps the 28 by 28 size it was given.
    EXPECT_EQ(first->rect(), (tk::Rect{metrics::padding, metrics::padding, 28, 28}));
    panel.setPlacementRule(ui::Placement::Right);
    auto* right = panel.makeImageToggle("B", testImage, false, 40, 40);
    EXPECT_FLOAT_EQ(right->rect().x, first->rect().right() + metrics::spacing);
    EXPECT_FLOAT_EQ(right->rect().y, first->rect().y);
    panel.setPlacementRule(0, -1);  // below, left-aligned with the panel
    auto* below = panel.makeLabelButton("C", false);
    EXPECT_FLOAT_EQ(below->rect().x, metrics::padding);
    // The row holds a 28-pixel label toggle and a 40-pixel image toggle, so the next row starts
    // under the image toggle's bottom, not under the first widget's.
    EXPECT_FLOAT_EQ(below->rect().y, right->rect().bottom() + metrics::spacing) << "below the taller widget of the row";
    EXPECT_FLOAT_EQ(below->rect().width, 211 - 2 * metrics::padding) << "a label button spans the panel";
    panel.setPlacementRule(ui::Placement::Above);
    // Above puts the text area's bottom one spacing over the top of the widget made just before
    // it, the label button.
    auto* above = panel.makeTextArea("text", "line");
    EXPECT_FLOAT_EQ(above->rect().bottom(), below->rect().y - metrics::spacing);
    panel.setPlacementRule(ui::Placement::Below);
    // The two trailing arguments shift the widget from its placed spot: 10 to the right of the
    // padding, and 5 further down than one spacing below the text area.
    auto* shifted = panel.makeImageButton("D", testImage, false, 40, 40, 10, 5);
    EXPECT_FLOAT_EQ(shifted->rect().x, metrics::padding + 10);
    EXPECT_FLOAT_EQ(shifted->rect().y, above->rect().bottom() + metrics::spacing + 5);
}

// Fitting sets the height to the lowest shown widget's bottom plus padding, rounded up with ceil.
// The hidden radio is left out until it is shown again, and the width of 300 set before is kept.
TEST_F(Layout, fittingTakesTheExtentOfTheShownWidgets) {
    ui::Panel panel;
    panel.loadCanvasFonts(testFont);
    panel.setCanvasWidth(300);
    panel.makeLabel("FIXED PITCHES", ui::FontSize::Large);
    auto* slider = panel.makeSlider("Pitch", 36, 107, 60);
    auto* hidden = panel.makeRadio("FSDuration", {"Whole", "Half", "Quarter"});
    hidden->setShown(false);
    panel.fitCanvasToWidgets();
    EXPECT_FLOAT_EQ(panel.getBounds().height, std::ceil(slider->rect().bottom() + metrics::padding));
    EXPECT_FLOAT_EQ(panel.getBounds().width, 300) << "across-the-panel widgets keep the width";
    hidden->setShown(true);
    panel.fitCanvasToWidgets();
    EXPECT_FLOAT_EQ(panel.getBounds().height, std::ceil(hidden->rect().bottom() + metrics::padding));
}

TEST_F(Layout, aNarrowerPanelWrapsItsTextAreasAgain) {
    ui::Panel panel;
    panel.loadCanvasFonts(testFont);
    panel.setCanvasWidth(400);
    auto* text = panel.makeTextArea("", "There are 9 (plus fixed values) probability density functions that can be "
                                        "modified by it's parameters.");
    // The line count at 400 pixels is taken first, because narrowing the canvas to 150 must rewrap
    // this same text area without it being made again.
    const auto wideLines = text->lines().size();
    panel.setCanvasWidth(150);
    EXPECT_GT(text->lines().size(), wideLines);
    EXPECT_FLOAT_EQ(text->rect().width, 150 - 2 * metrics::padding);
    // The area's height is the third entry of metrics::lineHeights times the line count. Each
    // wrapped line, measured with the small canvas font, fits the new width.
    EXPECT_FLOAT_EQ(text->rect().height, metrics::lineHeights[2] * text->lines().size());
    const tk::TrueTypeFont* font = panel.canvasFont(ui::FontSize::Small);
    ASSERT_NE(font, nullptr);
    for (const auto& line : text->lines()) EXPECT_LE(font->stringWidth(line), text->rect().width) << line;
}

TEST_F(Layout, aTextAreaCountsLinesByLineEndsWithoutAFinalEmptyOne) {
    ui::Panel panel;
    // A trailing line end adds no empty last line, yet an inner empty line counts: "one\n\n" holds
    // "one" and an empty line, two in all, while "" and "\n" each give one.
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 1}, {"\n", 1}, {"one", 1}, {"one\n", 1}, {"one\ntwo", 2}, {"one\n\n", 2}};
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(panel.makeTextArea("text", text)->lines().size(), lines) << '"' << text << '"';
    }
}

TEST_F(Layout, theBoundsAreLiveAndMovingThemMovesTheWidgets) {
    ui::Panel panel;
    auto* button = panel.makeLabelButton("PLAY", false);
    const tk::Rect before = button->screenRect();
    // getBounds returns the panel's live rectangle, so writing to it moves the panel. Screen
    // positions are worked out from it when asked, so 28 down and x from 0 to 50 shift the button
    // by the same amounts.
    panel.getBounds().y += 28;
    panel.getBounds().x = 50;
    EXPECT_FLOAT_EQ(button->screenRect().y, before.y + 28);
    EXPECT_FLOAT_EQ(button->screenRect().x, before.x + 50);
}

TEST_F(Layout, consoleLinesStackAboveEachOtherWhileThePanelMovesDown) {
    ui::ScrollPanel console(0, 0, 640, 480);
    console.loadCanvasFonts(testFont);
    console.fitScrollAreaToWindow();
    console.setScrollAxes(false, true);
    console.setSnapBack(false);
    console.setCanvasPosition(340, 400);
    console.setCanvasHeight(80);
    console.setCanvasWidth(300);
    std::vector<float> lineTops;
    for (const char* line : {"Got 12 figures ", "Playing...", "Stoped"}) {
        // Each pass makes a blank text area, then the log line above it, then moves the panel down
        // 28 pixels, the way a console appends a line.
        console.setPlacementRule(ui::Placement::Above);
        console.makeTextArea("text", "\n");
        auto* text = console.makeTextArea("text", line);
        console.getBounds().y += 28;
        lineTops.push_back(text->screenRect().y);
    }
    ASSERT_EQ(console.widgetCount(), 6u);
    EXPECT_EQ(dynamic_cast<ui::TextArea*>(console.widgets()[0].get())->getText(), "\n");
    EXPECT_EQ(dynamic_cast<ui::TextArea*>(console.widgets()[5].get())->getText(), "Stoped");
    // Three passes of 28 pixels take the panel from 400 to 484. The widget list keeps the order of
    // making, with the blank area first and the last line sixth.
    EXPECT_FLOAT_EQ(console.getBounds().y, 400 + 84);
    // Two one-line text areas and their spacing take the 28 pixels the panel moves,
    // so each new line appears where the one before it did.
    EXPECT_FLOAT_EQ(lineTops[1], lineTops[0]);
    EXPECT_FLOAT_EQ(lineTops[2], lineTops[0]);
    EXPECT_GE(lineTops[0], 400) << "inside the scroll area that opens at the panel's position";
}

TEST_F(Layout, hitTestingStaysRightInAPanelOfThousandsOfWidgetsAddedUpwards) {
    ui::ScrollPanel panel(0, 0, 640, 480);
    panel.fitScrollAreaToWindow();
    panel.setPlacementRule(ui::Placement::Above);
    Recorder recorder;
    recorder.listenTo(panel);
    for (int i = 0; i < 3000; ++i) panel.makeLabelButton(std::to_string(i), false);
    // Newest on top: move the panel so that the last buttons are on screen.
    panel.getBounds().y = -panel.widgets().back()->rect().y;
    for (int i : {2999, 2990, 2981}) {
        const ui::Widget* w = panel.findWidget(std::to_string(i));
        ASSERT_NE(w, nullptr);
        // Hit-testing at each button's centre must return that very button, not a neighbour, even
        // after 3000 upward placements.
        EXPECT_EQ(panel.widgetAt(centreOf(*w).x, centreOf(*w).y), w) << i;
    }
    clickOn(*panel.findWidget("2995"));
    // A click is a press and a release, so it gives two reports, and the first names the clicked
    // button.
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[0].name, "2995");
}

TEST_F(Layout, findDetachAndClear) {
    ui::Panel panel;
    panel.makeLabel("DEVELOPMENT SEQUENCE");
    auto* reset = panel.makeLabelButton("Reset", false);
    auto* radio = panel.makeRadio("Type", {"Note", "Silence", "Reset"});
    // "Reset" names both the button and the radio's third option. The search returns the button
    // because the panel's own widgets are searched first.
    EXPECT_EQ(panel.findWidget("Reset"), reset) << "the panel's own widgets come before radio options";
    EXPECT_EQ(panel.findWidget("Silence"), radio->toggleList()[1]);
    EXPECT_EQ(panel.findWidgetAs<ui::Radio>("Type"), radio);
    EXPECT_EQ(panel.findWidget("nothing"), nullptr);

    auto* first = panel.makeLabel("1 REPETITION ", ui::FontSize::Small);
    panel.makeLabel("2 INVERT ", ui::FontSize::Small);
    EXPECT_FALSE(panel.detachWidget(radio->toggleList()[0])) << "an option belongs to its radio";
    EXPECT_TRUE(panel.detachWidget(first));
    EXPECT_FALSE(panel.detachWidget(first)) << "already gone";
    // With first gone, the last widget is the "2 INVERT " label. Removing it leaves the radio
    // last, so the next label is placed from the radio's bottom.
    auto* last = panel.widgets().back().get();
    EXPECT_TRUE(panel.detachWidget(last));
    auto* next = panel.makeLabel("1 RETROGRADE ", ui::FontSize::Small);
    EXPECT_FLOAT_EQ(next->rect().y, radio->rect().bottom() + metrics::spacing) << "below the last remaining widget";
    panel.clearCanvas();
    // clearCanvas empties the panel, the radio's options included, so no search finds "Reset"
    // afterwards.
    EXPECT_EQ(panel.widgetCount(), 0u);
    EXPECT_EQ(panel.findWidget("Reset"), nullptr);
}

TEST_F(Layout, aHiddenPanelDrawsNothing) {
    // The point 150,150 lies inside the default 211-pixel square placed at 100,100, so theme 1's
    // background shows there until the panel is hidden or its background is switched off.
    tk::useBackgroundColor(tk::Color(236, 250, 244));
    ui::Panel panel;
    panel.setCanvasPosition(100, 100);
    panel.selectBuiltinTheme(1);
    driver->stepFrames(1);
    const tk::Color shown = driver->readPixel(150, 150);
    EXPECT_NE(shown, tk::Color(236, 250, 244));
    panel.setShown(false);
    driver->stepFrames(1);
    EXPECT_EQ(driver->readPixel(150, 150), tk::Color(236, 250, 244));
    panel.setShown(true);
    panel.showBackground(false);
    driver->stepFrames(1);
    EXPECT_EQ(driver->readPixel(150, 150), tk::Color(236, 250, 244)) << "no rectangle without the background";
}

TEST_F(Layout, selectingAThemeChangesTheFillColourAndClampsTheNumber) {
    ui::Panel panel;
    panel.selectBuiltinTheme(12);
    // With no backdrop set, theme 12's fill matches the built-in theme worked out against white.
    // Numbers past the highest are clamped, so 50 becomes 44.
    EXPECT_EQ(panel.getWidgetFillColor(), ui::builtinTheme(12, tk::Color(255, 255, 255)).fill) << "white until told";
    panel.selectBuiltinTheme(50);
    EXPECT_EQ(panel.themeNumber(), 44);
}

TEST_F(Layout, aNewBackdropRefitsTheThemeAndLaterThemesFitItToo) {
    ui::Panel panel;
    panel.selectBuiltinTheme(20);
    const tk::Color dark(20, 10, 30);
    // The backdrop is stored opaque even when given with alpha 0, and the current theme is worked
    // out again against it. A later theme selection keeps using the stored backdrop.
    panel.setThemeBackdrop(dark.withAlpha(0));
    EXPECT_EQ(panel.themeBackdrop(), dark) << "a backdrop is opaque";
    EXPECT_EQ(panel.theme().fill, ui::builtinTheme(20, dark).fill);
    EXPECT_EQ(panel.theme().outline, ui::builtinTheme(20, dark).outline);
    EXPECT_NE(panel.theme().fill, ui::builtinTheme(20, tk::Color(255, 255, 255)).fill) << "light ink on a dark backdrop";
    panel.selectBuiltinTheme(5);
    EXPECT_EQ(panel.theme().fill, ui::builtinTheme(5, dark).fill);
}

}  // namespace

namespace {

// This test has no Headless fixture, so no window or driver exists. Building, wrapping, fitting
// and draw must still run, and searching into a radio still works.
TEST(PanelWithoutWindow, buildsFindsAndDrawsNothingWithoutAWindow) {
    ui::Panel panel;
    panel.loadCanvasFonts(uitest::testFont);
    auto* radio = panel.makeRadio("Method", {"Independent Stochastic", "Markov Chains"});
    radio->toggleList()[0]->setOn(true);
    panel.makeTextArea("", "Some help text that wraps, or not, without a window.");
    panel.fitCanvasToWidgets();
    panel.draw();
    EXPECT_EQ(panel.findWidget("Markov Chains"), radio->toggleList()[1]);
}

}  // namespace
