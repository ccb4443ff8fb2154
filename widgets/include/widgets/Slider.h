#pragma once
// A slider over a float range, drawn as a track with its name and value below.
// Reports on press, every drag step and release (sliderBehaviour). Optionally
// bound to a float that it writes and follows.

#include "widgets/Behaviour.h"
#include "widgets/Widget.h"

namespace ui {

class Slider : public Widget {
public:
    Slider(std::string name, float min, float max, float value);

    // The value, within min..max.
    float sliderValue() const { return state_.value; }
    // Sets the value (kept within min..max) without a report; writes the bound float.
    void moveSliderTo(float value);
    float getMin() const { return state_.min; }
    float getMax() const { return state_.max; }
    // Writes every change into *target and shows changes made to it (null unbinds).
    void bindTo(float* target);
    // True when taller than wide: the track runs upwards.
    bool isUpright() const;
    bool isGrabbed() const { return state_.grabbed; }
    // Height of the track within the widget (the rest holds the caption).
    float trackHeight() const { return trackHeight_; }

    void draw(const DrawStyle& style, float x, float y) const override;
    bool pointerInput(const PointerInput& input, const tk::Rect& area) override;
    void pointerCancelled() override;
    void advanceFrame() override;
    bool takesInput() const override { return true; }
    // The track's rectangle for a slider drawn with its corner at (x, y).
    tk::Rect trackRect(float x, float y) const;

protected:
    Slider(std::string name, WidgetKind kind, float min, float max, float value);
    void drawSlider(const DrawStyle& style, float x, float y, bool live) const;

private:
    friend class Panel;
    SliderState state_;
    float* bound_ = nullptr;
    float trackHeight_ = 0;
};

}  // namespace ui
