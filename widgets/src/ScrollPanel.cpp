/*
 * ScrollPanel is a Panel whose content is shifted by offset_ inside a scroll region, less a header
 * strip at its top. The region is the panel's bounds unless setScrollRegion has set one.
 * offsetLimits works out the allowed offsets from the part of that region inside the window and
 * from the content extent, and clampOffset applies them on each enabled axis. Wheel scrolling and
 * scrollToShow clamp at once. A drag runs pressStartsScroll, then dragScrolls, then
 * pointerReleased, measuring from the press point and the press offset. With snapBack_ set, the
 * offset may go past the limits during a drag and is clamped only on release.
 */
#include "widgets/ScrollPanel.h"

#include <algorithm>
#include <cmath>

#include "toolkit/toolkit.h"
#include "widgets/RangeSlider.h"
#include "widgets/Slider.h"

namespace ui {

ScrollPanel::ScrollPanel() : Panel() {}

ScrollPanel::ScrollPanel(float x, float y, float width, float height) : Panel(x, y, width, height) {}

void ScrollPanel::setScrollRegion(float x, float y, float width, float height) {
    regionSet_ = true;
    regionX_ = x;
    regionY_ = y;
    // Negative sizes become 0, so the region never has a negative width or height.
    regionWidth_ = std::max(0.0f, width);
    regionHeight_ = std::max(0.0f, height);
}

void ScrollPanel::fitScrollAreaToWindow() {
    setScrollRegion(0, 0, static_cast<float>(tk::getDrawingWidth()), static_cast<float>(tk::getDrawingHeight()));
}

// Only the region's origin moves, and regionSet_ is left as is, so without an explicit region the
// bounds still rule.
void ScrollPanel::canvasMoved(float x, float y) {
    regionX_ = x;
    regionY_ = y;
}

tk::Rect ScrollPanel::wholeRegion() const {
    if (!regionSet_) return getBounds();
    return {regionX_, regionY_, regionWidth_, regionHeight_};
}

tk::Rect ScrollPanel::scrollRegion() const {
    tk::Rect region = wholeRegion();
    // The header is capped at the region height, so the height left for scrolling never goes
    // negative.
    const float header = std::min(headerHeight(), region.height);
    region.y += header;
    region.height -= header;
    return region;
}

float ScrollPanel::headerHeight() const {
    const float bottom = headerBottom();
    // A header adds one spacing below its foot; with a header foot at 30 and a spacing of 4 the
    // header is 34 high, and with no header it is 0.
    return bottom > 0 ? bottom + metrics::spacing : 0.0f;
}

tk::Point ScrollPanel::headerOrigin() const {
    const tk::Rect region = wholeRegion();
    return {region.x, region.y};
}

tk::Rect ScrollPanel::headerArea() const {
    const tk::Rect region = wholeRegion();
    return {region.x, region.y, region.width, std::min(headerHeight(), region.height)};
}

void ScrollPanel::setScrollAxes(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    // Turning an axis off resets its offset to 0.
    if (!horizontal_) offset_.x = 0;
    if (!vertical_) offset_.y = 0;
}

void ScrollPanel::setScrollOffset(float dx, float dy) {
    offset_ = {horizontal_ ? dx : 0.0f, vertical_ ? dy : 0.0f};
}

tk::Rect ScrollPanel::visibleArea() const { return scrollRegion(); }

tk::Point ScrollPanel::contentOrigin() const { return {getBounds().x + offset_.x, getBounds().y + offset_.y}; }

tk::Rect ScrollPanel::shownArea() const {
    const tk::Rect view = scrollRegion();
    const float windowW = static_cast<float>(tk::getDrawingWidth()), windowH = static_cast<float>(tk::getDrawingHeight());
    // The intersection of the scroll area with the window, found from the clamped corners.
    const float x0 = std::max(view.x, 0.0f), y0 = std::max(view.y, 0.0f);
    const float x1 = std::min(view.right(), windowW), y1 = std::min(view.bottom(), windowH);
    return {x0, y0, x1 - x0, y1 - y0};  // negative for an area wholly outside the window
}

void ScrollPanel::offsetLimits(float& minX, float& maxX, float& minY, float& maxY) const {
    // The part of the scroll area inside the window is what the content must cover.
    const tk::Rect view = shownArea();
    const float vx0 = view.x, vy0 = view.y, vx1 = view.right(), vy1 = view.bottom();
    const tk::Rect content = contentExtent();
    const float cx0 = getBounds().x + content.x, cx1 = cx0 + content.width;
    float cy0 = getBounds().y + content.y, cy1 = cy0 + content.height;
    if (const float header = headerHeight(); header > 0) {
        // Below a header the content starts at the header's foot.
        cy0 = getBounds().y + header;
        cy1 = std::max(cy1, cy0);
    }
    // Offsets that put the content's start at the area's start, or its end at the area's end;
    // the present layout (offset 0) always stays allowed.
    auto limits = [](float start, float end, float areaStart, float areaEnd, float& lo, float& hi) {
        const float alignStart = areaStart - start, alignEnd = areaEnd - end;
        lo = std::min({alignStart, alignEnd, 0.0f});
        hi = std::max({alignStart, alignEnd, 0.0f});
        // Content longer than the area may move between its end at the area's end and its start at
        // the area's start; for an area of 0..100 and content of 0..300 that gives −200..0.
        // Content that fits may only move as far as its start at the area's start; content at
        // 20..70 gives −20..0.
        if (end - start > areaEnd - areaStart) {
            lo = std::min(alignEnd, 0.0f);
            hi = std::max(alignStart, 0.0f);
        } else {
            lo = hi = 0.0f;
            lo = std::min(lo, alignStart);
            hi = std::max(hi, alignStart);
        }
    };
    limits(cx0, cx1, vx0, vx1, minX, maxX);
    limits(cy0, cy1, vy0, vy1, minY, maxY);
}

void ScrollPanel::clampOffset() {
    float minX, maxX, minY, maxY;
    offsetLimits(minX, maxX, minY, maxY);
    // An axis that is off is always forced to 0.
    offset_.x = horizontal_ ? std::clamp(offset_.x, minX, maxX) : 0.0f;
    offset_.y = vertical_ ? std::clamp(offset_.y, minY, maxY) : 0.0f;
}

void ScrollPanel::scrollToShow(const Widget& widget) {
    // Only widgets whose parent is this panel are scrolled into view.
    if (widget.parentPanel() != this) return;
    const tk::Rect view = shownArea();
    const tk::Rect r = widget.screenRect();
    // The shift that brings [start, end] within [areaStart, areaEnd]; the start wins when it cannot all fit.
    auto shift = [](float start, float end, float areaStart, float areaEnd) {
        float by = 0;
        if (end > areaEnd) by = areaEnd - end;
        // For an area of 0..100 and a padded widget of 90..130, the end overshoots, so the shift
        // is −30; the start then sits at 60, still inside. A widget taller than the area is
        // aligned at its start.
        if (start + by < areaStart) by = areaStart - start;
        return by;
    };
    const float pad = metrics::padding;
    if (horizontal_) offset_.x += shift(r.x - pad, r.right() + pad, view.x, view.right());
    if (vertical_) offset_.y += shift(r.y - pad, r.bottom() + pad, view.y, view.bottom());
    // The clamp can undo part of the shift when the content cannot move that far.
    clampOffset();
}

bool ScrollPanel::pressStartsScroll(float x, float y, Widget* hit) {
    pressed_ = false;
    // pressed_ is cleared first, so a press outside the region, or with both axes off, leaves no
    // pending drag.
    if (!isShown() || !scrollRegion().contains(x, y) || (!horizontal_ && !vertical_)) return false;
    pressed_ = true;
    pressPoint_ = {x, y};
    pressOffset_ = offset_;
    // A press on a widget is still recorded, so a later drag can take it over, but only a press on
    // empty space reports a scroll start.
    return hit == nullptr;
}

bool ScrollPanel::dragScrolls(float x, float y, Widget* held) {
    if (!pressed_) return false;
    const float dx = horizontal_ ? x - pressPoint_.x : 0.0f;
    const float dy = vertical_ ? y - pressPoint_.y : 0.0f;
    if (held) {
        // Sliders keep their drags; other widgets give the press up once it travels.
        if (dynamic_cast<Slider*>(held) || dynamic_cast<RangeSlider*>(held)) return false;
        // The travel is measured as |dx| + |dy|; within dragThreshold the held widget keeps the
        // press.
        if (std::abs(dx) + std::abs(dy) <= dragThreshold) return false;
    }
    // The offset is the press offset plus the total travel, not a running sum of steps.
    offset_ = {pressOffset_.x + dx, pressOffset_.y + dy};
    if (!snapBack_) clampOffset();
    return true;
}

void ScrollPanel::pointerReleased(float, float) {
    // With snapBack_ set, a drag past the limits springs back here on release.
    if (pressed_ && snapBack_) clampOffset();
    pressed_ = false;
}

void ScrollPanel::mouseScrolled(float x, float y, float dx, float dy) {
    if (!isShown() || !scrollRegion().contains(x, y)) return;
    // Each wheel unit moves the offset by wheelStep on the enabled axes.
    offset_.x += horizontal_ ? dx * wheelStep : 0.0f;
    offset_.y += vertical_ ? dy * wheelStep : 0.0f;
    clampOffset();
}

}  // namespace ui
