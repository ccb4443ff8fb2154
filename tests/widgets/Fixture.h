#pragma once
// A headless window for the widget tests, a recorder of widget reports, and
// pointer helpers that click at a widget's place on screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"
#include "widgets/widgets.h"

namespace uitest {

// A font every Debian machine with fonts-dejavu-core has.
inline const std::string testFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline const std::string testImage = std::string(STOCHASTICA_TEST_DIR) + "/fixtures/note.png";

// One report as the listener saw it, with the values read at that moment.
struct Report {
    std::string name;
    ui::WidgetKind kind;
    bool on = false;
    float value = 0;
    float low = 0, high = 0;
    std::string owner;
};

class Recorder {
public:
    void listenTo(ui::Panel& panel, int priority = 200) {
        panel.addWidgetListener([this](const ui::WidgetEvent& e) { record(e); }, priority);
    }
    void record(const ui::WidgetEvent& e) {
        Report r;
        r.name = e.name;
        r.kind = e.kind;
        r.on = ui::isOn(e.widget);
        r.value = ui::sliderValue(e.widget);
        if (auto* range = dynamic_cast<ui::RangeSlider*>(e.widget)) {
            r.low = range->getRangeLow();
            r.high = range->getRangeHigh();
        }
        if (e.widget->ownerWidget()) r.owner = e.widget->ownerWidget()->widgetName();
        reports.push_back(r);
    }
    std::vector<Report> reports;
};

class Headless : public ::testing::Test {
protected:
    void SetUp() override { driver = std::make_unique<tk::TestDriver>(nullptr, 640, 480); }
    void TearDown() override { driver.reset(); }

    static tk::Point centreOf(const ui::Widget& w) {
        const tk::Rect r = w.screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void clickOn(const ui::Widget& w) {
        const auto c = centreOf(w);
        driver->click(c.x, c.y);
    }

    std::unique_ptr<tk::TestDriver> driver;
};

}  // namespace uitest
