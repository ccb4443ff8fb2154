/*
 * Implements the harness in four parts. The constructor first builds the App inside a test driver,
 * then swaps the player's sample bank for a RecordingPiano. Lookups search app.canvases, prefer a
 * match whose panel is shown, and fall back to the first hidden one. Input methods work out a
 * screen point from a widget's rectangle or slider track, use requireReachable to check that a
 * press there lands on that widget, and only then pass the point to the driver. Frame comparison
 * saves the driver's frame and compares it with a stored image, allowing a per-channel tolerance
 * on a share of pixels.
 */
#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "golden.h"
#include "staff/Player.h"

namespace apptest {

// Keeps only the start calls, in the order they were recorded; stop calls are dropped.
std::vector<int> RecordingPiano::started() const {
    std::vector<int> out;
    for (const Call& call : calls)
        if (call.start) out.push_back(call.sample);
    return out;
}

namespace {

std::unique_ptr<tk::TestDriver> startApp() {
    // The tests read their own console lines, not the toolkit's chatter.
    tk::setLogLevel(tk::LogLevel::Silent);
    // The App is built inside the driver before the sync setting below, so that setting overrides
    // what start-up asked for.
    auto driver = std::make_unique<tk::TestDriver>(std::make_unique<app::App>());
    // Start-up asks for vertical sync, which would pace the driver's frames
    // in real time; the tests step frames as fast as they can.
    tk::setSyncToRefresh(false);
    return driver;
}

RecordingPiano& installPiano(tk::TestDriver& driver) {
    // Ownership moves to the player, so the returned reference stays usable only while the player
    // keeps this bank.
    auto piano = std::make_unique<RecordingPiano>(driver);
    RecordingPiano& ref = *piano;
    driver.applicationAs<app::App>().player->setSampleBank(std::move(piano));
    return ref;
}

// Every lookup or reachability failure ends here with a runtime_error, so no input reaches the
// driver after a failed check.
[[noreturn]] void notFound(const std::string& what) {
    throw std::runtime_error("harness: " + what);
}

// A widget with no parent panel never counts as on screen.
bool onScreen(const ui::Widget& w) {
    const ui::Panel* panel = w.parentPanel();
    return w.isShown() && panel && panel->isShown();
}

// Fails unless a press at (x, y) would reach `w`: the widget and its panel are
// shown and the point lies on the widget as drawn, inside the area it is drawn
// in (a scrollable panel only takes input inside its scroll area, or on its header).
void requireReachable(const ui::Widget& w, float x, float y, const std::string& what) {
    if (!onScreen(w)) notFound(what + " is not on screen (hidden, or its panel is)");
    const ui::Panel& panel = *w.parentPanel();
    // containsPoint rejects a point that is clipped away, and widgetAt rejects one where another
    // widget of the panel takes the press first.
    if (!w.containsPoint(x, y))
        notFound(what + " lies outside its panel's visible area (scrolled out of sight: drag the list first)");
    if (panel.widgetAt(x, y) != &w) notFound(what + " does not take a press at its own centre");
}

}  // namespace

// driver_ is declared first, so it is initialised before app, driver and piano bind to it, and
// installPiano runs on an App that already exists.
AppHarness::AppHarness()
    : driver_(startApp()),
      app(driver_->applicationAs<app::App>()),
      driver(*driver_),
      piano(installPiano(*driver_)) {}

AppHarness::~AppHarness() = default;

// When a panel is given, only that panel is searched, and a miss fails even if another panel has
// the name.
ui::Widget& AppHarness::widget(std::string_view name, const ui::Panel* panel) const {
    if (panel) {
        if (ui::Widget* w = panel->findWidget(name)) return *w;
        notFound("no widget \"" + std::string(name) + "\" in the given panel");
    }
    // Shown widgets of shown panels first: several panels reuse names.
    ui::Widget* hidden = nullptr;
    for (const ui::Panel* p : app.canvases) {
        ui::Widget* w = p->findWidget(name);
        if (!w) continue;
        if (onScreen(*w)) return *w;
        if (!hidden) hidden = w;
    }
    if (hidden) return *hidden;
    notFound("no widget \"" + std::string(name) + "\" in any panel");
}

// The radio is matched by kind as well as name, so a label with the same name is passed over;
// without a panel, the first radio shown on a shown panel wins, else the first hidden one.
ui::Toggle& AppHarness::option(std::string_view radio, std::string_view optionName, const ui::Panel* panel) const {
    // A label often stands over its radio under the same name: look for the radio itself.
    auto radioIn = [radio](const ui::Panel& p) -> ui::Radio* {
        for (const auto& w : p.widgets())
            if (w->widgetKind() == ui::WidgetKind::Radio && w->widgetName() == radio)
                return static_cast<ui::Radio*>(w.get());
        return nullptr;
    };
    ui::Radio* found = panel ? radioIn(*panel) : nullptr;
    if (!panel) {
        ui::Radio* hidden = nullptr;
        for (const ui::Panel* p : app.canvases) {
            ui::Radio* r = radioIn(*p);
            if (r && r->isShown() && p->isShown()) {
                found = r;
                break;
            }
            if (r && !hidden) hidden = r;
        }
        if (!found) found = hidden;
    }
    if (!found) notFound("no radio \"" + std::string(radio) + "\"" + (panel ? " in the given panel" : ""));
    for (ui::Toggle* t : found->toggleList())
        if (t->widgetName() == optionName) return *t;
    notFound("the radio \"" + std::string(radio) + "\" has no option \"" + std::string(optionName) + "\"");
}

// For example, a rectangle at x 10 with width 30 gives a centre x of 25.
tk::Point AppHarness::centreOf(const ui::Widget& w) {
    const tk::Rect r = w.screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

void AppHarness::click(const ui::Widget& w) {
    const tk::Point c = centreOf(w);
    requireReachable(w, c.x, c.y, "\"" + w.widgetName() + "\"");
    driver.click(c.x, c.y);
}

void AppHarness::click(std::string_view name, const ui::Panel* panel) { click(widget(name, panel)); }

void AppHarness::clickOption(std::string_view radio, std::string_view optionName, const ui::Panel* panel) {
    click(option(radio, optionName, panel));
}

// width - 1 maps the maximum onto the track's last pixel. For example, min 0, max 100, track x 50
// and width 101 give value 40 a fraction of 0.4, so x = ceil(50 + 40) = 90.
float AppHarness::sliderX(const ui::Slider& slider, float value) {
    const tk::Rect r = slider.screenRect();
    const tk::Rect track = slider.trackRect(r.x, r.y);
    const float fraction = (value - slider.getMin()) / (slider.getMax() - slider.getMin());
    // Input arrives on whole pixels: the first pixel whose value is at least `value`.
    return std::ceil(track.x + fraction * (track.width - 1));
}

void AppHarness::dragSlider(std::string_view name, float value, const ui::Panel* panel) {
    auto* slider = dynamic_cast<ui::Slider*>(&widget(name, panel));
    if (!slider) notFound("\"" + std::string(name) + "\" is not a slider");
    const tk::Rect r = slider->screenRect();
    // One pixel below the track's top keeps the press inside the track.
    const float y = slider->trackRect(r.x, r.y).y + 1;
    // The press starts where the handle now stands, so the drag takes hold of the handle instead
    // of jumping the value.
    const float from = sliderX(*slider, slider->sliderValue());
    requireReachable(*slider, from, y, "the slider \"" + std::string(name) + "\"");
    driver.drag({from, y}, {sliderX(*slider, value), y});
}

float AppHarness::sliderX(const ui::RangeSlider& slider, float value) {
    const tk::Rect r = slider.screenRect();
    const tk::Rect track = slider.trackRect(r.x, r.y);
    const float fraction = (value - slider.getMin()) / (slider.getMax() - slider.getMin());
    return std::ceil(track.x + fraction * (track.width - 1));
}

void AppHarness::dragRangeHandle(std::string_view name, RangeHandle handle, float value, const ui::Panel* panel) {
    auto* range = dynamic_cast<ui::RangeSlider*>(&widget(name, panel));
    if (!range) notFound("\"" + std::string(name) + "\" is not a range slider");
    const tk::Rect r = range->screenRect();
    const tk::Rect track = range->trackRect(r.x, r.y);
    const float y = track.y + track.height / 2;
    // A press takes the low handle at or left of its value and the high one
    // at or right of its value (the low one first when both stand together):
    // press on the pixel that is surely the wanted handle's side.
    const ui::SliderState probe{range->getRangeLow(), range->getMin(), range->getMax(), false};
    auto valueAt = [&](float x) { return ui::sliderValueAt(probe, track, x, y); };
    float from = 0;
    if (handle == RangeHandle::Low) {
        // The low handle starts on the floor of its pixel and steps left while that pixel would
        // read above the low value.
        from = std::floor(track.x + (range->getRangeLow() - range->getMin()) / (range->getMax() - range->getMin()) *
                                        (track.width - 1));
        while (from > track.x && valueAt(from) > range->getRangeLow()) from -= 1;
    } else {
        // The high handle starts on the ceiling of its pixel and steps right while that pixel
        // would still read as low. For example, with both at 3 on 0..10 over 101 pixels, both
        // start at track.x + 30, which reads 3, so the press moves one pixel right.
        from = sliderX(*range, range->getRangeHigh());
        while (from < track.right() - 1 && valueAt(from) <= range->getRangeLow()) from += 1;
    }
    // The stepping loops can end on the track's edge; clamping keeps the press on a track pixel.
    from = std::clamp(from, track.x, track.right() - 1);
    requireReachable(*range, from, y, "the range slider \"" + std::string(name) + "\"");
    driver.drag({from, y}, {sliderX(*range, value), y});
}

std::vector<std::string> AppHarness::consoleLines() const {
    std::vector<std::string> lines;
    // Widgets other than text areas are skipped, as are text areas holding only a newline.
    for (const auto& w : app.consolePanel->widgets()) {
        const auto* text = dynamic_cast<const ui::TextArea*>(w.get());
        if (text && text->getText() != "\n") lines.push_back(text->getText());
    }
    return lines;
}

bool haveData() {
    return std::filesystem::exists(tk::dataPath("GUI/Lekton-Regular.ttf")) &&
           std::filesystem::exists(tk::dataPath("GUI/Notes/ClaveSol.png"));
}

// For example, a 1000 by 800 frame allows 4000 pixels that differ by more than 24 in a channel.
void expectFrameMatchesGolden(AppHarness& h, const std::string& name) {
    namespace fs = std::filesystem;
    constexpr int channelTolerance = 24;
    constexpr double pixelShare = 0.005;
    const fs::path golden = fs::path(STOCHASTICA_TEST_DIR) / "golden" / (name + ".png");
    const fs::path actual = fs::path(STOCHASTICA_TEST_OUTPUT_DIR) / ("stochastica-" + name + ".png");
    // The frame is saved before anything else, so both an update and a failure have the new
    // picture on disk.
    ASSERT_TRUE(h.driver.saveFrame(actual.string()));
    if (testsupport::updatingGoldens()) {
        // When updating, the copy replaces the golden and the test is skipped without comparing.
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote " << golden << "; look at it before committing";
    }
    ASSERT_TRUE(fs::exists(golden)) << "no golden image " << golden
                                    << "; run with STOCHASTICA_UPDATE_GOLDEN=1 and look at the result";
    tk::Image want, got;
    ASSERT_TRUE(want.loadImage(golden.string()));
    ASSERT_TRUE(got.loadImage(actual.string()));
    // A size mismatch stops the test before pixels are counted, since getPixel would read out of
    // range.
    ASSERT_EQ(got.pixelWidth(), want.pixelWidth());
    ASSERT_EQ(got.pixelHeight(), want.pixelHeight());
    const long differing =
        testsupport::countDifferingPixels(want, [&](int x, int y) { return got.getPixel(x, y); }, channelTolerance);
    const long allowed = static_cast<long>(pixelShare * want.pixelWidth() * want.pixelHeight());
    EXPECT_LE(differing, allowed) << name << ": " << differing << " pixels differ from " << golden
                                  << "; the new picture is " << actual;
}

}  // namespace apptest
