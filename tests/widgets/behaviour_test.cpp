// The behaviour functions alone: input and rectangle in, state and reports out.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "widgets/Behaviour.h"

namespace {

using ui::PointerInput;
using ui::PointerPhase;

// Over 101 pixels, a 0..10 range gives value = (x - 10) / 100 * 10. For example, x = 60 gives 5
// and x = 85 gives 7.5.
const tk::Rect area{10, 10, 101, 20};  // 101 wide: pixel 10 is the minimum, pixel 110 the maximum

// The default y of 15 lies inside the area's rows 10 to 29.
PointerInput press(float x, float y = 15) { return {PointerPhase::Press, x, y}; }
PointerInput drag(float x, float y = 15) { return {PointerPhase::Drag, x, y}; }
PointerInput release(float x, float y = 15) { return {PointerPhase::Release, x, y}; }

TEST(ButtonBehaviour, reportsTrueOnPressAndFalseOnReleaseAnywhere) {
    ui::ButtonState s;
    EXPECT_EQ(ui::buttonBehaviour(s, area, press(50)), std::optional<bool>(true));
    EXPECT_EQ(ui::buttonBehaviour(s, area, drag(500)), std::nullopt);
    // The release reports false even at x = 500, outside the area, because the button was held.
    EXPECT_EQ(ui::buttonBehaviour(s, area, release(500)), std::optional<bool>(false));
    EXPECT_EQ(ui::buttonBehaviour(s, area, release(50)), std::nullopt) << "no second release report";
    // x = 5 is left of the area's first pixel, 10.
    EXPECT_EQ(ui::buttonBehaviour(s, area, press(5)), std::nullopt) << "a press outside is not the button's";
}

TEST(ToggleBehaviour, flipsOnceOnAReleaseInsideAndNotOnOneOutside) {
    struct Case {
        float releaseAt;
        std::optional<bool> report;
        bool onAfter;
    };
    // A release at 50 is inside the area, so it flips the toggle on and reports true. A release at
    // 200 is outside, so there is no report and the toggle stays off. Both leave the toggle
    // disarmed.
    for (const Case& c : {Case{50, true, true}, Case{200, std::nullopt, false}}) {
        ui::ToggleState s;
        EXPECT_EQ(ui::toggleBehaviour(s, area, press(50)), std::nullopt);
        EXPECT_EQ(ui::toggleBehaviour(s, area, drag(70)), std::nullopt);
        EXPECT_EQ(ui::toggleBehaviour(s, area, release(c.releaseAt)), c.report);
        EXPECT_EQ(s.on, c.onAfter);
        EXPECT_FALSE(s.armed);
    }
}

TEST(RadioClick, switchesTheClickedOptionOnUnlessSeveralAreAllowed) {
    EXPECT_TRUE(ui::radioClick(false, false));
    EXPECT_TRUE(ui::radioClick(true, false));
    EXPECT_TRUE(ui::radioClick(false, true));
    // Only the pair where both arguments are true gives false.
    EXPECT_FALSE(ui::radioClick(true, true));
}

TEST(SliderBehaviour, takesItsValueFromThePointerWithinItsRange) {
    // The slider starts at 5 over the range 0..10, not grabbed.
    ui::SliderState s{5, 0, 10, false};
    EXPECT_EQ(ui::sliderBehaviour(s, area, press(200)), std::nullopt) << "a press outside grabs nothing";
    // Traced through the formula: a press at 60 gives 5 and a drag to 10 gives 0. A drag to -40
    // clamps to 0, 110 gives 10, and 900 clamps to 10. The release at 85 still reports, giving
    // 7.5.
    const std::vector<std::pair<PointerInput, float>> steps = {
        {press(60), 5.0f}, {drag(10), 0.0f}, {drag(-40), 0.0f}, {drag(110), 10.0f}, {drag(900), 10.0f},
        {release(85), 7.5f}};
    for (const auto& [input, expected] : steps) {
        const auto reported = ui::sliderBehaviour(s, area, input);
        ASSERT_TRUE(reported.has_value());
        EXPECT_FLOAT_EQ(*reported, expected);
    }
    EXPECT_FALSE(s.grabbed);
    // Once released, the slider ignores drags until the next press inside.
    EXPECT_EQ(ui::sliderBehaviour(s, area, drag(30)), std::nullopt) << "no reports after the release";
}

TEST(SliderBehaviour, anUprightSliderRunsUpwardsAndAnEmptyRangeStaysPut) {
    // The slider is 91 tall, so row 90 is the minimum and row 0 the maximum. Row 45 lies halfway,
    // giving 0 on the range -3..3.
    const tk::Rect upright{0, 0, 17, 91};
    ui::SliderState s{0, -3, 3, false};
    EXPECT_FLOAT_EQ(*ui::sliderBehaviour(s, upright, press(8, 90)), -3.0f);
    EXPECT_FLOAT_EQ(*ui::sliderBehaviour(s, upright, drag(8, 0)), 3.0f);
    EXPECT_FLOAT_EQ(*ui::sliderBehaviour(s, upright, release(8, 45)), 0.0f);
    // When min equals max, the range has zero width and any pointer position yields 4.
    ui::SliderState flat{4, 4, 4, false};
    EXPECT_FLOAT_EQ(*ui::sliderBehaviour(flat, area, press(70)), 4.0f);
}

TEST(RangeSliderBehaviour, grabsTheNearerHandleAndKeepsTheHandlesInOrder) {
    using Handle = ui::RangeSliderState::Handle;
    struct Case {
        float pressAt, dragTo;
        Handle grabbed;
        float low, high;
    };
    // Range 0..10 over pixels 10..110, handles at 2 and 4.
    const std::vector<Case> cases = {
        {40, 60, Handle::High, 2, 5},   // nearer the high handle
        {31, 15, Handle::Low, 0.5, 4},  // nearer the low handle
        {5 + 10, 90, Handle::Low, 4, 4},  // left of both: the low one, stopped by the high one
        {100, 0, Handle::High, 2, 2},   // right of both: the high one, stopped by the low one
    };
    for (const Case& c : cases) {
        // The handles at 2 and 4 sit on pixels 30 and 50. A press at 40 is 10 pixels from each, so
        // that tie goes to High. A press at 31 is 1 pixel from Low. The drags give 5 and 0.5. A
        // drag to 90, worth 8, stops at the high handle's 4. A drag to 0 clamps to 0 and then
        // stops at the low handle's 2.
        ui::RangeSliderState s{2, 4, 0, 10};
        ASSERT_TRUE(ui::rangeSliderBehaviour(s, area, press(c.pressAt)));
        EXPECT_EQ(s.grabbed, c.grabbed) << "press at " << c.pressAt;
        EXPECT_TRUE(ui::rangeSliderBehaviour(s, area, drag(c.dragTo)));
        EXPECT_TRUE(ui::rangeSliderBehaviour(s, area, release(c.dragTo)));
        EXPECT_FLOAT_EQ(s.low, c.low) << "press at " << c.pressAt;
        EXPECT_FLOAT_EQ(s.high, c.high) << "press at " << c.pressAt;
        // The release always drops the grabbed handle.
        EXPECT_EQ(s.grabbed, Handle::None);
    }
}

}  // namespace
