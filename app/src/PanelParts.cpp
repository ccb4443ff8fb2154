/*
 * Implements the shared panel helpers: switching a radio option on by name (used by the meter and
 * pattern rows), reading a slider by name, and building, filling and emptying a sequence panel.
 * The sequence helpers expect the caller's label vector to stay paired with one panel, since
 * clearing detaches exactly what adding recorded.
 */
#include "PanelParts.h"

#include <stdexcept>
#include <string>

#include "GuiNames.h"

namespace app {

void turnOn(ui::Radio& radio, std::string_view option) {
    for (ui::Toggle* toggle : radio.toggleList()) {
        if (toggle->widgetName() == option) {
            toggle->setOn(true);
            return;
        }
    }
    // Reached only when no toggle matched, so a misspelt option in a build call fails during the
    // build instead of leaving nothing on.
    throw std::invalid_argument("radio \"" + radio.widgetName() + "\" has no option \"" + std::string(option) +
                                "\": name one of the options it was made with");
}

void addMeterAndPattern(ui::Panel& panel) {
    panel.makeLabel("Meter", ui::FontSize::Small);
    turnOn(*panel.makeRadio("Meter", names::meterOptions(), ui::Orientation::Horizontal, ui::FontSize::Small), "2");
    panel.makeLabel("Pattern", ui::FontSize::Small);
    turnOn(*panel.makeRadio("Pattern", names::patternOptions(), ui::Orientation::Horizontal, ui::FontSize::Small), "4");
}

float sliderValueOf(const ui::Panel& panel, std::string_view name) {
    const auto* slider = panel.findWidgetAs<ui::Slider>(name);
    // A missing slider yields 0, so callers such as the map-choice branch silently read 0 rather
    // than failing.
    return slider ? slider->sliderValue() : 0.0f;
}

void buildSequencePanel(ui::ScrollPanel& panel, float x, float y, const std::string& title) {
    panel.setScrollAxes(false, true);
    panel.setSnapBack(false);
    panel.setCanvasPosition(x, y);
    if (!title.empty()) {
        panel.makeLabel(title, ui::FontSize::Medium);
        panel.makeSpacer(1);
    }
    panel.makeLabelButton("Reset", false, false);
    panel.keepHeader();
    panel.fitCanvasToWidgets();
    // Comes after the fit so the fitted width stays while the height is forced to 400; fitting
    // afterwards would undo it.
    panel.setCanvasHeight(400);
    panel.setShown(false);
}

ui::Label* addSequenceLabel(ui::ScrollPanel& panel, std::vector<ui::Label*>& labels, const std::string& text) {
    ui::Label* label = panel.makeLabel(text, ui::FontSize::Small);
    labels.push_back(label);
    panel.scrollToShow(*label);
    return label;
}

void clearSequenceLabels(ui::ScrollPanel& panel, std::vector<ui::Label*>& labels) {
    for (ui::Label* label : labels) panel.detachWidget(label);
    // Cleared after detaching so the vector keeps no pointers to labels the panel no longer holds.
    labels.clear();
    panel.setScrollOffset(0, 0);
}

}  // namespace app
