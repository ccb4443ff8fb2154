// The Fractional Noise panels (the noise exponent, drawn or fixed pitches and
// durations, the musical parameters and a scale list) and the Chaotic
// Response panels (the map and its iterations, one parameter panel per map,
// the fixed figure, the musical parameters and a scale list), with the
// branches their widgets raise. The shared musical parameters have their
// branches with the Independent Stochastic events.

#include "app/App.h"

#include "Dispatch.h"
#include "EventValues.h"
#include "GuiNames.h"
#include "PanelParts.h"
#include "engine/ChaoticComposer.h"
#include "engine/FractionalNoiseComposer.h"
#include "widgets/widgets.h"

namespace app {

namespace {

// The map names of the "CRFunction" radio, in its order, with the map each
// stands for and the panel of that map's sliders.
struct MapChoice {
    const char* name;
    engine::ChaoticMap mapType;
    ui::Panel* App::*panel;
};
constexpr MapChoice mapChoices[] = {
    {"Logistic Map (1D)", engine::ChaoticMap::Logistic, &App::logisticPanel},
    {"Mandelbrot Set (1D)", engine::ChaoticMap::Mandelbrot, &App::mandelbrotPanel},
    {"Tent Map (1D)", engine::ChaoticMap::Tent, &App::tentPanel},
    {"Henon Map (2D)", engine::ChaoticMap::Henon, &App::henonPanel},
};

}  // namespace

void App::setupNoiseAndChaoticPanels() {
    // ---- noisePanel: the exponent, drawn or fixed pitches and durations ----
    noisePanel = newPanel();
    noisePanel->setCanvasPosition(200, 40);
    noisePanel->makeLabel("NOISE", ui::FontSize::Medium);
    noisePanel->makeSpacer(1);
    noisePanel->makeSlider("Alpha", 0, 2, 1);
    noisePanel->makeSpacer(0, 5);
    noisePanel->makeLabel("PITCHES", ui::FontSize::Medium);
    turnOn(*noisePanel->makeRadio("PAffects", {"Affects pitches", "Fixed pitches"}), "Affects pitches");
    noisePitchSlider = noisePanel->makeSlider("Pitch", 36, 107, 60);
    noisePitchSlider->setShown(false);
    noisePanel->makeSpacer(0, 10);
    noisePanel->makeLabel("DURATIONS", ui::FontSize::Medium);
    turnOn(*noisePanel->makeRadio("DAffects", {"Affects durations", "Fixed durations"}), "Affects durations");
    noisePanel->makeSpacer(0, 2);
    noiseDurationRadio = noisePanel->makeRadio("FSDuration", names::durationNames());
    noisePanel->fitCanvasToWidgets();  // with the duration radio still shown, so there is room for it
    noiseDurationRadio->setShown(false);
    noisePanel->setShown(false);
    addPanel(noisePanel);

    // ---- noiseParametersPanel: keeps its 211 by 211 ----
    noiseParametersPanel = newPanel();
    noiseParametersPanel->setCanvasPosition(410, 40);
    noiseParametersPanel->makeLabel("MUSICAL PARAMETERS", ui::FontSize::Medium);
    noiseParametersPanel->makeSpacer(1);
    noiseParametersPanel->makeRangeSlider("Octaves", 1, 6, 1, 6);
    noiseParametersPanel->makeSlider("Stems", 1, 20, 1);
    noiseParametersPanel->makeSpacer(210, 3);
    addMeterAndPattern(*noiseParametersPanel);
    noiseParametersPanel->makeSpacer(0, 3);
    noiseParametersPanel->makeLabel("Scale", ui::FontSize::Small);
    noiseParametersPanel->setShown(false);
    addPanel(noiseParametersPanel);

    noiseScalePanel = makeScalePanel(410, 233);
    noiseScalePanel->setShown(false);
    addPanel(noiseScalePanel);

    // ---- functionPanel: the map and its iterations ----
    functionPanel = newPanel();
    functionPanel->setCanvasPosition(200, 40);
    functionPanel->makeLabel("FUNCTION", ui::FontSize::Medium);
    functionPanel->makeSpacer(1);
    functionPanel->makeSlider("Iterations", 1, 1000, 10);
    std::vector<std::string> maps;
    for (const MapChoice& m : mapChoices) maps.emplace_back(m.name);
    turnOn(*functionPanel->makeRadio("CRFunction", maps), mapChoices[0].name);
    functionPanel->setShown(false);
    addPanel(functionPanel);

    // ---- The four map panels, all at (200, 180); at most one is shown ----
    struct SliderRow {
        const char* name;
        float min, max, start;
    };
    auto mapPanel = [this](std::initializer_list<SliderRow> rows) {
        ui::Panel* panel = newPanel();
        panel->setCanvasPosition(200, 180);
        for (const SliderRow& row : rows) panel->makeSlider(row.name, row.min, row.max, row.start);
        panel->setShown(false);
        addPanel(panel);
        return panel;
    };
    logisticPanel = mapPanel({{"A", 0, 4, 1}, {"X_0", 0, 1, 0.01f}});
    mandelbrotPanel = mapPanel({{"A", -2, 1, -1.38f}, {"X_0", 0, 1, 0}});
    tentPanel = mapPanel({{"A", 0, 2, 1.41f}, {"X_0", -2, 2, 0}});
    henonPanel = mapPanel({{"A", 0, 2, 1.4f}, {"B", -2, 2, 0.3f}, {"X_0", 0, 1, 0.6f}, {"Y_0", 0, 1, 0.2f}});

    // ---- chaoticFixedDurationsPanel: the figure of every note of a one-dimensional map ----
    chaoticFixedDurationsPanel = newPanel();
    chaoticFixedDurationsPanel->setCanvasPosition(200, 250);
    chaoticFixedDurationsPanel->makeLabel("FIXED DURATIONS", ui::FontSize::Medium);
    turnOn(*chaoticFixedDurationsPanel->makeRadio("CRFixedDurations", names::durationNames()), "Quarter");
    chaoticFixedDurationsPanel->setShown(false);
    chaoticFixedDurationsPanel->fitCanvasToWidgets();
    addPanel(chaoticFixedDurationsPanel);

    // ---- chaoticParametersPanel: keeps its 211 by 211 ----
    chaoticParametersPanel = newPanel();
    chaoticParametersPanel->setCanvasPosition(410, 40);
    chaoticParametersPanel->makeLabel("MUSICAL PARAMETERS", ui::FontSize::Medium);
    chaoticParametersPanel->makeSpacer(1);
    chaoticParametersPanel->makeRangeSlider("Octaves", 1, 6, 1, 6);
    chaoticParametersPanel->makeSpacer(0, 3);
    chaoticParametersPanel->makeLabel("Scale", ui::FontSize::Small);
    chaoticParametersPanel->setShown(false);
    addPanel(chaoticParametersPanel);

    chaoticScalePanel = makeScalePanel(410, 122);
    chaoticScalePanel->setShown(false);
    addPanel(chaoticScalePanel);
}

void App::registerNoiseAndChaoticBranches() {
    Dispatcher& d = dispatcher();

    // ---- Fractional Noise ----
    // "Alpha" is also the Cauchy scale of Independent Stochastic: this branch only for Fractional Noise.
    d.registerBranch(Group::B, "Alpha", [this](const ui::WidgetEvent& e) {
        auto* n = composerAs<engine::FractionalNoiseComposer>();
        if (!n) return false;
        const int a = sliderInt(e);  // whole exponents only: 0, 1 or 2
        if (a >= 0 && a <= 2) n->alpha = static_cast<float>(a);
        return true;
    });
    d.registerBranch(Group::C, "Pitch", [this](const ui::WidgetEvent& e) {
        auto* n = composerAs<engine::FractionalNoiseComposer>();
        if (!n || !dynamic_cast<ui::Slider*>(e.widget)) return false;
        n->fixedPitch = sliderInt(e);
        return true;
    });
    d.registerOwnerBranch("PAffects", [this](const ui::WidgetEvent& e) {
        auto* n = composerAs<engine::FractionalNoiseComposer>();
        if (!n) return false;
        if (e.name == "Affects pitches") {
            n->fixedPitch = -1;
            noisePitchSlider->setShown(false);  // it keeps its value
        } else if (e.name == "Fixed pitches") {
            noisePitchSlider->setShown(true);  // the pitch is fixed once the slider reports
        } else {
            return false;
        }
        return true;
    });
    d.registerOwnerBranch("DAffects", [this](const ui::WidgetEvent& e) {
        auto* n = composerAs<engine::FractionalNoiseComposer>();
        if (!n) return false;
        if (e.name == "Affects durations") {
            n->fixedDuration = engine::figure::NotAFigure;
            noiseDurationRadio->setShown(false);
        } else if (e.name == "Fixed durations") {
            noiseDurationRadio->setShown(true);  // the figure is fixed once an option is chosen
        } else {
            return false;
        }
        return true;
    });
    d.registerOwnerBranch("FSDuration", [this](const ui::WidgetEvent& e) {
        auto* n = composerAs<engine::FractionalNoiseComposer>();
        const int code = names::indexOf(names::durationNames(), e.name);
        if (!n || code < 0) return false;
        n->fixedDuration = code;
        return true;
    });

    // ---- Chaotic Response ----
    // Sliders only: "A" and "B" are also options of "Starting Note" and melodic class toggles.
    auto chaoticSlider = [this](auto set) {
        return [this, set](const ui::WidgetEvent& e) {
            auto* c = composerAs<engine::ChaoticComposer>();
            if (!c || !dynamic_cast<ui::Slider*>(e.widget)) return false;
            set(*c, sliderValue(e));
            return true;
        };
    };
    d.registerBranch(Group::C, "Iterations",
                     chaoticSlider([](engine::ChaoticComposer& c, float v) { c.iterations = static_cast<int>(v); }));
    d.registerBranch(Group::C, "X_0", chaoticSlider([](engine::ChaoticComposer& c, float v) { c.x0 = v; }));
    d.registerBranch(Group::C, "Y_0", chaoticSlider([](engine::ChaoticComposer& c, float v) { c.y0 = v; }));
    d.registerBranch(Group::C, "A", chaoticSlider([](engine::ChaoticComposer& c, float v) { c.paramA = v; }));
    d.registerBranch(Group::C, "B", chaoticSlider([](engine::ChaoticComposer& c, float v) { c.paramB = v; }));

    d.registerOwnerBranch("CRFunction", [this](const ui::WidgetEvent& e) {
        auto* c = composerAs<engine::ChaoticComposer>();
        if (!c) return false;
        const MapChoice* choice = nullptr;
        for (const MapChoice& m : mapChoices)
            if (e.name == m.name) choice = &m;
        if (!choice) return false;

        c->mapType = choice->mapType;
        for (const MapChoice& m : mapChoices) (this->*m.panel)->setShown(&m == choice);
        const ui::Panel* shown = this->*choice->panel;
        const bool twoDimensional = choice->mapType == engine::ChaoticMap::Henon;
        chaoticFixedDurationsPanel->setShown(!twoDimensional);  // Henon draws its figures from y

        // The chosen map's sliders become the composer's; a one-dimensional map leaves B and y0 alone.
        c->paramA = sliderValueOf(*shown, "A");
        c->x0 = sliderValueOf(*shown, "X_0");
        if (twoDimensional) {
            c->paramB = sliderValueOf(*shown, "B");
            c->y0 = sliderValueOf(*shown, "Y_0");
        }
        return true;
    });
    d.registerOwnerBranch("CRFixedDurations", [this](const ui::WidgetEvent& e) {
        auto* c = composerAs<engine::ChaoticComposer>();
        const int code = names::indexOf(names::durationNames(), e.name);
        if (!c || code < 0) return false;
        c->fixedDuration = code;
        return true;
    });
}

}  // namespace app
