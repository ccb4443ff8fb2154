/*
 * A plain button: the press state lives in the widget, the click rules in buttonBehaviour, and
 * each change of value is reported to the panel's listeners.
 */
#include "widgets/Button.h"

#include "Draw.h"
#include "toolkit/toolkit.h"

namespace ui {

Button::Button(std::string name, bool value) : Button(std::move(name), WidgetKind::Button, value) {}

Button::Button(std::string name, WidgetKind kind, bool value) : Widget(std::move(name), kind), value_(value) {}

void Button::draw(const DrawStyle& style, float x, float y) const {
    const Theme& t = *style.theme;
    const tk::Rect box{x, y, rect().width, rect().height};
    detail::drawBox(box, value_ ? t.fillHighlight : t.padded, value_ ? t.outlineHighlight : t.outline);
}

// Returning pressed_ keeps the panel handing this button the drags and the release until the press
// ends.
bool Button::pointerInput(const PointerInput& input, const tk::Rect& area) {
    ButtonState state{pressed_};
    const auto reported = buttonBehaviour(state, area, input);
    pressed_ = state.pressed;
    if (reported) {
        value_ = *reported;
        report();
    }
    return pressed_;
}

void Button::pointerCancelled() {
    // A press taken over by scrolling still ends with its release report.
    if (!pressed_) return;
    pressed_ = false;
    value_ = false;
    report();
}

}  // namespace ui
