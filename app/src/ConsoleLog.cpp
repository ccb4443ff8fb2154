// The console panel's lines: each new line stands above the ones before it,
// and the panel moves down 28 pixels per line, so the newest line keeps its
// place near the top of the console area and older lines move down and out
// of the window.
//
// The panel keeps the newest consoleHistoryLines lines. In infinite mode the
// player logs every figure for as long as the program runs; without a bound
// the panel's widgets, memory and drawing time would grow with them.

#include "app/App.h"

#include "widgets/widgets.h"

namespace app {

void App::appendConsoleLine(const std::string& text) {
    if (!consolePanel) return;  // nothing to show lines in before the GUI exists
    consolePanel->setPlacementRule(ui::Placement::Above);
    consolePanel->makeTextArea("text", "\n", ui::FontSize::Small);
    consolePanel->makeTextArea("text", text, ui::FontSize::Small);
    consolePanel->getBounds().y += 28;

    // Two text areas per line; the oldest are first in the panel's list.
    while (consolePanel->widgetCount() > 2 * consoleHistoryLines)
        consolePanel->detachWidget(consolePanel->widgets().front().get());
}

}  // namespace app
