#pragma once
// A button: on while pressed, reporting true on press and false on release
// (buttonBehaviour). The base of label and image buttons, and of toggles.

#include "widgets/Behaviour.h"
#include "widgets/Widget.h"

namespace ui {

class Button : public Widget {
public:
    Button(std::string name, bool value);

    bool isOn() const { return value_; }
    // Sets the value without a report.
    void setOn(bool on) { value_ = on; }
    // True while the left button holds it down.
    bool isPressed() const { return pressed_; }

    void draw(const DrawStyle& style, float x, float y) const override;
    bool pointerInput(const PointerInput& input, const tk::Rect& area) override;
    void pointerCancelled() override;
    bool takesInput() const override { return true; }

protected:
    friend class Radio;
    Button(std::string name, WidgetKind kind, bool value);

    bool value_ = false;
    bool pressed_ = false;
};

}  // namespace ui
