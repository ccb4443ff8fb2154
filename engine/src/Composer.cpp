/*
 * Shared helpers of the composers: the beat unit's figure, the bar's length in whole notes, a
 * logged figure count, and a fixed figure fitted into one bar.
 */
#include "engine/Composer.h"

#include "engine/ConsoleLog.h"

#include <string>

namespace engine {

FigureCode beatFigureForUnit(int beatUnit) {
    switch (beatUnit) {
    case 1: return figure::Whole;
    case 2: return figure::Half;
    case 4: return figure::Quarter;
    case 8: return figure::Eighth;
    case 16: return figure::Sixteenth;
    default: return figure::NotAFigure;
    }
}

float Composer::getBarDuration() const {
    // Bar length in whole notes: a beat unit of 4 with 3 beats gives 0.25 × 3 = 0.75, and an
    // unlisted unit gives 0, since NotAFigure has no length.
    return figureValue(beatFigureForUnit(beatUnit)) * static_cast<float>(beatsPerBar);
}

FigureSequence Composer::withCountLogged(FigureSequence figures) {
    logToConsole("Got " + std::to_string(figures.size()) + " figures ");
    return figures;
}

FigureCode Composer::fixedFigureWithinBar(FigureCode fixed) const {
    float fullBar = figureValue(beatFigure) * static_cast<float>(beatsPerBar);
    if (!(fullBar > 0.0f)) fullBar = getBarDuration();
    const float length = figureValue(fixed);
    return (length > 0.0f && length <= fullBar) ? fixed : figureFromValue(fullBar);
}

} // namespace engine
