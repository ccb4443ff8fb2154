// Pictures as tests: a window with every kind of widget in three themes,
// compared with the committed golden image within a tolerance. The panels use
// the application's panel font when the data folder holds it, else a Debian
// system font, each with its own golden image. Set STOCHASTICA_UPDATE_GOLDEN=1
// to write a new golden image after looking at it.

#include <filesystem>
#include <memory>
#include <vector>

#include "Fixture.h"
#include "golden.h"

namespace {

using namespace uitest;

struct FontChoice {
    std::string font;
    std::string golden;
};

FontChoice fontChoice() {
    const std::string panelFont = tk::dataPath("GUI/Lekton-Regular.ttf");
    const std::string golden = std::string(STOCHASTICA_TEST_DIR) + "/golden/";
    if (std::filesystem::exists(panelFont)) return {panelFont, golden + "widget-kinds-panel-font.png"};
    return {testFont, golden + "widget-kinds.png"};
}

// The window the columns stand on.
const tk::Color window(236, 250, 244);

// One column: every widget kind, in the states worth seeing.
std::unique_ptr<ui::Panel> makeShowcase(const std::string& font, float x, int theme, bool background) {
    auto panel = std::make_unique<ui::Panel>();
    panel->loadCanvasFonts(font);
    panel->setCanvasPosition(x, 8);
    panel->setCanvasWidth(228);
    panel->makeLabel("THEME " + std::to_string(theme), ui::FontSize::Large);
    panel->makeLabel("Medium label", ui::FontSize::Medium);
    panel->makeLabel("Small label", ui::FontSize::Small);
    panel->makeSpacer(1);
    auto* radio = panel->makeRadio("Target", {"Pitches", "Durations", "Rests"}, ui::Orientation::Vertical);
    radio->toggleList()[1]->setOn(true);
    auto* meter = panel->makeRadio("Meter", {"2", "3", "4"}, ui::Orientation::Horizontal);
    meter->toggleList()[1]->setOn(true);
    panel->makeSlider("TEMPO", 1, 200, 120);
    panel->makeRangeSlider("Octaves", 1, 6, 2, 4);
    panel->makeFPSSlider("FPS", 400);
    panel->makeImageButton("COMPOSE", testImage, false, 40, 40);
    panel->setPlacementRule(ui::Placement::Right);
    panel->makeImageToggle("Infinite Mode", testImage, true, 40, 40);
    panel->makeImageToggle("PAUSE", testImage, false, 40, 40);
    panel->makeLabelToggle("C", true, 28, 28);
    panel->makeLabelToggle("C#", false, 28, 28);
    panel->setPlacementRule(ui::Placement::Below);
    panel->makeLabelButton("PITCHES", false);
    panel->makeLabelButton("Add figure", true);  // drawn as held down
    panel->makeLabelToggle("Set Fixed Pitches", true);
    panel->makeLabelToggle("Set Fixed Rhythm", false);
    panel->makeTextArea("", "* Stems: The number of bars the composition will have, wrapped to the panel.");
    panel->makeMovingGraph("distribution", {0, 4, 9, 16, 22, 18, 11, 6, 2, 1}, 0, 25, 50);
    panel->makeSlider("1", -3, 3, 2, 17, 50);
    panel->setPlacementRule(ui::Placement::Right);
    panel->makeSlider("2", -3, 3, 0, 17, 50);
    panel->makeSlider("3", -3, 3, -3, 17, 50);
    panel->setPlacementRule(ui::Placement::Below);
    panel->fitCanvasToWidgets();
    panel->setThemeBackdrop(window);
    panel->selectBuiltinTheme(theme);
    panel->showBackground(background);
    return panel;
}

class GoldenImage : public Headless {
protected:
    void SetUp() override { driver = std::make_unique<tk::TestDriver>(nullptr, 720, 560); }
};

TEST_F(GoldenImage, everyWidgetKindInThreeThemesMatchesTheGoldenImage) {
    const auto [font, goldenPath] = fontChoice();
    tk::useBackgroundColor(window);
    std::vector<std::unique_ptr<ui::Panel>> panels;
    panels.push_back(makeShowcase(font, 8, 7, false));
    panels.push_back(makeShowcase(font, 246, 1, true));
    panels.push_back(makeShowcase(font, 484, 23, true));
    driver->stepFrames(2);

    const std::string actualPath = std::string(STOCHASTICA_TEST_OUTPUT_DIR) + "/widget-kinds-actual.png";
    ASSERT_TRUE(driver->saveFrame(actualPath));
    if (testsupport::updatingGoldens()) {
        std::filesystem::copy_file(actualPath, goldenPath, std::filesystem::copy_options::overwrite_existing);
    }
    tk::Image golden;
    ASSERT_TRUE(golden.loadImage(goldenPath)) << "no golden image: look at " << actualPath
                                              << ", then run with STOCHASTICA_UPDATE_GOLDEN=1";
    ASSERT_EQ(golden.pixelWidth(), driver->frameWidth());
    ASSERT_EQ(golden.pixelHeight(), driver->frameHeight());

    // Glyph edges may shift by a shade between font library versions: a pixel
    // counts as different past 48 levels in a channel, and 0.5% may differ.
    const long differing =
        testsupport::countDifferingPixels(golden, [&](int x, int y) { return driver->readPixel(x, y); }, 48);
    const long total = static_cast<long>(driver->frameWidth()) * driver->frameHeight();
    EXPECT_LE(differing, total / 200) << differing << " pixels differ from " << goldenPath << "; the frame is in "
                                      << actualPath;
}

}  // namespace
