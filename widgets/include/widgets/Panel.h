#pragma once
// A panel: a rectangle of the window that owns its widgets, places each new
// widget by its placement rule, draws them in its theme and fonts, and turns
// the toolkit's mouse input into widget reports for its listeners.
//
// A panel registers itself with the toolkit (tk::addListener) at
// tk::panelPriority when made, so it draws after the application's
// renderFrame and takes input after the application's handlers. A hidden
// panel neither draws nor takes input. Panels cannot be copied or moved.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/TrueTypeFont.h"
#include "toolkit/Types.h"
#include "widgets/Theme.h"
#include "widgets/Widget.h"

namespace ui {

class Label;
class Spacer;
class Radio;
class Toggle;
class Slider;
class RangeSlider;
class FrameRateSlider;
class ImageButton;
class ImageToggle;
class LabelButton;
class LabelToggle;
class TextArea;
class MovingGraph;

// Where the next widget goes, relative to the previous one.
enum class Placement { Below = 0, Above = 1, Left = 2, Right = 3 };
// How it lines up. Default: left-aligned with the panel for Below and Above,
// top-aligned with the previous widget for Right and Left. Start, Center and
// End align with the panel's left, middle and right for Below and Above, and
// with the previous widget's top, middle and bottom for Right and Left.
enum class Alignment { Default = -1, Start = 0, Center = 1, End = 2 };
// How a radio lays out its options.
enum class Orientation { Vertical = 0, Horizontal = 1 };

// The kit's layout metrics, in pixels.
namespace metrics {
inline constexpr float padding = 4;            // inside the panel's edge
inline constexpr float spacing = 3;            // between neighbouring widgets
inline constexpr float defaultWidth = 211;     // a new panel's size
inline constexpr float defaultHeight = 211;
inline constexpr float defaultSliderHeight = 14;
inline constexpr float defaultButtonSize = 18;
inline constexpr float defaultGraphHeight = 60;
inline constexpr float toggleSize = 12;        // the box of a radio option
inline constexpr float lineHeights[3] = {18, 14, 11};  // large, medium, small text lines
// The panel font's sizes and hinting: large, medium, small. The panel font
// holds no hinting instructions (tools/data removes them), so Normal hinting
// is the auto-hinter's, which snaps the small size's stems to whole pixels:
// a small "m" keeps three stems apart where Light blurs them into one block.
inline constexpr int fontPixelSizes[3] = {15, 12, 10};
inline constexpr tk::TrueTypeFont::Hinting fontHintings[3] = {
    tk::TrueTypeFont::Hinting::Light, tk::TrueTypeFont::Hinting::Light, tk::TrueTypeFont::Hinting::Normal};
}  // namespace metrics

class Panel : public tk::Listener {
public:
    using WidgetList = std::vector<std::unique_ptr<Widget>>;
    using ListenerId = int;
    using WidgetListener = std::function<void(const WidgetEvent&)>;

    // An empty panel of 211 x 211 pixels at (0, 0), shown, theme 7, background on.
    Panel();
    // An empty panel with that rectangle.
    Panel(float x, float y, float width, float height);
    ~Panel() override;
    Panel(Panel&&) = delete;
    Panel& operator=(Panel&&) = delete;

    // ---------------------------------------------------------- Place and size
    // Moves the panel (and its widgets) so that its top-left corner is at (x, y).
    void setCanvasPosition(float x, float y);
    void setCanvasWidth(float width);
    void setCanvasHeight(float height);
    // The panel's live rectangle: changing it moves or resizes the panel.
    tk::Rect& getBounds() { return rect_; }
    const tk::Rect& getBounds() const { return rect_; }
    // The height (and width) that just holds the shown widgets plus the padding.
    void fitCanvasToWidgets();
    void setShown(bool shown);
    bool isShown() const { return shown_; }
    // True when (x, y) lies in the panel's rectangle (whether shown or not).
    bool containsPoint(float x, float y) const { return rect_.contains(x, y); }

    // ---------------------------------------------------------- Look
    // Loads the large, medium and small fonts from one file (under data/ or an
    // absolute path); the sizes and, when antialiased, the hinting are the kit's.
    // dpi and the other flags are accepted for the font loader's sake. Fonts are
    // shared between panels. False (and the toolkit's log line) when the file
    // cannot be loaded; the built-in font is used then.
    bool loadCanvasFonts(const std::string& file, bool antialiased = true, bool fullCharacterSet = true,
                         bool makeContours = false, float simplifyAmount = 0, int dpi = 0);
    const tk::TrueTypeFont* canvasFont(FontSize size) const;
    // Applies built-in theme `number` (0..44; others give the nearest) to the
    // panel and its widgets, fitted to the theme's backdrop (setThemeBackdrop).
    void selectBuiltinTheme(int number);
    int themeNumber() const { return themeNumber_; }
    const Theme& theme() const { return theme_; }
    // The opaque colour the theme is fitted to, the one the widgets stand on:
    // the window's background, which whoever owns the window tells every
    // panel, and again each time it changes. The theme is fitted to it anew
    // here (not per frame). White until told.
    void setThemeBackdrop(tk::Color color);
    tk::Color themeBackdrop() const { return themeBackdrop_; }
    // Whether the panel draws its own rectangle under the widgets (on by default).
    void showBackground(bool shown) { backgroundShown_ = shown; }
    bool isBackgroundShown() const { return backgroundShown_; }
    // The theme's fill colour: the colour of the panel's text and values.
    tk::Color getWidgetFillColor() const { return theme_.fill; }

