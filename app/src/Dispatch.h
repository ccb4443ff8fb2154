#pragma once
// The dispatch rule of the GUI event handler: every widget report is tested
// by name in five groups, always in the order A to E.
//
//   A  independent tests: every matching test acts, then the next one runs.
//   B  exclusive chain: the first test whose branch acts ends group B; a
//      name that matches but whose branch declines lets the chain go on.
//   C  independent tests, like A.
//   D  exclusive chain; when a branch acts the handler goes straight to E.
//      When none acts and the reporting widget is a plain toggle (a radio
//      option), the chain goes on with tests on the owner's (the radio's)
//      name; after those the handler returns without reaching E.
//   E  by kind: every report of a label toggle or an image toggle reaches
//      the branches of its kind, also when an earlier branch acted.
//
// The names of each group and their order are fixed here; branches are
// registered against them. A name with no branch registered does not match.
// Registering a name that is not a test of its group is a programming error
// and throws std::invalid_argument (add the name to its list in Dispatch.cpp).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/widgets.h"

namespace app {

enum class Group { A, B, C, D, E };

// A branch: runs when its test's name matches, and returns whether it acted.
// "Acted" means the report was this branch's to handle, not that something
// changed:
//   true   every further condition of the branch held (a press report, the
//          current method, the kind of widget the name stands for), whatever
//          its effect then came to, nothing included: "SAVE" with nothing
//          composed, "Set Series" before twelve numbers are picked, a
//          cancelled file dialog. A widget of its own panel found missing
//          does not make it decline either.
//   false  a further condition failed: the report belongs to another
//          branch of the same name (another method's panel) or to none (a
//          button's release), and an exclusive chain goes on.
// Groups B and D, and the owner tests, go by the result; groups A, C and E
// run every matching branch whatever it returns, but their branches keep
// the same meaning.
using Branch = std::function<bool(const ui::WidgetEvent&)>;

class Dispatcher {
public:
    Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // A branch for the test `name` of group A, B, C or D. Several branches
    // may share one test; they run in registration order (in an exclusive
    // group, until one acts).
    void registerBranch(Group group, std::string_view name, Branch branch);
    // A branch for a radio option under the owner (radio) named `ownerName`,
    // tested at the end of group D.
    void registerOwnerBranch(std::string_view ownerName, Branch branch);
    // A branch of group E for every report of a widget of that kind (label
    // toggles and image toggles).
    void registerKindBranch(ui::WidgetKind kind, Branch branch);

    // Runs the rule on one report (name, kind and owner are taken from the event).
    void dispatch(const ui::WidgetEvent& event) const;

    // The tests of a group (A to D) in their order, and the owner tests of group D.
    static const std::vector<std::string_view>& namesOf(Group group);
    static const std::vector<std::string_view>& ownerNames();

private:
    struct Test {
        std::string_view name;
        std::vector<Branch> branches;
    };
    using Tests = std::vector<Test>;

    static Tests makeTests(const std::vector<std::string_view>& names);
    static Test& find(Tests& tests, std::string_view name, const char* where);
    // Runs every test of the group whose name matches; true when one acted.
    static bool runAll(const Tests& tests, std::string_view name, const ui::WidgetEvent& event);
    // Runs the tests in order until one acts; true when one acted.
    static bool runUntilActed(const Tests& tests, std::string_view name, const ui::WidgetEvent& event);

    Tests a_, b_, c_, d_, owners_;
    std::vector<std::pair<ui::WidgetKind, Branch>> kinds_;
};

}  // namespace app
