// The Serialism panels: "SERIES" (the order of the 12 melodic and the 12
// rhythmic classes, fixed pitch or rhythm), the series numbers, "SEQUENCE"
// (one add button per serial transformation, each with what it affects) and
// the sequence display with "Reset", with the branches their widgets raise.
//
// The picks are kept in App's three picked lists, in the order their toggles
// were switched on, and reach the composer only through the three set buttons.

#include "app/App.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Dispatch.h"
#include "EventValues.h"
#include "GuiNames.h"
#include "PanelParts.h"
#include "engine/SerialistComposer.h"
#include "widgets/widgets.h"

namespace app {

namespace {

constexpr int classCount = 12;

// "DWhole" ... "ThirtySecond": rhythmic class i is figure code i.
const std::vector<std::string>& rhythmicClassNames() {
    static const std::vector<std::string> list(engine::figureNames.begin(),
                                               engine::figureNames.begin() + classCount);
    return list;
}

// "0" ... "11": the series numbers.
const std::vector<std::string>& seriesNumberNames() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> l;
        for (int i = 0; i < classCount; ++i) l.push_back(std::to_string(i));
        return l;
    }();
    return list;
}

// Keeps a picked list in step with its toggle: switched on appends the name,
// switched off removes its first occurrence.
void pick(std::vector<std::string>& picked, const std::string& name, bool on) {
    if (on) {
        picked.push_back(name);
    } else if (auto it = std::find(picked.begin(), picked.end(), name); it != picked.end()) {
        picked.erase(it);
    }
}

// The caption, then each entry followed by one blank: "Classes: E C G ".
std::string listText(const std::string& caption, const std::vector<std::string>& picked) {
    std::string text = caption;
    for (const std::string& entry : picked) text += entry + " ";
    return text;
}

const std::string melodicCaption = "Classes: ";
const std::string rhythmicCaption = "Classes: ";
const std::string seriesCaption = "Series: ";

// A row of square toggles, left to right from the placement in force.
void labelToggleRow(ui::Panel& panel, const std::vector<std::string>& names, int first, int count) {
    panel.makeLabelToggle(names[first], false, 28, 28, 0, 0, false);
    panel.setPlacementRule(ui::Placement::Right);
    for (int i = first + 1; i < first + count; ++i) panel.makeLabelToggle(names[i], false, 28, 28, 0, 0, false);
    panel.setPlacementRule(ui::Placement::Below);
}

void imageToggleRow(ui::Panel& panel, int first, int count) {
    auto make = [&panel](int i) {
        panel.makeImageToggle(rhythmicClassNames()[i], "GUI/iconN" + std::to_string(i + 1) + ".png", false, 30,
                              30, 0, 0, ui::FontSize::Small);
    };
    make(first);
    panel.setPlacementRule(ui::Placement::Right);
    for (int i = first + 1; i < first + count; ++i) make(i);
    panel.setPlacementRule(ui::Placement::Below);
}

// A radio whose options switch on and off one by one.
ui::Radio* affectsRadio(ui::Panel& panel, const std::string& name) {
    ui::Radio* radio = panel.makeRadio(name, {"Pitches", "Rhythm"});
    radio->setAllowSeveral(true);
    return radio;
}

// The four add buttons of the SEQUENCE panel.
enum class Serial { Transpose, Inversion, Retrograde, RetrogradeInversion };

}  // namespace

