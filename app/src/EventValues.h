#pragma once
// Reading a widget report: the value of the button, toggle or slider that
// reported. Shared by every branch of the handler.

#include "widgets/widgets.h"

namespace app {

// The new value of a button or toggle (a button reports true on press, false
// on release); false for any other widget.
bool isOn(const ui::WidgetEvent& event);
// The value of a slider, in the slider's own range; 0 for any other widget.
float sliderValue(const ui::WidgetEvent& event);
// A slider's value truncated toward zero.
inline int sliderInt(const ui::WidgetEvent& event) { return static_cast<int>(sliderValue(event)); }

}  // namespace app
