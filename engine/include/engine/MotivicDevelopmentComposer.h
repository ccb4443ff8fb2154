#pragma once
// "Motivic Development": the motive followed by each transformation of
// `methods` applied to the motive, in the order they were added. The result
// holds the motive's own figures.

#include "engine/Composer.h"
#include "engine/MotivicMethods.h"

#include <memory>
#include <vector>

namespace engine {

class MotivicDevelopmentComposer final : public Composer {
public:
    // The default motive: five Eighth notes, velocity 50, pitches 60, 64,
    // 68, 69, 66; no transformations.
    MotivicDevelopmentComposer();

    // Logs "Compose with N methods. ", "Original motive has M figures. " and
    // "Got K figures "; writes a line end on standard output after each
    // transformation. Changes neither the motive nor the methods.
    FigureSequence compose() override;

    std::vector<std::unique_ptr<Method>> methods;  // owned; the GUI's add buttons append, "Reset" empties
    FigureSequence motive;                          // edited in place by the GUI
};

} // namespace engine
