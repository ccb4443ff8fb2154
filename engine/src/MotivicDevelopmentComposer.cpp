/*
 * Builds a piece from the motive, followed by each method's development of that same motive in the
 * methods' order; null methods are skipped. The default motive is five eighth notes.
 */
#include "engine/MotivicDevelopmentComposer.h"

#include "engine/ConsoleLog.h"

#include <iostream>
#include <string>

namespace engine {

MotivicDevelopmentComposer::MotivicDevelopmentComposer() : Composer(MethodId::MotivicDevelopment) {
    for (int pitch : {60, 64, 68, 69, 66}) motive.push_back(makeNote(figure::Eighth, pitch, 50));
}

FigureSequence MotivicDevelopmentComposer::compose() {
    logToConsole("Compose with " + std::to_string(methods.size()) + " methods. ");
    logToConsole("Original motive has " + std::to_string(motive.size()) + " figures. ");
    FigureSequence figures = motive;
    for (const auto& method : methods) {
        if (!method) continue;
        const FigureSequence section = method->apply(motive);  // always the motive itself
        figures.insert(figures.end(), section.begin(), section.end());
        std::cout << std::endl;  // closes the transformation's trace
    }
    return withCountLogged(std::move(figures));
}

} // namespace engine
