// Small text as the panels draw it, in the application's panel font: each
// stem of a narrow glyph stands apart from the next.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Fixture.h"

namespace {

using namespace uitest;

// Renders two small labels in the panel font on a light window and checks that every 'm' in them
// shows three separate stems. For each label it reads the frame over the label's box, counts each
// colour, takes the commonest as paper and the one farthest from it, by summed channel difference,
// as full ink. A pixel is dark when it lies nearer that ink than the paper. Each 'm' is found by
// font string widths, then one row through its stems is scanned and the runs of dark pixels are
// counted. The test is skipped when the font file is absent.
int distance(tk::Color a, tk::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class SmallText : public Headless {};

TEST_F(SmallText, everyStemOfAnMStandsApartFromTheNext) {
    const std::string panelFont = tk::dataPath("GUI/Lekton-Regular.ttf");
    if (!std::filesystem::exists(panelFont))
        GTEST_SKIP() << "no data folder (run tools/setup.sh data): it holds the panel font";
    const tk::Color window(236, 250, 244);
    tk::useBackgroundColor(window);
    ui::Panel panel;
    panel.loadCanvasFonts(panelFont);
    panel.setCanvasPosition(10, 10);
    panel.setCanvasWidth(300);
    // The first scale of the default view and the note under its distribution preview.
    const std::string texts[] = {"Chromatic", "Based on 1000 samples"};
    std::vector<ui::Label*> labels;
    for (const auto& text : texts) labels.push_back(panel.makeLabel(text, ui::FontSize::Small));
    panel.setThemeBackdrop(window);
    // readPixel reads only the last presented frame, so frames must be stepped before the labels
    // can be sampled.
    driver->stepFrames(2);
    const tk::TrueTypeFont* font = panel.canvasFont(ui::FontSize::Small);
    ASSERT_NE(font, nullptr);

    for (const ui::Label* label : labels) {
        const std::string text = label->widgetName();
        const tk::Rect box = label->screenRect();
        const int left = static_cast<int>(std::round(box.x));
        // Three extra rows above and below the box add background to the sample, so that
        // background tends to be the commonest colour.
        const int top = static_cast<int>(box.y) - 3, bottom = static_cast<int>(box.bottom()) + 3;
        // The paper is the commonest colour around the text, the ink the one farthest from it.
        std::map<std::tuple<int, int, int>, int> counts;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < left + static_cast<int>(box.width); ++x) {
                const tk::Color c = driver->readPixel(x, y);
                ++counts[{c.r, c.g, c.b}];
            }
        const auto commonest = std::max_element(counts.begin(), counts.end(),
                                                [](const auto& a, const auto& b) { return a.second < b.second; });
        const auto& [paperR, paperG, paperB] = commonest->first;
        const tk::Color paper(paperR, paperG, paperB);
        int full = 0;
        for (const auto& entry : counts) {
            const auto& [r, g, b] = entry.first;
            full = std::max(full, distance(tk::Color(r, g, b), paper));
        }
        // full stays 0 only when every sampled pixel has the paper colour.
        ASSERT_GT(full, 0) << text << ": nothing drawn";
        // Dark: nearer the ink than the paper.
        const auto dark = [&](int x, int y) { return 2 * distance(driver->readPixel(x, y), paper) > full; };

        for (std::size_t at = text.find('m'); at != std::string::npos; at = text.find('m', at + 1)) {
            // The glyph's columns run from the width of the text before the 'm' to the width
            // including it.
            const int from = left + static_cast<int>(font->stringWidth(text.substr(0, at)));
            const int to = left + static_cast<int>(font->stringWidth(text.substr(0, at + 1)));
            int inkTop = bottom, inkBottom = top - 1;
            for (int y = top; y < bottom; ++y)
                for (int x = from; x < to; ++x)
                    if (dark(x, y)) {
                        inkTop = std::min(inkTop, y);
                        inkBottom = std::max(inkBottom, y);
                    }
            // No dark pixel in those columns leaves inkTop = bottom, which is above inkBottom =
            // top - 1.
            if (inkTop > inkBottom) {
                ADD_FAILURE() << text << ": the m at " << at << " is one grey block";
                continue;
            }
            // Below the arches: a row through the three stems.
            const int row = inkTop + (inkBottom - inkTop) * 2 / 3;
            std::string columns;
            int stems = 0;
            for (int x = from; x < to; ++x) {
                const bool inked = dark(x, row);
                // A stem starts at a dark pixel in the first column or after a light one, so
                // "##..#..##" counts 3.
                if (inked && (columns.empty() || columns.back() == '.')) ++stems;
                columns += inked ? '#' : '.';
            }
            EXPECT_EQ(stems, 3) << text << ": the m at " << at << " reads \"" << columns << "\" through its stems";
        }
    }
}

}  // namespace
