/*
 * A toggle drawn as its picture over a box. The body uses the highlight colour while pressed, the
 * fill while on and the padded colour otherwise.
 */
#include "widgets/ImageToggle.h"

#include "Draw.h"
#include "toolkit/toolkit.h"

namespace ui {

ImageToggle::ImageToggle(std::string name, const std::string& imageFile, bool value, FontSize size)
    : Toggle(std::move(name), WidgetKind::ImageToggle, value, size), image_(detail::sharedImage(imageFile)) {}

void ImageToggle::draw(const DrawStyle& style, float x, float y) const {
    const Theme& t = *style.theme;
    const tk::Rect box{x, y, rect().width, rect().height};
    if (value_ || pressed_) {
        detail::drawBox(box, pressed_ ? t.fillHighlight : t.fill, t.outlineHighlight);
    } else {
        detail::drawBox(box, t.padded, t.outline);
    }
    if (image_->isLoaded()) {
        // While on or pressed, the picture takes the on-text colour so it stands out from the
        // filled body.
        tk::setColor(value_ || pressed_ ? t.onText : t.fill);
        image_->draw(x, y, box.width, box.height);
    }
}

}  // namespace ui
