/*
 * Owns a panel's widgets, lays them out, draws them and routes the left mouse button to them.
 * Widgets stay in creation order in widgets_, and each is placed from the one made before it. They
 * are also indexed by top edge in byTop_ (or header_ after keepHeader), so drawing and hit tests
 * visit only widgets near the area; tallest_ bounds that search. A pressed widget is held and gets
 * the drags and the release. While deliver runs, detached widgets wait in dead_.
 */
#include "widgets/Panel.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "toolkit/toolkit.h"
#include "widgets/FrameRateSlider.h"
#include "widgets/ImageButton.h"
#include "widgets/ImageToggle.h"
#include "widgets/Label.h"
#include "widgets/LabelButton.h"
#include "widgets/LabelToggle.h"
#include "widgets/MovingGraph.h"
#include "widgets/Radio.h"
#include "widgets/RangeSlider.h"
#include "widgets/Slider.h"
#include "widgets/Spacer.h"
#include "widgets/TextArea.h"

namespace ui {

Panel::Panel() : Panel(0, 0, metrics::defaultWidth, metrics::defaultHeight) {}

Panel::Panel(float x, float y, float width, float height) : rect_{x, y, width, height}, theme_(builtinTheme(defaultTheme, themeBackdrop_)) {
    tk::addListener(*this, tk::panelPriority);
}

Panel::~Panel() { tk::removeListener(*this); }

// ---------------------------------------------------------------- Place and size

void Panel::setCanvasPosition(float x, float y) {
    rect_.x = x;
    rect_.y = y;
    canvasMoved(x, y);
}

// Only widgets made across the panel change; nothing is placed again, so every widget keeps its
// position.
void Panel::setCanvasWidth(float width) {
    rect_.width = width;
    const float across = acrossWidth();
    bool resized = false;
    for (auto& widget : widgets_) {
        if (!widget->acrossPanel_) continue;
        widget->setWidth(across);
        resized = true;
    }
    if (resized) {
        // Recomputed from scratch because a text area that wraps again may grow or shrink, and
        // tallest_ must cover every widget's height for the index searches.
        tallest_ = 0;
        for (auto& widget : widgets_) tallest_ = std::max(tallest_, widget->rect_.height);
    }
}

void Panel::setCanvasHeight(float height) { rect_.height = height; }

// The bounding box of the shown content widgets (header widgets excluded), grown by
// metrics::padding on each side; with none shown it is the zero rectangle.
tk::Rect Panel::contentExtent() const {
    bool any = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    for (const auto& widget : widgets_) {
        if (!widget->isShown() || widget->inHeader_) continue;
        const tk::Rect& r = widget->rect_;
        if (!any) {
            left = r.x, top = r.y, right = r.right(), bottom = r.bottom();
            any = true;
        } else {
            left = std::min(left, r.x), top = std::min(top, r.y);
            right = std::max(right, r.right()), bottom = std::max(bottom, r.bottom());
        }
    }
    if (!any) return {0, 0, 0, 0};
    return {left - metrics::padding, top - metrics::padding, right - left + 2 * metrics::padding,
            bottom - top + 2 * metrics::padding};
}

// Sizes the panel from its origin to the farthest right and bottom edges of the shown widgets,
// header included, plus padding, rounded up. With nothing shown, the size stays.
void Panel::fitCanvasToWidgets() {
    bool any = false;
    float right = 0, bottom = 0;
    for (const auto& widget : widgets_) {
        if (!widget->isShown()) continue;
        right = std::max(right, widget->rect_.right());
        bottom = std::max(bottom, widget->rect_.bottom());
        any = true;
    }
    if (!any) return;
    rect_.width = std::ceil(right + metrics::padding);
    rect_.height = std::ceil(bottom + metrics::padding);
}

void Panel::setShown(bool shown) {
    // Hiding mid-press cancels the held widget, so a button still sends its release report, and
    // drops any scroll in progress.
    if (!shown && held_) {
        held_->pointerCancelled();
        held_ = nullptr;
    }
    if (!shown) scrolling_ = false;
    shown_ = shown;
}

// ---------------------------------------------------------------- Look

bool Panel::loadCanvasFonts(const std::string& file, bool antialiased, bool, bool, float, int) {
    // True only when all three sizes loaded. Each comes from the shared cache, so panels that load
    // the same file share the fonts.
    bool loaded = true;
    for (int i = 0; i < 3; ++i) {
        fonts_[i] = detail::sharedFont(file, metrics::fontPixelSizes[i], antialiased,
                                       antialiased ? metrics::fontHintings[i] : tk::TrueTypeFont::Hinting::Mono);
        loaded = loaded && fonts_[i]->isLoaded();
    }
    // Text areas wrap again with the new fonts.
    for (auto& widget : widgets_) {
        if (auto* text = dynamic_cast<TextArea*>(widget.get())) text->wrap();
    }
    return loaded;
}

// A font that failed to load reads as null, so drawing falls back on the built-in bitmap font.
const tk::TrueTypeFont* Panel::canvasFont(FontSize size) const {
    const auto& font = fonts_[static_cast<int>(size)];
    return font && font->isLoaded() ? font.get() : nullptr;
}

void Panel::selectBuiltinTheme(int number) {
    // Out-of-range numbers clamp to the nearest theme, so themeNumber_ always names one of the
    // built-in themes.
    themeNumber_ = std::clamp(number, 0, builtinThemeCount - 1);
    theme_ = builtinTheme(themeNumber_, themeBackdrop_);
}

void Panel::setThemeBackdrop(tk::Color color) {
    themeBackdrop_ = color.withAlpha(255);
    theme_ = builtinTheme(themeNumber_, themeBackdrop_);
}

// ---------------------------------------------------------------- Placement

void Panel::setPlacementRule(Placement position, Alignment alignment) {
    placement_ = position;
    alignment_ = alignment;
}

void Panel::setPlacementRule(int position, int alignment) {
    // Integers are clamped to 0..3 and -1..2 before the casts.
    setPlacementRule(static_cast<Placement>(std::clamp(position, 0, 3)),
                     static_cast<Alignment>(std::clamp(alignment, -1, 2)));
}

float Panel::acrossWidth() const { return std::max(0.0f, rect_.width - 2 * metrics::padding); }

// Must run before the widget joins widgets_, because widgets_.back() is taken as the previous
// widget. The first widget sits at (padding, padding) whatever the rule; dx and dy shift the
// result afterwards.
void Panel::place(Widget& widget, float dx, float dy) {
    tk::Rect& r = widget.rect_;
    const Widget* previous = widgets_.empty() ? nullptr : widgets_.back().get();
    if (!previous) {
        r.x = metrics::padding;
        r.y = metrics::padding;
    } else {
        const tk::Rect& p = previous->rect_;
        // A widget below or above a row of widgets side by side clears the whole row.
        float rowTop = p.y, rowBottom = p.bottom();
        // Walks back while each widget sits beside the one before it, widening the row. After
        // widgets 20 and 30 high side by side at y 10, the row runs from 10 to 40.
        for (auto it = widgets_.rbegin(); (*it)->besidePrevious_ && std::next(it) != widgets_.rend(); ++it) {
            const Widget& before = **std::next(it);
            rowTop = std::min(rowTop, before.rect_.y);
            rowBottom = std::max(rowBottom, before.rect_.bottom());
        }
        // Below or Above: Center centres the widget in the panel's width, End puts its right edge
        // padding in from the panel's right, and anything else puts it padding in from the left.
        auto alongPanel = [&] {
            switch (alignment_) {
            case Alignment::Center: return (rect_.width - r.width) / 2;
            case Alignment::End: return rect_.width - metrics::padding - r.width;
            default: return metrics::padding;
            }
        };
        // Right or Left: Center centres the widget on the previous one's height, End aligns their
        // bottoms, and anything else aligns their tops.
        auto alongPrevious = [&] {
            switch (alignment_) {
            case Alignment::Center: return p.y + (p.height - r.height) / 2;
            case Alignment::End: return p.bottom() - r.height;
            default: return p.y;
            }
        };
        switch (placement_) {
        case Placement::Below:
            r.x = alongPanel();
            r.y = rowBottom + metrics::spacing;
            break;
        case Placement::Above:
            r.x = alongPanel();
            r.y = rowTop - metrics::spacing - r.height;
            break;
        case Placement::Right:
            r.x = p.right() + metrics::spacing;
            r.y = alongPrevious();
            break;
        case Placement::Left:
            r.x = p.x - metrics::spacing - r.width;
            r.y = alongPrevious();
            break;
        }
    }
    widget.besidePrevious_ = previous && (placement_ == Placement::Right || placement_ == Placement::Left);
    r.x += dx;
    r.y += dy;
}

// Sets the panel, the across flag and the size first, because place reads the size. It places
// before the push so the previous widget is still last, then indexes the widget, registers frame
// followers and takes ownership.
template <class W>
W* Panel::add(std::unique_ptr<W> widget, float width, float height, float dx, float dy, bool acrossPanel) {
    W* raw = widget.get();
    raw->panel_ = this;
    raw->acrossPanel_ = acrossPanel;
    raw->rect_.width = width;
    raw->rect_.height = height;
    place(*raw, dx, dy);
    indexInsert(raw);
    if (raw->followsFrames_) frameFollowers_.push_back(raw);
    widgets_.push_back(std::move(widget));
    return raw;
}

// ---------------------------------------------------------------- Making widgets

namespace {
float lineOf(FontSize size) { return detail::lineHeight(size); }
}  // namespace

Label* Panel::makeLabel(const std::string& name, FontSize size) {
    auto label = std::make_unique<Label>(name, size);
    // Sized to the name's width in the fonts loaded now, rounded up.
    return add(std::move(label), std::ceil(detail::textWidth(canvasFont(size), name)), lineOf(size));
}

Spacer* Panel::makeSpacer(float height) { return add(std::make_unique<Spacer>(), acrossWidth(), height, 0, 0, true); }

Spacer* Panel::makeSpacer(float width, float height) { return add(std::make_unique<Spacer>(), width, height); }

Radio* Panel::makeRadio(const std::string& name, const std::vector<std::string>& options, Orientation orientation,
                        FontSize size) {
    auto radio = std::make_unique<Radio>(name, options, orientation == Orientation::Horizontal, size);
    radio->panel_ = this;
    // The radio lays out its options with the panel's current theme and fonts first, so its
    // measured size can be handed to add.
    DrawStyle style{&theme_, {canvasFont(FontSize::Large), canvasFont(FontSize::Medium), canvasFont(FontSize::Small)}};
    radio->layOut(style);
    const float w = radio->rect_.width, h = radio->rect_.height;
    return add(std::move(radio), w, h);
}

Slider* Panel::makeSlider(const std::string& name, float min, float max, float value) {
    return makeSlider(name, min, max, value, 0, 0);
}

Slider* Panel::makeSlider(const std::string& name, float min, float max, float* bound) {
    // A null bound starts at min. Otherwise the slider starts at the bound value and, as a frame
    // follower, takes that value in each frame.
    Slider* slider = makeSlider(name, min, max, bound ? *bound : min);
    if (bound) {
        slider->bindTo(bound);
        // Registered here by hand, because add ran before followsFrames_ was set.
        slider->followsFrames_ = true;
        frameFollowers_.push_back(slider);
    }
    return slider;
}

Slider* Panel::makeSlider(const std::string& name, float min, float max, float value, float width, float height,
                          float x, float y) {
    auto slider = std::make_unique<Slider>(name, min, max, value);
    // A width of zero or less spans the panel, and a height of zero or less uses sliderHeight_.
    // The widget is the track plus 2 pixels plus one small text line tall; x and y offset the
    // placed position.
    const bool across = width <= 0;
    const float w = across ? acrossWidth() : width;
    slider->trackHeight_ = height > 0 ? height : sliderHeight_;
    return add(std::move(slider), w, slider->trackHeight_ + 2 + lineOf(FontSize::Small), x, y, across);
}

RangeSlider* Panel::makeRangeSlider(const std::string& name, float min, float max, float low, float high) {
    return makeRangeSlider(name, min, max, low, high, 0, 0);
}

RangeSlider* Panel::makeRangeSlider(const std::string& name, float min, float max, float low, float high,
                                    float width, float height, float x, float y) {
    auto slider = std::make_unique<RangeSlider>(name, min, max, low, high);
    const bool across = width <= 0;
    const float w = across ? acrossWidth() : width;
    slider->trackHeight_ = height > 0 ? height : sliderHeight_;
    return add(std::move(slider), w, slider->trackHeight_ + 2 + lineOf(FontSize::Small), x, y, across);
}

FrameRateSlider* Panel::makeFPSSlider(const std::string& name, float max) {
    auto slider = std::make_unique<FrameRateSlider>(name, max);
    slider->trackHeight_ = sliderHeight_;
    // Set before add, so add registers the slider for advanceFrame.
    slider->followsFrames_ = true;
    return add(std::move(slider), acrossWidth(), sliderHeight_ + 2 + lineOf(FontSize::Small), 0, 0, true);
}

Toggle* Panel::makeToggle(const std::string& name, bool value, float size, float x, float y) {
    auto toggle = std::make_unique<Toggle>(name, value, FontSize::Small);
    // The row is at least one small text line high. The width allows metrics::toggleSize, a
    // 4-pixel gap and the name rounded up.
    const float box = std::max(size > 0 ? size : metrics::toggleSize, lineOf(FontSize::Small));
    const float w = metrics::toggleSize + 4 + std::ceil(detail::textWidth(canvasFont(FontSize::Small), name));
    return add(std::move(toggle), w, box, x, y);
}

ImageButton* Panel::makeImageButton(const std::string& name, const std::string& imageFile, bool value, float width,
                                    float height, float x, float y) {
    // Zero or less in either dimension takes buttonSize_.
    const float w = width > 0 ? width : buttonSize_, h = height > 0 ? height : buttonSize_;
    return add(std::make_unique<ImageButton>(name, imageFile, value), w, h, x, y);
}

ImageToggle* Panel::makeImageToggle(const std::string& name, const std::string& imageFile, bool value, float width,
                                    float height, float x, float y, FontSize size) {
    const float w = width > 0 ? width : buttonSize_, h = height > 0 ? height : buttonSize_;
    return add(std::make_unique<ImageToggle>(name, imageFile, value, size), w, h, x, y);
}

LabelButton* Panel::makeLabelButton(const std::string& name, bool value, bool justifyLeft) {
    return makeLabelButton(name, value, 0, 0, 0, 0, justifyLeft);
}

LabelButton* Panel::makeLabelButton(const std::string& name, bool value, float width, float height, float x, float y,
                                    bool justifyLeft) {
    // A width of zero or less spans the panel and follows its width; a height of zero or less
    // takes buttonSize_.
    const bool across = width <= 0;
    return add(std::make_unique<LabelButton>(name, value, justifyLeft), across ? acrossWidth() : width,
               height > 0 ? height : buttonSize_, x, y, across);
}

LabelToggle* Panel::makeLabelToggle(const std::string& name, bool value, bool justifyLeft) {
    return makeLabelToggle(name, value, 0, 0, 0, 0, justifyLeft);
}

LabelToggle* Panel::makeLabelToggle(const std::string& name, bool value, float width, float height, float x, float y,
                                    bool justifyLeft) {
    const bool across = width <= 0;
    return add(std::make_unique<LabelToggle>(name, value, justifyLeft), across ? acrossWidth() : width,
               height > 0 ? height : buttonSize_, x, y, across);
}

TextArea* Panel::makeTextArea(const std::string& name, const std::string& text, FontSize size) {
    auto area = std::make_unique<TextArea>(name, text, size);
    // The panel and width are set before wrap(), so the text wraps to the panel's width; the
    // wrapped height then sizes the widget.
    area->panel_ = this;
    area->rect_.width = acrossWidth();
    area->wrap();
    const float h = area->rect_.height;
    return add(std::move(area), acrossWidth(), h, 0, 0, true);
}

MovingGraph* Panel::makeMovingGraph(const std::string& name, std::vector<float> buffer, float min, float max, float) {
    return add(std::make_unique<MovingGraph>(name, std::move(buffer), min, max), acrossWidth(), graphHeight_, 0, 0,
               true);
}

// ---------------------------------------------------------------- Index by top edge

namespace {
// Orders widgets by top edge; topBelow makes the same test against a bare y for lower_bound.
bool topBefore(const Widget* a, const Widget* b) { return a->rect().y < b->rect().y; }
bool topBelow(const Widget* a, float y) { return a->rect().y < y; }
}  // namespace

void Panel::indexInsert(Widget* widget) {
    // Widgets placed below the last one go to the end at once; others find their place.
    auto at = std::upper_bound(byTop_.begin(), byTop_.end(), widget, topBefore);
    byTop_.insert(at, widget);
    tallest_ = std::max(tallest_, widget->rect_.height);
}

// Several widgets can share a top, so lower_bound finds the first of them and find walks on to
// this one.
void Panel::indexErase(Widget* widget) {
    std::vector<Widget*>& index = widget->inHeader_ ? header_ : byTop_;
    auto first = std::lower_bound(index.begin(), index.end(), widget, topBefore);
    auto found = std::find(first, index.end(), widget);
    if (found != index.end()) index.erase(found);
}

// ---------------------------------------------------------------- Header

void Panel::keepHeader() {
    // Moves every widget made so far into the header; widgets made later are content. A second
    // call adds the widgets made since, and the stable sort keeps creation order among equal tops.
    for (Widget* widget : byTop_) widget->inHeader_ = true;
    header_.insert(header_.end(), byTop_.begin(), byTop_.end());
    std::stable_sort(header_.begin(), header_.end(), topBefore);
    byTop_.clear();
}

float Panel::headerBottom() const {
    float bottom = 0;
    for (const Widget* widget : header_)
        if (widget->shown_) bottom = std::max(bottom, widget->rect_.bottom());
    return bottom;
}

// ---------------------------------------------------------------- Finding and removing

Widget* Panel::findWidget(std::string_view name, int) const {
    // Top-level widgets are searched before radio options, each in creation order, so with
    // duplicate names the earliest top-level widget wins. The int argument is unused.
    for (const auto& widget : widgets_) {
        if (widget->widgetName() == name) return widget.get();
    }
    for (const auto& widget : widgets_) {
        if (auto* radio = dynamic_cast<const Radio*>(widget.get())) {
            for (Toggle* option : radio->toggleList()) {
                if (option->widgetName() == name) return option;
            }
        }
    }
    return nullptr;
}

// Only widgets the panel holds directly are found, so a radio option gives false. During a
// delivery the widget is parked in dead_ rather than destroyed, so a listener may detach the
// widget that is reporting.
bool Panel::detachWidget(Widget* widget) {
    auto found = std::find_if(widgets_.begin(), widgets_.end(), [&](const auto& w) { return w.get() == widget; });
    if (found == widgets_.end()) return false;
    if (held_ == widget) held_ = nullptr;
    indexErase(widget);
    std::erase(frameFollowers_, widget);
    if (delivering_ > 0) dead_.push_back(std::move(*found));
    widgets_.erase(found);
    return true;
}

// Empties every index and drops the held widget without cancelling it. Widgets are destroyed now,
// or at the end of the current delivery.
void Panel::clearCanvas() {
    held_ = nullptr;
    byTop_.clear();
    header_.clear();
    frameFollowers_.clear();
    tallest_ = 0;
    if (delivering_ > 0) {
        for (auto& widget : widgets_) dead_.push_back(std::move(widget));
    }
    widgets_.clear();
}

void Panel::releaseDeadWidgets() { dead_.clear(); }

// ---------------------------------------------------------------- Events

Panel::ListenerId Panel::addWidgetListener(WidgetListener listener, int priority) {
    const ListenerId id = nextListenerId_++;
    // Listeners are kept sorted by rising priority, and those of equal priority are called in the
    // order added. The shared_ptr keeps a callable alive in deliver's snapshot even if it is
    // removed while running.
    auto at = std::upper_bound(listeners_.begin(), listeners_.end(), priority,
                               [](int p, const ListenerEntry& e) { return p < e.priority; });
    listeners_.insert(at, ListenerEntry{id, priority, std::make_shared<WidgetListener>(std::move(listener))});
    return id;
}

void Panel::removeWidgetListener(ListenerId id) {
    std::erase_if(listeners_, [id](const ListenerEntry& e) { return e.id == id; });
}

void Panel::deliver(Widget& widget) {
    const WidgetEvent event{&widget, widget.widgetName(), widget.widgetKind()};
    // A listener may add or remove listeners, or detach widgets (the reporting
    // one included): work on a copy, skip removed listeners, and keep detached
    // widgets alive until the outermost report is done.
    const auto snapshot = listeners_;
    ++delivering_;
    for (const auto& entry : snapshot) {
        // A listener removed earlier in this round is skipped; listeners added during the round
        // are not in the snapshot and miss this event.
        const bool live = std::any_of(listeners_.begin(), listeners_.end(),
                                      [&](const ListenerEntry& e) { return e.id == entry.id; });
        if (live) (*entry.call)(event);
    }
    // Only the outermost delivery frees the parked widgets, since an inner delivery may still be
    // inside a call on them.
    if (--delivering_ == 0) releaseDeadWidgets();
}

// ---------------------------------------------------------------- Drawing and input

tk::Rect Panel::visibleArea() const {
    return {0, 0, static_cast<float>(tk::getDrawingWidth()), static_cast<float>(tk::getDrawingHeight())};
}

void Panel::draw() const {
    if (!shown_) return;
    if (backgroundShown_) detail::drawBox(rect_, theme_.background, theme_.paddedOutline);
    const DrawStyle style{&theme_, {canvasFont(FontSize::Large), canvasFont(FontSize::Medium), canvasFont(FontSize::Small)}};
    drawWidgets(header_, headerArea(), headerOrigin(), style);
    drawWidgets(byTop_, visibleArea(), contentOrigin(), style);
}

void Panel::drawWidgets(const std::vector<Widget*>& index, const tk::Rect& area, tk::Point origin,
                        const DrawStyle& style) const {
    if (area.width <= 0 || area.height <= 0 || index.empty()) return;
    const float top = area.y - origin.y, bottom = area.bottom() - origin.y;
    const float left = area.x - origin.x, right = area.right() - origin.x;
    // Drawing is clipped to the area. With an area top of 100 in panel coordinates and tallest_
    // 40, the scan starts at the first top of 60 or more and ends at the first top at or past the
    // area's bottom.
    tk::pushClipRect(area);
    // Only widgets whose top lies within one tallest widget above the area can reach into it.
    for (auto it = std::lower_bound(index.begin(), index.end(), top - tallest_, topBelow);
         it != index.end() && (*it)->rect_.y < bottom; ++it) {
        const Widget* w = *it;
        const tk::Rect& r = w->rect_;
        if (!w->shown_ || r.bottom() <= top || r.right() <= left || r.x >= right) continue;
        w->draw(style, origin.x + r.x, origin.y + r.y);
    }
    tk::popClipRect();
}

Widget* Panel::widgetAt(float x, float y) const {
    if (!shown_) return nullptr;
    if (Widget* inHeader = widgetIn(header_, headerArea(), headerOrigin(), x, y)) return inHeader;
    return widgetIn(byTop_, visibleArea(), contentOrigin(), x, y);
}

Widget* Panel::widgetIn(const std::vector<Widget*>& index, const tk::Rect& area, tk::Point origin, float x,
                        float y) const {
    if (!area.contains(x, y)) return nullptr;
    const float rx = x - origin.x, ry = y - origin.y;
    Widget* found = nullptr;
    for (auto it = std::lower_bound(index.begin(), index.end(), ry - tallest_, topBelow);
         it != index.end() && (*it)->rect_.y <= ry; ++it) {
        Widget* w = *it;
        // The last match in the scan is kept, so among overlapping widgets the one later in top
        // order, which is drawn later, wins. Only shown widgets that take input count.
        if (w->shown_ && w->takesInput() && w->rect_.contains(rx, ry)) found = w;
    }
    // A hit radio resolves to the option under the pointer, found from the radio's drawn position.
    if (auto* radio = dynamic_cast<Radio*>(found)) {
        return radio->optionAt(x, y, origin.x + radio->rect_.x, origin.y + radio->rect_.y);
    }
    return found;
}

void Panel::frameAdvanced() {
    for (Widget* widget : frameFollowers_) widget->advanceFrame();
}

void Panel::frameDrawn() { draw(); }

void Panel::mouseButtonWentDown(float x, float y, int button) {
    if (button != tk::leftButton || !shown_) return;
    Widget* hit = widgetAt(x, y);
    // When pressStartsScroll says so, no widget gets the press, and later drags go to the scroll
    // until the release.
    if (pressStartsScroll(x, y, hit)) {
        scrolling_ = true;
        return;
    }
    if (!hit) return;
    // Raised around the input call, so listeners reached through the widget's reports can detach
    // it without destroying it mid-call.
    ++delivering_;
    if (held_) held_->pointerCancelled();  // a press without the release of the one before
    // An option's radio holds the pointer, so the radio gets the input and reports for its option.
    held_ = hit->owner_ ? hit->owner_ : hit;
    Widget* target = held_;
    const bool keeps = target->pointerInput({PointerPhase::Press, x, y}, target->screenRect());
    // Cleared only if a listener has not already changed held_, for instance by detaching the
    // widget.
    if (held_ == target && !keeps) held_ = nullptr;
    if (--delivering_ == 0) releaseDeadWidgets();
}

void Panel::pointerDragged(float x, float y, int button) {
    if (button != tk::leftButton || !shown_) return;
    if (scrolling_) {
        dragScrolls(x, y, nullptr);
        return;
    }
    if (!held_) return;
    ++delivering_;
    Widget* target = held_;
    // When dragScrolls turns the drag into a scroll, the widget loses the pointer and is
    // cancelled, so a button still reports its release.
    if (dragScrolls(x, y, target)) {
        held_ = nullptr;
        scrolling_ = true;
        target->pointerCancelled();
    } else {
        const bool keeps = target->pointerInput({PointerPhase::Drag, x, y}, target->screenRect());
        if (held_ == target && !keeps) held_ = nullptr;
    }
    if (--delivering_ == 0) releaseDeadWidgets();
}

void Panel::mouseButtonWentUp(float x, float y, int button) {
    if (button != tk::leftButton) return;
    scrolling_ = false;
    if (held_ && shown_) {
        ++delivering_;
        Widget* target = held_;
        // Cleared before the call, so the widget is no longer held while its release report runs.
        held_ = nullptr;
        target->pointerInput({PointerPhase::Release, x, y}, target->screenRect());
        if (--delivering_ == 0) releaseDeadWidgets();
    }
    held_ = nullptr;
    pointerReleased(x, y);
}

}  // namespace ui
