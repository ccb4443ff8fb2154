// The Motivic Development panels: the motive editor ("Add figure", "Reset
// Motive", "Generate"), the transformation buttons with their numbered
// labels, "Reset" of the development sequence, and "COMPOSE".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Distribution.h"
#include "engine/IndependentStochasticComposer.h"
#include "engine/MotivicDevelopmentComposer.h"
#include "method_harness.h"

namespace apptest {
namespace {

// Looks the current composer up under the "Motivic Development" method name and returns it as a
// reference. The tests call it again after changing methods, because the switch gives a fresh
// composer.
engine::MotivicDevelopmentComposer& motivicOf(AppHarness& h) {
    return currentComposerAs<engine::MotivicDevelopmentComposer>(h, "Motivic Development");
}

// Returns the texts of the development-sequence labels in panel order, for comparing with the "N
// NAME detail" strings the buttons write.
std::vector<std::string> sequenceLabels(const app::App& a) { return labelTexts(a.motivicSequenceLabels); }

// With no Type chosen, "Add figure" leaves the motive alone. A Note with no Duration chosen gets a
// Quarter, with the panel's starting pitch 60 and velocity 50.
TEST(MotiveEditor, AddFigureBuildsANoteOrARestFromThePanelAndNothingWithoutAType) {
    AppHarness h;
    chooseMethod(h, "Motivic Development");
    engine::MotivicDevelopmentComposer& m = motivicOf(h);
    // Taken as a value copy so the "nothing added" check compares contents, not the live motive.
    const engine::FigureSequence defaultMotive = m.motive;
    ASSERT_EQ(defaultMotive.size(), 5u);
    ui::Panel* panel = h.app.motivePanel;

    h.click("Add figure", panel);
    EXPECT_EQ(m.motive, defaultMotive) << "no type chosen: nothing added";

    h.clickOption("Type", "Note", panel);
    h.click("Add figure", panel);
    ASSERT_EQ(m.motive.size(), 6u);
    EXPECT_EQ(m.motive.back()->toString(), "Note Quarter Pitch 60 Velocity 50\n") << "no duration chosen: a Quarter";

    h.clickOption("Duration", "Dotted Eighth", panel);
    // Dragging just below 73 gives pitch 72, so the pitch takes the whole part of the slider
    // value. The velocity, dragged onto 90, stays 90.
    dragSliderJustBelow(h, h.widgetAs<ui::Slider>("Pitch", panel), 73);
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("Velocity", panel), 90);
    h.click("Add figure", panel);
    EXPECT_EQ(m.motive.back()->toString(), "Note DEighth Pitch 72 Velocity 90\n");

