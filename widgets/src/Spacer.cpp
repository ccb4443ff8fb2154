/*
 * Spacer is a named widget that only fills its rect with the theme's fill colour, drawing nothing
 * when the rect has no area.
 */
#include "widgets/Spacer.h"

#include "toolkit/toolkit.h"

namespace ui {

Spacer::Spacer(std::string name) : Widget(std::move(name), WidgetKind::Spacer) {}

void Spacer::draw(const DrawStyle& style, float x, float y) const {
    if (rect().width <= 0 || rect().height <= 0) return;
    tk::setColor(style.theme->fill);
    tk::fillRect(x, y, rect().width, rect().height);
}

}  // namespace ui
