// The entry point: opens the 1024 by 768 window and runs the application
// until the window closes. Command-line arguments are ignored.

#include <memory>

#include "app/App.h"

int main() {
    tk::makeMainWindow(1024, 768, tk::WindowMode::Windowed);
    return tk::enterRunLoop(std::make_unique<app::App>());
}
