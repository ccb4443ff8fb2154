// The branches that belong to no one method's panels: the "Method" radio
// (a fresh composer and that method's panels), "Infinite Mode", "SAVE" and
// "Select .mid file"; and the registration of every method panel's branches.

#include "app/App.h"

#include <iostream>
#include <memory>
#include <new>
#include <string>

#include "Dispatch.h"
#include "EventValues.h"
#include "engine/ChaoticComposer.h"
#include "engine/ConsoleLog.h"
#include "engine/Distribution.h"
#include "engine/FractionalNoiseComposer.h"
#include "engine/IndependentStochasticComposer.h"
#include "engine/MarkovChainsComposer.h"
#include "engine/MotivicDevelopmentComposer.h"
#include "engine/RandomWalkComposer.h"
#include "engine/SerialistComposer.h"
#include "midi/MIDIFileReader.h"
#include "midi/MidiFiles.h"
#include "toolkit/toolkit.h"
#include "widgets/widgets.h"

namespace app {

namespace {

// The figures a file gives the motive: its first nine notes (all of them
// when it has fewer).
constexpr std::size_t motiveFiguresFromFile = 9;

// The seven methods in the order of the tables below (their methodId order).
constexpr const char* methodNames[] = {"Independent Stochastic", "Markov Chains", "Random Walk",
                                       "Motivic Development",    "Serialism",     "Fractional Noise",
                                       "Chaotic Response"};
constexpr int methodCount = 7;

// Each method's panel switch, by methodId.
using PanelSwitch = void (App::*)(bool);
constexpr PanelSwitch panelSwitches[methodCount] = {
    &App::showIndependentStochasticPanels, &App::showMarkovChainsPanels, &App::showRandomWalkPanels,
    &App::showMotivicDevelopmentPanels,    &App::showSerialismPanels,    &App::showFractionalNoisePanels,
    &App::showChaoticResponsePanels};

// The order in which choosing a method calls the seven switches (true for
// the chosen one, false for the others). The scale list that Independent
// Stochastic and Random Walk share is hidden by the other of the two before
// the chosen one shows it.
constexpr int switchOrder[methodCount][methodCount] = {
    {1, 2, 0, 3, 4, 5, 6},  // Independent Stochastic
    {0, 2, 1, 3, 4, 5, 6},  // Markov Chains
    {1, 0, 2, 3, 4, 5, 6},  // Random Walk
    {1, 0, 2, 3, 4, 5, 6},  // Motivic Development
    {1, 0, 2, 3, 4, 5, 6},  // Serialism
    {1, 0, 2, 3, 4, 5, 6},  // Fractional Noise
    {1, 0, 2, 3, 4, 5, 6},  // Chaotic Response
};

// A new composer of the method, with its class's defaults.
std::unique_ptr<engine::Composer> makeComposer(App& app, int methodId) {
    switch (methodId) {
        case method::independentStochastic:
            return std::make_unique<engine::IndependentStochasticComposer>(app.uniformDistribution.get());
        case method::markovChains: return std::make_unique<engine::MarkovChainsComposer>();
        case method::randomWalk: return std::make_unique<engine::RandomWalkComposer>();
        case method::motivicDevelopment: return std::make_unique<engine::MotivicDevelopmentComposer>();
        case method::serialism: return std::make_unique<engine::SerialistComposer>();
        case method::fractionalNoise: return std::make_unique<engine::FractionalNoiseComposer>();
        default: return std::make_unique<engine::ChaoticComposer>();
    }
}

// Whether the chosen file gave notes; if not, one console line says why:
// the reader rejected the file (or it did not fit in memory), or it holds
// no notes. The caller then changes nothing, so a bad file costs the user
// no work.
bool givesNotes(const midi::MidiFileNotes& file, const std::string& name) {
    if (!file.wasRead()) {
        engine::logToConsole("Could not open " + name + ": " + file.error);
        return false;
    }
    if (file.notes.empty()) {
        engine::logToConsole("No notes in " + name + "; nothing changed");
        return false;
    }
    return true;
}

}  // namespace

void App::registerMethodBranches() {
    Dispatcher& d = dispatcher();

    // ---- "Infinite Mode" (group A): on sets ten bars (and twenty iterations of a map) ----
    d.registerBranch(Group::A, "Infinite Mode", [this](const ui::WidgetEvent& e) {
        if (!isOn(e)) {
            infiniteMode = false;  // bars and iterations keep their values
            return true;
        }
        infiniteMode = true;
        if (composer) {
            composer->stems = 10;
            if (auto* chaotic = composerAs<engine::ChaoticComposer>()) chaotic->iterations = 20;
        }
        return true;
    });

    // ---- "SAVE" (group B, on press): the composition as a MIDI file where the user says ----
    d.registerBranch(Group::B, "SAVE", [this](const ui::WidgetEvent& e) {
        if (!isOn(e)) return false;
        if (composition.empty()) return true;
        const tk::FileDialogResult choice =
            tk::chooseFileToSave("Composition - " + tk::currentTimeStamp() + ".mid", "Save your file");
        if (!choice.succeeded()) return true;
        // The writer's per-figure trace goes to standard output; its failure comes back to us.
        const engine::FigureSequence copy = composition;
        if (midi::saveMidiFile(choice.getChosenPath(), copy)) {
            engine::logToConsole("Saved midi file");
        } else {
            engine::logToConsole("Could not save: " + midi::writtenMidiPath(choice.getChosenPath()) +
                                 " cannot be written; choose another folder or name");
        }
        return true;
    });

    // ---- The seven method names (group B): the method's panels and a fresh composer ----
    for (int id = 0; id < methodCount; ++id) {
        d.registerBranch(Group::B, methodNames[id], [this, id](const ui::WidgetEvent&) {
            for (int panels : switchOrder[id]) (this->*panelSwitches[panels])(panels == id);
            replaceComposer(makeComposer(*this, id));
            return true;
        });
    }

    // ---- "Select .mid file" (group D, on press): learning material and motives ----
    d.registerBranch(Group::D, "Select .mid file", [this](const ui::WidgetEvent& e) {
        if (!isOn(e)) return false;
        const tk::FileDialogResult choice = tk::chooseFileToOpen("Select a .mid file");
        if (!choice.succeeded()) {
            tk::logVerbose("User hit cancel");
            return true;
        }
        const std::string name = choice.getChosenName();
        if (name.find(".mid") == std::string::npos) return true;  // not a MIDI file name: ignored
        tk::logVerbose("User selected a file");
        const std::string& path = choice.getChosenPath();
        // Running out of memory while the file is taken in is reported as
        // the reader reports it; nothing has changed by then. Every step
        // that may need memory comes before the first change.
        try {
            if (auto* markov = composerAs<engine::MarkovChainsComposer>()) {
                // Read once, for the tables and the composition both. The
                // file's dump is printed before the learned matrix and again
                // after it, once for each use.
                midi::MidiFileNotes file(path);
                file.dump(std::cout);
                // Checked before learning: learning from nothing would still
                // normalise the tables.
                if (!givesNotes(file, name)) return true;
                markovFileLabel->setLabelText(name);
                markov->learnFromNotes(file.notes);
                file.dump(std::cout);
                composition = std::move(file.notes);
            } else if (auto* motivic = composerAs<engine::MotivicDevelopmentComposer>()) {
                midi::MidiFileNotes file(path, motiveFiguresFromFile);
                file.dump(std::cout);
                if (!givesNotes(file, name)) return true;
                motivic->motive = std::move(file.notes);
            }
        } catch (const std::bad_alloc&) {
            engine::logToConsole("Could not open " + name + ": " + midi::outOfMemoryText);
            return true;
        }
        engine::logToConsole("Opened midi file");
        return true;
    });

    registerMarkovAndRandomWalkBranches();
    registerMotivicBranches();
    registerSerialismBranches();
    registerNoiseAndChaoticBranches();
}

}  // namespace app
