#pragma once
// A toggle: flips on release of a click and reports its new value once
// (toggleBehaviour). Each option of a radio is a plain Toggle whose owner is
// the radio; label and image toggles derive from it.

#include "widgets/Button.h"

namespace ui {

class Toggle : public Button {
public:
    Toggle(std::string name, bool value, FontSize size = FontSize::Small);

    FontSize fontSize() const { return size_; }

    void draw(const DrawStyle& style, float x, float y) const override;
    bool pointerInput(const PointerInput& input, const tk::Rect& area) override;

protected:
    Toggle(std::string name, WidgetKind kind, bool value, FontSize size);

private:
    FontSize size_;
};

}  // namespace ui