    // ---------------------------------------------------------- Placement of the widgets to come
    void setPlacementRule(Placement position, Alignment alignment = Alignment::Default);
    // The same with the numbers 0 below, 1 above, 2 left, 3 right and -1 default alignment.
    void setPlacementRule(int position, int alignment);
    void setDefaultSliderHeight(float height) { sliderHeight_ = height; }
    float defaultSliderHeight() const { return sliderHeight_; }
    void setDefaultButtonSize(float size) { buttonSize_ = size; }
    float defaultButtonSize() const { return buttonSize_; }
    void setDefaultGraphHeight(float height) { graphHeight_ = height; }
    float defaultGraphHeight() const { return graphHeight_; }

    // ---------------------------------------------------------- Making widgets
    // Each returns the new widget, which the panel owns until detachWidget or
    // clearCanvas (or its own end). Widgets "across the panel" span its width
    // less the padding. x and y, where taken, shift the widget from its placed spot.
    Label* makeLabel(const std::string& name, FontSize size = FontSize::Medium);
    // A line across the panel, `height` pixels high.
    Spacer* makeSpacer(float height);
    // A line of that size; width or height 0 makes an empty gap.
    Spacer* makeSpacer(float width, float height);
    // Options in the given order, each a Toggle named by its text whose owner is the radio.
    Radio* makeRadio(const std::string& name, const std::vector<std::string>& options,
                     Orientation orientation = Orientation::Vertical, FontSize size = FontSize::Small);
    // A slider across the panel at the default slider height.
    Slider* makeSlider(const std::string& name, float min, float max, float value);
    // The same, starting at *bound and writing every change into it; it also
    // shows changes made to *bound from outside. The float must outlive the slider.
    Slider* makeSlider(const std::string& name, float min, float max, float* bound);
    // A slider of its own size; taller than wide makes it upright.
    Slider* makeSlider(const std::string& name, float min, float max, float value, float width, float height,
                       float x = 0, float y = 0);
    RangeSlider* makeRangeSlider(const std::string& name, float min, float max, float low, float high);
    RangeSlider* makeRangeSlider(const std::string& name, float min, float max, float low, float high,
                                 float width, float height, float x = 0, float y = 0);
    // A display of the measured frame rate between 0 and max; takes no input.
    FrameRateSlider* makeFPSSlider(const std::string& name, float max);
    // A plain toggle: a box with its name beside it (size 0: the option box size).
    Toggle* makeToggle(const std::string& name, bool value, float size = 0, float x = 0, float y = 0);
    ImageButton* makeImageButton(const std::string& name, const std::string& imageFile, bool value, float width,
                                 float height, float x = 0, float y = 0);
    ImageToggle* makeImageToggle(const std::string& name, const std::string& imageFile, bool value, float width,
                                 float height, float x = 0, float y = 0, FontSize size = FontSize::Small);
    // A button drawn as its name, across the panel at the default button size.
    LabelButton* makeLabelButton(const std::string& name, bool value, bool justifyLeft = false);
    // Width 0: across the panel; height 0: the default button size.
    LabelButton* makeLabelButton(const std::string& name, bool value, float width, float height, float x = 0,
                                 float y = 0, bool justifyLeft = false);
    LabelToggle* makeLabelToggle(const std::string& name, bool value, bool justifyLeft = false);
    LabelToggle* makeLabelToggle(const std::string& name, bool value, float width, float height, float x = 0,
                                 float y = 0, bool justifyLeft = false);
    // Text wrapped to the panel's width; '\n' breaks lines (a final one adds none).
    TextArea* makeTextArea(const std::string& name, const std::string& text, FontSize size = FontSize::Small);
    // A line graph over `buffer` between min and max, across the panel at the
    // panel's default graph height (`height` is accepted and not used).
    MovingGraph* makeMovingGraph(const std::string& name, std::vector<float> buffer, float min, float max,
                                 float height);

    // ---------------------------------------------------------- Finding and removing
    // The first widget of that name in order of addition, radio options after
    // the panel's own widgets; null when none. `id` is accepted and not used.
    Widget* findWidget(std::string_view name, int id = -1) const;
    template <class T>
    T* findWidgetAs(std::string_view name) const { return dynamic_cast<T*>(findWidget(name)); }
    // The widgets in order of addition (radio options are inside their radio).
    const WidgetList& widgets() const { return widgets_; }
    std::size_t widgetCount() const { return widgets_.size(); }
    // Takes the widget out of the panel and deletes it (after the report being
    // delivered, when called from a listener). False when the panel does not hold it.
    bool detachWidget(Widget* widget);
    // Deletes every widget.
    void clearCanvas();

