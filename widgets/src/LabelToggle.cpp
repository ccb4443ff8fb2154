/*
 * A toggle that shows its name in a box, drawn with the name helper defined beside the label
 * button.
 */
#include "widgets/LabelToggle.h"

#include "Draw.h"
#include "toolkit/toolkit.h"

namespace ui {

namespace detail {
void drawBoxedName(const DrawStyle& style, const std::string& name, const tk::Rect& box, bool justifyLeft,
                   const tk::Color& ink);
}

LabelToggle::LabelToggle(std::string name, bool value, bool justifyLeft)
    : Toggle(std::move(name), WidgetKind::LabelToggle, value, FontSize::Small), justifyLeft_(justifyLeft) {}

void LabelToggle::draw(const DrawStyle& style, float x, float y) const {
    const Theme& t = *style.theme;
    const tk::Rect box{x, y, rect().width, rect().height};
    // The pressed colour wins over the on colour, so the click shows before the release flips the
    // value.
    const tk::Color body = pressed_ ? t.fillHighlight : (value_ ? t.fill : t.padded);
    detail::drawBox(box, body, pressed_ || value_ ? t.outlineHighlight : t.outline);
    detail::drawBoxedName(style, widgetName(), box, justifyLeft_, (value_ || pressed_) ? t.onText : t.fill);
}

}  // namespace ui
