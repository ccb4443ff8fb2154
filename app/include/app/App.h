#pragma once
// The application object: start-up, the frame loop (playback and the
// infinite-mode continuation, then background, grid and staff), the keys and
// mouse buttons that show the STYLE and QUICK HELP panels, every GUI panel
// and the one handler through which each widget report reaches the rest of
// the program.
//
//   App ......................... the application (one per run)
//     public
//       frame loop .............. startup, advanceFrame, renderFrame, input
//       panel building .......... newPanel, newScrollPanel, addPanel,
//                                 makeScalePanel (the panel files' helpers)
//       panel visibility ........ the seven show...Panels, showDistributionTarget
//       theme and previews ...... applyTheme, showDistributionPreview
//       events .................. onWidgetEvent, the dispatcher, replaceComposer
//       console ................. appendConsoleLine (the engine's console sink)
//       fields .................. every panel, widget and object the handlers
//                                 and the tests reach
//     private
//       start-up steps .......... drawBackdrop, drawGrid, setupGUI and the
//                                 setup...Panels of each panel file, the
//                                 register...Branches of each event file,
//                                 continueInfiniteMode
//
// Ownership: App owns everything it creates (panels, distributions, composers,
// the player and the staff view); fields that are plain pointers point into
// those stores and are never deleted through. Nothing is released before App
// itself, so a pointer taken from a field stays valid for the whole run.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Figure.h"
#include "toolkit/toolkit.h"

namespace engine {
class Composer;
class Distribution;
class IndependentStochasticComposer;
class UniformDistribution;
class LinearDistribution;
class TriangularDistribution;
class ExponentialDistribution;
class GaussianDistribution;
class CauchyDistribution;
class BetaDistribution;
class WeibullDistribution;
class PoissonDistribution;
}  // namespace engine

namespace ui {
class Panel;
class ScrollPanel;
class Label;
class Slider;
class Radio;
class TextArea;
class MovingGraph;
class ImageToggle;
struct WidgetEvent;
}  // namespace ui

namespace staff {
class Player;
class StaffView;
}  // namespace staff

namespace app {

class Dispatcher;

// The method numbers of the composers (their methodId), which the help
// panels and the method-dependent branches go by.
namespace method {
inline constexpr int independentStochastic = 0;
inline constexpr int markovChains = 1;
inline constexpr int randomWalk = 2;
inline constexpr int motivicDevelopment = 3;
inline constexpr int serialism = 4;
inline constexpr int fractionalNoise = 5;
inline constexpr int chaoticResponse = 6;
}  // namespace method

// Lines the console panel keeps; older ones are dropped.
inline constexpr std::size_t consoleHistoryLines = 200;

// Where the data files live, relative to the data folder.
inline constexpr const char* panelFontFile = "GUI/Lekton-Regular.ttf";
inline constexpr const char* appFontFile = "GUI/CLEFFA.TTF";

class App : public tk::Application {
public:
    App();
    ~App() override;

    // ---- Frame loop (called by the toolkit's run loop or a test driver) ----
    // Run loop: once, before the first frame: samples, distributions, the
    // first composer, the GUI, the distribution target, the staff pictures.
    void startup() override;
    // Run loop: every frame: one playback step and the infinite-mode
    // continuation; draws nothing.
    void advanceFrame() override;
    // Run loop: every frame after the clear: background, grid and staff; the
    // panels draw after it.
    void renderFrame() override;
    // Event pump: 's' moves the STYLE panel to (0, 400) and shows it.
    void keyWentDown(int key) override;
    // Event pump: the right button shows the current method's QUICK HELP at
    // the pointer; any other button hides the first visible help panel that
    // does not contain the pointer.
    void mouseButtonWentDown(int x, int y, int button) override;

    // ---- Panel building ----
    // Public because the panel files' local helpers build through them too;
    // only setupGUI's steps call them, while it runs.
    // A new empty panel (211 by 211 at (0, 0)) with the panel fonts loaded,
    // owned by App. Hand it to addPanel once its widgets are in.
    ui::Panel* newPanel();
    // A new empty scrollable panel with the given rectangle and the panel
    // fonts loaded, owned by App.
    ui::ScrollPanel* newScrollPanel(float x, float y, float width, float height);
    // The panel rule: appends the panel to `canvases` and, unless withListener
    // is false (the preview graphs), sends its widget reports to onWidgetEvent
    // at priority 200. Call it once per panel, after its widgets are added
    // (and after hiding a panel hidden at start).
    void addPanel(ui::Panel* panel, bool withListener = true);
    // A "Scale" list at (x, y), 210 by 360: the 38 scales, "Chromatic" on,
    // shown and dragged vertically in the 210 by 210 at its corner. Not yet
    // added (hand it to addPanel).
    ui::ScrollPanel* makeScalePanel(float x, float y);

