#pragma once
// A panel whose content can be dragged within a scroll area, and is drawn
// clipped to it. The scroll area has the size given to setScrollRegion and its
// corner at the point last given to setScrollRegion or setCanvasPosition, so
// moving the panel carries its scroll area along; with no scroll area set it
// is the panel's rectangle. Changing the live
// rectangle (getBounds) moves the content inside a fixed scroll area.
//
// Dragging: a press on empty space in the scroll area, or a press on a widget
// followed by a move of more than dragThreshold pixels along an allowed axis
// (sliders excepted), drags the content on the allowed axes only. The mouse
// wheel scrolls too. With snap-back on the content may be pulled past its ends
// and springs back on release; with it off it stops at its ends.
//
// A header (keepHeader) takes the top of the scroll area: its widgets stay
// where they are, and the content scrolls in the part below it, clipped there.

#include "widgets/Panel.h"

namespace ui {

class ScrollPanel : public Panel {
public:
    // Pixels the pointer must travel on a widget before the press becomes a drag of the content.
    static constexpr float dragThreshold = 5;
    // Pixels scrolled per step of the mouse wheel.
    static constexpr float wheelStep = 24;

    // An empty scrollable panel of 211 x 211 at (0, 0), both axes, snap-back on.
    ScrollPanel();
    // An empty scrollable panel with that rectangle.
    ScrollPanel(float x, float y, float width, float height);

    // The size of the scroll area (x and y are taken as where the panel opens,
    // which setCanvasPosition then replaces).
    void setScrollRegion(float x, float y, float width, float height);
    // The scroll area as large as the window's drawing area.
    void fitScrollAreaToWindow();
    // The scroll area in window pixels: below the header, when one is kept.
    tk::Rect scrollRegion() const;
    // Makes the widgets made so far the header: they stay at the top of the
    // scroll area while the widgets made afterwards scroll below them. The
    // header reaches metrics::spacing below its lowest widget, where the next
    // widget goes; the content's start is there.
    using Panel::keepHeader;
    // The header's height in pixels; 0 without one.
    float headerHeight() const;
    void setScrollAxes(bool horizontal, bool vertical);
    bool scrollsHorizontally() const { return horizontal_; }
    bool scrollsVertically() const { return vertical_; }
    void setSnapBack(bool on) { snapBack_ = on; }
    bool snapsBack() const { return snapBack_; }
    // How far the content is dragged from where it was placed.
    tk::Point scrollOffset() const { return offset_; }
    void setScrollOffset(float dx, float dy);
    // Scrolls the least distance, on the allowed axes, that brings the widget
    // (with the padding around it) into the scroll area, and no further than
    // the content's ends allow; a widget taller than the area shows its top.
    // A widget of another panel leaves the content where it is.
    void scrollToShow(const Widget& widget);

    tk::Rect visibleArea() const override;
    tk::Point contentOrigin() const override;
    void mouseScrolled(float x, float y, float dx, float dy) override;

protected:
    bool pressStartsScroll(float x, float y, Widget* hit) override;
    bool dragScrolls(float x, float y, Widget* held) override;
    void pointerReleased(float x, float y) override;
    void canvasMoved(float x, float y) override;
    tk::Point headerOrigin() const override;
    tk::Rect headerArea() const override;

private:
    // The scroll area with the header's strip included.
    tk::Rect wholeRegion() const;
    // The part of the scroll area inside the window: what the content scrolls through.
    tk::Rect shownArea() const;
    // The offsets that keep the content over the scroll area on each axis.
    void offsetLimits(float& minX, float& maxX, float& minY, float& maxY) const;
    void clampOffset();

    bool regionSet_ = false;
    float regionX_ = 0;
    float regionY_ = 0;
    float regionWidth_ = 0;
    float regionHeight_ = 0;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool snapBack_ = true;
    tk::Point offset_;
    tk::Point pressPoint_;
    tk::Point pressOffset_;
    bool pressed_ = false;
};

}  // namespace ui
