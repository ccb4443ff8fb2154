// The Markov Chains panels (the learning file and the musical parameters,
// and what the chain may change: pitches, durations) and the Random Walk
// panel, with the branches their widgets raise. The shared musical
// parameters ("Stems", "Meter", "Pattern", "Octaves", "Scale") have their
// branches with the Independent Stochastic events.

#include "app/App.h"

#include "Dispatch.h"
#include "EventValues.h"
#include "GuiNames.h"
#include "PanelParts.h"
#include "engine/MarkovChainsComposer.h"
#include "engine/RandomWalkComposer.h"
#include "widgets/widgets.h"

namespace app {

void App::setupMarkovAndRandomWalkPanels() {
    // ---- markovPanel: the learning file and the musical parameters ----
    markovPanel = newPanel();
    markovPanel->setCanvasHeight(360);
    markovPanel->setCanvasWidth(200);
    markovPanel->setCanvasPosition(210, 40);
    markovPanel->makeLabelButton("Select .mid file", false, false);
    markovFileLabel = markovPanel->makeLabel("No file", ui::FontSize::Small);
    markovPanel->makeSpacer(1);
    markovPanel->makeLabel("MUSICAL PARAMETERS", ui::FontSize::Medium);
    markovPanel->makeSlider("Stems", 1, 20, 1);
    addMeterAndPattern(*markovPanel);
    markovPanel->makeSlider("Octave", 1, 6, 3);
    markovPanel->makeLabel("Starting Note", ui::FontSize::Small);
    markovPanel->makeRadio("Starting Note", names::noteNames(), ui::Orientation::Vertical);
    markovPanel->fitCanvasToWidgets();
    addPanel(markovPanel);

    // ---- markovAffectsPanel: drawn or fixed pitches and durations; keeps 210 by 450 ----
    markovAffectsPanel = newPanel();
    markovAffectsPanel->setCanvasHeight(450);
    markovAffectsPanel->setCanvasWidth(210);
    markovAffectsPanel->setCanvasPosition(420, 40);
    markovAffectsPanel->makeLabel("PITCHES", ui::FontSize::Medium);
    turnOn(*markovAffectsPanel->makeRadio("MCPAffects", {"Affects pitches", "Fixed pitches"}), "Affects pitches");
    markovPitchSlider = markovAffectsPanel->makeSlider("Pitch", 36, 107, 60);
    markovPitchSlider->setShown(false);
    markovAffectsPanel->makeSpacer(0, 10);
    markovAffectsPanel->makeLabel("DURATIONS", ui::FontSize::Medium);
    turnOn(*markovAffectsPanel->makeRadio("MCDAffects", {"Affects durations", "Fixed durations"}), "Affects durations");
    markovAffectsPanel->makeSpacer(0, 2);
    markovDurationRadio = markovAffectsPanel->makeRadio("MCDuration", names::durationNames());
    markovDurationRadio->setShown(false);
    turnOn(*markovDurationRadio, "Quarter");
    addPanel(markovAffectsPanel);
    showMarkovChainsPanels(false);

    // ---- randomWalkPanel: the walk's musical parameters (its scale is the stochastic scalePanel) ----
    randomWalkPanel = newPanel();
    randomWalkPanel->setCanvasHeight(360);
    randomWalkPanel->setCanvasWidth(200);
    randomWalkPanel->setCanvasPosition(210, 40);
    randomWalkPanel->makeLabel("MUSICAL PARAMETERS", ui::FontSize::Medium);
    randomWalkPanel->makeRangeSlider("Octaves", 1, 6, 2, 4);
    randomWalkPanel->makeSlider("Stems", 1, 20, 1);
    addMeterAndPattern(*randomWalkPanel);
    randomWalkPanel->makeLabel("Figure", ui::FontSize::Small);
    randomWalkPanel->makeRadio("Figure", names::durationNames());
    randomWalkPanel->setShown(false);
    randomWalkPanel->fitCanvasToWidgets();
    addPanel(randomWalkPanel);
}

void App::registerMarkovAndRandomWalkBranches() {
    Dispatcher& d = dispatcher();

    // "Octave" is also the Serialism octave: this branch only for Markov Chains.
    d.registerBranch(Group::B, "Octave", [this](const ui::WidgetEvent& e) {
        auto* m = composerAs<engine::MarkovChainsComposer>();
        if (!m) return false;
        m->octave = sliderInt(e);
        return true;
    });
    // "Pitch" of group D is the Markov fixed pitch (the other "Pitch" sliders are tested in groups A and C).
    d.registerBranch(Group::D, "Pitch", [this](const ui::WidgetEvent& e) {
        auto* m = composerAs<engine::MarkovChainsComposer>();
        if (!m || !dynamic_cast<ui::Slider*>(e.widget)) return false;
        m->fixedPitch = sliderInt(e);
        return true;
    });

    d.registerOwnerBranch("Starting Note", [this](const ui::WidgetEvent& e) {
        auto* m = composerAs<engine::MarkovChainsComposer>();
        const int pitchClass = names::indexOf(names::noteNames(), e.name);
        if (!m || pitchClass < 0) return false;
        m->startPitchClass = pitchClass;
        return true;
    });
    d.registerOwnerBranch("MCPAffects", [this](const ui::WidgetEvent& e) {
        auto* m = composerAs<engine::MarkovChainsComposer>();
        if (!m) return false;
        if (e.name == "Affects pitches") {
            m->fixedPitch = -1;
            markovPitchSlider->setShown(false);  // it keeps its value
        } else if (e.name == "Fixed pitches") {
            markovPitchSlider->setShown(true);
            markovPitchSlider->moveSliderTo(60);
            m->fixedPitch = 60;
        } else {
            return false;
        }
        return true;
    });
    d.registerOwnerBranch("MCDAffects", [this](const ui::WidgetEvent& e) {
        auto* m = composerAs<engine::MarkovChainsComposer>();
        if (!m) return false;
        if (e.name == "Affects durations") {
            m->fixedDuration = engine::figure::NotAFigure;
            markovDurationRadio->setShown(false);
        } else if (e.name == "Fixed durations") {
            markovDurationRadio->setShown(true);
            // Only "Quarter" is switched on: an option chosen before stays lit too.
            turnOn(*markovDurationRadio, "Quarter");
            m->fixedDuration = engine::figure::Quarter;
        } else {
            return false;
        }
        return true;
    });
    d.registerOwnerBranch("MCDuration", [this](const ui::WidgetEvent& e) {
        auto* m = composerAs<engine::MarkovChainsComposer>();
        const int code = names::indexOf(names::durationNames(), e.name);
        if (!m || code < 0) return false;
        m->fixedDuration = code;
        return true;
    });

    d.registerOwnerBranch("Figure", [this](const ui::WidgetEvent& e) {
        auto* w = composerAs<engine::RandomWalkComposer>();
        const int code = names::indexOf(names::durationNames(), e.name);
        if (!w || code < 0) return false;
        w->stepFigure = code;
        return true;
    });
}

}  // namespace app
