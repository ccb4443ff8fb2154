#pragma once
// The base of every widget: a name, a kind, a place in its panel, a shown
// flag, and the hooks through which the panel draws it and hands it input.
// A widget belongs to exactly one panel (or to a radio of that panel) and is
// made by the panel's make... operations; it cannot be copied.

#include <string>
#include <string_view>

#include "toolkit/TrueTypeFont.h"
#include "toolkit/Types.h"
#include "widgets/Theme.h"

namespace ui {

class Panel;

// What a widget is. The dispatch of the application tells options of a radio
// (Toggle) from label toggles and image toggles by this.
enum class WidgetKind {
    Label,
    Spacer,
    Button,
    Toggle,
    Radio,
    Slider,
    RangeSlider,
    FrameRateSlider,
    ImageButton,
    ImageToggle,
    LabelButton,
    LabelToggle,
    TextArea,
    MovingGraph,
};

// The kind's name, e.g. "LabelToggle".
std::string_view kindName(WidgetKind kind);

// The panel's three fonts, all loaded from one file by Panel::loadCanvasFonts.
enum class FontSize { Large = 0, Medium = 1, Small = 2 };

// The phases of the left mouse button that reach a widget.
enum class PointerPhase { Press, Drag, Release };

// One step of pointer input, in window pixels.
struct PointerInput {
    PointerPhase phase = PointerPhase::Press;
    float x = 0;
    float y = 0;
};

// What a widget needs to draw itself: the panel's theme and fonts. A font may
// be null (no fonts loaded): the kit then falls back on the built-in bitmap font.
struct DrawStyle {
    const Theme* theme = nullptr;
    const tk::TrueTypeFont* fonts[3] = {nullptr, nullptr, nullptr};

    const tk::TrueTypeFont* font(FontSize size) const { return fonts[static_cast<int>(size)]; }
};

class Widget {
public:
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    virtual ~Widget();

    const std::string& widgetName() const { return name_; }
    WidgetKind widgetKind() const { return kind_; }
    // The radio an option belongs to; null for a widget the panel holds itself.
    Widget* ownerWidget() const { return owner_; }
    // The panel that holds the widget (through its radio for an option).
    Panel* parentPanel() const { return panel_; }

    // The rectangle relative to the panel's top-left corner, before scrolling.
    const tk::Rect& rect() const { return rect_; }
    // The rectangle in window pixels as the widget is drawn now (a widget of a
    // scroll panel's header does not move with the scroll).
    tk::Rect screenRect() const;

    // A hidden widget is neither drawn nor hit, and keeps its place in the layout.
    void setShown(bool shown) { shown_ = shown; }
    bool isShown() const { return shown_; }
    // True when (x, y), in window pixels, lies on the widget as drawn now and both
    // the widget and its panel are shown.
    bool containsPoint(float x, float y) const;

    // Panel, every frame while the widget is shown and lies in the visible area:
    // draws the widget with its top-left corner at (x, y). Must not change state.
    virtual void draw(const DrawStyle& style, float x, float y) const = 0;
    // Panel: the left button went down on the widget, or moves or goes up while
    // this widget holds the pointer. `area` is the widget's rectangle in window
    // pixels. Reports go to the panel's listeners from inside this call. Returns
    // true while the widget wants to keep the pointer (until the release).
    virtual bool pointerInput(const PointerInput& input, const tk::Rect& area);
    // Panel: the pointer was taken from the widget without a release (the panel
    // turned the press into a scroll, or was hidden). Drops any pressed state.
    virtual void pointerCancelled() {}
    // Panel, every frame before drawing, for widgets made with followsFrames():
    // takes in values from outside (the measured frame rate, a bound float).
    virtual void advanceFrame() {}
    // Panel, when the panel's width changes, for widgets made across the panel:
    // takes the new width (text areas wrap again).
    virtual void setWidth(float width);
    // True for kinds that take pointer input.
    virtual bool takesInput() const { return false; }

protected:
    Widget(std::string name, WidgetKind kind);
    // Sends this widget's report to the panel's listeners (WidgetEvent).
    void report();
    // Sends another widget's report (a radio reports its option).
    void reportFor(Widget& widget);
    void setHeight(float height) { rect_.height = height; }

private:
    friend class Panel;
    friend class Radio;

    std::string name_;
    WidgetKind kind_;
    Widget* owner_ = nullptr;
    Panel* panel_ = nullptr;
    tk::Rect rect_;
    bool shown_ = true;
    bool acrossPanel_ = false;  // width follows the panel
    bool besidePrevious_ = false;  // placed right or left of the widget before it, in one row
    bool followsFrames_ = false;
    bool inHeader_ = false;  // stays put while the panel's content scrolls
};

// The report of one widget, delivered synchronously to the listeners of its panel.
struct WidgetEvent {
    Widget* widget = nullptr;
    std::string name;
    WidgetKind kind = WidgetKind::Label;

    Widget* getEventWidget() const { return widget; }
};

// The bool value of a button or toggle of any kind (false for other kinds).
bool isOn(const Widget* widget);
// The value of a slider or frame-rate slider (0 for other kinds).
float sliderValue(const Widget* widget);

}  // namespace ui