void App::setupSerialismPanels() {
    // ---- seriesClassesPanel: SERIES, finished after the numbers panel ----
    ui::Panel* c = seriesClassesPanel = newPanel();
    c->setCanvasPosition(200, 40);
    c->makeLabel("SERIES", ui::FontSize::Medium);
    c->makeSpacer(420, 1);  // reaches over the numbers panel to the right
    c->makeLabel("MELODIC CLASSES", ui::FontSize::Small);
    c->makeLabelToggle("Set Fixed Pitches", false, false);
    c->makeSlider("Octave", 1, 6, 3);
    labelToggleRow(*c, names::noteNames(), 0, 6);
    labelToggleRow(*c, names::noteNames(), 6, 6);
    melodicClassesText = c->makeTextArea(melodicCaption, melodicCaption, ui::FontSize::Small);
    c->makeSpacer(0, 10);
    c->makeLabelButton("Reset Melodic Classes", false, false);
    c->makeLabelButton("Set Melodic Classes", false, false);
    c->makeSpacer(0, 10);
    c->makeLabel("RHYTHMIC CLASSES", ui::FontSize::Small);
    c->makeLabelToggle("Set Fixed Rhythm", false, false);
    imageToggleRow(*c, 0, 6);
    imageToggleRow(*c, 6, 6);
    rhythmicClassesText = c->makeTextArea(rhythmicCaption, rhythmicCaption, ui::FontSize::Small);
    c->makeSpacer(0, 40);
    c->makeLabelButton("Reset Rhythmic Classes", false, false);
    c->makeLabelButton("Set Rhythmic Classes", false, false);

    // ---- seriesNumbersPanel: the series, an order of 0 to 11 ----
    ui::Panel* n = seriesNumbersPanel = newPanel();
    n->setCanvasPosition(415, 65);
    n->makeLabel("SERIES", ui::FontSize::Small);
    labelToggleRow(*n, seriesNumberNames(), 0, 6);
    labelToggleRow(*n, seriesNumberNames(), 6, 6);
    seriesText = n->makeTextArea(seriesCaption, seriesCaption, ui::FontSize::Small);
    n->makeSpacer(0, 10);
    n->makeLabelButton("Reset Series", false, false);
    n->makeLabelButton("Set Series", false, false);

    c->fitCanvasToWidgets();
    c->setShown(false);
    addPanel(c);
    n->fitCanvasToWidgets();
    n->setShown(false);
    addPanel(n);

    // ---- serialSequenceButtonsPanel: SEQUENCE ----
    ui::Panel* s = serialSequenceButtonsPanel = newPanel();
    s->setCanvasPosition(624, 40);
    s->makeLabel("SEQUENCE", ui::FontSize::Medium);
    s->makeSpacer(379, 1);  // reaches over the sequence display
    s->makeLabel("TRANSPOSE [T(s)]", ui::FontSize::Small);
    s->makeSlider("Steps", 0, 12, 0, 150, 20, 0, 0);
    affectsRadio(*s, "Transpose Affects");
    s->makeLabelButton("Add Transpose", false, 150, 0, 0, 0, false);
    s->makeSpacer(0, 4);
    s->makeLabel("INVERSION [I]", ui::FontSize::Small);
    affectsRadio(*s, "Inversion Affects");
    s->makeLabelButton("Add Inversion", false, 150, 0, 0, 0, false);
    s->makeSpacer(0, 4);
    s->makeLabel("RETROGRADE [R]", ui::FontSize::Small);
    affectsRadio(*s, "Retrograde Affects");
    s->makeLabelButton("Add Retrograde", false, 150, 0, 0, 0, false);
    s->makeSpacer(0, 4);
    s->makeLabel("RETROGRADE INVERSION [RI]", ui::FontSize::Small);
    affectsRadio(*s, "Retrograde Inversion Affects");
    s->makeLabelButton("Add Retrograde Inversion", false, 150, 0, 0, 0, false);
    s->fitCanvasToWidgets();
    s->setShown(false);
    addPanel(s);

    // ---- serialSequencePanel: "Reset" and the labels of the transformations added ----
    // They scroll within the panel's rectangle, below "Reset", so a long sequence stays off the staff.
    serialSequencePanel = newScrollPanel(0, 0, ui::metrics::defaultWidth, ui::metrics::defaultHeight);
    buildSequencePanel(*serialSequencePanel, 800, 65, "");
    addPanel(serialSequencePanel);
}

