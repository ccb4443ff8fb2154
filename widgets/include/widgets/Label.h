#pragma once
// A line of text in one of the panel's three fonts. Labels never report.

#include "widgets/Widget.h"

namespace ui {

class Label : public Widget {
public:
    Label(std::string name, FontSize size);

    // The text shown; it starts as the name, which stays as it was.
    void setLabelText(const std::string& text) { text_ = text; }
    const std::string& getLabelText() const { return text_; }
    FontSize fontSize() const { return size_; }

    void draw(const DrawStyle& style, float x, float y) const override;

private:
    std::string text_;
    FontSize size_;
};

}  // namespace ui
