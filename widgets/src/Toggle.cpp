/*
 * A check box built on Button: draws a square box with the name to its right and a filled inner
 * square when on, and runs pointer input through toggleBehaviour, which arms the box and may
 * report a new value.
 */
#include "widgets/Toggle.h"

#include "Draw.h"
#include "toolkit/toolkit.h"

namespace ui {

Toggle::Toggle(std::string name, bool value, FontSize size) : Toggle(std::move(name), WidgetKind::Toggle, value, size) {}

Toggle::Toggle(std::string name, WidgetKind kind, bool value, FontSize size)
    : Button(std::move(name), kind, value), size_(size) {}

void Toggle::draw(const DrawStyle& style, float x, float y) const {
    const Theme& t = *style.theme;
    const float box = metrics::toggleSize;
    // The box is centred vertically in the widget's row.
    const float boxTop = y + (rect().height - box) / 2;
    detail::drawBox({x, boxTop, box, box}, t.padded, pressed_ ? t.outlineHighlight : t.outline);
    // The inner square also shows while pressed, in the highlight colour, even if the value is
    // still off; the 3-pixel inset on each side is why 6 comes off the size.
    if (value_ || pressed_) {
        tk::setColor(pressed_ ? t.fillHighlight : t.fill);
        tk::fillRect(x + 3, boxTop + 3, box - 6, box - 6);
    }
    tk::setColor(t.fill);
    const float textTop = y + (rect().height - detail::lineHeight(size_)) / 2;
    detail::drawText(style.font(size_), size_, widgetName(), x + box + 4, textTop);
}

bool Toggle::pointerInput(const PointerInput& input, const tk::Rect& area) {
    ToggleState state{value_, pressed_};
    const auto reported = toggleBehaviour(state, area, input);
    // The value changes and report() fires only when toggleBehaviour returns a value; merely
    // arming changes pressed_ alone.
    pressed_ = state.armed;
    if (reported) {
        value_ = *reported;
        report();
    }
    return pressed_;
}

}  // namespace ui
