/*
 * Sends log text to one process-wide sink set by setConsoleSink; while no sink is installed, the
 * text is dropped.
 */
#include "engine/ConsoleLog.h"

#include "engine/Figure.h"

#include <utility>

namespace engine {

namespace {
ConsoleSink& sink() {
    static ConsoleSink installed;
    return installed;
}
} // namespace

void logToConsole(const std::string& text) {
    if (sink()) sink()(text);
}

void logFigure(const Figure& figure) { logToConsole(figure.toString()); }

void setConsoleSink(ConsoleSink newSink) { sink() = std::move(newSink); }

} // namespace engine