void App::registerSerialismBranches() {
    Dispatcher& d = dispatcher();
    // The composer, for a press report while Serialism is current.
    auto pressed = [this](const ui::WidgetEvent& e) {
        return isOn(e) ? composerAs<engine::SerialistComposer>() : nullptr;
    };

    // ---- Fixed pitch and rhythm (toggles: one report with the new value) ----
    d.registerBranch(Group::D, "Set Fixed Pitches", [this](const ui::WidgetEvent& e) {
        auto* s = composerAs<engine::SerialistComposer>();
        if (!s) return false;
        s->useFixedPitch = isOn(e);
        return true;
    });
    d.registerBranch(Group::D, "Set Fixed Rhythm", [this](const ui::WidgetEvent& e) {
        auto* s = composerAs<engine::SerialistComposer>();
        if (!s) return false;
        s->useFixedRhythm = isOn(e);
        return true;
    });
    // "Octave" is also the Markov octave: this branch only for Serialism.
    d.registerBranch(Group::B, "Octave", [this](const ui::WidgetEvent& e) {
        auto* s = composerAs<engine::SerialistComposer>();
        if (!s) return false;
        s->octave = sliderInt(e);
        return true;
    });

    // ---- The three picked lists: reset and hand to the composer ----
    d.registerBranch(Group::D, "Reset Melodic Classes", [this](const ui::WidgetEvent& e) {
        if (!isOn(e)) return false;
        pickedMelodicClasses.clear();  // the toggles keep their state
        melodicClassesText->setText(melodicCaption);
        return true;
    });
    d.registerBranch(Group::D, "Set Melodic Classes", [this, pressed](const ui::WidgetEvent& e) {
        engine::SerialistComposer* s = pressed(e);
        if (!s) return false;
        if (pickedMelodicClasses.size() != classCount) return true;  // only a complete order is handed on
        std::vector<int> pitches;
        for (const std::string& name : pickedMelodicClasses)
            pitches.push_back(12 * s->octave + 24 + names::indexOf(names::noteNames(), name));
        s->setMelodicClasses(pitches);
        return true;
    });
    d.registerBranch(Group::D, "Reset Rhythmic Classes", [this](const ui::WidgetEvent& e) {
        if (!isOn(e)) return false;
        pickedRhythmicClasses.clear();
        rhythmicClassesText->setText(rhythmicCaption);
        return true;
    });
    d.registerBranch(Group::D, "Set Rhythmic Classes", [this, pressed](const ui::WidgetEvent& e) {
        engine::SerialistComposer* s = pressed(e);
        if (!s) return false;
        if (pickedRhythmicClasses.size() != classCount) return true;
        std::vector<int> codes;
        for (const std::string& name : pickedRhythmicClasses)
            codes.push_back(names::indexOf(rhythmicClassNames(), name));
        s->setRhythmicClasses(codes);
        return true;
    });
    d.registerBranch(Group::D, "Reset Series", [this](const ui::WidgetEvent& e) {
        if (!isOn(e)) return false;
        pickedSeriesNumbers.clear();
        seriesText->setText(seriesCaption);
        return true;
    });
    d.registerBranch(Group::D, "Set Series", [this, pressed](const ui::WidgetEvent& e) {
        engine::SerialistComposer* s = pressed(e);
        if (!s) return false;
        if (pickedSeriesNumbers.size() != classCount) return true;
        std::vector<int> series;
        for (const std::string& number : pickedSeriesNumbers) series.push_back(std::atoi(number.c_str()));
        s->setSeries(series);
        return true;
    });

    // ---- SEQUENCE: each add button appends a transformation of what its radio picks ----
    auto addSerial = [this, pressed](Serial kind, const char* radioName, std::string tag) {
        return [this, pressed, kind, radioName, tag](const ui::WidgetEvent& e) {
            engine::SerialistComposer* s = pressed(e);
            if (!s) return false;
            const auto* radio = serialSequenceButtonsPanel->findWidgetAs<ui::Radio>(radioName);
            if (!radio) return true;
            const bool p = radio->toggleList().at(0)->isOn();
            const bool r = radio->toggleList().at(1)->isOn();
            int steps = 0;
            std::string label = "[" + tag;
            if (kind == Serial::Transpose) {
                steps = sliderIntOf(*serialSequenceButtonsPanel, "Steps");
                if (steps <= 0) return true;  // a transposition by nothing is not added
                label += "(" + std::to_string(steps) + ")";
            }
            if (!p && !r) return true;  // affects nothing: not added
            const int affects = p && r ? engine::affects::Both : p ? engine::affects::Pitches : engine::affects::Rhythm;
            label += "], to ";
            label += p && r ? "pitch and rhythm" : p ? "pitch" : "rhythm";
            if (kind == Serial::Transpose && p && r) label += ":";

            std::unique_ptr<engine::SMethod> method;
            switch (kind) {
                case Serial::Transpose: method = std::make_unique<engine::TransposeSMethod>(affects, steps); break;
                case Serial::Inversion: method = std::make_unique<engine::InvertSMethod>(affects); break;
                case Serial::Retrograde: method = std::make_unique<engine::RetrogradeSMethod>(affects); break;
                case Serial::RetrogradeInversion:
                    method = std::make_unique<engine::RetrogradeInversionSMethod>(affects);
                    break;
            }
            s->addSMethod(std::move(method));
            addSequenceLabel(*serialSequencePanel, serialSequenceLabels, label);
            return true;
        };
    };
    d.registerBranch(Group::D, "Add Transpose", addSerial(Serial::Transpose, "Transpose Affects", "T"));
    d.registerBranch(Group::D, "Add Inversion", addSerial(Serial::Inversion, "Inversion Affects", "I"));
    d.registerBranch(Group::D, "Add Retrograde", addSerial(Serial::Retrograde, "Retrograde Affects", "R"));
    d.registerBranch(Group::D, "Add Retrograde Inversion",
                     addSerial(Serial::RetrogradeInversion, "Retrograde Inversion Affects", "RI"));

    // ---- "Reset" of the sequence display (the Motivic "Reset" shares the name) ----
    d.registerBranch(Group::D, "Reset", [this, pressed](const ui::WidgetEvent& e) {
        engine::SerialistComposer* s = pressed(e);
        if (!s) return false;
        s->sMethods.clear();
        clearSequenceLabels(*serialSequencePanel, serialSequenceLabels);
        return true;
    });

    // ---- The toggle step: every label toggle and image toggle, after all name tests ----
    d.registerKindBranch(ui::WidgetKind::LabelToggle, [this](const ui::WidgetEvent& e) {
        const bool on = isOn(e);
        const bool serialism = currentMethodId() == method::serialism;
        if (names::indexOf(names::noteNames(), e.name) >= 0) {
            pick(pickedMelodicClasses, e.name, on);
        } else {
            if (names::indexOf(seriesNumberNames(), e.name) >= 0) pick(pickedSeriesNumbers, e.name, on);
            if (serialism) seriesText->setText(listText(seriesCaption, pickedSeriesNumbers));
        }
        if (serialism) melodicClassesText->setText(listText(melodicCaption, pickedMelodicClasses));
        return true;
    });
    d.registerKindBranch(ui::WidgetKind::ImageToggle, [this](const ui::WidgetEvent& e) {
        if (names::indexOf(rhythmicClassNames(), e.name) >= 0) pick(pickedRhythmicClasses, e.name, isOn(e));
        if (currentMethodId() == method::serialism)
            rhythmicClassesText->setText(listText(rhythmicCaption, pickedRhythmicClasses));
        return true;
    });
}

}  // namespace app
