#pragma once
// Helpers for the tests of the method panels, on top of AppHarness: scripted
// file dialogs, a fixed seed clock, slider drags that land on a chosen side
// of a whole number (and on upright sliders), and figure lists as text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/Figure.h"
#include "engine/Random.h"
#include "harness.h"
#include "toolkit/toolkit.h"
#include "widgets/widgets.h"

namespace apptest {

// File dialogs that answer from a script and remember how they were asked.
// Installed for the life of the object; the previous dialogs come back after.
class ScriptedDialogs {
public:
    struct Asked {
        bool save;
        std::string title;        // the open dialog's title, or the save dialog's message
        std::string defaultName;  // save only
    };

    ScriptedDialogs() {
        auto fake = std::make_unique<Fake>(*this);
        previous_ = tk::setFileDialogs(std::move(fake));
    }
    ~ScriptedDialogs() { tk::setFileDialogs(std::move(previous_)); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next dialog returns this path; an empty deque of answers means "cancelled".
    void willChoose(std::string path) { answers.push_back(tk::FileDialogResult::chosen(std::move(path))); }
    void willCancel() { answers.push_back(tk::FileDialogResult::cancelled()); }

    std::deque<tk::FileDialogResult> answers;
    std::vector<Asked> asked;

private:
    struct Fake : tk::FileDialogs {
        explicit Fake(ScriptedDialogs& s) : script(s) {}
        tk::FileDialogResult openDialog(const std::string& title) override {
            script.asked.push_back({false, title, ""});
            return next();
        }
        tk::FileDialogResult saveDialog(const std::string& defaultName, const std::string& message) override {
            script.asked.push_back({true, message, defaultName});
            return next();
        }
        tk::FileDialogResult next() {
            if (script.answers.empty()) return tk::FileDialogResult::cancelled();
            tk::FileDialogResult r = script.answers.front();
            script.answers.pop_front();
            return r;
        }
        ScriptedDialogs& script;
    };
    std::unique_ptr<tk::FileDialogs> previous_;
};

// Every seed the engine takes from its clock is `seconds` while this lives.
class FixedSeedClock {
public:
    explicit FixedSeedClock(std::int64_t seconds) {
        engine::setSeedClock([seconds] { return seconds; });
    }
    ~FixedSeedClock() { engine::setSeedClock(nullptr); }
    FixedSeedClock(const FixedSeedClock&) = delete;
    FixedSeedClock& operator=(const FixedSeedClock&) = delete;
};

// A folder of its own under the system's temporary folder, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        // Named after the process and the test; a parameterised test's name
        // holds a slash, which would make a folder within the folder.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        path_ = std::filesystem::temp_directory_path() / ("stochastica-methods-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The figures as their texts, for comparing whole compositions.
inline std::vector<std::string> texts(const engine::FigureSequence& figures) {
    std::vector<std::string> out;
    for (const auto& f : figures) out.push_back(f ? f->toString() : "(none)");
    return out;
}

// Chooses a method in the "Method" radio.
inline void chooseMethod(AppHarness& h, std::string_view name) { h.clickOption("Method", name, h.app.methodPanel); }

// The methods that have panels of their own, as test parameters; each test
// is named after its method without the blanks.
inline constexpr const char* kPanelMethods[] = {"Markov Chains",    "Random Walk",         "Fractional Noise",
                                                "Chaotic Response", "Motivic Development", "Serialism"};
inline std::string methodTestName(const ::testing::TestParamInfo<const char*>& param) {
    std::string n = param.param;
    std::erase(n, ' ');
    return n;
}

// The labels' texts, in order (the sequence panels' numbered lines).
inline std::vector<std::string> labelTexts(const std::vector<ui::Label*>& labels) {
    std::vector<std::string> out;
    for (const ui::Label* l : labels) out.push_back(l->getLabelText());
    return out;
}

// The current composer as the kind the chosen method makes; throws, naming
// `method`, when it is another kind.
template <typename Composer>
Composer& currentComposerAs(AppHarness& h, std::string_view method) {
    auto* c = dynamic_cast<Composer*>(h.app.composer);
    if (!c) throw std::runtime_error("the current composer is not a " + std::string(method) + " composer");
    return *c;
}

// The pixel along the slider's track (x for a level slider, y for an upright
// one) at which it reports `value` exactly, as a float.
inline float trackPosition(const ui::Slider& slider, float value) {
    const tk::Rect r = slider.screenRect();
    const tk::Rect track = slider.trackRect(r.x, r.y);
    const float fraction = (value - slider.getMin()) / (slider.getMax() - slider.getMin());
    if (slider.isUpright()) return track.bottom() - 1 - fraction * (track.height - 1);
    return track.x + fraction * (track.width - 1);
}

// Drags the slider from where it stands to the whole pixel `along` its track.
inline void dragSliderAlong(AppHarness& h, ui::Slider& slider, float along) {
    const tk::Rect r = slider.screenRect();
    const tk::Rect track = slider.trackRect(r.x, r.y);
    const float from = std::round(trackPosition(slider, slider.sliderValue()));
    if (slider.isUpright()) {
        const float x = track.x + track.width / 2;
        h.driver.drag({x, from}, {x, along});
    } else {
        const float y = track.y + 1;
        h.driver.drag({from, y}, {along, y});
    }
}

// Drags the slider to a value that truncates toward zero to `whole` (on the
// side of `whole` away from zero), level or upright.
inline void dragSliderToWhole(AppHarness& h, ui::Slider& slider, int whole) {
    const float exact = trackPosition(slider, static_cast<float>(whole));
    const bool up = whole >= 0;  // the value must not fall toward zero past `whole`
    const bool larger = slider.isUpright() ? !up : up;
    dragSliderAlong(h, slider, larger ? std::ceil(exact) : std::floor(exact));
}

// Drags the slider to the last pixel before `whole`, coming from below: a
// value just under the whole number.
inline void dragSliderJustBelow(AppHarness& h, ui::Slider& slider, int whole) {
    const float exact = trackPosition(slider, static_cast<float>(whole));
    dragSliderAlong(h, slider, slider.isUpright() ? std::floor(exact) + 1 : std::ceil(exact) - 1);
}

}  // namespace apptest
