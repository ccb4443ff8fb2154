#pragma once
// The pieces that several panel builders and branches share, so each rule
// has one place: switching a radio option on by its name, the "Meter" and
// "Pattern" rows of the musical parameters, and reading a slider of a panel
// by its name.

#include <string_view>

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

}  // namespace app
