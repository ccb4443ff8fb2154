// Pictures of each method's panels, compared with golden images that were
// looked at: nothing overlaps that the layout does not overlap, every label
// readable.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "method_harness.h"

namespace apptest {
namespace {

class MethodGolden : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!haveData()) GTEST_SKIP() << "no data folder (run tools/setup.sh data): pictures need its fonts and images";
    }
};

class MethodGoldenFilled : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveData()) GTEST_SKIP() << "no data folder (run tools/setup.sh data): pictures need its fonts and images";
    }
};

// The golden's name: "method_" and the method's name in lower case with dashes.
std::string goldenName(std::string method) {
    for (char& c : method) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "method_" + method;
}

TEST_P(MethodGolden, PanelsOfTheMethod) {
    AppHarness h;
    chooseMethod(h, GetParam());
    h.frames(2);
    expectFrameMatchesGolden(h, goldenName(GetParam()));
}

TEST_P(MethodGolden, QuickHelpOfTheMethod) {
    AppHarness h;
    chooseMethod(h, GetParam());
    // Help panels draw no background: open them where nothing lies beneath.
    const bool wide = std::string(GetParam()) == "Motivic Development";
    if (wide) h.rightClick(630, 90);
    else h.rightClick(0, 140);
    h.frames(2);
    expectFrameMatchesGolden(h, goldenName(GetParam()) + "-help");
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, MethodGolden, ::testing::ValuesIn(kPanelMethods), methodTestName);

// Long pick lists wrap inside their gaps, and sequence labels stand one under
// the other below their "Reset".
TEST_F(MethodGoldenFilled, SerialismWithEveryClassPickedAndASequence) {
    AppHarness h;
    chooseMethod(h, "Serialism");
    ui::Panel* classes = h.app.seriesClassesPanel;
    for (const char* n : {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"}) h.click(n, classes);
    for (const char* n : {"DWhole", "Whole", "DHalf", "Half", "DQuarter", "Quarter", "DEighth", "Eighth", "DSixteenth",
                          "Sixteenth", "DThirtySecond", "ThirtySecond"})
        h.click(n, classes);
    for (const char* n : {"10", "11", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) h.click(n, h.app.seriesNumbersPanel);
    ui::Panel* buttons = h.app.serialSequenceButtonsPanel;
    h.clickOption("Inversion Affects", "Pitches", buttons);
    h.clickOption("Inversion Affects", "Rhythm", buttons);
    h.click("Add Inversion", buttons);
    h.clickOption("Retrograde Affects", "Rhythm", buttons);
    h.click("Add Retrograde", buttons);
    h.frames(2);
    expectFrameMatchesGolden(h, "method_serialism-filled");
}

TEST_F(MethodGoldenFilled, MotivicDevelopmentWithASequence) {
    AppHarness h;
    chooseMethod(h, "Motivic Development");
    ui::Panel* t = h.app.transformationsPanel;
    for (const char* add : {"Add repetition", "Add transpose", "Add expand", "Add invert", "Add retrograde",
                            "Add register displacement", "Add rhythm expand"})
        h.click(add, t);
    h.frames(2);
    expectFrameMatchesGolden(h, "method_motivic-development-filled");
}

}  // namespace
}  // namespace apptest
