// The dispatch rule on its own: five groups in a fixed order, two exclusive
// chains, owner tests for radio options, and the kind step every label or
// image toggle reaches.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Dispatch.h"
#include "widgets/widgets.h"

namespace {

using app::Dispatcher;
using app::Group;

// Records which branches ran, in order.
struct Trace {
    std::vector<std::string> steps;
    // Returns a branch that records its label and reports `acts` as whether it acted. The lambda
    // captures `this`, so the Trace must outlive every dispatch that can run the branch.
    app::Branch branch(std::string label, bool acts = true) {
        return [this, label, acts](const ui::WidgetEvent&) {
            steps.push_back(label);
            return acts;
        };
    }
};

// A report carries the widget itself, its name and its kind, which is what name, owner and kind
// branches are matched on.
ui::WidgetEvent reportOf(ui::Widget& widget) { return {&widget, widget.widgetName(), widget.widgetKind()}; }

// Each test gets a fresh panel, dispatcher and trace.
class DispatchTest : public ::testing::Test {
protected:
    ui::Panel panel;
    Dispatcher dispatcher;
    Trace trace;
};

// Branches are registered D, C, C, A but run A, C1, C2, D. The group order is fixed, and within C
// registration order holds. C1 declines, yet C2 still runs because C is not an exclusive chain.
TEST_F(DispatchTest, EveryGroupRunsInOrderAndEachTestOfAnIndependentGroupRuns) {
    // "Pitch" stands in groups A, C and D, so one report meets all three.
    ui::Slider* pitch = panel.makeSlider("Pitch", 36, 107, 60);
    dispatcher.registerBranch(Group::D, "Pitch", trace.branch("D"));
    dispatcher.registerBranch(Group::C, "Pitch", trace.branch("C1", false));
    dispatcher.registerBranch(Group::C, "Pitch", trace.branch("C2"));
    dispatcher.registerBranch(Group::A, "Pitch", trace.branch("A"));
    dispatcher.dispatch(reportOf(*pitch));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"A", "C1", "C2", "D"}));
}

// Group B is exclusive: "declines" returns false, so the chain goes on, and "acts" returns true,
// so "never" is skipped.
TEST_F(DispatchTest, AnExclusiveChainStopsAtTheFirstBranchThatActsAndPassesOverOnesThatDecline) {
    ui::Slider* alpha = panel.makeSlider("Alpha", 0, 1, 0.5f);
    dispatcher.registerBranch(Group::B, "Alpha", trace.branch("declines", false));
    dispatcher.registerBranch(Group::B, "Alpha", trace.branch("acts"));
    dispatcher.registerBranch(Group::B, "Alpha", trace.branch("never"));
    dispatcher.dispatch(reportOf(*alpha));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"declines", "acts"}));
}

TEST_F(DispatchTest, ARadioOptionIsTestedUnderItsRadioAndNeverReachesTheKindStep) {
    ui::Radio* meter = panel.makeRadio("Meter", {"2", "3", "4"});
    dispatcher.registerOwnerBranch("Scale", trace.branch("Scale"));
    dispatcher.registerOwnerBranch("Meter", trace.branch("Meter"));
    dispatcher.registerKindBranch(ui::WidgetKind::Toggle, trace.branch("kind"));
    // Option index 1 ("3") of the Meter radio matches only the "Meter" owner branch. The Toggle
    // kind branch does not run.
    dispatcher.dispatch(reportOf(*meter->toggleList()[1]));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"Meter"}));
}

TEST_F(DispatchTest, ARadioOptionWhoseNameActsInGroupDSkipsTheOwnerTests) {
    // "Reset" as an option name: group D acts, so the owner test does not run.
    ui::Radio* radio = panel.makeRadio("Scale", {"Reset", "Other"});
    dispatcher.registerBranch(Group::D, "Reset", trace.branch("D"));
    dispatcher.registerOwnerBranch("Scale", trace.branch("owner"));
    dispatcher.dispatch(reportOf(*radio->toggleList()[0]));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"D"}));
}

// PAUSE acts in group B and still reaches the ImageToggle kind step. "C" has no named branch and
// reaches only the LabelToggle kind step.
TEST_F(DispatchTest, ToggleReportsReachTheirKindStepAlsoAfterABranchActed) {
    ui::ImageToggle* pause = panel.makeImageToggle("PAUSE", "GUI/pause.png", false, 40, 40);
    ui::LabelToggle* c = panel.makeLabelToggle("C", false);
    dispatcher.registerBranch(Group::B, "PAUSE", trace.branch("PAUSE"));
    dispatcher.registerKindBranch(ui::WidgetKind::ImageToggle, trace.branch("image"));
    dispatcher.registerKindBranch(ui::WidgetKind::LabelToggle, trace.branch("label"));
    dispatcher.dispatch(reportOf(*pause));
    dispatcher.dispatch(reportOf(*c));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"PAUSE", "image", "label"}));
}

TEST_F(DispatchTest, ANameWithNoBranchDoesNothing) {
    ui::Slider* red = panel.makeSlider("RED", 0, 255, 236);
    // A slider's kind is not LabelToggle, so this kind branch does not match the report.
    dispatcher.registerKindBranch(ui::WidgetKind::LabelToggle, trace.branch("label"));
    dispatcher.dispatch(reportOf(*red));
    EXPECT_TRUE(trace.steps.empty());
}

// Names are matched exactly, case included, against each group's own fixed list. "COMPOSE" is a B
// name, not an A name. "Compose" differs in case. "Method" is not an owner name. "C" is not in
// group E.
TEST(Dispatcher, RefusesANameThatIsNotATestOfItsGroup) {
    Dispatcher dispatcher;
    auto none = [](const ui::WidgetEvent&) { return true; };
    EXPECT_THROW(dispatcher.registerBranch(Group::A, "COMPOSE", none), std::invalid_argument);
    EXPECT_THROW(dispatcher.registerBranch(Group::B, "Compose", none), std::invalid_argument);
    EXPECT_THROW(dispatcher.registerOwnerBranch("Method", none), std::invalid_argument);
    EXPECT_THROW(dispatcher.registerBranch(Group::E, "C", none), std::invalid_argument);
    EXPECT_NO_THROW(dispatcher.registerBranch(Group::B, "COMPOSE", none));
}

TEST(Dispatcher, KeepsTheGroupsInTheirFixedOrder) {
    // namesOf returns the group's fixed list in order: 38 names for B, with "COMPOSE" at index 21.
    const auto& b = Dispatcher::namesOf(Group::B);
    ASSERT_EQ(b.size(), 38u);
    EXPECT_EQ(b.front(), "Uniform");
    EXPECT_EQ(b[21], "COMPOSE");
    EXPECT_EQ(b.back(), "Chaotic Response");
    EXPECT_EQ(Dispatcher::namesOf(Group::A), (std::vector<std::string_view>{"Infinite Mode", "Fixed", "Pitch"}));
    EXPECT_EQ(Dispatcher::namesOf(Group::C).back(), "Pitch");
    // D holds 28 names, and there are 15 owner names ending with "CRFunction".
    EXPECT_EQ(Dispatcher::namesOf(Group::D).size(), 28u);
    EXPECT_EQ(Dispatcher::ownerNames().size(), 15u);
    EXPECT_EQ(Dispatcher::ownerNames().back(), "CRFunction");
}

}  // namespace
