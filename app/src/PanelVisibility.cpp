// Which panels are shown: one method's panels at a time, the preview graph
// of the distribution target; the colour theme of every panel, fitted to the
// window's background; and the distribution previews.

#include "app/App.h"

#include <algorithm>
#include <initializer_list>

#include "engine/Distribution.h"
#include "widgets/widgets.h"

namespace app {

namespace {

void setShown(std::initializer_list<ui::Panel*> panels, bool show) {
    for (ui::Panel* panel : panels)
        if (panel) panel->setShown(show);
}

void setShown(const std::vector<ui::Panel*>& panels, bool show) {
    for (ui::Panel* panel : panels)
        if (panel) panel->setShown(show);
}

}  // namespace

void App::showIndependentStochasticPanels(bool show) {
    setShown({stochasticParametersPanel, scalePanel, distributionsPanel, distributionRadioPanel, pitchesGraphPanel},
             show);
    if (show) return;
    // Hiding also hides what only the target and distribution events show.
    setShown({fixedPitchPanel, fixedDurationPanel, fixedFigurePanel}, false);
    setShown(pitchesOptionPanels, false);
    setShown(durationsOptionPanels, false);
    setShown(notesSilencesOptionPanels, false);
    setShown({durationsGraphPanel, notesSilencesGraphPanel}, false);
}

void App::showMarkovChainsPanels(bool show) { setShown({markovPanel, markovAffectsPanel}, show); }

void App::showRandomWalkPanels(bool show) { setShown({randomWalkPanel, scalePanel}, show); }

void App::showMotivicDevelopmentPanels(bool show) {
    setShown({motivePanel, transformationsPanel, developmentSequencePanel}, show);
}

void App::showSerialismPanels(bool show) {
    setShown({seriesClassesPanel, seriesNumbersPanel, serialSequenceButtonsPanel, serialSequencePanel}, show);
}

void App::showFractionalNoisePanels(bool show) { setShown({noisePanel, noiseParametersPanel, noiseScalePanel}, show); }

void App::showChaoticResponsePanels(bool show) {
    setShown({functionPanel, chaoticParametersPanel, chaoticScalePanel, chaoticFixedDurationsPanel, logisticPanel},
             show);
    if (!show) setShown({henonPanel, mandelbrotPanel, tentPanel}, false);
}

void App::showDistributionTarget() {
    if (distributionTarget >= 1 && distributionTarget <= 3) {
        setShown({pitchesGraphPanel}, distributionTarget == 1);
        setShown({durationsGraphPanel}, distributionTarget == 2);
        setShown({notesSilencesGraphPanel}, distributionTarget == 3);
    }
    setShown({fixedPitchPanel, fixedDurationPanel, fixedFigurePanel}, false);
    setShown(pitchesOptionPanels, false);
    setShown(durationsOptionPanels, false);
    setShown(notesSilencesOptionPanels, false);
}

void App::applyTheme(int theme) {
    for (ui::Panel* panel : canvases) {
        panel->selectBuiltinTheme(theme);
        panel->showBackground(false);
    }
}

void App::applyBackground() {
    for (ui::Panel* panel : canvases) panel->setThemeBackdrop(backgroundColor);
    panelsBackdrop_ = backgroundColor;
}

void App::showDistributionPreview(engine::Distribution* distribution) {
    if (!distribution) return;
    // The samples are drawn whatever the target: they advance the generator
    // the composers share.
    const std::vector<float> histogram = distribution->getHistogram(1000);
    float top = 0;
    for (float bin : histogram) top = std::max(top, bin);
    ui::MovingGraph* graph = nullptr;
    switch (distributionTarget) {
        case 1: graph = pitchesGraph; break;
        case 2: graph = durationsGraph; break;
        case 3: graph = notesSilencesGraph; break;
        default: break;  // no target yet (during the GUI build): nothing is drawn
    }
    if (!graph) return;
    graph->setGraphBuffer(histogram);
    graph->setGraphMax(top + 5);
}

}  // namespace app
