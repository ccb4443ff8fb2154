// The branches of the Independent Stochastic panels (distribution targets,
// the "Distribution" radio, the parameter sliders, the fixed values) and of
// the musical parameters every method shares ("Octaves", "Stems", "Scale",
// "Meter", "Pattern").

#include "app/App.h"

#include <cmath>
#include <cstdlib>

#include "Dispatch.h"
#include "EventValues.h"
#include "GuiNames.h"
#include "engine/ChaoticComposer.h"
#include "engine/Composer.h"
#include "engine/ConsoleLog.h"
#include "engine/Distribution.h"
#include "engine/FractionalNoiseComposer.h"
#include "engine/IndependentStochasticComposer.h"
#include "engine/NoteFileLoader.h"
#include "engine/RandomWalkComposer.h"
#include "widgets/widgets.h"

namespace app {

namespace {

// The stochastic composer's draw that the target selects, or nullptr for no target.
engine::Distribution** drawOf(engine::IndependentStochasticComposer& composer, int target) {
    // The three cases match the numbers that the PITCHES, DURATIONS and NOTES-SILENCES buttons
    // store in distributionTarget. Any other value, including a target that was never chosen,
    // gives nullptr. The result is the address of the composer's member, so a caller can read the
    // current draw or replace it.
    switch (target) {
        case 1: return &composer.pitchDistribution;
        case 2: return &composer.durationDistribution;
        case 3: return &composer.noteSilenceDistribution;
        default: return nullptr;
    }
}

// A parameter slider's branch: changes the current target's draw when it is
// a D, then previews it; otherwise declines.
template <class D, class Change>
Branch parameterBranch(App& app, Change change) {
    // The lambda holds the App by reference, so the App must outlive the dispatcher that keeps
    // this branch. The change is copied into the lambda.
    return [&app, change](const ui::WidgetEvent& e) {
        engine::IndependentStochasticComposer* s = app.stochasticComposer();
        if (!s) return false;
        // There are two ways to decline. One is that no target is chosen, so draw is null. The
        // other is that the target's draw is of another class, for example a Gaussian slider moved
        // while the pitches use Cauchy; then dynamic_cast yields null. A null *draw also gives
        // null here.
        engine::Distribution** draw = drawOf(*s, app.distributionTarget);
        auto* distribution = draw ? dynamic_cast<D*>(*draw) : nullptr;
        if (!distribution) return false;
        // The change is applied before the preview, so the graph shows samples from the updated
        // parameters.
        change(*distribution, sliderValue(e));
        app.showDistributionPreview(distribution);
        return true;
    };
}

}  // namespace

// Registers the dispatcher branches for the Independent Stochastic controls and for the musical
// parameters. Each branch returns true when it handled the event and false when it declines.
void App::registerStochasticBranches() {
    Dispatcher& d = *dispatcher_;

    // ---- Distribution targets (group D, on press) ----
    auto target = [this](int which) {
        return [this, which](const ui::WidgetEvent& e) {
            engine::IndependentStochasticComposer* s = stochasticComposer();
            // Acts only when the button turns on; an event that turns it off is declined.
            if (!s || !isOn(e)) return false;
            distributionTarget = which;  // first, so the preview lands in the new target's graph
            // The which values come only from the three registrations below (1 to 3), so drawOf
            // never returns null here and the dereference holds.
            showDistributionPreview(*drawOf(*s, which));
            showDistributionTarget();
            return true;
        };
    };
    d.registerBranch(Group::D, "PITCHES", target(1));
    d.registerBranch(Group::D, "DURATIONS", target(2));
    d.registerBranch(Group::D, "NOTES-SILENCES", target(3));

    // ---- "Fixed" (group A): the start values of the fixed-value widgets ----
    d.registerBranch(Group::A, "Fixed", [this](const ui::WidgetEvent&) {
        engine::IndependentStochasticComposer* s = stochasticComposer();
        if (!s) return false;
        // For each target, this stores a fixed start value and shows that target's fixed panel. It
        // then hides all eight of the target's option panels, which share the fixed panel's
        // position.
        switch (distributionTarget) {
            case 1:
                // 60 is also the start value of the "Pitch" slider on the fixed-pitch panel, so
                // the composer and the slider agree.
                s->setFixedPitch(60);
                fixedPitchPanel->setShown(true);
                for (ui::Panel* p : pitchesOptionPanels) p->setShown(false);
                return true;
            case 2:
                s->setFixedDuration(engine::figure::Quarter);
                fixedDurationPanel->setShown(true);
                for (ui::Panel* p : durationsOptionPanels) p->setShown(false);
                return true;
            case 3:
                // This is the same mode the "Notes" option of "Fixed Figure" sets, and that option
                // is the one the radio starts on.
                s->silenceMode = 0;
                fixedFigurePanel->setShown(true);
                for (ui::Panel* p : notesSilencesOptionPanels) p->setShown(false);
                return true;
            default: return false;
        }
    });

    // ---- The nine distributions of the "Distribution" radio (group B) ----
    struct Choice {
        const char* name;
        engine::Distribution* distribution;
        // The option panel indices follow the order that addOptionWidgets builds, from 0 (Linear)
        // to 7 (Poisson).
        int optionPanel;  // index in the target's option panels, -1 for none
    };
    const Choice choices[] = {
        {"Uniform", uniformDistribution.get(), -1},     {"Linear", linearDistribution.get(), 0},
        {"Triangular", triangularDistribution.get(), 1}, {"Exponential", exponentialDistribution.get(), 2},
        {"Gaussian", gaussianDistribution.get(), 3},    {"Cauchy", cauchyDistribution.get(), 4},
        {"Beta", betaDistribution.get(), 5},            {"Weibull", weibullDistribution.get(), 6},
        {"Poisson", poissonDistribution.get(), 7}};
    for (const Choice& choice : choices) {
        // choice is captured by value, so each branch keeps its own name, draw and panel index
        // after the loop ends.
        d.registerBranch(Group::B, choice.name, [this, choice](const ui::WidgetEvent&) {
            engine::IndependentStochasticComposer* s = stochasticComposer();
            if (!s) return false;
            std::vector<ui::Panel*>* options = nullptr;
            ui::Panel* fixedPanel = nullptr;
            switch (distributionTarget) {
                case 1:
                    // Choosing a distribution resets the target's fixed value before installing
                    // the new draw. Target 3 instead sets silenceMode to 2, a value the Fixed
                    // Figure options never set.
                    s->setFixedPitch(-1);
                    s->pitchDistribution = choice.distribution;
                    options = &pitchesOptionPanels;
                    fixedPanel = fixedPitchPanel;
                    break;
                case 2:
                    s->setFixedDuration(engine::figure::NotAFigure);
                    s->durationDistribution = choice.distribution;
                    options = &durationsOptionPanels;
                    fixedPanel = fixedDurationPanel;
                    break;
                case 3:
                    s->noteSilenceDistribution = choice.distribution;
                    s->silenceMode = 2;
                    options = &notesSilencesOptionPanels;
                    fixedPanel = fixedFigurePanel;
                    break;
                default: return false;
            }
            showDistributionPreview(choice.distribution);
            // Only the panel at choice.optionPanel is shown. Gaussian (3) shows the fourth panel,
            // and Uniform (-1) matches no index, so it hides all eight.
            for (int i = 0; i < static_cast<int>(options->size()); ++i) (*options)[i]->setShown(i == choice.optionPanel);
            // The fixed panel sits where the option panels sit, so it is hidden to keep the two
            // from overlapping.
            fixedPanel->setShown(false);
            return true;
        });
    }

    // ---- Parameter sliders (group B): the target's draw, if it is of the slider's class ----
    using namespace engine;
    // Up and Down are the two options of the Linear "Direction" radio. They ignore the slider
    // value and store 0 or 1 in direction.
    d.registerBranch(Group::B, "Up", parameterBranch<LinearDistribution>(*this, [](auto& l, float) { l.direction = 0; }));
    d.registerBranch(Group::B, "Down", parameterBranch<LinearDistribution>(*this, [](auto& l, float) { l.direction = 1; }));
    d.registerBranch(Group::B, "Triangle Base", parameterBranch<TriangularDistribution>(*this, [](auto& t, float v) {
                         t.triangleBase = v;
                         // The base is split in half around the center. With a base of 0.6 and a
                         // center of 0.5, h is 0.3, rangeLow is |0.3 - 0.5| = 0.2 and rangeHigh is
                         // 0.8.
                         const float h = v * 0.5f;
                         t.rangeLow = std::abs(h - t.center);
                         t.rangeHigh = t.center + h;
                     }));
    d.registerBranch(Group::B, "Lambda",
                     parameterBranch<ExponentialDistribution>(*this, [](auto& x, float v) { x.lambda = v; }));
    d.registerBranch(Group::B, "Sigma", parameterBranch<GaussianDistribution>(*this, [](auto& g, float v) { g.sigma = v; }));
    d.registerBranch(Group::B, "Mu", parameterBranch<GaussianDistribution>(*this, [](auto& g, float v) { g.mu = v; }));
    // "Alpha" is also the noise exponent of Fractional Noise: here only for this method.
    Branch cauchyAlpha = parameterBranch<CauchyDistribution>(*this, [](auto& c, float v) { c.scale = v; });
    // Because && short-circuits, the Cauchy change is never run under another method, and the
    // branch declines there.
    d.registerBranch(Group::B, "Alpha", [this, cauchyAlpha](const ui::WidgetEvent& e) {
        return currentMethodId() == method::independentStochastic && cauchyAlpha(e);
    });
    d.registerBranch(Group::B, "a", parameterBranch<BetaDistribution>(*this, [](auto& b, float v) { b.shapeA = v; }));
    d.registerBranch(Group::B, "b", parameterBranch<BetaDistribution>(*this, [](auto& b, float v) { b.shapeB = v; }));
    d.registerBranch(Group::B, "T", parameterBranch<WeibullDistribution>(*this, [](auto& w, float v) { w.shapeK = v; }));
    d.registerBranch(Group::B, "S", parameterBranch<WeibullDistribution>(*this, [](auto& w, float v) { w.scale = v; }));
    d.registerBranch(Group::B, "lambda",
                     parameterBranch<PoissonDistribution>(*this, [](auto& p, float v) { p.lambda = v; }));

    // ---- Fixed values ----
    d.registerBranch(Group::A, "Pitch", [this](const ui::WidgetEvent& e) {
        engine::IndependentStochasticComposer* s = stochasticComposer();
        // The method check keeps this branch from acting on a "Pitch" event while another method
        // is current, even if a stochastic composer exists.
        if (!s || currentMethodId() != method::independentStochastic) return false;
        s->setFixedPitch(sliderInt(e));
        return true;
    });
    d.registerOwnerBranch("Fixed Duration", [this](const ui::WidgetEvent& e) {
        engine::IndependentStochasticComposer* s = stochasticComposer();
        // code is the position of the pressed option in durationNames. An unknown name gives a
        // negative value and the branch declines, as it does when there is no stochastic composer.
        const int code = names::indexOf(names::durationNames(), e.name);
        if (!s || code < 0) return false;
        s->setFixedDuration(code);
        return true;
    });
    d.registerOwnerBranch("Fixed Figure", [this](const ui::WidgetEvent& e) {
        engine::IndependentStochasticComposer* s = stochasticComposer();
        if (!s) return false;
        // Only "Notes" (0) and "Silences" (1) are accepted; any other name declines and leaves
        // silenceMode unchanged.
        if (e.name == "Notes") s->silenceMode = 0;
        else if (e.name == "Silences") s->silenceMode = 1;
        else return false;
        return true;
    });

    // ---- Musical parameters of every method ----
    d.registerBranch(Group::B, "Octaves", [this](const ui::WidgetEvent& e) {
        using namespace engine;
        // Octaves only has meaning for a range slider; any other widget is declined. Both bounds
        // are truncated to whole octaves.
        auto* range = dynamic_cast<ui::RangeSlider*>(e.widget);
        if (!range) return false;
        const int lo = static_cast<int>(range->getRangeLow());
        const int hi = static_cast<int>(range->getRangeHigh());
        // The composer types are tried in order and the first match takes both bounds.
        if (auto* s = composerAs<IndependentStochasticComposer>()) {
            s->lowOctave = lo;
            s->highOctave = hi;
        } else if (auto* w = composerAs<RandomWalkComposer>()) {
            // The random walk takes its bounds through setters, while the other composers take
            // them as fields.
            w->setLowOctave(lo);
            w->setHighOctave(hi);
        } else if (auto* n = composerAs<FractionalNoiseComposer>()) {
            n->lowOctave = lo;
            n->highOctave = hi;
            // Fractional Noise and Chaotic rebuild their pitch lists only after both bounds are
            // set, so the rebuild uses the new low and high together.
            n->updatePitches();
        } else if (auto* c = composerAs<ChaoticComposer>()) {
            c->lowOctave = lo;
            c->highOctave = hi;
            c->updatePitches();
        } else {
            return false;  // the other methods have no octave range
        }
        return true;
    });
    d.registerBranch(Group::B, "Stems", [this](const ui::WidgetEvent& e) {
        // Stems goes to whatever composer is current, with no type check, and the branch always
        // accepts. It relies on composer being non-null.
        composer->stems = sliderInt(e);
        return true;
    });
    d.registerOwnerBranch("Scale", [this](const ui::WidgetEvent& e) {
        using namespace engine;
        // k is the scale's position in scaleOptions, which is the same list that fills the "Scale"
        // radio.
        const int k = names::indexOf(names::scaleOptions(), e.name);
        if (k < 0) return false;
        if (auto* s = composerAs<IndependentStochasticComposer>()) {
            s->scaleIndex = k;
        } else if (auto* w = composerAs<RandomWalkComposer>()) {
            w->scaleIndex = k;  // the walk rebuilds its pitch list when it composes
        } else if (auto* n = composerAs<FractionalNoiseComposer>()) {
            n->scaleIndex = k;
            n->updatePitches();
        } else if (auto* c = composerAs<ChaoticComposer>()) {
            c->scaleIndex = k;
            c->updatePitches();
        } else {
            return false;  // the other methods have no scale list
        }
        return true;
    });
    d.registerOwnerBranch("Meter", [this](const ui::WidgetEvent& e) {
        // atoi reads only the leading digits of the option's name and gives 0 when there are none.
        composer->beatsPerBar = std::atoi(e.name.c_str());
        return true;
    });
    d.registerOwnerBranch("Pattern", [this](const ui::WidgetEvent& e) {
        composer->beatUnit = std::atoi(e.name.c_str());
        // The beat figure is derived from the unit just stored, so the two assignments must stay
        // in this order.
        composer->beatFigure = engine::beatFigureForUnit(composer->beatUnit);
        return true;
    });
}

}  // namespace app
