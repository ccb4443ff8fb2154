#pragma once
// A slider with two handles, low and high, over a float range
// (rangeSliderBehaviour). Reports on press, every drag step and release.

#include "widgets/Behaviour.h"
#include "widgets/Widget.h"

namespace ui {

class RangeSlider : public Widget {
public:
    RangeSlider(std::string name, float min, float max, float low, float high);

    float getRangeLow() const { return state_.low; }
    float getRangeHigh() const { return state_.high; }
    // Sets both handles (kept in order and within min..max) without a report.
    void setRange(float low, float high);
    float getMin() const { return state_.min; }
    float getMax() const { return state_.max; }
    float trackHeight() const { return trackHeight_; }

    void draw(const DrawStyle& style, float x, float y) const override;
    bool pointerInput(const PointerInput& input, const tk::Rect& area) override;
    void pointerCancelled() override;
    bool takesInput() const override { return true; }
    tk::Rect trackRect(float x, float y) const;

private:
    friend class Panel;
    RangeSliderState state_;
    float trackHeight_ = 0;
};

}  // namespace ui
