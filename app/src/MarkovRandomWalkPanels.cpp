#include "app/App.h"

namespace app {

void App::setupMarkovAndRandomWalkPanels() {}

}  // namespace app
