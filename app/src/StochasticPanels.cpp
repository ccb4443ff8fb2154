// The 35 panels of the Independent Stochastic method: musical parameters,
// the scale list, the distribution targets, the "Distribution" radio, one
// preview graph, one fixed-value panel and eight option panels per target,
// and the method's QUICK HELP.

#include "app/App.h"

#include "GuiNames.h"
#include "PanelParts.h"
#include "engine/Distribution.h"
#include "widgets/widgets.h"

namespace app {

namespace {

// The widgets of one option panel after its "OPTIONS" label; index 0 linear ... 7 Poisson.
void addOptionWidgets(ui::Panel& panel, int distribution) {
    switch (distribution) {
        case 0: panel.makeRadio("Direction", {"Up", "Down"}, ui::Orientation::Vertical, ui::FontSize::Small); break;
        case 1: panel.makeSlider("Triangle Base", 0.01f, 1, 1); break;
        case 2: panel.makeSlider("Lambda", 0.5f, 10, 1); break;
        case 3:
            panel.makeSlider("Sigma", 0.01f, 1, 0.15f);
            panel.makeSlider("Mu", -1.5f, 1.5f, 0.5f);
            break;
        case 4: panel.makeSlider("Alpha", 0.1f, 2.5f, 1); break;
        case 5:
            panel.makeSlider("a", 0.1f, 4, 0.5f);
            panel.makeSlider("b", 0.1f, 4, 0.5f);
            break;
        case 6:
            panel.makeSlider("T", 0.1f, 10, 1);
            panel.makeSlider("S", 0.1f, 3, 1);
            break;
        case 7: panel.makeSlider("lambda", 0.1f, 100, 100); break;
        default: break;
    }
}

}  // namespace

void App::setupStochasticPanels() {
    // 1. Musical parameters.
    stochasticParametersPanel = newPanel();
    stochasticParametersPanel->setCanvasHeight(360);
    stochasticParametersPanel->setCanvasWidth(200);
    stochasticParametersPanel->setCanvasPosition(210, 40);
    {
        ui::Panel& p = *stochasticParametersPanel;
        p.makeLabel("MUSICAL PARAMETERS", ui::FontSize::Medium);
        p.makeRangeSlider("Octaves", 1, 6, 2, 4);
        p.makeSlider("Stems", 1, 20, 1);
        p.makeSpacer(210, 3);
        addMeterAndPattern(p);
        p.makeSpacer(210, 3);
    }
    addPanel(stochasticParametersPanel);

    // 2. Scale list, shared with Random Walk.
    scalePanel = makeScalePanel(410, 40);
    addPanel(scalePanel);

    // 3. Distribution targets.
    distributionsPanel = newPanel();
    distributionsPanel->setCanvasPosition(620, 40);
    distributionsPanel->setCanvasWidth(391);
    distributionsPanel->setCanvasHeight(85);
    distributionsPanel->makeLabel("DISTRIBUTIONS", ui::FontSize::Medium);
    distributionsPanel->makeLabelButton("PITCHES", false, false);
    distributionsPanel->makeLabelButton("DURATIONS", false, false);
    distributionsPanel->makeLabelButton("NOTES-SILENCES", false, false);
    addPanel(distributionsPanel);

    // 4. QUICK HELP.
    stochasticHelpPanel = newPanel();
    stochasticHelpPanel->setCanvasPosition(210, 400);
    stochasticHelpPanel->setPlacementRule(ui::Placement::Below);
    {
        ui::Panel& p = *stochasticHelpPanel;
        p.makeLabel("QUICK HELP", ui::FontSize::Large);
        p.makeLabel("MUSICAL PARAMETERS", ui::FontSize::Medium);
        p.makeSpacer(1);
        p.makeTextArea("", "* Octaves: The range of pitches that the composer can pick.", ui::FontSize::Small);
        p.makeTextArea("", "* Stems: The number of bars the composition will have.", ui::FontSize::Small);
        p.makeTextArea("", "* Meter-Pattern: The rhythm pattern of the composition.", ui::FontSize::Small);
        p.makeTextArea("", "* Scale: Which scale will the compositor use for pick the pitches.", ui::FontSize::Small);
        p.makeSpacer(0, 4);
        p.makeLabel("DISTRIBUTIONS", ui::FontSize::Medium);
        p.makeSpacer(1);
        p.makeTextArea("",
                       "There are 9 (plus fixed values) probability density functions that can be modified by "
                       "it's parameters. You can apply a distribution to pitches, another to durations, and "
                       "another for selecting notes or silences.",
                       ui::FontSize::Small);
        p.setShown(false);
        p.fitCanvasToWidgets();
    }
    addPanel(stochasticHelpPanel);

    // 5 to 7. Preview graphs: no listener, they never report.
    const std::vector<float> emptyBuffer(10, 0.0f);
    auto makePreview = [&](const char* title, ui::MovingGraph*& graph) {
        ui::Panel* p = newPanel();
        p->setCanvasPosition(800, 125);
        p->makeLabel(title, ui::FontSize::Medium);
        p->makeLabel("Based on 1000 samples", ui::FontSize::Small);
        graph = p->makeMovingGraph("distribution", emptyBuffer, 0, 25, 50);
        p->makeSpacer(1);
        p->fitCanvasToWidgets();
        addPanel(p, false);
        return p;
    };
    pitchesGraphPanel = makePreview("PITCHES", pitchesGraph);
    durationsGraphPanel = makePreview("DURATIONS", durationsGraph);
    durationsGraphPanel->setShown(false);
    notesSilencesGraphPanel = makePreview("NOTES-SILENCES", notesSilencesGraph);
    notesSilencesGraphPanel->setShown(false);
    // No target is set yet, so this draws into no graph; its 1000 samples
    // still advance the generator the composers draw from.
    showDistributionPreview(uniformDistribution.get());

    // 8. The "Distribution" radio.
    distributionRadioPanel = newPanel();
    distributionRadioPanel->setCanvasPosition(620, 125);
    distributionRadioPanel->setCanvasWidth(180);
    turnOn(*distributionRadioPanel->makeRadio("Distribution", names::distributionOptions(), ui::Orientation::Vertical,
                                              ui::FontSize::Small),
           "Uniform");
    addPanel(distributionRadioPanel);

    // 9 to 11. Fixed values, one per target.
    auto makeFixedPanel = [&](auto addWidgets) {
        ui::Panel* p = newPanel();
        p->setCanvasPosition(800, 235);
        addWidgets(*p);
        p->fitCanvasToWidgets();
        p->setCanvasWidth(211);
        p->setShown(false);
        addPanel(p);
        return p;
    };
    fixedPitchPanel = makeFixedPanel([](ui::Panel& p) {
        p.makeLabel("FIXED PITCHES", ui::FontSize::Large);
        p.makeSlider("Pitch", 36, 107, 60);
    });
    fixedDurationPanel = makeFixedPanel([](ui::Panel& p) {
        p.makeLabel("FIXED DURATIONS", ui::FontSize::Large);
        turnOn(*p.makeRadio("Fixed Duration", names::durationNames(), ui::Orientation::Vertical, ui::FontSize::Small), "Quarter");
    });
    fixedFigurePanel = makeFixedPanel([](ui::Panel& p) {
        p.makeLabel("FIXED FIGURES", ui::FontSize::Large);
        turnOn(*p.makeRadio("Fixed Figure", {"Notes", "Silences"}, ui::Orientation::Vertical, ui::FontSize::Small), "Notes");
    });

    // 12 to 35. Option panels: per distribution, one for each target.
    pitchesOptionPanels.clear();
    durationsOptionPanels.clear();
    notesSilencesOptionPanels.clear();
    for (int distribution = 0; distribution < 8; ++distribution) {
        for (std::vector<ui::Panel*>* list : {&pitchesOptionPanels, &durationsOptionPanels, &notesSilencesOptionPanels}) {
            list->push_back(makeFixedPanel([distribution](ui::Panel& p) {
                p.makeLabel("OPTIONS", ui::FontSize::Large);
                addOptionWidgets(p, distribution);
            }));
        }
    }
}

ui::ScrollPanel* App::makeScalePanel(float x, float y) {
    ui::ScrollPanel* p = newScrollPanel(0, 0, 211, 211);
    // The list shows, and takes drags and the wheel, in the 210 by 210 at the
    // panel's corner and nowhere else: as wide as the panel, so that the
    // buttons and radio to its right keep their presses.
    p->setScrollRegion(x, y, 210, 210);
    p->setScrollAxes(false, true);
    p->setCanvasPosition(x, y);
    p->setSnapBack(false);
    turnOn(*p->makeRadio("Scale", names::scaleOptions(), ui::Orientation::Vertical, ui::FontSize::Small), "Chromatic");
    p->fitCanvasToWidgets();
    p->getBounds().width = 210;
    p->getBounds().height = 360;
    p->setCanvasWidth(210);
    p->setCanvasHeight(360);
    return p;
}

}  // namespace app