    // The Silence keeps the duration last chosen (Dotted Eighth). Its text has no pitch, velocity
    // or trailing newline, unlike a note's.
    h.clickOption("Type", "Silence", panel);
    h.click("Add figure", panel);
    // 8 figures: the 5 default figures, two notes and this silence.
    ASSERT_EQ(m.motive.size(), 8u);
    EXPECT_TRUE(m.motive.back()->isSilence);
    EXPECT_EQ(m.motive.back()->toString(), "Silence DEighth");
}

// "Reset Motive" leaves an empty motive and writes "Deleted motive" to the console. Figures added
// afterwards start a new motive.
TEST(MotiveEditor, ResetMotiveEmptiesItAndSaysSoThenFiguresBuildANewOne) {
    AppHarness h;
    chooseMethod(h, "Motivic Development");
    engine::MotivicDevelopmentComposer& m = motivicOf(h);
    ui::Panel* panel = h.app.motivePanel;
    h.click("Reset Motive", panel);
    EXPECT_TRUE(m.motive.empty());
    ASSERT_FALSE(h.consoleLines().empty());
    EXPECT_EQ(h.consoleLines().back(), "Deleted motive");

    h.clickOption("Type", "Note", panel);
    h.clickOption("Duration", "Whole", panel);
    h.click("Add figure", panel);
    // No transformation has been added, so the composition is the one-figure motive alone.
    h.click("COMPOSE");
    EXPECT_EQ(texts(h.app.composition), std::vector<std::string>{"Note Whole Pitch 60 Velocity 50\n"});
}

// "Generate" must give exactly what an Independent Stochastic composer gives with a uniform
// distribution, octaves 3 to 4 and the "Figures" slider's count.
TEST(MotiveEditor, GenerateReplacesTheMotiveWithTheEnginesRandomMotive) {
    AppHarness h;
    chooseMethod(h, "Motivic Development");
    engine::MotivicDevelopmentComposer& m = motivicOf(h);
    auto& figures = h.widgetAs<ui::Slider>("Figures", h.app.motivePanel);
    dragSliderToWhole(h, figures, 7);

    // Stays in scope across both the click and the reference compose(), so both draw from the same
    // fixed seed.
    FixedSeedClock clock(1'700'000'321);
    h.click("Generate", h.app.motivePanel);
    engine::UniformDistribution uniform;
    engine::IndependentStochasticComposer generator(&uniform);
    generator.lowOctave = 3;  // the "Octaves" range starts at 3 to 4
    generator.highOctave = 4;
    // The count is read back from the slider, not written as 7, so the reference uses the whole
    // value the drag really left.
    generator.figureCount = static_cast<int>(figures.sliderValue());
    const engine::FigureSequence reference = generator.compose();
    ASSERT_EQ(reference.size(), 7u);
    EXPECT_EQ(texts(m.motive), texts(reference));
    // The console message ends with a space after "figures".
    EXPECT_EQ(h.consoleLines().back(), "Got 7 figures ");
}

TEST(Transformations, EachAddButtonAppendsItsTransformationAndANumberedLabel) {
    AppHarness h;
    chooseMethod(h, "Motivic Development");
    engine::MotivicDevelopmentComposer& m = motivicOf(h);
    ui::Panel* t = h.app.transformationsPanel;

    // Each add button appends one transformation to the composer and one numbered label, in click
    // order.
    h.click("Add repetition", t);
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("Transpose steps (st)", t), 5);
    h.click("Add transpose", t);
    dragSliderJustBelow(h, h.widgetAs<ui::Slider>("Transpose steps (st)", t), 0);  // -0.x truncates to 0
    h.click("Add transpose", t);
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("Expand steps (st)", t), -3);
    h.click("Add expand", t);
    h.click("Add invert", t);
    h.click("Add retrograde", t);
    // Only sliders "1" and "9" are moved. They become the first and last of the nine octave shifts
    // checked below; the other shifts stay 0.
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("1", t), 2);
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("9", t), -3);
    h.click("Add register displacement", t);
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("Factor", t), -2);
    h.click("Add rhythm expand", t);

    // Numbering starts at 1 and follows the clicks. Kinds shown without a value end in a space.
    // Register displacement shows none of its shifts, and rhythm expand shows "f" and its factor.
    EXPECT_EQ(sequenceLabels(h.app),
              (std::vector<std::string>{"1 REPETITION ", "2 TRANSPOSE 5 steps", "3 TRANSPOSE 0 steps",
                                        "4 EXPAND -3 steps", "5 INVERT ", "6 RETROGRADE ",
                                        "7 REGISTER DISPLACEMENT ", "8 RHYTHM EXPAND f -2"}));
    ASSERT_EQ(m.methods.size(), 8u);
    // Types with nothing to check are cast to a pointer and compared with null. The others are
    // cast to a reference, which throws std::bad_cast on the wrong type and so fails the test.
    EXPECT_NE(dynamic_cast<engine::RepetitionMethod*>(m.methods[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<engine::TransposeMethod&>(*m.methods[1]).semitones, 5);
    EXPECT_EQ(dynamic_cast<engine::TransposeMethod&>(*m.methods[2]).semitones, 0);
    EXPECT_EQ(dynamic_cast<engine::ExpandMethod&>(*m.methods[3]).steps, -3);
    EXPECT_NE(dynamic_cast<engine::InvertMethod*>(m.methods[4].get()), nullptr);
    EXPECT_NE(dynamic_cast<engine::RetrogradeMethod*>(m.methods[5].get()), nullptr);
    EXPECT_EQ(dynamic_cast<engine::RegisterDisplacement&>(*m.methods[6]).octaveShifts,
              (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0, -3}));
    EXPECT_EQ(dynamic_cast<engine::RhythmExpand&>(*m.methods[7]).factor, -2);

    // The labels stand below "Reset", one under the other, in the panel.
    const ui::Widget& reset = h.widget("Reset", h.app.developmentSequencePanel);
    // Starts from Reset's bottom edge. Each label's top must not be above the previous bottom, so
    // the labels stack without overlapping.
    float above = reset.rect().bottom();
    for (const ui::Label* l : h.app.motivicSequenceLabels) {
        EXPECT_GE(l->rect().y, above);
        above = l->rect().bottom();
    }

    // COMPOSE: the motive, then each transformation of it, as the engine makes them.
    engine::MotivicDevelopmentComposer expected;
    expected.methods.push_back(std::make_unique<engine::RepetitionMethod>());
    expected.methods.push_back(std::make_unique<engine::TransposeMethod>(5));
    expected.methods.push_back(std::make_unique<engine::TransposeMethod>(0));
    expected.methods.push_back(std::make_unique<engine::ExpandMethod>(-3));
    expected.methods.push_back(std::make_unique<engine::InvertMethod>());
    expected.methods.push_back(std::make_unique<engine::RetrogradeMethod>());
    expected.methods.push_back(std::make_unique<engine::RegisterDisplacement>(std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0, -3}));
    expected.methods.push_back(std::make_unique<engine::RhythmExpand>(-2));
    h.click("COMPOSE");
    EXPECT_EQ(texts(h.app.composition), texts(expected.compose()));
    // 45 = 9 × 5: the motive followed by eight transformations, each as long as the 5-figure
    // default motive.
    EXPECT_EQ(h.app.composition.size(), 9u * 5u);
}

