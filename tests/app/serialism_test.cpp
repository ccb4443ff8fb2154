// The Serialism panels: the picked classes and series with their texts, the
// set buttons, fixed pitch and rhythm, the sequence buttons with their
// labels, "Reset", and "COMPOSE".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SerialistComposer.h"
#include "method_harness.h"

namespace apptest {
namespace {

// Drives the Serialism panels of a fresh AppHarness, with "Serialism" chosen first, then checks
// the app's fields and the current SerialistComposer. Clicks on class and number toggles build
// picked lists that their texts echo in order. The "Set" buttons hand a list to the composer only
// once all twelve entries are picked. The sequence buttons add a transformation, with its label,
// only when one of its options is on. COMPOSE is judged against a SerialistComposer built directly
// with the same settings, compared through the texts of the two compositions.
engine::SerialistComposer& serialistOf(AppHarness& h) {
    return currentComposerAs<engine::SerialistComposer>(h, "Serialist");
}

// Indexed by pitch class, so noteNames[i] is the toggle for class i; loops click from 11 down to
// get descending orders.
const std::vector<std::string> noteNames = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
// Twelve rhythm toggle names; clicking them in this order gives rhythmic classes 0 to 11, so a
// name's index here is the value the composer receives.
const std::vector<std::string> rhythmNames = {"DWhole",  "Whole",   "DHalf",      "Half",      "DQuarter",      "Quarter",
                                              "DEighth", "Eighth",  "DSixteenth", "Sixteenth", "DThirtySecond", "ThirtySecond"};

// The text of each label in the serial sequence display, in display order.
std::vector<std::string> serialLabels(const app::App& a) { return labelTexts(a.serialSequenceLabels); }

// Picks keep click order, and a second click removes that entry; the resets empty picks and texts
// but leave each toggle's on state as it was.
TEST(SeriesPicks, TogglesKeepThePickedOrderAndResetForgetsThePicksButNotTheToggles) {
    AppHarness h;
    chooseMethod(h, "Serialism");
    app::App& a = h.app;
    ui::Panel* classes = a.seriesClassesPanel;

    for (const char* name : {"E", "C", "G"}) h.click(name, classes);
    // The text is "Classes: " followed by each picked name and a space, so it ends with a space.
    EXPECT_EQ(a.melodicClassesText->getText(), "Classes: E C G ");
    // Removing C from the middle keeps E and G in their order.
    h.click("C", classes);
    EXPECT_EQ(a.melodicClassesText->getText(), "Classes: E G ");

    // After this reset E is still on, so its next click switches it off and finds nothing to
    // remove, and only the click after that picks it again.
    h.click("Reset Melodic Classes", classes);
    EXPECT_TRUE(a.pickedMelodicClasses.empty());
    EXPECT_EQ(a.melodicClassesText->getText(), "Classes: ");
    EXPECT_TRUE(h.widgetAs<ui::LabelToggle>("E", classes).isOn());
    h.click("E", classes);  // switches it off: nothing to remove
    EXPECT_TRUE(a.pickedMelodicClasses.empty());
    h.click("E", classes);
    EXPECT_EQ(a.pickedMelodicClasses, std::vector<std::string>{"E"});

    // The same for the rhythmic pictures and the series numbers.
    h.click("Half", classes);
    h.click("DWhole", classes);
    EXPECT_EQ(a.rhythmicClassesText->getText(), "Classes: Half DWhole ");
    h.click("Reset Rhythmic Classes", classes);
    EXPECT_EQ(a.rhythmicClassesText->getText(), "Classes: ");
    // Series numbers follow the same pattern, in their own panel and text.
    for (const char* number : {"11", "0", "7"}) h.click(number, a.seriesNumbersPanel);
    EXPECT_EQ(a.seriesText->getText(), "Series: 11 0 7 ");
    h.click("0", a.seriesNumbersPanel);
    EXPECT_EQ(a.seriesText->getText(), "Series: 11 7 ");
    h.click("Reset Series", a.seriesNumbersPanel);
    EXPECT_EQ(a.seriesText->getText(), "Series: ");

    // The transport's image toggles reach the same step and change no list.
    h.click("Infinite Mode");
    EXPECT_EQ(a.rhythmicClassesText->getText(), "Classes: ");
    EXPECT_EQ(a.pickedMelodicClasses, std::vector<std::string>{"E"});
}

TEST(SeriesPicks, SetButtonsHandOnlyACompleteOrderToTheComposer) {
    AppHarness h;
    chooseMethod(h, "Serialism");
    engine::SerialistComposer& s = serialistOf(h);
    app::App& a = h.app;
    ui::Panel* classes = a.seriesClassesPanel;
    // The composer's defaults, used to show that an incomplete pick leaves them unchanged.
    const std::vector<int> defaultPitches = s.melodicClasses();

    // Eleven of twelve: nothing.
    for (int i = 11; i >= 1; --i) h.click(noteNames[i], classes);
    h.click("Set Melodic Classes", classes);
    EXPECT_EQ(s.melodicClasses(), defaultPitches);

    // All twelve, B down to C, in octave 1.
    h.click("C", classes);
    // The octave slider writes the composer's octave as soon as it is dragged, before any "Set".
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("Octave", classes), 1);
    EXPECT_EQ(s.octave, 1);
    h.click("Set Melodic Classes", classes);
    EXPECT_EQ(s.melodicClasses(), (std::vector<int>{47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36}));

