#pragma once
// A block of text wrapped at word boundaries to its width, in one of the
// panel's fonts. '\n' breaks a line; a final '\n' adds no empty line, so
// "\n" alone is one empty line. Its height is its line count times the
// font's line height. Text areas never report.

#include <string>
#include <vector>

#include "widgets/Widget.h"

namespace ui {

class TextArea : public Widget {
public:
    TextArea(std::string name, std::string text, FontSize size);

    // Replaces the text and wraps it again; the height follows.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    const std::vector<std::string>& lines() const { return lines_; }
    FontSize fontSize() const { return size_; }

    void draw(const DrawStyle& style, float x, float y) const override;
    void setWidth(float width) override;

private:
    friend class Panel;
    void wrap();

    std::string text_;
    std::vector<std::string> lines_;
    FontSize size_;
};

}  // namespace ui
