#pragma once
// The pieces that several panel builders and branches share, so each rule
// has one place: switching a radio option on by its name, the "Meter" and
// "Pattern" rows of the musical parameters, reading a slider of a panel by
// its name, and the two sequence displays and their labels.

#include <string>
#include <string_view>
#include <vector>

#include "widgets/widgets.h"

namespace app {

// Switches the option named `option` of the radio on, the way a click would
// leave it, without a report. The other options keep their state. Throws
// std::invalid_argument when the radio has no such option (a misspelt name).
void turnOn(ui::Radio& radio, std::string_view option);

// The "Meter" and "Pattern" rows of a musical-parameters panel: each a small
// label over a radio of the same name, options side by side; "2" beats of a
// "4" switched on, the composers' start meter.
void addMeterAndPattern(ui::Panel& panel);

// The value of the slider `name` of `panel`, in its own range; 0 when the
// panel has no slider of that name.
float sliderValueOf(const ui::Panel& panel, std::string_view name);
// The same truncated toward zero.
inline int sliderIntOf(const ui::Panel& panel, std::string_view name) {
    return static_cast<int>(sliderValueOf(panel, name));
}

// The Motivic and Serialism sequence displays: a label per transformation,
// each below the last, in a panel that scrolls vertically within its place.
// The build puts the panel at (x, y), 400 pixels high and hidden, with `title`
// (none when empty) and "Reset" as a header that stays at its top while the
// labels scroll below it, clipped there.
void buildSequencePanel(ui::ScrollPanel& panel, float x, float y, const std::string& title);
// A new label is scrolled into sight; `labels` lists them in order (the panel
// owns them).
ui::Label* addSequenceLabel(ui::ScrollPanel& panel, std::vector<ui::Label*>& labels, const std::string& text);
// Takes every label out of the panel and shows the panel's top again.
void clearSequenceLabels(ui::ScrollPanel& panel, std::vector<ui::Label*>& labels);

}  // namespace app
