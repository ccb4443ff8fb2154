#include "widgets/Label.h"

#include "Draw.h"
#include "toolkit/toolkit.h"

namespace ui {

// The base is initialised first from a copy of name, so text_ can then take name by move.
Label::Label(std::string name, FontSize size) : Widget(name, WidgetKind::Label), text_(std::move(name)), size_(size) {}

void Label::draw(const DrawStyle& style, float x, float y) const {
    tk::setColor(style.theme->fill);
    detail::drawText(style.font(size_), size_, text_, x, y);
}

}  // namespace ui
