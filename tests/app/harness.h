#pragma once
// Drives a whole App headless through the toolkit's test driver: the real
// start-up, frames and mouse input at the widgets' on-screen rectangles.
//
//   AppHarness h;                       // App started, piano recorded
//   h.click("COMPOSE");                 // press and release at its centre
//   h.clickOption("Scale", "C Major");  // an option of a radio
//   h.dragSlider("TEMPO", 90);          // drag the handle to a value
//   h.dragRangeHandle("Octaves", RangeHandle::High, 5);  // one handle of a range slider
//   h.frames(30);                       // run 30 frames
//   h.consoleLines();                   // what the console panel shows
//
// Widgets are looked up by name in a given panel, or across `canvases` in
// creation order, shown panels first. A widget that cannot be found, is not
// on screen, or lies scrolled out of sight in a scrollable panel fails the
// test with a message that says which; nothing is clicked then.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "staff/SampleBank.h"
#include "toolkit/toolkit.h"
#include "widgets/widgets.h"

namespace apptest {

// The two handles of a range slider.
enum class RangeHandle { Low, High };

// A piano that records what the player does with its samples.
class RecordingPiano : public staff::SampleBank {
public:
    struct Call {
        bool start;          // true: startSample, false: stopSample
        int sample;
        std::uint64_t frame; // driver frame number at the call
    };

    explicit RecordingPiano(const tk::TestDriver& driver) : driver_(driver) {}
    int sampleCount() const override { return 72; }
    void startSample(int index) override { calls.push_back({true, index, driver_.frameNumber()}); }
    void stopSample(int index) override { calls.push_back({false, index, driver_.frameNumber()}); }

    std::vector<Call> calls;
    // The samples started, in order.
    std::vector<int> started() const;

private:
    const tk::TestDriver& driver_;
};

class AppHarness {
    std::unique_ptr<tk::TestDriver> driver_;  // first: the references below point into it

public:
    AppHarness();
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    app::App& app;
    tk::TestDriver& driver;
    RecordingPiano& piano;

    // ---- Finding ----
    // The widget named `name` in `panel`, or across the panels (shown ones first).
    ui::Widget& widget(std::string_view name, const ui::Panel* panel = nullptr) const;
    template <class W>
    W& widgetAs(std::string_view name, const ui::Panel* panel = nullptr) const {
        return dynamic_cast<W&>(widget(name, panel));
    }
    // The option `option` of the radio named `radio`.
    ui::Toggle& option(std::string_view radio, std::string_view option, const ui::Panel* panel = nullptr) const;
    // The centre of the widget's rectangle on screen.
    static tk::Point centreOf(const ui::Widget& widget);

    // ---- Input ----
    // A left click (press, release) at the centre of the widget.
    void click(std::string_view name, const ui::Panel* panel = nullptr);
    void click(const ui::Widget& widget);
    void clickOption(std::string_view radio, std::string_view optionName, const ui::Panel* panel = nullptr);
    // Presses the slider's handle where it stands and drags it to `value`.
    void dragSlider(std::string_view name, float value, const ui::Panel* panel = nullptr);
    // Presses one handle of a range slider where it stands and drags it to
    // `value` (the other handle stops it: low never passes high).
    void dragRangeHandle(std::string_view name, RangeHandle handle, float value, const ui::Panel* panel = nullptr);
    // The pointer x at which a slider (drawn where it is now) takes `value`.
    static float sliderX(const ui::Slider& slider, float value);
    // The same for a range slider's handles.
    static float sliderX(const ui::RangeSlider& slider, float value);
    void typeKey(int key) { driver.typeKey(key); }
    void rightClick(float x, float y) { driver.click(x, y, tk::rightButton); }
    void leftClick(float x, float y) { driver.click(x, y, tk::leftButton); }

    // ---- Time ----
    void frames(int count) { driver.stepFrames(count); }

    // ---- What the user sees ----
    // The console's lines, oldest first (the separating blank text areas left out).
    std::vector<std::string> consoleLines() const;
};

// True when data/ (beside the test binary) holds the generated resources.
bool haveData();

// Compares the last frame with tests/app/golden/<name>.png: a channel may
// differ by a little (font rasterising, blending) on a small share of the
// pixels. STOCHASTICA_UPDATE_GOLDEN=1 writes the golden anew (look at it
// before committing); a failure leaves the new picture in the test's
// temporary folder.
void expectFrameMatchesGolden(AppHarness& h, const std::string& name);

}  // namespace apptest
