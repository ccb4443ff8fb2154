#pragma once
// A button drawn as a box with its name in it, centred or left-justified.

#include "widgets/Button.h"

namespace ui {

class LabelButton : public Button {
public:
    LabelButton(std::string name, bool value, bool justifyLeft);

    bool isJustifiedLeft() const { return justifyLeft_; }

    void draw(const DrawStyle& style, float x, float y) const override;

private:
    bool justifyLeft_;
};

}  // namespace ui