    // ---- Panel visibility, theme and previews ----
    void showIndependentStochasticPanels(bool show);
    void showMarkovChainsPanels(bool show);
    void showRandomWalkPanels(bool show);
    void showMotivicDevelopmentPanels(bool show);
    void showSerialismPanels(bool show);
    void showFractionalNoisePanels(bool show);
    void showChaoticResponsePanels(bool show);
    // Shows the preview graph of distributionTarget and hides every option
    // and fixed-value panel of the three targets.
    void showDistributionTarget();
    // The built-in colour theme `theme` on every panel, backgrounds off.
    void applyTheme(int theme);
    // A histogram of 1000 samples of the distribution in the graph of the
    // current distributionTarget (none for a target other than 1 to 3).
    void showDistributionPreview(engine::Distribution* distribution);

    // ---- Events ----
    // The one handler of every panel: dispatches the report by widget name.
    void onWidgetEvent(const ui::WidgetEvent& event);
    // The dispatcher onWidgetEvent runs; branches are registered on it.
    Dispatcher& dispatcher() { return *dispatcher_; }
    // Makes `next` the current composer. The composer it replaces stays
    // alive (owned by App) until App goes, so pointers to it stay valid.
    engine::Composer* replaceComposer(std::unique_ptr<engine::Composer> next);
    // The current composer's methodId, or -1 with no composer.
    int currentMethodId() const;
    // The current composer as a K (a composer class, complete where this is
    // used), or nullptr while a composer of another class is current.
    template <class K>
    K* composerAs() const {
        return dynamic_cast<K*>(composer);
    }
    // The current composer as an Independent Stochastic composer, taken at
    // the entry of the event being handled (nullptr for another method).
    engine::IndependentStochasticComposer* stochasticComposer() const { return stochasticAtEntry_; }

    // ---- Console ----
    // The engine's console sink: one line above the previous ones in the
    // console panel, which moves down 28 pixels.
    void appendConsoleLine(const std::string& text);

    // ---- Application-wide objects ----
    engine::FigureSequence composition;                  // what is played and saved
    engine::Composer* composer = nullptr;                // current composer (owned in composers_)
    std::unique_ptr<staff::StaffView> staffView;
    std::unique_ptr<staff::Player> player;               // steps through `composition`
    bool infiniteMode = false;
    ui::ScrollPanel* consolePanel = nullptr;
    ui::ScrollPanel* scorePanel = nullptr;

    // ---- Distributions (one of each kind, shared by the targets and previews) ----
    std::unique_ptr<engine::UniformDistribution> uniformDistribution;
    std::unique_ptr<engine::LinearDistribution> linearDistribution;
    std::unique_ptr<engine::TriangularDistribution> triangularDistribution;
    std::unique_ptr<engine::ExponentialDistribution> exponentialDistribution;
    std::unique_ptr<engine::GaussianDistribution> gaussianDistribution;
    std::unique_ptr<engine::CauchyDistribution> cauchyDistribution;
    std::unique_ptr<engine::BetaDistribution> betaDistribution;
    std::unique_ptr<engine::WeibullDistribution> weibullDistribution;
    std::unique_ptr<engine::PoissonDistribution> poissonDistribution;

    // ---- All panels, in creation order (not owning) ----
    std::vector<ui::Panel*> canvases;

    // ---- Shared panels ----
    ui::Panel* methodPanel = nullptr;
    ui::Panel* controlPanel = nullptr;
    ui::Panel* stylePanel = nullptr;

    // ---- Background (the RED, GREEN and BLUE sliders write the floats) ----
    tk::Color backgroundColor{255, 255, 255, 255};
    float backgroundRed = 0;
    float backgroundGreen = 0;
    float backgroundBlue = 0;

    // ---- Font (loaded, never drawn with) ----
    tk::TrueTypeFont appFont;

    // ---- Transport ----
    ui::ImageToggle* pauseToggle = nullptr;
    ui::Panel* optionsBar = nullptr;

    // ---- Independent Stochastic ----
    ui::Panel* stochasticParametersPanel = nullptr;
    ui::ScrollPanel* scalePanel = nullptr;                // shared with Random Walk
    ui::Panel* distributionsPanel = nullptr;
    ui::Panel* distributionRadioPanel = nullptr;
    ui::MovingGraph* pitchesGraph = nullptr;
    ui::Panel* pitchesGraphPanel = nullptr;
    std::vector<ui::Panel*> pitchesOptionPanels;         // 8: linear ... Poisson
    ui::Panel* fixedPitchPanel = nullptr;
    ui::MovingGraph* durationsGraph = nullptr;
    ui::Panel* durationsGraphPanel = nullptr;
    std::vector<ui::Panel*> durationsOptionPanels;       // 8
    ui::Panel* fixedDurationPanel = nullptr;
    ui::MovingGraph* notesSilencesGraph = nullptr;
    ui::Panel* notesSilencesGraphPanel = nullptr;
    std::vector<ui::Panel*> notesSilencesOptionPanels;   // 8
    ui::Panel* fixedFigurePanel = nullptr;
    ui::Panel* stochasticHelpPanel = nullptr;

    // ---- Distribution target: 1 pitches, 2 durations, 3 notes or rests ----
    int distributionTarget = 0;

