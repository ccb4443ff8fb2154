/*
 * A button drawn as its picture, with a highlighted box behind it while it is on or pressed.
 */
#include "widgets/ImageButton.h"

#include "Draw.h"
#include "toolkit/toolkit.h"

namespace ui {

ImageButton::ImageButton(std::string name, const std::string& imageFile, bool value)
    : Button(std::move(name), WidgetKind::ImageButton, value), image_(detail::sharedImage(imageFile)) {}

void ImageButton::draw(const DrawStyle& style, float x, float y) const {
    const Theme& t = *style.theme;
    const tk::Rect box{x, y, rect().width, rect().height};
    const bool down = value_ || pressed_;
    if (down) detail::drawBox(box, t.fill, t.outlineHighlight);
    // The colour set just before drawing tints the picture; a picture that failed to load is shown
    // as an outline instead.
    if (image_->isLoaded()) {
        tk::setColor(down ? t.onText : t.fill);
        image_->draw(x, y, box.width, box.height);
    } else {
        tk::setColor(down ? t.onText : t.outline);
        tk::strokeRect(box);
    }
}

}  // namespace ui
