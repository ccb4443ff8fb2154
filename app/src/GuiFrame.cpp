// The GUI build: drawing state, the six shared panels (METHOD, STYLE,
// control, console, score, OPTIONS), the panel rule, then the method panels
// and the closing theme.

#include "app/App.h"

#include "Dispatch.h"
#include "PanelParts.h"
#include "widgets/widgets.h"

namespace app {

namespace {

// Every panel's fonts: anti-aliased, full character set, no contours, at 150 dpi.
void loadPanelFonts(ui::Panel& panel) { panel.loadCanvasFonts(panelFontFile, true, true, false, 0.0f, 150); }

}  // namespace

// Each panel is owned by panels_ through a unique_ptr, so the returned pointer stays valid while
// the App lives, even when the vector grows. Fonts are loaded on every panel made here.
ui::Panel* App::newPanel() {
    panels_.push_back(std::make_unique<ui::Panel>());
    ui::Panel* panel = panels_.back().get();
    loadPanelFonts(*panel);
    return panel;
}

// The raw pointer is taken before the unique_ptr is moved into panels_, because owned is empty
// after the move.
ui::ScrollPanel* App::newScrollPanel(float x, float y, float width, float height) {
    auto owned = std::make_unique<ui::ScrollPanel>(x, y, width, height);
    ui::ScrollPanel* panel = owned.get();
    panels_.push_back(std::move(owned));
    loadPanelFonts(*panel);
    return panel;
}

// With a listener, every widget report from this panel runs onWidgetEvent at tk::panelPriority.
// The panel goes into canvases either way.
void App::addPanel(ui::Panel* panel, bool withListener) {
    if (withListener)
        panel->addWidgetListener([this](const ui::WidgetEvent& event) { onWidgetEvent(event); }, tk::panelPriority);
    canvases.push_back(panel);
}

// The three background ints are the same numbers as backgroundColor (236, 250, 244), because the
// STYLE panel's RED, GREEN and BLUE sliders are bound to those ints. The theme is applied last,
// after every panel exists.
void App::setupGUI() {
    backgroundRed = 236;
    backgroundGreen = 250;
    backgroundBlue = 244;
    backgroundColor = tk::Color(236, 250, 244, 255);

    appFont.loadFont(appFontFile, 100, false, false, false, 0.3f, 0);

    tk::setBackdrop([this] { drawBackdrop(); });
    tk::useBackgroundColor(backgroundColor);
    tk::limitFrameRate(60);
    tk::setSyncToRefresh(true);
    tk::antialiasLines();
    tk::setColor(0, 0, 0);

    setupSharedPanels();
    setupStochasticPanels();
    setupMarkovAndRandomWalkPanels();
    setupMotivicPanels();
    setupSerialismPanels();
    setupNoiseAndChaoticPanels();
    setupMethodHelpPanels();

    applyTheme(7);
}

void App::setupSharedPanels() {
    // METHOD
    methodPanel = newPanel();
    methodPanel->setCanvasPosition(0, 0);
    methodPanel->setCanvasWidth(200);
    methodPanel->setCanvasHeight(568);
    methodPanel->makeLabel("METHOD", ui::FontSize::Large);
    methodPanel->makeSpacer(1);
    // The options are listed in a different order from the methodId tables of the method events.
    // Those branches are registered by option name, so the order of this list does not decide the
    // method.
    ui::Radio* methods = methodPanel->makeRadio(
        "Method",
        {"Independent Stochastic", "Markov Chains", "Random Walk", "Fractional Noise", "Chaotic Response",
         "Motivic Development", "Serialism"},
        ui::Orientation::Vertical, ui::FontSize::Small);
    turnOn(*methods, "Independent Stochastic");
    addPanel(methodPanel);

    // STYLE: the kit's default size and place until 's' moves it.
    stylePanel = newPanel();
    stylePanel->makeLabel("STYLE", ui::FontSize::Medium);
    stylePanel->makeSpacer(1);
    stylePanel->makeFPSSlider("FPS", 400);
    stylePanel->makeSpacer(1);
    // THEME runs from 0 to 42 and starts at 3. Its branch truncates the value and passes it to
    // applyTheme.
    stylePanel->makeSlider("THEME", 0, 42, 3);
    stylePanel->makeSpacer(1);
    // These sliders keep pointers to App's own fields, which live as long as the panel they belong
    // to.
    stylePanel->makeSlider("RED", 0, 255, &backgroundRed);
    stylePanel->makeSlider("GREEN", 0, 255, &backgroundGreen);
    stylePanel->makeSlider("BLUE", 0, 255, &backgroundBlue);
    stylePanel->setShown(false);
    addPanel(stylePanel);

    // Control: infinite mode and the transport in one row, the tempo below.
    controlPanel = newPanel();
    controlPanel->setCanvasPosition(724, 568);
    controlPanel->setCanvasWidth(300);
    controlPanel->setCanvasHeight(200);
    controlPanel->setDefaultSliderHeight(24);
    controlPanel->setDefaultButtonSize(50);
    controlPanel->makeImageToggle("Infinite Mode", "GUI/infinite.png", false, 40, 40, 0, 0);
    // With the Right rule, the buttons from COMPOSE to STOP sit in one row after the Infinite Mode
    // toggle. The 10-wide spacer separates SAVE from the transport.
    controlPanel->setPlacementRule(ui::Placement::Right);
    controlPanel->makeImageButton("COMPOSE", "GUI/compose.png", false, 40, 40, 0, 0);
    controlPanel->makeImageButton("SAVE", "GUI/save.png", false, 40, 40, 0, 0);
    controlPanel->makeSpacer(10, 0);
    controlPanel->makeImageButton("PLAY", "GUI/play.png", false, 40, 40, 0, 0);
    // pauseToggle is kept so that the PLAY branch can switch the pause image off when it lifts a
    // pause.
    pauseToggle = controlPanel->makeImageToggle("PAUSE", "GUI/pause.png", false, 40, 40, 0, 0);
    controlPanel->makeImageButton("STOP", "GUI/stop.png", false, 40, 40, 0, 0);
    controlPanel->setPlacementRule(ui::Placement::Below);
    controlPanel->makeSpacer(0, 5);
    // The tempo runs from 1 to 200 and starts at 120. The TEMPO branch gives the player the
    // truncated value.
    controlPanel->makeSlider("TEMPO", 1, 200, 120);
    controlPanel->makeSpacer(0, 1);
    controlPanel->makeLabel("Console log", ui::FontSize::Small);
    addPanel(controlPanel);

    // Console and score: scrollable, over the whole drawing area, then put in place.
    auto makeScrollingPanel = [this](float x, float y, float width, float height) {
        // Each scrolling panel is first built over the whole drawing area and fitted to the
        // window, and only then moved and resized. It scrolls vertically only and does not snap
        // back.
        ui::ScrollPanel* panel = newScrollPanel(0, 0, static_cast<float>(tk::getDrawingWidth()),
                                                static_cast<float>(tk::getDrawingHeight()));
        panel->fitScrollAreaToWindow();
        panel->setScrollAxes(false, true);
        panel->setSnapBack(false);
        panel->setCanvasPosition(x, y);
        panel->setCanvasHeight(height);
        panel->setCanvasWidth(width);
        return panel;
    };
    // The control panel spans y 568 to 768, so the console (688 to 768, width 300 at x 724) fills
    // its lower 80 pixels, under the "Console log" label.
    consolePanel = makeScrollingPanel(724, 688, 300, 80);
    addPanel(consolePanel);
    // The score panel spans x 0 to 724, left of the control panel. Both panels end at y 768.
    scorePanel = makeScrollingPanel(0, 568, 724, 200);
    addPanel(scorePanel);

    // OPTIONS bar: a title strip.
    optionsBar = newPanel();
    // The bar starts at x 200, right of the 200-wide METHOD panel. Its width of 824 brings it to x
    // 1024, the control panel's right edge (724 + 300).
    optionsBar->setCanvasPosition(200, 0);
    optionsBar->setCanvasWidth(824);
    optionsBar->setCanvasHeight(40);
    optionsBar->makeLabel("OPTIONS", ui::FontSize::Large);
    optionsBar->makeSpacer(1);
    addPanel(optionsBar);
}

}  // namespace app
