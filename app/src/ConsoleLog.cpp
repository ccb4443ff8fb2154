// The console panel's lines: each new line stands above the ones before it,
// and the panel moves down 28 pixels per line.

#include "app/App.h"

#include "widgets/widgets.h"

namespace app {

void App::appendConsoleLine(const std::string& text) {
    if (!consolePanel) return;  // nothing to show lines in before the GUI exists
    consolePanel->setPlacementRule(ui::Placement::Above);
    consolePanel->makeTextArea("text", "\n", ui::FontSize::Small);
    consolePanel->makeTextArea("text", text, ui::FontSize::Small);
    tk::Rect& bounds = consolePanel->getBounds();
    bounds.y += 28;
}

}  // namespace app
