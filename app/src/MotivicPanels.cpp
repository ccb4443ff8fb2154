#include "app/App.h"

namespace app {

void App::setupMotivicPanels() {}

}  // namespace app
