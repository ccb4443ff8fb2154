// The Markov Chains and Random Walk panels: their widgets set the composer's
// fields, and "COMPOSE" then gives what the engine gives for those fields.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/MarkovChainsComposer.h"
#include "engine/RandomWalkComposer.h"
#include "method_harness.h"

namespace apptest {
namespace {

// Tests keep this reference and read the composer's fields after each click.
engine::MarkovChainsComposer& markovOf(AppHarness& h) {
    return currentComposerAs<engine::MarkovChainsComposer>(h, "Markov Chains");
}

TEST(MarkovPanels, OctaveAndStartingNoteSetTheComposerTruncatingTheSlider) {
    AppHarness h;
    chooseMethod(h, "Markov Chains");
    engine::MarkovChainsComposer& m = markovOf(h);
    // The radio starts with no option on even though startPitchClass is 0, which is C.
    EXPECT_EQ(h.option("Starting Note", "C").isOn(), false) << "no option on at start, while the class is C";
    EXPECT_EQ(m.startPitchClass, 0);

    auto& octave = h.widgetAs<ui::Slider>("Octave", h.app.markovPanel);
    // Dragging to just below 4 leaves the slider above 3.9 but the octave at 3: the composer
    // truncates the slider value instead of rounding it.
    dragSliderJustBelow(h, octave, 4);
    EXPECT_GT(octave.sliderValue(), 3.9f);
    EXPECT_EQ(m.octave, 3);
    dragSliderToWhole(h, octave, 6);
    EXPECT_EQ(m.octave, 6);

    // "A" is also a Chaotic Response slider: with Markov Chains it is only the note.
    h.clickOption("Starting Note", "A", h.app.markovPanel);
    // The pitch class counts semitones from C: A is 9, C# is 1.
    EXPECT_EQ(m.startPitchClass, 9);
    h.clickOption("Starting Note", "C#", h.app.markovPanel);
    EXPECT_EQ(m.startPitchClass, 1);
}

TEST(MarkovPanels, FixedPitchesAlwaysStartsAtSixtyAndAffectsPitchesLeavesTheSliderWhereItWas) {
    AppHarness h;
    chooseMethod(h, "Markov Chains");
    engine::MarkovChainsComposer& m = markovOf(h);
    ui::Slider& pitch = *h.app.markovPitchSlider;
    EXPECT_FALSE(pitch.isShown());

    // Choosing Fixed pitches shows the slider and sets fixedPitch to 60.
    h.clickOption("MCPAffects", "Fixed pitches");
    EXPECT_TRUE(pitch.isShown());
    EXPECT_EQ(m.fixedPitch, 60);
    dragSliderToWhole(h, pitch, 72);
    EXPECT_EQ(m.fixedPitch, 72);

    // Affects pitches sets fixedPitch to -1 and hides the slider without moving it, so it still
    // reads 72.
    h.clickOption("MCPAffects", "Affects pitches");
    EXPECT_EQ(m.fixedPitch, -1);
    EXPECT_FALSE(pitch.isShown());
    EXPECT_EQ(static_cast<int>(pitch.sliderValue()), 72);

    // Choosing Fixed pitches again resets both the composer and the slider to 60, not to the 72
    // left before.
    h.clickOption("MCPAffects", "Fixed pitches");
    EXPECT_EQ(m.fixedPitch, 60);
    EXPECT_EQ(pitch.sliderValue(), 60.0f);
}

TEST(MarkovPanels, FixedDurationsAlwaysTurnsQuarterOnAndAnOptionThenFixesItsFigure) {
    AppHarness h;
    chooseMethod(h, "Markov Chains");
    engine::MarkovChainsComposer& m = markovOf(h);
    ui::Radio& durations = *h.app.markovDurationRadio;
    EXPECT_FALSE(durations.isShown());

    h.clickOption("MCDAffects", "Fixed durations");
    EXPECT_TRUE(durations.isShown());
    EXPECT_EQ(m.fixedDuration, engine::figure::Quarter);
    h.clickOption("MCDuration", "Dotted Eighth");
    EXPECT_EQ(m.fixedDuration, engine::figure::DEighth);

    // Choosing Fixed durations again drops Dotted Eighth for Quarter and turns Quarter's toggle
    // on; toggleList is indexed by figure code.
    h.clickOption("MCDAffects", "Fixed durations");
    EXPECT_EQ(m.fixedDuration, engine::figure::Quarter);
    EXPECT_TRUE(durations.toggleList()[engine::figure::Quarter]->isOn());

    h.clickOption("MCDAffects", "Affects durations");
    // NotAFigure marks the durations as no longer fixed.
    EXPECT_EQ(m.fixedDuration, engine::figure::NotAFigure);
    EXPECT_FALSE(durations.isShown());
}

TEST(MarkovPanels, ComposeGivesTheEnginesCompositionForThePanelsValues) {
    AppHarness h;
    chooseMethod(h, "Markov Chains");
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("Stems", h.app.markovPanel), 3);
    h.clickOption("Meter", "3", h.app.markovPanel);
    h.clickOption("Pattern", "8", h.app.markovPanel);
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("Octave", h.app.markovPanel), 4);
    h.clickOption("Starting Note", "E", h.app.markovPanel);
    h.clickOption("MCDAffects", "Fixed durations");
    h.clickOption("MCDuration", "Sixteenth");

