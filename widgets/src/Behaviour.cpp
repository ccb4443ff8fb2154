/*
 * Turns single pointer steps into widget values, with no drawing. Each function takes a widget's
 * small state struct, its rectangle in window pixels and one press, drag or release. It updates
 * the state and returns a report only when the widget should send one.
 */
#include "widgets/Behaviour.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Reports true on a press inside the area and false on the release that follows, wherever the
// pointer then is; drags and unmatched releases report nothing.
std::optional<bool> buttonBehaviour(ButtonState& state, const tk::Rect& area, const PointerInput& input) {
    switch (input.phase) {
    case PointerPhase::Press:
        if (!area.contains(input.x, input.y)) return std::nullopt;
        state.pressed = true;
        return true;
    case PointerPhase::Drag:
        return std::nullopt;
    case PointerPhase::Release:
        if (!state.pressed) return std::nullopt;
        state.pressed = false;
        return false;
    }
    return std::nullopt;
}

// A press inside only arms the toggle. It flips on a release that is also inside, so dragging off
// before letting go cancels the click.
std::optional<bool> toggleBehaviour(ToggleState& state, const tk::Rect& area, const PointerInput& input) {
    switch (input.phase) {
    case PointerPhase::Press:
        if (area.contains(input.x, input.y)) state.armed = true;
        return std::nullopt;
    case PointerPhase::Drag:
        return std::nullopt;
    case PointerPhase::Release:
        if (!state.armed) return std::nullopt;
        state.armed = false;
        if (!area.contains(input.x, input.y)) return std::nullopt;
        state.on = !state.on;
        return state.on;
    }
    return std::nullopt;
}

// With several allowed, the clicked option flips; otherwise it always ends on, so clicking the
// chosen option again keeps it chosen.
bool radioClick(bool clickedWasOn, bool allowSeveral) { return allowSeveral ? !clickedWasOn : true; }

// Taller-than-wide areas run from bottom to top. Across an area at x 10 with width 101, x 60 gives
// 50/100 = 0.5, so a range of 0..100 yields 50. The last clamp holds reversed ranges too.
float sliderValueAt(const SliderState& state, const tk::Rect& area, float x, float y) {
    float fraction = 0;
    if (area.height > area.width) {
        if (area.height > 1) fraction = (area.bottom() - 1 - y) / (area.height - 1);
    } else if (area.width > 1) {
        fraction = (x - area.x) / (area.width - 1);
    }
    fraction = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    const float lo = std::min(state.min, state.max);
    const float hi = std::max(state.min, state.max);
    return std::clamp(state.min + fraction * (state.max - state.min), lo, hi);
}

// A press inside grabs the handle; while grabbed, each drag and the release move the value to the
// pointer and report it.
std::optional<float> sliderBehaviour(SliderState& state, const tk::Rect& area, const PointerInput& input) {
    switch (input.phase) {
    case PointerPhase::Press:
        if (!area.contains(input.x, input.y)) return std::nullopt;
        state.grabbed = true;
        break;
    case PointerPhase::Drag:
        if (!state.grabbed) return std::nullopt;
        break;
    case PointerPhase::Release:
        if (!state.grabbed) return std::nullopt;
        state.grabbed = false;
        break;
    }
    state.value = sliderValueAt(state, area, input.x, input.y);
    return state.value;
}

bool rangeSliderBehaviour(RangeSliderState& state, const tk::Rect& area, const PointerInput& input) {
    using Handle = RangeSliderState::Handle;
    SliderState probe{state.low, state.min, state.max, false};
    switch (input.phase) {
    case PointerPhase::Press: {
        if (!area.contains(input.x, input.y)) return false;
        const float at = sliderValueAt(probe, area, input.x, input.y);
        if (at <= state.low) {
            state.grabbed = Handle::Low;
        } else if (at >= state.high) {
            state.grabbed = Handle::High;
        } else {
            // Between the handles the nearer one is taken, and the high one on a tie: with low 20
            // and high 60, a press at 40 grabs high.
            state.grabbed = (at - state.low < state.high - at) ? Handle::Low : Handle::High;
        }
        break;
    }
    case PointerPhase::Drag:
        if (state.grabbed == Handle::None) return false;
        break;
    case PointerPhase::Release:
        if (state.grabbed == Handle::None) return false;
        break;
    }
    const float at = sliderValueAt(probe, area, input.x, input.y);
    if (state.grabbed == Handle::Low) {
        state.low = std::min(at, state.high);
    } else {
        state.high = std::max(at, state.low);
    }
    if (input.phase == PointerPhase::Release) state.grabbed = Handle::None;
    return true;
}

}  // namespace ui