    for (const std::string& name : rhythmNames) h.click(name, classes);
    h.click("Set Rhythmic Classes", classes);
    EXPECT_EQ(s.rhythmicClasses(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    // The series goes over in the order the numbers were picked, here beginning at 10.
    for (const char* n : {"10", "11", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) h.click(n, a.seriesNumbersPanel);
    h.click("Set Series", a.seriesNumbersPanel);
    EXPECT_EQ(s.series(), (std::vector<int>{10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Each click of a fixed button flips its flag, so a second click on "Set Fixed Pitches" clears
    // it again.
    h.click("Set Fixed Pitches", classes);
    EXPECT_TRUE(s.useFixedPitch);
    h.click("Set Fixed Rhythm", classes);
    EXPECT_TRUE(s.useFixedRhythm);
    h.click("Set Fixed Pitches", classes);
    EXPECT_FALSE(s.useFixedPitch);
}

TEST(SerialSequence, AddButtonsNeedWhatTheyAffectAndTransposeNeedsSteps) {
    AppHarness h;
    chooseMethod(h, "Serialism");
    engine::SerialistComposer& s = serialistOf(h);
    ui::Panel* b = h.app.serialSequenceButtonsPanel;

    // Nothing picked, or no steps: nothing added.
    h.click("Add Inversion", b);
    h.clickOption("Transpose Affects", "Pitches", b);
    h.clickOption("Transpose Affects", "Rhythm", b);
    h.click("Add Transpose", b);
    // A Steps value just below 1 still counts as no steps, so this second try adds nothing either.
    dragSliderJustBelow(h, h.widgetAs<ui::Slider>("Steps", b), 1);
    h.click("Add Transpose", b);
    EXPECT_TRUE(s.sMethods.empty());
    EXPECT_TRUE(h.app.serialSequenceLabels.empty());

    // Both options stay on together (allow-several radios).
    EXPECT_TRUE(h.option("Transpose Affects", "Pitches", b).isOn());
    EXPECT_TRUE(h.option("Transpose Affects", "Rhythm", b).isOn());
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("Steps", b), 12);
    h.click("Add Transpose", b);
    h.clickOption("Transpose Affects", "Rhythm", b);  // now pitches only
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("Steps", b), 5);
    h.click("Add Transpose", b);
    h.clickOption("Inversion Affects", "Rhythm", b);
    h.click("Add Inversion", b);
    h.clickOption("Retrograde Affects", "Pitches", b);
    h.clickOption("Retrograde Affects", "Rhythm", b);
    h.click("Add Retrograde", b);
    h.clickOption("Retrograde Inversion Affects", "Pitches", b);
    h.click("Add Retrograde Inversion", b);

    // One label per added transformation, in the order they were added, naming what it affects.
    EXPECT_EQ(serialLabels(h.app),
              (std::vector<std::string>{"[T(12)], to pitch and rhythm:", "[T(5)], to pitch", "[I], to rhythm",
                                        "[R], to pitch and rhythm", "[RI], to pitch"}));
    ASSERT_EQ(s.sMethods.size(), 5u);
    // A dynamic_cast to a reference throws std::bad_cast when the entry is of another type, which
    // fails the test.
    const auto& t12 = dynamic_cast<const engine::TransposeSMethod&>(*s.sMethods[0]);
    EXPECT_EQ(t12.steps, 12);
    EXPECT_EQ(t12.affects, engine::affects::Both);
    EXPECT_EQ(dynamic_cast<const engine::TransposeSMethod&>(*s.sMethods[1]).affects, engine::affects::Pitches);
    EXPECT_EQ(dynamic_cast<const engine::InvertSMethod&>(*s.sMethods[2]).affects, engine::affects::Rhythm);
    EXPECT_EQ(dynamic_cast<const engine::RetrogradeSMethod&>(*s.sMethods[3]).affects, engine::affects::Both);
    EXPECT_EQ(dynamic_cast<const engine::RetrogradeInversionSMethod&>(*s.sMethods[4]).affects,
              engine::affects::Pitches);

    // COMPOSE: the prime row and each transformation of it.
    engine::SerialistComposer expected;
    expected.addSMethod(std::make_unique<engine::TransposeSMethod>(engine::affects::Both, 12));
    expected.addSMethod(std::make_unique<engine::TransposeSMethod>(engine::affects::Pitches, 5));
    expected.addSMethod(std::make_unique<engine::InvertSMethod>(engine::affects::Rhythm));
    expected.addSMethod(std::make_unique<engine::RetrogradeSMethod>(engine::affects::Both));
    expected.addSMethod(std::make_unique<engine::RetrogradeInversionSMethod>(engine::affects::Pitches));
    h.click("COMPOSE");
    EXPECT_EQ(texts(h.app.composition), texts(expected.compose()));

    // "Reset" empties the sequence and its display.
    const std::size_t displayWidgets = 1;  // "Reset" itself
    h.click("Reset", h.app.serialSequencePanel);
    h.frames(1);
    EXPECT_TRUE(s.sMethods.empty());
    EXPECT_TRUE(h.app.serialSequenceLabels.empty());
    EXPECT_EQ(h.app.serialSequencePanel->widgetCount(), displayWidgets);
}

TEST(SeriesPicks, ComposeFollowsTheSetClassesAndSeries) {
    AppHarness h;
    chooseMethod(h, "Serialism");
    app::App& a = h.app;
    ui::Panel* classes = a.seriesClassesPanel;
    // Melodic classes in reverse order at octave 3, series 0..11 reversed.
    for (int i = 11; i >= 0; --i) h.click(noteNames[i], classes);
    h.click("Set Melodic Classes", classes);
    for (int i = 11; i >= 0; --i) h.click(std::to_string(i), a.seriesNumbersPanel);
    h.click("Set Series", a.seriesNumbersPanel);

    engine::SerialistComposer expected;
    expected.setMelodicClasses({71, 70, 69, 68, 67, 66, 65, 64, 63, 62, 61, 60});
    expected.setSeries({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    h.click("COMPOSE");
    EXPECT_EQ(texts(a.composition), texts(expected.compose()));
    // The first figure's printed text fixes the start of the piece.
    EXPECT_EQ(a.composition.front()->toString(), "Note ThirtySecond Pitch 60 Velocity 50\n");
}

}  // namespace
}  // namespace apptest
