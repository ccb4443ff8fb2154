// The one GUI event handler and the transport branches of the control and
// STYLE panels: COMPOSE, PLAY, PAUSE, STOP, TEMPO and THEME.

#include "app/App.h"

#include "Dispatch.h"
#include "EventValues.h"
#include "engine/ConsoleLog.h"
#include "engine/IndependentStochasticComposer.h"
#include "staff/Player.h"
#include "staff/StaffView.h"
#include "widgets/widgets.h"

namespace app {

bool isOn(const ui::WidgetEvent& event) { return ui::isOn(event.widget); }

float sliderValue(const ui::WidgetEvent& event) { return ui::sliderValue(event.widget); }

void App::onWidgetEvent(const ui::WidgetEvent& event) {
    // Taken once: a branch that replaces the composer does not change what
    // the later branches of the same report see.
    stochasticAtEntry_ = composerAs<engine::IndependentStochasticComposer>();
    dispatcher_->dispatch(event);
}

void App::registerTransportBranches() {
    Dispatcher& d = *dispatcher_;

    d.registerBranch(Group::B, "COMPOSE", [this](const ui::WidgetEvent& e) {
        if (!isOn(e)) return false;
        composition.clear();
        composition = composer->compose();
        scorePanel->clearCanvas();
        if (infiniteMode) {
            // Restarts at the new first figure even when something is playing.
            player->startPlayback();
            engine::logToConsole("Playing infinite mode");
        }
        return true;
    });

    d.registerBranch(Group::B, "PLAY", [this](const ui::WidgetEvent& e) {
        if (composition.empty() || player->isPlaying() || !isOn(e)) return false;
        if (player->isPaused()) {
            // Paused while nothing played (or stopped during a pause): this
            // press only lifts the pause; the next one starts the piece.
            engine::logToConsole("Unpaused");
            player->setPaused(false);
            staffView->resumeScrolling();
            pauseToggle->setOn(false);
        } else {
            engine::logToConsole("Playing...");
            player->startPlayback();
        }
        return true;
    });

    d.registerBranch(Group::B, "PAUSE", [this](const ui::WidgetEvent& e) {
        if (isOn(e)) {
            engine::logToConsole("Paused");
            player->setPaused(true);
            staffView->pauseScrolling();
        } else {
            engine::logToConsole("Unpaused");
            staffView->resumeScrolling();
            player->setPaused(false);
        }
        return true;
    });

    d.registerBranch(Group::B, "STOP", [this](const ui::WidgetEvent& e) {
        if (!isOn(e)) return false;
        engine::logToConsole("Stoped");
        player->stopPlayback();
        staffView->resetStaff();
        scorePanel->clearCanvas();
        return true;
    });

    d.registerBranch(Group::B, "TEMPO", [this](const ui::WidgetEvent& e) {
        player->setTempo(sliderInt(e));
        return true;
    });

    d.registerBranch(Group::B, "THEME", [this](const ui::WidgetEvent& e) {
        applyTheme(sliderInt(e));
        return true;
    });
}

}  // namespace app
