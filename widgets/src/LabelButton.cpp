/*
 * A button that shows its own name in a box; the file also defines drawBoxedName, which the label
 * toggle shares.
 */
#include "widgets/LabelButton.h"

#include "Draw.h"
#include "toolkit/toolkit.h"

namespace ui {

namespace detail {
// The name inside a label button or toggle, centred or left-justified.
void drawBoxedName(const DrawStyle& style, const std::string& name, const tk::Rect& box, bool justifyLeft,
                   const tk::Color& ink) {
    const FontSize size = FontSize::Small;
    const auto* font = style.font(size);
    const float width = textWidth(font, name);
    // Left-justified text starts 5 pixels in. Centred text 40 wide in a box 100 wide starts 30 in;
    // text wider than its box starts left of it.
    const float x = justifyLeft ? box.x + 5 : box.x + (box.width - width) / 2;
    tk::setColor(ink);
    drawText(font, size, name, x, box.y + (box.height - lineHeight(size)) / 2);
}
}  // namespace detail

LabelButton::LabelButton(std::string name, bool value, bool justifyLeft)
    : Button(std::move(name), WidgetKind::LabelButton, value), justifyLeft_(justifyLeft) {}

void LabelButton::draw(const DrawStyle& style, float x, float y) const {
    const Theme& t = *style.theme;
    const tk::Rect box{x, y, rect().width, rect().height};
    // The box looks down while the value is on or the press is held.
    const bool down = value_ || pressed_;
    detail::drawBox(box, down ? t.fill : t.padded, down ? t.outlineHighlight : t.outline);
    detail::drawBoxedName(style, widgetName(), box, justifyLeft_, down ? t.onText : t.fill);
}

}  // namespace ui
