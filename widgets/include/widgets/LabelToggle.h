#pragma once
// A toggle drawn as a box with its name in it, filled while on.

#include "widgets/Toggle.h"

namespace ui {

class LabelToggle : public Toggle {
public:
    LabelToggle(std::string name, bool value, bool justifyLeft);

    bool isJustifiedLeft() const { return justifyLeft_; }

    void draw(const DrawStyle& style, float x, float y) const override;

private:
    bool justifyLeft_;
};

}  // namespace ui
