#pragma once
// The console log: the one channel through which the engine (and the
// player) tell the user what happened. The application installs a sink that
// adds each line to its console panel; with no sink installed the lines are
// dropped. Tests install their own sink and read what arrives.

#include <functional>
#include <string>

namespace engine {

class Figure;

using ConsoleSink = std::function<void(const std::string&)>;

// Sends one line to the console sink.
void logToConsole(const std::string& text);
// Sends a figure's description (its toString) to the console sink.
void logFigure(const Figure& figure);
// Replaces the sink; an empty function drops every line from then on.
void setConsoleSink(ConsoleSink sink);

} // namespace engine
