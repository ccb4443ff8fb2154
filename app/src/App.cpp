// The application's life: construction, start-up, the frame loop, the draw
// step and the application's own keyboard and mouse handlers.

#include "app/App.h"

#include <cmath>
#include <iostream>

#include "Dispatch.h"
#include "engine/ChaoticComposer.h"
#include "engine/Composer.h"
#include "engine/ConsoleLog.h"
#include "engine/Distribution.h"
#include "engine/FractionalNoiseComposer.h"
#include "engine/IndependentStochasticComposer.h"
#include "engine/NoteFileLoader.h"
#include "engine/RandomWalkComposer.h"
#include "midi/MidiFiles.h"
#include "staff/Player.h"
#include "staff/SampleBank.h"
#include "staff/StaffView.h"
#include "widgets/widgets.h"

namespace app {

App::App()
    : staffView(std::make_unique<staff::StaffView>()),
      player(std::make_unique<staff::Player>(composition, *staffView)),
      dispatcher_(std::make_unique<Dispatcher>()) {
    // A composer exists from the start; startup replaces it.
    replaceComposer(std::make_unique<engine::RandomWalkComposer>());
    engine::setConsoleSink([this](const std::string& line) { appendConsoleLine(line); });
    engine::setNoteFileLoader([](const std::string& path) { return midi::loadMidiFile(path); });
}

App::~App() {
    // The engine must not call into a destroyed App.
    engine::setConsoleSink({});
    engine::setNoteFileLoader({});
}

engine::Composer* App::replaceComposer(std::unique_ptr<engine::Composer> next) {
    composers_.push_back(std::move(next));
    composer = composers_.back().get();
    return composer;
}

int App::currentMethodId() const { return composer ? static_cast<int>(composer->methodId) : -1; }

void App::startup() {
    std::cout << "loading" << std::endl;
    player->setSampleBank(staff::loadPianoSamples());

    // Each distribution keeps its constructor's values apart from these
    // start-up settings; the parameter sliders show the constructors' values.
    uniformDistribution = std::make_unique<engine::UniformDistribution>();
    linearDistribution = std::make_unique<engine::LinearDistribution>();
    linearDistribution->direction = 1;
    triangularDistribution = std::make_unique<engine::TriangularDistribution>();
    triangularDistribution->triangleBase = 1.0f;
    triangularDistribution->rangeLow = std::abs(0.5f - triangularDistribution->center);
    triangularDistribution->rangeHigh = triangularDistribution->center + 0.5f;
    exponentialDistribution = std::make_unique<engine::ExponentialDistribution>();
    gaussianDistribution = std::make_unique<engine::GaussianDistribution>();
    gaussianDistribution->mu = 0.5f;
    cauchyDistribution = std::make_unique<engine::CauchyDistribution>();
    cauchyDistribution->scale = 10.0f;
    betaDistribution = std::make_unique<engine::BetaDistribution>();
    betaDistribution->shapeB = 1.0f;
    betaDistribution->shapeA = 50.0f;
    weibullDistribution = std::make_unique<engine::WeibullDistribution>();
    weibullDistribution->shapeK = 0.5f;
    weibullDistribution->scale = 0.1f;
    poissonDistribution = std::make_unique<engine::PoissonDistribution>();

    replaceComposer(std::make_unique<engine::IndependentStochasticComposer>(uniformDistribution.get()));

    registerTransportBranches();
    registerStochasticBranches();
    setupGUI();
    registerMethodBranches();
    distributionTarget = 1;
    staffView->loadStaffImages();
}

void App::advanceFrame() {
    if (player->isStopped()) return;
    player->updatePlayback();
    if (infiniteMode) continueInfiniteMode();
}

void App::continueInfiniteMode() {
    // Tested every frame, not only when the index changes: a continuation
    // that composes nothing is tried again on the next frame.
    const int i = player->currentIndex();
    int n = static_cast<int>(composition.size());
    if (i == n - 3 && currentMethodId() == method::randomWalk) {
        composition.pop_back();
        n -= 1;
    }
    if (i == n - 2) {
        composer->stems = 5;
        engine::FigureSequence more = composer->compose();
        composition.insert(composition.end(), more.begin(), more.end());
    }
}

void App::renderFrame() {
    const tk::Color ink = controlPanel ? controlPanel->getWidgetFillColor() : tk::Color(0, 0, 0);
    const tk::Color figureInk = scorePanel ? scorePanel->getWidgetFillColor() : tk::Color(0, 0, 0);
    backgroundColor = tk::Color(static_cast<int>(backgroundRed), static_cast<int>(backgroundGreen),
                                static_cast<int>(backgroundBlue), 255);
    // The frame starts from the background and the grid (the backdrop set at
    // start-up); a new colour starts it over.
    if (backgroundColor != tk::getBackgroundColor()) tk::useBackgroundColor(backgroundColor);

    // Blending stays on throughout: the staff fades its figures, and the panels
    // drawn after this blend their pictures and theme colours.
    tk::alphaBlendingOn();
    tk::setColor(ink.r, ink.g, ink.b, 255);
    staffView->drawStaff(ink.withAlpha(255), figureInk.withAlpha(255));
}

void App::drawBackdrop() {
    // The grid is a faint wash of black at alpha 10 over the background.
    tk::alphaBlendingOn();
    tk::setColor(0, 0, 0, 10);
    drawGrid(8, 8);
}

void App::drawGrid(float xStep, float yStep) {
    const float w = static_cast<float>(tk::getDrawingWidth());
    const float h = static_cast<float>(tk::getDrawingHeight());
    for (float y = 0; y < h; y = static_cast<float>(static_cast<int>(y + yStep))) tk::strokeLine(0, y, w, y);
    for (float x = 0; x < w; x = static_cast<float>(static_cast<int>(x + xStep))) tk::strokeLine(x, 0, x, h);
}

void App::keyWentDown(int key) {
    if (key != 's' || !stylePanel) return;
    stylePanel->setCanvasPosition(0, 400);
    stylePanel->setShown(true);
}

void App::mouseButtonWentDown(int x, int y, int button) {
    // Indexed by methodId.
    ui::Panel* const byMethod[] = {stochasticHelpPanel, markovHelpPanel, randomWalkHelpPanel, motivicHelpPanel,
                                   serialismHelpPanel,  noiseHelpPanel,  chaoticHelpPanel};
    if (button == tk::rightButton) {
        const int id = currentMethodId();
        if (id < 0 || id > 6 || !byMethod[id]) return;
        byMethod[id]->setCanvasPosition(static_cast<float>(x), static_cast<float>(y));
        byMethod[id]->setShown(true);
        return;
    }
    // One click hides at most one help panel: the first shown one the click is outside of.
    ui::Panel* const inHidingOrder[] = {stochasticHelpPanel, markovHelpPanel, randomWalkHelpPanel, noiseHelpPanel,
                                        chaoticHelpPanel,    motivicHelpPanel, serialismHelpPanel};
    for (ui::Panel* help : inHidingOrder) {
        if (!help || help->containsPoint(static_cast<float>(x), static_cast<float>(y)) || !help->isShown()) continue;
        help->setShown(false);
        return;
    }
}

}  // namespace app