TEST(Transformations, ResetRemovesEveryLabelAndTransformationAndNumberingStartsAgain) {
    AppHarness h;
    chooseMethod(h, "Motivic Development");
    ui::Panel* t = h.app.transformationsPanel;
    ui::Panel* sequence = h.app.developmentSequencePanel;
    // Counted before any label exists. After Reset the panel must have exactly this many widgets
    // again, so the labels are removed from it, not only hidden.
    const std::size_t builtWidgets = sequence->widgetCount();
    h.click("Add invert", t);
    h.click("Add retrograde", t);

    // Another method and back: a fresh composer, while the labels stay and keep counting.
    chooseMethod(h, "Serialism");
    // Coming back gives an empty method list, yet the old labels remain. The next label is
    // therefore numbered 3 while the composer holds only one method.
    chooseMethod(h, "Motivic Development");
    EXPECT_TRUE(motivicOf(h).methods.empty());
    h.click("Add repetition", t);
    EXPECT_EQ(sequenceLabels(h.app), (std::vector<std::string>{"1 INVERT ", "2 RETROGRADE ", "3 REPETITION "}));
    EXPECT_EQ(motivicOf(h).methods.size(), 1u);

    h.click("Reset", sequence);
    // One frame runs after the click before the state is checked.
    h.frames(1);
    EXPECT_TRUE(motivicOf(h).methods.empty());
    EXPECT_TRUE(h.app.motivicSequenceLabels.empty());
    EXPECT_EQ(sequence->widgetCount(), builtWidgets);
    // After Reset, numbering starts again at 1.
    h.click("Add invert", t);
    EXPECT_EQ(sequenceLabels(h.app), std::vector<std::string>{"1 INVERT "});
}

}  // namespace
}  // namespace apptest
