// The Motivic Development panels: "SET MOTIVE" (a random motive, a motive
// from a file, or one built figure by figure), "TRANSFORMATIONS" (one add
// button per motivic transformation, with its parameters) and "DEVELOPMENT
// SEQUENCE" (a numbered label per transformation added, and "Reset"), with
// the branches their widgets raise. "Select .mid file" is a file event.

#include "app/App.h"

#include <memory>
#include <string>
#include <vector>

#include "Dispatch.h"
#include "EventValues.h"
#include "GuiNames.h"
#include "PanelParts.h"
#include "engine/Distribution.h"
#include "engine/IndependentStochasticComposer.h"
#include "engine/MotivicDevelopmentComposer.h"
#include "engine/ConsoleLog.h"
#include "widgets/widgets.h"

namespace app {

namespace {

// The names of the nine register-displacement sliders, first shift first.
constexpr const char* registerSliderNames[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The index of the first option of the radio that is on, or -1.
int firstOnOption(const ui::Radio* radio) {
    if (!radio) return -1;
    const auto& options = radio->toggleList();
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i]->isOn()) return static_cast<int>(i);
    return -1;
}

}  // namespace

void App::setupMotivicPanels() {
    // ---- motivePanel: SET MOTIVE ----
    motivePanel = newScrollPanel(0, 0, ui::metrics::defaultWidth, ui::metrics::defaultHeight);
    motivePanel->setCanvasPosition(200, 40);
    motivePanel->makeLabel("SET MOTIVE", ui::FontSize::Medium);
    motivePanel->makeSpacer(1);
    motivePanel->setSnapBack(false);
    motivePanel->makeLabel("GENERATE RANDOM MOTIVE", ui::FontSize::Small);
    motivePanel->makeSlider("Figures", 0, 10, 5);
    motivePanel->makeRangeSlider("Octaves", 1, 6, 3, 4);
    motivePanel->makeLabelButton("Generate", false, false);
    motivePanel->makeSpacer(0, 5);
    motivePanel->makeLabel("PICK MOTIVE FROM FILE", ui::FontSize::Small);
    motivePanel->makeLabelButton("Select .mid file", false, false);
    motivePanel->makeSpacer(0, 5);
    motivePanel->makeLabel("SET MANUAL MOTIVE", ui::FontSize::Small);
    motivePanel->makeRadio("Type", {"Note", "Silence"});
    motivePanel->makeSpacer(0, 2);
    motivePanel->makeRadio("Duration", names::durationNames());
    motivePanel->makeSlider("Pitch", 36, 107, 60);
    motivePanel->makeSlider("Velocity", 0, 100, 50);
    motivePanel->makeLabelButton("Add figure", false, false);
    motivePanel->makeLabelButton("Reset Motive", false, false);
    motivePanel->fitCanvasToWidgets();
    motivePanel->setCanvasHeight(550);
    motivePanel->setShown(false);
    addPanel(motivePanel);

    // ---- transformationsPanel: one add button per transformation ----
    ui::Panel* t = transformationsPanel = newPanel();
    t->setCanvasPosition(411, 40);
    t->makeLabel("TRANSFORMATIONS", ui::FontSize::Medium);
    t->makeSpacer(1);
    t->makeLabel("REPETITION", ui::FontSize::Small);
    t->makeLabelButton("Add repetition", false, false);
    t->makeSpacer(0, 2);
    t->makeLabel("TRANSPOSE", ui::FontSize::Small);
    t->makeSlider("Transpose steps (st)", -12, 12, 0.0f);
    t->makeLabelButton("Add transpose", false, false);
    t->makeSpacer(0, 2);
    t->makeLabel("EXPAND", ui::FontSize::Small);
    t->makeSlider("Expand steps (st)", -12, 12, 0.0f);
    t->makeLabelButton("Add expand", false, false);
    t->makeSpacer(0, 2);
    t->makeLabel("INVERT", ui::FontSize::Small);
    t->makeLabelButton("Add invert", false, false);
    t->makeSpacer(0, 2);
    t->makeLabel("RETROGRADE", ui::FontSize::Small);
    t->makeLabelButton("Add retrograde", false, false);
    t->makeSpacer(0, 2);
    t->makeLabel("REGISTER DISPLACEMENT", ui::FontSize::Small);
    // Nine upright sliders side by side under their label.
    t->makeSlider(registerSliderNames[0], -3, 3, 0, 17, 90, 0, 0);
    t->setPlacementRule(ui::Placement::Right);
    for (int i = 1; i < 9; ++i) t->makeSlider(registerSliderNames[i], -3, 3, 0, 17, 90, 0, 0);
    t->setPlacementRule(ui::Placement::Below);
    t->makeLabelButton("Add register displacement", false, false);
    t->makeSpacer(0, 2);
    t->makeLabel("RHYTHM EXPAND", ui::FontSize::Small);
    t->makeSlider("Factor", -4, 4, 0.0f);
    t->makeLabelButton("Add rhythm expand", false, false);
    t->fitCanvasToWidgets();
    t->setShown(false);
    addPanel(t);

    // ---- developmentSequencePanel: the labels of the transformations added ----
    // They scroll within the panel's rectangle, below its title and "Reset", so a long sequence stays off the staff.
    developmentSequencePanel = newScrollPanel(0, 0, ui::metrics::defaultWidth, ui::metrics::defaultHeight);
    buildSequencePanel(*developmentSequencePanel, 622, 40, "DEVELOPMENT SEQUENCE");
    addPanel(developmentSequencePanel);
}

