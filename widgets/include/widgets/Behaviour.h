#pragma once
// How each kind of widget reacts to the left mouse button, apart from how it
// is drawn: small functions from input and rectangle to state and reports.
// Widgets call them from their pointerInput hook; tests can call them alone.

#include <optional>

#include "toolkit/Types.h"
#include "widgets/Widget.h"

namespace ui {

// A button (plain, label or image): reports on press and on release.
//
//   frame  input                      pressed after   report
//   1      press inside               true            true
//   2      drag (anywhere)            true            -
//   3      release (anywhere)         false           false
//   -      press outside              false           -
//   -      release while not pressed  false           -
struct ButtonState {
    bool pressed = false;
};
std::optional<bool> buttonBehaviour(ButtonState& state, const tk::Rect& area, const PointerInput& input);

// A toggle (plain, label or image, and each option of a radio): reports once
// per click, on release, with its new value. A release outside cancels the click.
//
//   frame  input                      armed  on after     report
//   1      press inside               true   unchanged    -
//   2      drag (anywhere)            true   unchanged    -
//   3      release inside             false  !on          the new value
//   3'     release outside            false  unchanged    -
//   -      press outside              false  unchanged    -
struct ToggleState {
    bool on = false;
    bool armed = false;
};
std::optional<bool> toggleBehaviour(ToggleState& state, const tk::Rect& area, const PointerInput& input);

// What a click on option `clicked` does to the options of a radio: with
// allowSeveral clear the clicked option goes on (also when it already was) and
// every other option off; with allowSeveral set only the clicked option flips.
// Returns the clicked option's new value, the one its report carries.
bool radioClick(bool clickedWasOn, bool allowSeveral);

// A slider: reports on press, at every drag step and on release, each time
// with its value, taken from the pointer and kept within min..max. A slider
// taller than wide runs upwards (min at the bottom).
//
//   frame  input                      grabbed after   value            report
//   1      press inside               true            from pointer     value
//   2..n   drag (anywhere)            true            from pointer     value
//   n+1    release (anywhere)         false           from pointer     value
//   -      press outside              false           unchanged        -
struct SliderState {
    float value = 0;
    float min = 0;
    float max = 1;
    bool grabbed = false;
};
std::optional<float> sliderBehaviour(SliderState& state, const tk::Rect& area, const PointerInput& input);
// The value at pointer position (x, y) of a slider over `area`, within min..max.
float sliderValueAt(const SliderState& state, const tk::Rect& area, float x, float y);

// A range slider: two handles, low <= high. A press takes the nearer handle
// (the low one when the pointer is left of both, the high one when right of
// both or between them nearer to it) and moves it to the pointer; drags move
// it within min..the other handle. Reports like a slider: on press, each drag
// step and release.
//
//   frame  input                      grabbed after   moves            report
//   1      press inside               nearer handle   that handle      yes
//   2..n   drag (anywhere)            same            that handle      yes
//   n+1    release (anywhere)         none            that handle      yes
//   -      press outside              none            nothing          -
struct RangeSliderState {
    float low = 0;
    float high = 1;
    float min = 0;
    float max = 1;
    enum class Handle { None, Low, High } grabbed = Handle::None;
};
bool rangeSliderBehaviour(RangeSliderState& state, const tk::Rect& area, const PointerInput& input);

}  // namespace ui
