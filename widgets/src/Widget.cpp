/*
 * Shared widget behaviour: display names for kinds, placing a widget on screen by adding its
 * owner's or panel's origin, hit tests clipped to the panel's area, and passing reports to the
 * panel, plus helpers that read button or slider state from any widget.
 */
#include "widgets/Widget.h"

#include "widgets/Button.h"
#include "widgets/Panel.h"
#include "widgets/Slider.h"

namespace ui {

std::string_view kindName(WidgetKind kind) {
    switch (kind) {
    case WidgetKind::Label: return "Label";
    case WidgetKind::Spacer: return "Spacer";
    case WidgetKind::Button: return "Button";
    case WidgetKind::Toggle: return "Toggle";
    case WidgetKind::Radio: return "Radio";
    case WidgetKind::Slider: return "Slider";
    case WidgetKind::RangeSlider: return "RangeSlider";
    case WidgetKind::FrameRateSlider: return "FrameRateSlider";
    case WidgetKind::ImageButton: return "ImageButton";
    case WidgetKind::ImageToggle: return "ImageToggle";
    case WidgetKind::LabelButton: return "LabelButton";
    case WidgetKind::LabelToggle: return "LabelToggle";
    case WidgetKind::TextArea: return "TextArea";
    case WidgetKind::MovingGraph: return "MovingGraph";
    }
    return "?";
}

Widget::Widget(std::string name, WidgetKind kind) : name_(std::move(name)), kind_(kind) {}

Widget::~Widget() = default;

// rect_ is relative to the owner when there is one, and the owner's own screenRect supplies the
// panel origin in turn; with neither owner nor panel the rect is returned unchanged.
tk::Rect Widget::screenRect() const {
    tk::Rect r = rect_;
    if (owner_) {
        const tk::Rect o = owner_->screenRect();
        r.x += o.x;
        r.y += o.y;
    } else if (panel_) {
        const tk::Point origin = inHeader_ ? panel_->headerOrigin() : panel_->contentOrigin();
        r.x += origin.x;
        r.y += origin.y;
    }
    return r;
}

bool Widget::containsPoint(float x, float y) const {
    // Only the direct owner's visibility is checked.
    if (!shown_ || (owner_ && !owner_->isShown())) return false;
    if (panel_) {
        // An owned widget is clipped to the area its owner sits in, so a point inside its rect but
        // outside the panel's header or visible area is rejected.
        const bool inHeader = owner_ ? owner_->inHeader_ : inHeader_;
        const tk::Rect area = inHeader ? panel_->headerArea() : panel_->visibleArea();
        if (!panel_->isShown() || !area.contains(x, y)) return false;
    }
    return screenRect().contains(x, y);
}

bool Widget::pointerInput(const PointerInput&, const tk::Rect&) { return false; }

void Widget::setWidth(float width) { rect_.width = width; }

void Widget::report() { reportFor(*this); }

// Lets one widget report on behalf of another; with no panel the report is dropped.
void Widget::reportFor(Widget& widget) {
    if (panel_) panel_->deliver(widget);
}

bool isOn(const Widget* widget) {
    // A null pointer or a widget of another kind gives false here and 0 below.
    auto button = dynamic_cast<const Button*>(widget);
    return button && button->isOn();
}

float sliderValue(const Widget* widget) {
    auto slider = dynamic_cast<const Slider*>(widget);
    return slider ? slider->sliderValue() : 0.0f;
}

}  // namespace ui
