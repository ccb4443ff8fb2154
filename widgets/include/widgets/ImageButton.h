#pragma once
// A button drawn as a picture tinted in the theme: the fill colour at rest,
// the highlight while pressed.

#include <memory>
#include <string>

#include "toolkit/Image.h"
#include "widgets/Button.h"

namespace ui {

class ImageButton : public Button {
public:
    ImageButton(std::string name, const std::string& imageFile, bool value);

    const tk::Image& image() const { return *image_; }

    void draw(const DrawStyle& style, float x, float y) const override;

private:
    std::shared_ptr<const tk::Image> image_;
};

}  // namespace ui
