#pragma once
// A slider that shows the toolkit's measured frame rate between 0 and its
// maximum, taken in every frame. It takes no input and never reports.

#include "widgets/Slider.h"

namespace ui {

class FrameRateSlider : public Slider {
public:
    FrameRateSlider(std::string name, float max);

    void draw(const DrawStyle& style, float x, float y) const override;
    bool pointerInput(const PointerInput& input, const tk::Rect& area) override { return false; }
    void advanceFrame() override;
    bool takesInput() const override { return false; }
};

}  // namespace ui
