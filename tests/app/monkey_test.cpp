// A long stretch of random use: clicks on whatever is on screen, drags of
// sliders and lists, right clicks, keys, files opened from the shared MIDI
// corpus (notes of every pitch, odd lengths) and saved, frames between. The
// application must come through whole; the sanitizer build watches memory.
//
// STOCHASTICA_MONKEY_SEEDS (seeds separated by commas) and
// STOCHASTICA_MONKEY_STEPS set other stretches for a longer sweep:
//   STOCHASTICA_MONKEY_SEEDS=1000,1001 STOCHASTICA_MONKEY_STEPS=8000 app_test --gtest_filter='Seeds/Monkey.*'

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "method_harness.h"
#include "staff/Player.h"
#include "staff/StaffView.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Copies of the real MIDI files, in the test's scratch folder: the test both
// opens and saves through its dialogs, and a save must never land on a file
// of the shared corpus.
std::vector<std::string> corpusCopies(const ScratchFolder& scratch) {
    std::vector<std::string> files;
    const fs::path corpus = STOCHASTICA_MIDI_CORPUS;
    if (!fs::exists(corpus)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (entry.path().extension() != ".mid") continue;
        const std::string copy = scratch.file("corpus-" + std::to_string(files.size()) + "-" + entry.path().filename().string());
        fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
        fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
        files.push_back(copy);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every widget a user could press now: shown, in a shown panel, and taking a
// press at its centre (not scrolled out of its list's sight).
std::vector<const ui::Widget*> pressable(const app::App& a) {
    std::vector<const ui::Widget*> out;
    for (const ui::Panel* panel : a.canvases) {
        if (!panel->isShown()) continue;
        for (const auto& w : panel->widgets()) {
            if (!w->isShown() || !w->takesInput()) continue;
            if (const auto* radio = dynamic_cast<const ui::Radio*>(w.get())) {
                for (const ui::Toggle* option : radio->toggleList()) out.push_back(option);
                continue;
            }
            out.push_back(w.get());
        }
    }
    std::erase_if(out, [](const ui::Widget* w) {
        const tk::Point c = AppHarness::centreOf(*w);
        return c.x < 0 || c.y < 0 || c.x >= 1024 || c.y >= 768 || w->parentPanel()->widgetAt(c.x, c.y) != w;
    });
    return out;
}

// `text`, read from the environment variable `name`, as a whole number from
// `least` to `most`; anything else (a sign, a blank, any other character, a
// number out of that range) stops the run with advice.
unsigned long wholeNumberFrom(const char* name, const std::string& text, unsigned long least, unsigned long most,
                              const char* what) {
    unsigned long value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (!text.empty() && stop == end && error == std::errc() && value >= least && value <= most) return value;
    throw std::invalid_argument(std::string(name) + " takes " + what + " from " + std::to_string(least) + " to " +
                                std::to_string(most) + ", not \"" + text + "\"");
}

// The seeds as STOCHASTICA_MONKEY_SEEDS writes them (separated by commas,
// blanks around each left out), or the three the suite always runs.
std::vector<std::string> seedTexts() {
    std::vector<std::string> texts;
    if (const char* list = std::getenv("STOCHASTICA_MONKEY_SEEDS")) {
        std::istringstream in(list);
        for (std::string seed; std::getline(in, seed, ',');) {
            seed.erase(0, seed.find_first_not_of(" \t"));
            seed.erase(seed.find_last_not_of(" \t") + 1);
            if (!seed.empty()) texts.push_back(seed);
        }
    }
    if (texts.empty()) texts = {"20261214", "7", "424242"};
    return texts;
}

// Those seeds as numbers.
std::vector<unsigned> monkeySeeds() {
    std::vector<unsigned> seeds;
    for (const std::string& text : seedTexts())
        seeds.push_back(static_cast<unsigned>(wholeNumberFrom("STOCHASTICA_MONKEY_SEEDS", text, 0,
                                                              std::numeric_limits<unsigned>::max(),
                                                              "seeds separated by commas, each")));
    return seeds;
}

// The actions of one stretch: STOCHASTICA_MONKEY_STEPS, or 800.
int monkeySteps() {
    const char* steps = std::getenv("STOCHASTICA_MONKEY_STEPS");
    if (!steps || !*steps) return 800;
    return static_cast<int>(wholeNumberFrom("STOCHASTICA_MONKEY_STEPS", steps, 1, 100'000'000, "a number of steps"));
}

// Sets an environment variable while it lives, then puts back what was there.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~EnvironmentValue() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(MonkeySettings, aSignedOddOrOutOfRangeValueStopsTheRunNamingItsVariable) {
    struct Case {
        const char* variable;
        const char* value;
    };
    const Case bad[] = {
        {"STOCHASTICA_MONKEY_STEPS", "-1"},         {"STOCHASTICA_MONKEY_STEPS", "0"},
        {"STOCHASTICA_MONKEY_STEPS", "100000001"},  {"STOCHASTICA_MONKEY_STEPS", "99999999999999999999999"},
        {"STOCHASTICA_MONKEY_STEPS", "800 steps"},  {"STOCHASTICA_MONKEY_STEPS", "+800"},
        {"STOCHASTICA_MONKEY_SEEDS", "-1"},         {"STOCHASTICA_MONKEY_SEEDS", "4294967296"},
        {"STOCHASTICA_MONKEY_SEEDS", "7,-3"},       {"STOCHASTICA_MONKEY_SEEDS", "7;8"},
        {"STOCHASTICA_MONKEY_SEEDS", "0x10"},
    };
    EnvironmentValue goodSteps("STOCHASTICA_MONKEY_STEPS", "800");
    EnvironmentValue goodSeeds("STOCHASTICA_MONKEY_SEEDS", "7");
    for (const Case& c : bad) {
        EnvironmentValue set(c.variable, c.value);
        try {
            monkeySeeds();
            monkeySteps();
            ADD_FAILURE() << c.variable << "=" << c.value << " was taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), ::testing::StartsWith(std::string(c.variable) + " takes ")) << c.value;
        }
    }

    EnvironmentValue steps("STOCHASTICA_MONKEY_STEPS", "100000000");
    EnvironmentValue seeds("STOCHASTICA_MONKEY_SEEDS", "4294967295, 0,,12");
    EXPECT_EQ(monkeySteps(), 100'000'000);
    EXPECT_EQ(monkeySeeds(), (std::vector<unsigned>{4294967295u, 0u, 12u}));
}

// Each stretch by its place in the list of seeds.
class Monkey : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Monkey, ALongStretchOfRandomUseLeavesTheApplicationWhole) {
    // Every seed and the step count are read first: a bad one fails each
    // stretch at once.
    const unsigned seed = monkeySeeds().at(GetParam());
    const int steps = monkeySteps();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(steps) + " steps");
    ScratchFolder scratch;
    ScriptedDialogs dialogs;
    AppHarness h;
    const std::vector<std::string> corpus = corpusCopies(scratch);
    std::mt19937 rng(seed);
    auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    for (int step = 0; step < steps; ++step) {
        // Answers for any dialog the next action opens.
        dialogs.answers.clear();
        if (!corpus.empty() && below(3) == 0) dialogs.willChoose(corpus[static_cast<std::size_t>(below(static_cast<int>(corpus.size())))]);
        else if (below(4) == 0) dialogs.willChoose(scratch.file("piece-" + std::to_string(step)));

        const int action = below(20);
        if (action < 12) {
            const auto candidates = pressable(h.app);
            ASSERT_FALSE(candidates.empty());
            const ui::Widget& w = *candidates[static_cast<std::size_t>(below(static_cast<int>(candidates.size())))];
            const tk::Rect r = w.screenRect();
            if (w.widgetKind() == ui::WidgetKind::Slider || w.widgetKind() == ui::WidgetKind::RangeSlider) {
                const float y = r.y + r.height / 3;
                h.driver.drag({r.x + below(std::max(1, static_cast<int>(r.width))), y},
                              {r.x + below(std::max(1, static_cast<int>(r.width))), y}, 1 + below(4));
            } else {
                h.click(w);
            }
        } else if (action < 14) {
            h.driver.drag({static_cast<float>(below(1024)), static_cast<float>(below(768))},
                          {static_cast<float>(below(1024)), static_cast<float>(below(768))}, 1 + below(6));
        } else if (action < 15) {
            h.rightClick(static_cast<float>(below(1024)), static_cast<float>(below(768)));
        } else if (action < 16) {
            h.leftClick(static_cast<float>(below(1024)), static_cast<float>(below(768)));
        } else if (action < 17) {
            h.typeKey(below(2) ? 's' : 'S');
        } else {
            h.frames(1 + below(12));
        }
        // Keep the tempo in a range where figures still pass within the stretch.
        if (h.app.player->tempo() < 60) h.app.player->setTempo(60 + below(140));
    }
    h.frames(60);

    // Still whole: every panel listed once, the console bounded, the player
    // idle or within its composition, and the staff fed only started figures.
    EXPECT_EQ(h.app.canvases.size(), 68u);
    EXPECT_LE(h.consoleLines().size(), app::consoleHistoryLines);
    staff::Player& player = *h.app.player;
    if (!player.isStopped() && player.currentIndex() >= static_cast<int>(h.app.composition.size())) {
        // A composition replaced by a shorter one while it plays: the current
        // figure plays on to its end (held while paused), and then the player stops.
        EXPECT_LT(player.frameCounter(), player.figureFrames()) << "the figure ended and the player went on";
        const int remaining = player.figureFrames() - player.frameCounter();
        if (remaining < 60 * 60) {
            player.setPaused(false);
            h.frames(remaining + 1);
            EXPECT_TRUE(player.isStopped()) << "the player goes on past the end of a shortened composition";
        }
    } else if (!player.isStopped()) {
        EXPECT_GE(player.currentIndex(), 0);
    }
    for (const auto& call : h.piano.calls) {
        EXPECT_GE(call.sample, 0);
        EXPECT_LT(call.sample, 72);
    }
    EXPECT_LE(h.app.staffView->shownFigures().size(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Range<std::size_t>(0, seedTexts().size()));

}  // namespace
}  // namespace apptest