    // The reference composer gets the values the widgets above should have set: Pattern 8 gives
    // beatUnit 8 and beatFigure Eighth.
    engine::MarkovChainsComposer expected;
    expected.stems = 3;
    expected.beatsPerBar = 3;
    expected.beatUnit = 8;
    expected.beatFigure = engine::figure::Eighth;
    expected.octave = 4;
    expected.startPitchClass = 4;
    expected.fixedDuration = engine::figure::Sixteenth;

    // The clock lives across both the click and expected.compose(), so both compositions are made
    // under the same clock.
    FixedSeedClock clock(1'700'000'000);
    h.click("COMPOSE");
    const engine::FigureSequence reference = expected.compose();
    // A 3/8 bar holds three eighths, which is six sixteenths, so three stems give 18 figures.
    ASSERT_EQ(reference.size(), 3u * 6u);  // three bars of six sixteenths
    EXPECT_EQ(texts(h.app.composition), texts(reference));
}

TEST(RandomWalkPanel, FigureSetsTheStepFigureAndComposeGivesTheEnginesWalk) {
    AppHarness h;
    chooseMethod(h, "Random Walk");
    // The cast gives null unless choosing the method installed a RandomWalkComposer, and ASSERT
    // stops the test before it is used.
    auto* walk = dynamic_cast<engine::RandomWalkComposer*>(h.app.composer);
    ASSERT_NE(walk, nullptr);
    // Sixteenth is clicked last, so it is the step figure the expected walk uses.
    for (const auto& [name, code] : {std::pair{"Eighth", engine::figure::Eighth}, {"Dotted Whole", engine::figure::DWhole},
                                     {"Sixteenth", engine::figure::Sixteenth}}) {
        h.clickOption("Figure", name, h.app.randomWalkPanel);
        EXPECT_EQ(walk->stepFigure, code) << name;
    }
    dragSliderToWhole(h, h.widgetAs<ui::Slider>("Stems", h.app.randomWalkPanel), 2);
    h.clickOption("Meter", "4", h.app.randomWalkPanel);
    h.clickOption("Scale", "D Major", h.app.scalePanel);

    engine::RandomWalkComposer expected;
    expected.stems = 2;
    expected.beatsPerBar = 4;
    expected.scaleIndex = 8;
    expected.stepFigure = engine::figure::Sixteenth;

    // Reseeding before each compose makes the app and the reference draw the same rand() sequence.
    std::srand(4242);
    h.click("COMPOSE");
    std::srand(4242);
    const engine::FigureSequence reference = expected.compose();
    // Two stems of 16 sixteenth steps give 32 figures.
    ASSERT_EQ(reference.size(), 2u * 16u);
    EXPECT_EQ(texts(h.app.composition), texts(reference));
}

}  // namespace
}  // namespace apptest
