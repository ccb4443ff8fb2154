/*
 * Each option list is a function-local static, built on its first call and returned by reference,
 * so every caller sees the same vector for the whole run. indexOf turns an option name back into
 * its position by a linear search.
 */
#include "GuiNames.h"

#include <algorithm>

#include "engine/Scales.h"

namespace app::names {

const std::vector<std::string>& meterOptions() {
    static const std::vector<std::string> list = {"2", "3", "4"};
    return list;
}

const std::vector<std::string>& patternOptions() {
    static const std::vector<std::string> list = {"1", "2", "4", "8", "16"};
    return list;
}

const std::vector<std::string>& durationNames() {
    static const std::vector<std::string> list = {
        "Dotted Whole",     "Whole",     "Dotted Half",         "Half",         "Dotted Quarter",
        "Quarter",          "Dotted Eighth", "Eighth",          "Dotted Sixteenth", "Sixteenth",
        "Dotted ThirtySecond", "ThirtySecond", "SixtyFourth"};
    return list;
}

const std::vector<std::string>& distributionOptions() {
    static const std::vector<std::string> list = {"Fixed",    "Uniform", "Linear", "Triangular", "Exponential",
                                                  "Gaussian", "Cauchy",  "Beta",   "Weibull",    "Poisson"};
    return list;
}

const std::vector<std::string>& scaleOptions() {
    // The scale list is copied from engine::scaleNames once, so a name's position is the engine's
    // scale index.
    static const std::vector<std::string> list(engine::scaleNames.begin(), engine::scaleNames.end());
    return list;
}

const std::vector<std::string>& noteNames() {
    static const std::vector<std::string> list = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return list;
}

// The first match wins. For example, indexOf(noteNames(), "D#") gives 3, and a name that is not in
// the list gives -1.
int indexOf(const std::vector<std::string>& list, const std::string& name) {
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace app::names
