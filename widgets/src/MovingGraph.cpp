/*
 * A line graph of a fixed-length buffer that scrolls left as points are added, scaled between min_
 * and max_ inside its box.
 */
#include "widgets/MovingGraph.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "toolkit/toolkit.h"

namespace ui {

MovingGraph::MovingGraph(std::string name, std::vector<float> buffer, float min, float max)
    : Widget(std::move(name), WidgetKind::MovingGraph), buffer_(std::move(buffer)), min_(min), max_(max) {}

void MovingGraph::addPoint(float value) {
    if (buffer_.empty()) return;
    // Drops the oldest point and shifts the rest left one slot, so the buffer's length never
    // changes.
    std::rotate(buffer_.begin(), buffer_.begin() + 1, buffer_.end());
    buffer_.back() = value;
}

void MovingGraph::draw(const DrawStyle& style, float x, float y) const {
    const Theme& t = *style.theme;
    const tk::Rect box{x, y, rect().width, rect().height};
    detail::drawBox(box, t.padded, t.outline);
    if (buffer_.empty() || box.width < 3 || box.height < 3) return;
    const float span = max_ - min_;
    const float left = box.x + 1, top = box.y + 1;
    const float w = box.width - 3, h = box.height - 3;
    std::vector<tk::Point> points;
    points.reserve(buffer_.size());
    const std::size_t n = buffer_.size();
    for (std::size_t i = 0; i < n; ++i) {
        float fraction = span != 0 ? (buffer_[i] - min_) / span : 0.0f;
        fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;  // NaN and infinities lie flat
        // Points spread evenly between the left and right inset edges. With min 0, max 10 and a
        // box 23 high, h is 20, so a value of 5 lands 10 below the inset top.
        const float px = n > 1 ? left + w * static_cast<float>(i) / static_cast<float>(n - 1) : left + w / 2;
        points.push_back({px, top + h - h * fraction});
    }
    tk::setColor(t.fill);
    // A lone point has no line to draw, so it becomes a 3×3 dot.
    if (points.size() == 1) {
        tk::fillRect(points[0].x - 1, points[0].y - 1, 3, 3);
    } else {
        tk::strokePolyline(points);
    }
}

}  // namespace ui
