#include "app/App.h"

namespace app {

void App::setupMethodHelpPanels() {}

}  // namespace app
