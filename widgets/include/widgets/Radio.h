#pragma once
// A list of options, one Toggle each, one under the other or side by side.
// A click on an option reports that option's toggle (also when it already was
// on), whose owner is the radio: with allow-several clear the clicked option
// goes on and all others off; with it set only the clicked option flips
// (radioClick). The radio owns its option toggles.

#include <memory>
#include <string>
#include <vector>

#include "widgets/Toggle.h"

namespace ui {

class Radio : public Widget {
public:
    Radio(std::string name, const std::vector<std::string>& options, bool horizontal, FontSize size);
    ~Radio() override;

    // The option toggles in option order (owned by the radio).
    const std::vector<Toggle*>& toggleList() const { return options_; }
    // The first option that is on, or null.
    Toggle* activeOption() const;
    // Switches option `index` on as a click would, without a report.
    void activate(std::size_t index);
    void setAllowSeveral(bool allow) { allowSeveral_ = allow; }
    bool allowsSeveral() const { return allowSeveral_; }
    bool isHorizontal() const { return horizontal_; }

    void draw(const DrawStyle& style, float x, float y) const override;
    bool pointerInput(const PointerInput& input, const tk::Rect& area) override;
    void pointerCancelled() override;
    bool takesInput() const override { return true; }
    // The shown option at (x, y) for a radio drawn with its corner at (originX, originY).
    Toggle* optionAt(float x, float y, float originX, float originY) const;

private:
    friend class Panel;
    // Lays the options out from the radio's corner and sets the radio's size.
    void layOut(const DrawStyle& style);

    std::vector<std::unique_ptr<Toggle>> owned_;
    std::vector<Toggle*> options_;
    Toggle* held_ = nullptr;
    bool allowSeveral_ = false;
    bool horizontal_ = false;
    FontSize size_;
};

}  // namespace ui
