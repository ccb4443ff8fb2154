/*
 * Holds the fixed name lists of groups A to D and of the group D owner tests, and runs the
 * dispatch rule over them. The constructor turns each list into tests with no branches, keeping
 * list order. registerBranch and registerOwnerBranch look a test up by exact name and append a
 * branch to it, while registerKindBranch appends to the kind list. dispatch passes one event
 * through groups A, B, C and D, then either the owner tests or the kind branches.
 */
#include "Dispatch.h"

#include <stdexcept>

namespace app {

namespace {

// One name may sit in several groups: "Pitch" is a test of A, C and D, and each group keeps its
// own branches for it.
const std::vector<std::string_view> groupA = {"Infinite Mode", "Fixed", "Pitch"};

// Matching is exact and case-sensitive, so "Lambda" and "lambda" here, or "a" here and "A" in
// group C, are separate tests.
const std::vector<std::string_view> groupB = {
    "Uniform", "Linear", "Up", "Down", "Triangular", "Triangle Base", "Exponential", "Lambda",
    "Gaussian", "Sigma", "Mu", "Cauchy", "Alpha", "Beta", "a", "b", "Weibull", "T", "S",
    "Poisson", "lambda", "COMPOSE", "PLAY", "PAUSE", "STOP", "SAVE", "TEMPO", "THEME",
    "Octaves", "Octave", "Stems", "Independent Stochastic", "Markov Chains", "Random Walk",
    "Motivic Development", "Serialism", "Fractional Noise", "Chaotic Response"};

const std::vector<std::string_view> groupC = {"Iterations", "X_0", "Y_0", "A", "B", "Pitch"};

const std::vector<std::string_view> groupD = {
    "Pitch", "Add figure", "Reset Motive", "Add repetition", "Add transpose", "Add expand",
    "Add invert", "Add retrograde", "Add register displacement", "Add rhythm expand",
    "Generate", "Reset", "Select .mid file", "PITCHES", "DURATIONS", "NOTES-SILENCES",
    "Reset Melodic Classes", "Set Melodic Classes", "Reset Rhythmic Classes",
    "Set Rhythmic Classes", "Reset Series", "Set Series", "Add Transpose", "Add Inversion",
    "Add Retrograde", "Add Retrograde Inversion", "Set Fixed Pitches", "Set Fixed Rhythm"};

// Radio names, matched against the owner of a toggle report when no group D branch acted.
const std::vector<std::string_view> groupDOwners = {
    "Scale", "Meter", "Pattern", "Starting Note", "Figure", "Fixed Duration",
    "CRFixedDurations", "Fixed Figure", "PAffects", "DAffects", "MCPAffects", "MCDAffects",
    "MCDuration", "FSDuration", "CRFunction"};

// Names the group in find's error message; the last return covers a value outside the five
// enumerators.
const char* groupLabel(Group group) {
    switch (group) {
        case Group::A: return "group A";
        case Group::B: return "group B";
        case Group::C: return "group C";
        case Group::D: return "group D";
        case Group::E: return "group E";
    }
    return "a group";
}

}  // namespace

const std::vector<std::string_view>& Dispatcher::namesOf(Group group) {
    // Group E has no name tests, so it gets a static empty list whose reference stays valid for
    // the whole run.
    static const std::vector<std::string_view> none;
    switch (group) {
        case Group::A: return groupA;
        case Group::B: return groupB;
        case Group::C: return groupC;
        case Group::D: return groupD;
        case Group::E: return none;
    }
    return none;
}

const std::vector<std::string_view>& Dispatcher::ownerNames() { return groupDOwners; }

Dispatcher::Dispatcher()
    : a_(makeTests(groupA)), b_(makeTests(groupB)), c_(makeTests(groupC)), d_(makeTests(groupD)),
      owners_(makeTests(groupDOwners)) {}

// Every test starts with no branches, and a test without branches never acts, so a name nobody
// registered for is passed over.
Dispatcher::Tests Dispatcher::makeTests(const std::vector<std::string_view>& names) {
    Tests tests;
    tests.reserve(names.size());
    for (std::string_view name : names) tests.push_back({name, {}});
    return tests;
}

// The first test with that name gets the branch; a missing name throws, e.g. registering "Sigma"
// in group A gives a message naming "group A".
Dispatcher::Test& Dispatcher::find(Tests& tests, std::string_view name, const char* where) {
    for (Test& test : tests)
        if (test.name == name) return test;
    throw std::invalid_argument("dispatch: \"" + std::string(name) + "\" is not a test of " + where +
                                "; add it to that list in app/src/Dispatch.cpp at its place in the order");
}

void Dispatcher::registerBranch(Group group, std::string_view name, Branch branch) {
    Tests* tests = nullptr;
    switch (group) {
        case Group::A: tests = &a_; break;
        case Group::B: tests = &b_; break;
        case Group::C: tests = &c_; break;
        case Group::D: tests = &d_; break;
        case Group::E:
            throw std::invalid_argument("dispatch: group E goes by widget kind; use registerKindBranch");
    }
    find(*tests, name, groupLabel(group)).branches.push_back(std::move(branch));
}

void Dispatcher::registerOwnerBranch(std::string_view ownerName, Branch branch) {
    find(owners_, ownerName, "the owner tests of group D").branches.push_back(std::move(branch));
}

void Dispatcher::registerKindBranch(ui::WidgetKind kind, Branch branch) {
    kinds_.emplace_back(kind, std::move(branch));
}

bool Dispatcher::runAll(const Tests& tests, std::string_view name, const ui::WidgetEvent& event) {
    bool acted = false;
    for (const Test& test : tests) {
        if (test.name != name) continue;
        // The branch is called before the ||, so every matching branch runs even after an earlier
        // one returned true.
        for (const Branch& branch : test.branches) acted = branch(event) || acted;
    }
    return acted;
}

// Stops at the first branch that returns true; later branches of that test and later tests with
// the same name are not called.
bool Dispatcher::runUntilActed(const Tests& tests, std::string_view name, const ui::WidgetEvent& event) {
    for (const Test& test : tests) {
        if (test.name != name) continue;
        for (const Branch& branch : test.branches)
            if (branch(event)) return true;
    }
    return false;
}

void Dispatcher::dispatch(const ui::WidgetEvent& event) const {
    // Copies: a branch may change or delete the widget.
    const std::string name = event.name;
    const ui::WidgetKind kind = event.kind;
    const ui::Widget* owner = event.widget ? event.widget->ownerWidget() : nullptr;
    // A report with no widget, or a widget with no owner, gives an empty owner name, which matches
    // no owner test.
    const std::string ownerName = owner ? owner->widgetName() : std::string();

    // The results of groups A, B and C are not used: none of them stops the report from reaching
    // group D.
    runAll(a_, name, event);
    runUntilActed(b_, name, event);
    runAll(c_, name, event);
    const bool actedInD = runUntilActed(d_, name, event);
    // A toggle whose group D branch acted still reaches the kind branches; only an unhandled
    // toggle takes the owner path and skips them.
    if (!actedInD && kind == ui::WidgetKind::Toggle) {
        // A radio option: tested under its radio's name, and that ends the report.
        runUntilActed(owners_, ownerName, event);
        return;
    }
    // Kind branches run in registration order, and their results are ignored.
    for (const auto& [branchKind, branch] : kinds_)
        if (branchKind == kind) branch(event);
}

}  // namespace app
