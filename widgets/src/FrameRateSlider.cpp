/*
 * A slider from 0 to max that shows the measured frame rate, moved to the current measurement on
 * each advanceFrame call.
 */
#include "widgets/FrameRateSlider.h"

#include "toolkit/toolkit.h"

namespace ui {

FrameRateSlider::FrameRateSlider(std::string name, float max)
    : Slider(std::move(name), WidgetKind::FrameRateSlider, 0, max, tk::measuredFps()) {}

void FrameRateSlider::draw(const DrawStyle& style, float x, float y) const { drawSlider(style, x, y, false); }

void FrameRateSlider::advanceFrame() { moveSliderTo(tk::measuredFps()); }

}  // namespace ui
