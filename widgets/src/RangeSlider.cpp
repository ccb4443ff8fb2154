/*
 * RangeSlider keeps a low and high value inside min and max, with min and max accepted in either
 * order, and it draws them as a filled span between two handle bars. Captions under the track show
 * the name and both values. Pointer handling is left to rangeSliderBehaviour acting on state_, and
 * report is called when that reports a change.
 */
#include "widgets/RangeSlider.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "toolkit/toolkit.h"

namespace ui {

RangeSlider::RangeSlider(std::string name, float min, float max, float low, float high)
    : Widget(std::move(name), WidgetKind::RangeSlider) {
    state_.min = min;
    state_.max = max;
    // Low and high start at the full extent, so a NaN low or high passed on leaves the whole range
    // selected.
    state_.low = std::min(min, max);
    state_.high = std::max(min, max);
    setRange(low, high);
}

void RangeSlider::setRange(float low, float high) {
    if (std::isnan(low) || std::isnan(high)) return;
    // min and max may be given swapped; the clamp bounds are reordered first.
    const float lo = std::min(state_.min, state_.max), hi = std::max(state_.min, state_.max);
    low = std::clamp(low, lo, hi);
    high = std::clamp(high, lo, hi);
    // A swapped pair is put back in order; with min 0 and max 10, setRange(12, 8) gives low 8 and
    // high 10.
    state_.low = std::min(low, high);
    state_.high = std::max(low, high);
}

tk::Rect RangeSlider::trackRect(float x, float y) const { return {x, y, rect().width, trackHeight_}; }

void RangeSlider::draw(const DrawStyle& style, float x, float y) const {
    const Theme& t = *style.theme;
    const tk::Rect track = trackRect(x, y);
    const bool grabbed = state_.grabbed != RangeSliderState::Handle::None;
    detail::drawBox(track, t.padded, grabbed ? t.outlineHighlight : t.outline);
    const float span = state_.max - state_.min;
    auto at = [&](float v) {
        // With a zero span every value maps to the left edge; otherwise the value is placed inside
        // a one-unit inset, so with track x 0, width 102, min 0, max 10, value 5 maps to 1 + 100 ×
        // 0.5 = 51.
        const float fraction = span != 0 ? std::clamp((v - state_.min) / span, 0.0f, 1.0f) : 0.0f;
        return track.x + 1 + (track.width - 2) * fraction;
    };
    const float left = at(state_.low), right = at(state_.high);
    tk::setColor(grabbed ? t.fillHighlight : t.fill);
    // The fill is at least one unit wide, so a range with equal low and high still shows.
    tk::fillRect(left, track.y + 1, std::max(1.0f, right - left), track.height - 2);
    // The two handles as darker bars at the ends of the range.
    tk::setColor(t.outlineHighlight);
    tk::fillRect(left - 1, track.y, 2, track.height);
    tk::fillRect(right - 1, track.y, 2, track.height);

    const FontSize size = FontSize::Small;
    const auto* font = style.font(size);
    const float captionTop = track.bottom() + 2;
    tk::setColor(t.fill);
    detail::drawText(font, size, widgetName(), x, captionTop);
    const std::string values = detail::formatValue(state_.low) + " - " + detail::formatValue(state_.high);
    // The values text is right-aligned to the track's right end.
    detail::drawText(font, size, values, track.right() - detail::textWidth(font, values), captionTop);
}

bool RangeSlider::pointerInput(const PointerInput& input, const tk::Rect& area) {
    // Only the track strip of trackHeight_ is passed on, so the caption area below it takes no
    // input.
    const tk::Rect track{area.x, area.y, area.width, trackHeight_};
    if (rangeSliderBehaviour(state_, track, input)) report();
    // The return says whether a handle is still grabbed.
    return state_.grabbed != RangeSliderState::Handle::None;
}

void RangeSlider::pointerCancelled() { state_.grabbed = RangeSliderState::Handle::None; }

}  // namespace ui
