#pragma once
// A toggle drawn as a picture tinted in the theme: light on a filled box when
// on, in the fill colour on a pale box when off. Its name is not drawn.

#include <memory>
#include <string>

#include "toolkit/Image.h"
#include "widgets/Toggle.h"

namespace ui {

class ImageToggle : public Toggle {
public:
    ImageToggle(std::string name, const std::string& imageFile, bool value, FontSize size = FontSize::Small);

    const tk::Image& image() const { return *image_; }

    void draw(const DrawStyle& style, float x, float y) const override;

private:
    std::shared_ptr<const tk::Image> image_;
};

}  // namespace ui