    // ---- Markov Chains ----
    ui::Panel* markovPanel = nullptr;
    ui::Panel* markovAffectsPanel = nullptr;
    ui::Slider* markovPitchSlider = nullptr;
    ui::Radio* markovDurationRadio = nullptr;
    ui::Label* markovFileLabel = nullptr;
    ui::Panel* markovHelpPanel = nullptr;

    // ---- Random Walk ----
    ui::Panel* randomWalkPanel = nullptr;
    ui::Panel* randomWalkHelpPanel = nullptr;

    // ---- Motivic Development ----
    ui::ScrollPanel* motivePanel = nullptr;
    ui::Panel* transformationsPanel = nullptr;
    ui::ScrollPanel* developmentSequencePanel = nullptr;
    std::vector<ui::Label*> motivicSequenceLabels;       // owned by developmentSequencePanel
    ui::Panel* motivicHelpPanel = nullptr;

    // ---- Serialism ----
    ui::Panel* seriesClassesPanel = nullptr;
    ui::Panel* seriesNumbersPanel = nullptr;
    ui::Panel* serialSequenceButtonsPanel = nullptr;
    ui::ScrollPanel* serialSequencePanel = nullptr;
    ui::TextArea* melodicClassesText = nullptr;
    ui::TextArea* rhythmicClassesText = nullptr;
    ui::TextArea* seriesText = nullptr;
    std::vector<std::string> pickedMelodicClasses;
    std::vector<std::string> pickedRhythmicClasses;
    std::vector<std::string> pickedSeriesNumbers;
    std::vector<ui::Label*> serialSequenceLabels;        // owned by serialSequencePanel
    ui::Panel* serialismHelpPanel = nullptr;

    // ---- Fractional Noise ----
    ui::Panel* noisePanel = nullptr;
    ui::Panel* noiseParametersPanel = nullptr;
    ui::ScrollPanel* noiseScalePanel = nullptr;
    ui::Slider* noisePitchSlider = nullptr;
    ui::Radio* noiseDurationRadio = nullptr;
    ui::Panel* noiseHelpPanel = nullptr;

    // ---- Chaotic Response ----
    ui::Panel* functionPanel = nullptr;
    ui::Panel* chaoticParametersPanel = nullptr;
    ui::Panel* chaoticFixedDurationsPanel = nullptr;
    ui::ScrollPanel* chaoticScalePanel = nullptr;
    ui::Panel* logisticPanel = nullptr;
    ui::Panel* henonPanel = nullptr;
    ui::Panel* mandelbrotPanel = nullptr;
    ui::Panel* tentPanel = nullptr;
    ui::Panel* chaoticHelpPanel = nullptr;

private:
    // The steps of startup, advanceFrame and renderFrame, private because
    // each belongs at its place there: setupGUI and the register...Branches
    // run once, and a second call would build or register everything again.

    // The frame's backdrop, set at start-up: the grid over the background.
    void drawBackdrop();
    // drawBackdrop: lines every xStep by yStep pixels over the drawing area,
    // in the current colour.
    void drawGrid(float xStep, float yStep);
    // The infinite-mode step of advanceFrame.
    void continueInfiniteMode();

    // ---- GUI build (each panel file defines its own setup...Panels) ----
    // startup: every panel, once: the shared panels, the Independent
    // Stochastic panels, the method panels, the help panels, theme 7.
    void setupGUI();
    // setupGUI: the shared panels (METHOD, STYLE, control, console, score, OPTIONS).
    void setupSharedPanels();
    // setupGUI: the Independent Stochastic panels.
    void setupStochasticPanels();
    // setupGUI: the Markov Chains and Random Walk panels.
    void setupMarkovAndRandomWalkPanels();
    // setupGUI: the Motivic Development panels.
    void setupMotivicPanels();
    // setupGUI: the Serialism panels.
    void setupSerialismPanels();
    // setupGUI: the Fractional Noise and Chaotic Response panels.
    void setupNoiseAndChaoticPanels();
    // setupGUI: the QUICK HELP panels of Markov Chains, Random Walk, Fractional
    // Noise, Chaotic Response, Motivic Development and Serialism, in that order.
    void setupMethodHelpPanels();

    // ---- Dispatch branches (each event file registers its own widgets') ----
    // startup, once each, before any report arrives.
    void registerTransportBranches();
    void registerStochasticBranches();
    // The method names, "Infinite Mode", "SAVE", "Select .mid file", the
    // serialism toggles, then the four below.
    void registerMethodBranches();
    void registerMarkovAndRandomWalkBranches();
    void registerMotivicBranches();
    void registerSerialismBranches();
    void registerNoiseAndChaoticBranches();

    std::unique_ptr<Dispatcher> dispatcher_;
    std::vector<std::unique_ptr<ui::Panel>> panels_;                 // every panel made
    std::vector<std::unique_ptr<engine::Composer>> composers_;       // every composer made
    engine::IndependentStochasticComposer* stochasticAtEntry_ = nullptr;
};

}  // namespace app