    // ---------------------------------------------------------- Events
    // Calls `listener` for every report of a widget of this panel, synchronously;
    // lower priorities first, equal ones in order of registration. A listener may
    // add or remove listeners and detach or clear widgets (the reporting one too);
    // it must not destroy the panel itself.
    ListenerId addWidgetListener(WidgetListener listener, int priority = tk::panelPriority);
    void removeWidgetListener(ListenerId id);

    // ---------------------------------------------------------- Drawing and input
    // Draws the panel now (the toolkit calls it through frameDrawn).
    void draw() const;
    // The shown widget that takes input at (x, y) in window pixels (an option
    // for a radio), or null.
    Widget* widgetAt(float x, float y) const;
    // Window pixels in which widgets are drawn and hit: the window for a plain
    // panel, the scroll area for a scrollable one.
    virtual tk::Rect visibleArea() const;
    // Where widget coordinates start in window pixels (the corner plus any scroll).
    virtual tk::Point contentOrigin() const { return {rect_.x, rect_.y}; }
    // The extent of the shown widgets that scroll (all but a kept header), plus
    // the padding, relative to the panel's corner; all zero when there are none.
    tk::Rect contentExtent() const;

    // Toolkit hooks (tk::Listener), at tk::panelPriority.
    void frameAdvanced() override;
    void frameDrawn() override;
    void mouseButtonWentDown(float x, float y, int button) override;
    void pointerDragged(float x, float y, int button) override;
    void mouseButtonWentUp(float x, float y, int button) override;

protected:
    // setCanvasPosition moved the panel's corner to (x, y).
    virtual void canvasMoved(float x, float y) {}
    // ScrollPanel: a press at (x, y) found `hit` (maybe null); returns true to
    // take the pointer for scrolling from the start.
    virtual bool pressStartsScroll(float x, float y, Widget* hit) { return false; }
    // ScrollPanel: the pointer moved to (x, y) while `held` has it; returns true
    // when the panel scrolls instead (the widget's press is then cancelled).
    virtual bool dragScrolls(float x, float y, Widget* held) { return false; }
    // ScrollPanel: the left button went up at (x, y), after a scroll or not.
    virtual void pointerReleased(float x, float y) {}
    // ScrollPanel (which makes it public): makes the widgets made so far a
    // header that stays put while the content scrolls: from then on they are
    // drawn and hit from headerOrigin() within headerArea(), and widgets made
    // later scroll.
    void keepHeader();
    // The lowest bottom edge of the header's widgets, relative to the panel's corner; 0 without a header.
    float headerBottom() const;
    // Panel and its widgets, whenever the header is drawn, hit or placed on
    // screen: where the header's coordinates start in window pixels (here the
    // panel's corner). Must not change state.
    virtual tk::Point headerOrigin() const { return {rect_.x, rect_.y}; }
    // The same callers: the window pixels in which the header is drawn and hit (here the window).
    virtual tk::Rect headerArea() const { return Panel::visibleArea(); }

private:
    friend class Widget;
    friend class Radio;

    template <class W>
    W* add(std::unique_ptr<W> widget, float width, float height, float dx = 0, float dy = 0,
           bool acrossPanel = false);
    void place(Widget& widget, float dx, float dy);
    void indexInsert(Widget* widget);
    void indexErase(Widget* widget);
    void deliver(Widget& widget);
    void releaseDeadWidgets();
    float acrossWidth() const;
    // The shown widget of `index` that takes input at (x, y), drawn from `origin` within `area`, or null.
    Widget* widgetIn(const std::vector<Widget*>& index, const tk::Rect& area, tk::Point origin, float x,
                     float y) const;
    void drawWidgets(const std::vector<Widget*>& index, const tk::Rect& area, tk::Point origin,
                     const DrawStyle& style) const;

    tk::Rect rect_;
    bool shown_ = true;
    bool backgroundShown_ = true;
    int themeNumber_ = defaultTheme;
    tk::Color themeBackdrop_{255, 255, 255};
    Theme theme_;
    std::shared_ptr<const tk::TrueTypeFont> fonts_[3];
    Placement placement_ = Placement::Below;
    Alignment alignment_ = Alignment::Default;
    float sliderHeight_ = metrics::defaultSliderHeight;
    float buttonSize_ = metrics::defaultButtonSize;
    float graphHeight_ = metrics::defaultGraphHeight;

    WidgetList widgets_;                  // owns the widgets, in order of addition
    std::vector<Widget*> byTop_;          // the widgets that scroll, not owned, sorted by their top
    std::vector<Widget*> header_;         // the header's widgets, not owned, sorted by their top
    float tallest_ = 0;                   // the tallest widget's height, for searches of byTop_
    std::vector<Widget*> frameFollowers_; // not owned: widgets that take in values every frame
    WidgetList dead_;                     // detached during a report, deleted after it

    struct ListenerEntry {
        ListenerId id;
        int priority;
        std::shared_ptr<WidgetListener> call;
    };
    std::vector<ListenerEntry> listeners_;
    ListenerId nextListenerId_ = 1;
    int delivering_ = 0;

    Widget* held_ = nullptr;  // the widget that has the pointer (not owned)
    bool scrolling_ = false;
};

}  // namespace ui
