#include "widgets/TextArea.h"

#include <algorithm>

#include "Draw.h"
#include "toolkit/toolkit.h"
#include "widgets/Panel.h"

namespace ui {

TextArea::TextArea(std::string name, std::string text, FontSize size)
    : Widget(std::move(name), WidgetKind::TextArea), text_(std::move(text)), size_(size) {}

void TextArea::setText(const std::string& text) {
    text_ = text;
    wrap();
}

void TextArea::setWidth(float width) {
    Widget::setWidth(width);
    wrap();
}

namespace {
// Splits one paragraph (no line ends) into lines no wider than `width`,
// breaking at blanks, and inside a word only when the word alone is too wide.
void wrapParagraph(const std::string& paragraph, const tk::TrueTypeFont* font, float width,
                   std::vector<std::string>& lines) {
    auto fits = [&](const std::string& text) { return detail::textWidth(font, text) <= width; };
    if (fits(paragraph)) {
        lines.push_back(paragraph);
        return;
    }
    std::string line;
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
        std::size_t end = paragraph.find(' ', pos);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(pos, end - pos);
        pos = end + 1;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (fits(candidate)) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // A word wider than the line goes in pieces.
        while (!word.empty() && !fits(word)) {
            std::size_t n = 1;
            while (n < word.size() && fits(word.substr(0, n + 1))) ++n;
            lines.push_back(word.substr(0, n));
            word.erase(0, n);
        }
        line = std::move(word);
    }
    if (!line.empty() || lines.empty()) lines.push_back(line);
}
}  // namespace

void TextArea::wrap() {
    const tk::TrueTypeFont* font = parentPanel() ? parentPanel()->canvasFont(size_) : nullptr;
    lines_.clear();
    std::size_t start = 0;
    while (start <= text_.size()) {
        std::size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        // A final line end closes the last line instead of opening an empty one.
        if (end == text_.size() && start == text_.size() && start > 0) break;
        wrapParagraph(text_.substr(start, end - start), font, rect().width, lines_);
        start = end + 1;
    }
    if (lines_.empty()) lines_.emplace_back();
    setHeight(detail::lineHeight(size_) * static_cast<float>(lines_.size()));
}

void TextArea::draw(const DrawStyle& style, float x, float y) const {
    tk::setColor(style.theme->fill);
    const float step = detail::lineHeight(size_);
    const auto* font = style.font(size_);
    // Only the lines inside the clip in force are worth drawing; the toolkit clips the rest.
    for (const auto& line : lines_) {
        detail::drawText(font, size_, line, x, y);
        y += step;
    }
}

}  // namespace ui
