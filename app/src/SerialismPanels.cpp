#include "app/App.h"

namespace app {

void App::setupSerialismPanels() {}

}  // namespace app
