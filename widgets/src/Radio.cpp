/*
 * Radio groups a row or column of Toggle options that it creates and owns: the unique_ptrs in
 * owned_ keep them alive, and the raw pointers in options_ are what every method iterates. layOut
 * places each option relative to the radio and sets the radio's size, so draw and optionAt add the
 * origin they are given to those relative rects. pointerInput keeps the pressed option in held_
 * across calls and runs it through toggleBehaviour. A finished click goes to activate, which uses
 * radioClick and clears the other options unless allowSeveral_ is set. pointerCancelled releases
 * the held option.
 */
#include "widgets/Radio.h"

#include <algorithm>

#include "Draw.h"
#include "widgets/Panel.h"

namespace ui {

Radio::Radio(std::string name, const std::vector<std::string>& options, bool horizontal, FontSize size)
    : Widget(std::move(name), WidgetKind::Radio), horizontal_(horizontal), size_(size) {
    for (const auto& option : options) {
        auto toggle = std::make_unique<Toggle>(option, false, size);
        toggle->owner_ = this;
        options_.push_back(toggle.get());
        owned_.push_back(std::move(toggle));
    }
}

Radio::~Radio() = default;

// Returns the first option that is on, or nullptr when none is; when allowSeveral_ lets several be
// on, only the earliest in order counts.
Toggle* Radio::activeOption() const {
    for (Toggle* option : options_) {
        if (option->isOn()) return option;
    }
    return nullptr;
}

void Radio::activate(std::size_t index) {
    // An out-of-range index is ignored.
    if (index >= options_.size()) return;
    // The new value is read from the option's state before the others are cleared; reading it
    // afterwards would always see it off.
    const bool value = radioClick(options_[index]->isOn(), allowSeveral_);
    if (!allowSeveral_) {
        for (Toggle* option : options_) option->setOn(false);
    }
    options_[index]->setOn(value);
}

void Radio::layOut(const DrawStyle& style) {
    const float box = metrics::toggleSize;
    const float height = std::max(box, detail::lineHeight(size_));
    float x = 0, y = 0, width = 0;
    for (Toggle* option : options_) {
        option->panel_ = panel_;
        // Width is the box, a 4-unit gap, then the label; for example a box of 16 and a label 40
        // wide give 60.
        const float w = box + 4 + detail::textWidth(style.font(size_), option->widgetName());
        option->rect_ = {x, y, w, height};
        width = std::max(width, x + w);
        if (horizontal_) {
            // In a row the next option starts after this one plus two spacings.
            x += w + 2 * metrics::spacing;
        } else {
            y += height + metrics::spacing;
        }
    }
    // In a column, y ends one spacing past the last option, so that spacing is taken off; for
    // example three options 20 high with spacing 4 leave y at 72 and a total of 68.
    const float total = options_.empty() ? 0 : (horizontal_ ? height : y - metrics::spacing);
    rect_.width = width;
    rect_.height = total;
}

void Radio::draw(const DrawStyle& style, float x, float y) const {
    for (const Toggle* option : options_) {
        if (option->isShown()) option->draw(style, x + option->rect().x, y + option->rect().y);
    }
}

Toggle* Radio::optionAt(float x, float y, float originX, float originY) const {
    for (Toggle* option : options_) {
        tk::Rect r = option->rect();
        r.x += originX;
        r.y += originY;
        if (option->isShown() && r.contains(x, y)) return option;
    }
    return nullptr;
}

bool Radio::pointerInput(const PointerInput& input, const tk::Rect& area) {
    if (input.phase == PointerPhase::Press) {
        // Each press picks the held option afresh; a press that misses every shown option is not
        // taken.
        held_ = optionAt(input.x, input.y, area.x, area.y);
        if (!held_) return false;
    }
    if (!held_) return false;
    Toggle* option = held_;
    tk::Rect optionArea = option->rect();
    optionArea.x += area.x;
    optionArea.y += area.y;
    // toggleBehaviour works on a copy of the on and pressed flags, and only the armed flag is
    // written back.
    ToggleState state{option->isOn(), option->pressed_};
    const auto reported = toggleBehaviour(state, optionArea, input);
    option->pressed_ = state.armed;
    // Until a click is reported, the option stays held while armed, and the return says whether
    // one is still held.
    if (!reported) {
        if (!state.armed) held_ = nullptr;
        return held_ != nullptr;
    }
    // The click counts as a radio click, not a plain flip.
    const auto index = static_cast<std::size_t>(std::find(options_.begin(), options_.end(), option) - options_.begin());
    // The index is found by search; held_ always comes from options_, so the search finds it.
    activate(index);
    held_ = nullptr;
    // Reporting comes after activate, so the report sees the new on states.
    reportFor(*option);
    return false;
}

void Radio::pointerCancelled() {
    if (held_) held_->pressed_ = false;
    held_ = nullptr;
}

}  // namespace ui
