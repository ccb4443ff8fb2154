#pragma once
// The engine reads note files (Standard MIDI Files) without depending on the
// MIDI library: the application installs the MIDI loader here at start-up,
// and the Markov composer learns through it.

#include "engine/Figure.h"

#include <functional>
#include <string>

namespace engine {

// Turns a file path into the file's notes, in order; an empty sequence for a
// file that cannot be read.
using NoteFileLoader = std::function<FigureSequence(const std::string& path)>;

// Installs the loader; an empty function removes it.
void setNoteFileLoader(NoteFileLoader loader);

// The notes of a file through the installed loader; empty when no loader is
// installed.
FigureSequence loadNoteFile(const std::string& path);

} // namespace engine
