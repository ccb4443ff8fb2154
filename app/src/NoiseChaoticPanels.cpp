#include "app/App.h"

namespace app {

void App::setupNoiseAndChaoticPanels() {}

}  // namespace app