void App::registerMotivicBranches() {
    Dispatcher& d = dispatcher();
    // The current composer while the motivic panels are shown; the branches
    // act only on a press report and only for this method.
    auto motivic = [this](const ui::WidgetEvent& e) -> engine::MotivicDevelopmentComposer* {
        return isOn(e) ? composerAs<engine::MotivicDevelopmentComposer>() : nullptr;
    };

    // ---- SET MOTIVE ----
    d.registerBranch(Group::D, "Add figure", [this, motivic](const ui::WidgetEvent& e) {
        engine::MotivicDevelopmentComposer* m = motivic(e);
        if (!m) return false;
        const int chosen = firstOnOption(motivePanel->findWidgetAs<ui::Radio>("Duration"));
        const engine::FigureCode code = chosen < 0 ? engine::figure::Quarter : chosen;
        std::shared_ptr<engine::Figure> figure;
        switch (firstOnOption(motivePanel->findWidgetAs<ui::Radio>("Type"))) {
            case 0:
                figure = engine::makeNote(code, sliderIntOf(*motivePanel, "Pitch"),
                                          sliderIntOf(*motivePanel, "Velocity"));
                break;
            case 1: figure = engine::makeSilence(code); break;
            default: return true;  // no type chosen: nothing to add
        }
        m->motive.push_back(figure);
        figure->init();
        return true;
    });
    d.registerBranch(Group::D, "Reset Motive", [motivic](const ui::WidgetEvent& e) {
        engine::MotivicDevelopmentComposer* m = motivic(e);
        if (!m) return false;
        m->motive.clear();
        engine::logToConsole("Deleted motive");
        return true;
    });
    d.registerBranch(Group::D, "Generate", [this, motivic](const ui::WidgetEvent& e) {
        engine::MotivicDevelopmentComposer* m = motivic(e);
        if (!m) return false;
        auto* octaves = motivePanel->findWidgetAs<ui::RangeSlider>("Octaves");
        if (!octaves) return true;
        // A random motive from a counted Independent Stochastic composer over a
        // fresh uniform distribution (whose creation reseeds the generator).
        engine::UniformDistribution uniform;
        engine::IndependentStochasticComposer generator(&uniform);
        generator.lowOctave = static_cast<int>(octaves->getRangeLow());
        generator.highOctave = static_cast<int>(octaves->getRangeHigh());
        generator.figureCount = sliderIntOf(*motivePanel, "Figures");
        m->motive = generator.compose();
        return true;
    });

    // ---- TRANSFORMATIONS: each add button appends a transformation and its numbered label ----
    auto addTransformation = [this, motivic](auto make) {
        return [this, motivic, make](const ui::WidgetEvent& e) {
            engine::MotivicDevelopmentComposer* m = motivic(e);
            if (!m) return false;
            std::string pieces;
            m->methods.push_back(make(*transformationsPanel, pieces));
            const std::string text = std::to_string(motivicSequenceLabels.size() + 1) + pieces;
            addSequenceLabel(*developmentSequencePanel, motivicSequenceLabels, text);
            return true;
        };
    };
    using Made = std::unique_ptr<engine::Method>;
    d.registerBranch(Group::D, "Add repetition", addTransformation([](const ui::Panel&, std::string& label) -> Made {
        label = " REPETITION ";
        return std::make_unique<engine::RepetitionMethod>();
    }));
    d.registerBranch(Group::D, "Add transpose", addTransformation([](const ui::Panel& p, std::string& label) -> Made {
        const int n = sliderIntOf(p, "Transpose steps (st)");
        label = " TRANSPOSE " + std::to_string(n) + " steps";
        return std::make_unique<engine::TransposeMethod>(n);
    }));
    d.registerBranch(Group::D, "Add expand", addTransformation([](const ui::Panel& p, std::string& label) -> Made {
        const int n = sliderIntOf(p, "Expand steps (st)");
        label = " EXPAND " + std::to_string(n) + " steps";
        return std::make_unique<engine::ExpandMethod>(n);
    }));
    d.registerBranch(Group::D, "Add invert", addTransformation([](const ui::Panel&, std::string& label) -> Made {
        label = " INVERT ";
        return std::make_unique<engine::InvertMethod>();
    }));
    d.registerBranch(Group::D, "Add retrograde", addTransformation([](const ui::Panel&, std::string& label) -> Made {
        label = " RETROGRADE ";
        return std::make_unique<engine::RetrogradeMethod>();
    }));
    d.registerBranch(Group::D, "Add register displacement",
                     addTransformation([](const ui::Panel& p, std::string& label) -> Made {
                         std::vector<int> shifts;
                         for (const char* name : registerSliderNames) shifts.push_back(sliderIntOf(p, name));
                         label = " REGISTER DISPLACEMENT ";
                         return std::make_unique<engine::RegisterDisplacement>(std::move(shifts));
                     }));
    d.registerBranch(Group::D, "Add rhythm expand", addTransformation([](const ui::Panel& p, std::string& label) -> Made {
        const int f = sliderIntOf(p, "Factor");
        label = " RHYTHM EXPAND f " + std::to_string(f);
        return std::make_unique<engine::RhythmExpand>(f);
    }));

    // ---- DEVELOPMENT SEQUENCE: "Reset" (the Serialism "Reset" shares the name) ----
    d.registerBranch(Group::D, "Reset", [this, motivic](const ui::WidgetEvent& e) {
        engine::MotivicDevelopmentComposer* m = motivic(e);
        if (!m) return false;
        m->methods.clear();
        clearSequenceLabels(*developmentSequencePanel, motivicSequenceLabels);  // the next label is numbered 1 again
        return true;
    });
}

}  // namespace app
