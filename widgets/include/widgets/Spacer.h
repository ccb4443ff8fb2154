#pragma once
// A thin line in the theme's fill colour, or an empty gap when its width or
// height is 0. Spacers never report.

#include "widgets/Widget.h"

namespace ui {

class Spacer : public Widget {
public:
    explicit Spacer(std::string name = "");

    void draw(const DrawStyle& style, float x, float y) const override;
};

}  // namespace ui
