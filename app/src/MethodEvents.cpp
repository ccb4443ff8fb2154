#include "app/App.h"

namespace app {

void App::registerMethodBranches() {}

}  // namespace app
