/*
 * Slider keeps one value between min and max, with the two accepted in either order. It can mirror
 * that value into an outside float set by bindTo. moveSliderTo and pointer input push the value
 * out to the bound float, and advanceFrame pulls outside changes to that float back in unless the
 * slider is grabbed. drawSlider fills the track across or upward, depending on whether the track
 * is wider or taller, and draws the caption below it.
 */
#include "widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "toolkit/toolkit.h"

namespace ui {

Slider::Slider(std::string name, float min, float max, float value)
    : Slider(std::move(name), WidgetKind::Slider, min, max, value) {}

Slider::Slider(std::string name, WidgetKind kind, float min, float max, float value) : Widget(std::move(name), kind) {
    state_.min = min;
    state_.max = max;
    // The value starts at min, so a NaN initial value leaves min shown.
    state_.value = min;
    moveSliderTo(value);
}

void Slider::moveSliderTo(float value) {
    if (std::isnan(value)) return;  // no value to show: keep the one shown
    state_.value = std::clamp(value, std::min(state_.min, state_.max), std::max(state_.min, state_.max));
    if (bound_) *bound_ = state_.value;
}

// Binding does not write the current value out; the next advanceFrame takes the bound float's
// value instead, clamped.
void Slider::bindTo(float* target) { bound_ = target; }

// Taller than wide counts as upright.
bool Slider::isUpright() const { return rect().height > rect().width; }

tk::Rect Slider::trackRect(float x, float y) const { return {x, y, rect().width, trackHeight_}; }

void Slider::drawSlider(const DrawStyle& style, float x, float y, bool live) const {
    const Theme& t = *style.theme;
    const tk::Rect track = trackRect(x, y);
    // With live false the slider is drawn unhighlighted even while grabbed.
    const bool grabbed = live && state_.grabbed;
    detail::drawBox(track, t.padded, grabbed ? t.outlineHighlight : t.outline);
    const float span = state_.max - state_.min;
    // With min 0, max 100 and value 25, the fraction is 0.25, so a track 102 wide gets a fill 25
    // wide inside its one-unit inset.
    const float fraction = span != 0 ? std::clamp((state_.value - state_.min) / span, 0.0f, 1.0f) : 0.0f;
    tk::setColor(grabbed ? t.fillHighlight : t.fill);
    if (track.height > track.width) {
        const float h = (track.height - 2) * fraction;
        // An upright track fills from the bottom up.
        tk::fillRect(track.x + 1, track.bottom() - 1 - h, track.width - 2, h);
    } else {
        tk::fillRect(track.x + 1, track.y + 1, (track.width - 2) * fraction, track.height - 2);
    }
    const FontSize size = FontSize::Small;
    const auto* font = style.font(size);
    const float captionTop = track.bottom() + 2;
    tk::setColor(t.fill);
    if (track.height > track.width) {
        const float w = detail::textWidth(font, widgetName());
        // Upright, only the name is drawn, centred under the track, and no value.
        detail::drawText(font, size, widgetName(), x + (track.width - w) / 2, captionTop);
    } else {
        detail::drawText(font, size, widgetName(), x, captionTop);
        const std::string value = detail::formatValue(state_.value);
        detail::drawText(font, size, value, track.right() - detail::textWidth(font, value), captionTop);
    }
}

void Slider::draw(const DrawStyle& style, float x, float y) const { drawSlider(style, x, y, true); }

bool Slider::pointerInput(const PointerInput& input, const tk::Rect& area) {
    // Only the track strip of trackHeight_ takes input.
    const tk::Rect track{area.x, area.y, area.width, trackHeight_};
    const auto reported = sliderBehaviour(state_, track, input);
    if (reported) {
        if (bound_) *bound_ = state_.value;
        report();
    }
    return state_.grabbed;
}

void Slider::pointerCancelled() { state_.grabbed = false; }

void Slider::advanceFrame() {
    // NaN in the bound float is ignored, and while grabbed the pointer's value wins over the bound
    // float.
    if (bound_ && *bound_ != state_.value && !std::isnan(*bound_) && !state_.grabbed) {
        state_.value = std::clamp(*bound_, std::min(state_.min, state_.max), std::max(state_.min, state_.max));
    }
}

}  // namespace ui
