#pragma once
// The option lists that several panels share. An option's position in its
// list is the value it stands for (a figure code, a scale index, ...).

#include <string>
#include <vector>

namespace app::names {

// "2", "3", "4": beats per bar.
const std::vector<std::string>& meterOptions();
// "1", "2", "4", "8", "16": the beat unit.
const std::vector<std::string>& patternOptions();
// "Dotted Whole" ... "SixtyFourth": position = figure code 0 to 12.
const std::vector<std::string>& durationNames();
// "Fixed", "Uniform", ... "Poisson": the "Distribution" radio.
const std::vector<std::string>& distributionOptions();
// The 38 scale names: position = scale index.
const std::vector<std::string>& scaleOptions();
// "C", "C#", ... "B": position = pitch class.
const std::vector<std::string>& noteNames();

// The position of `name` in `list`, or -1.
int indexOf(const std::vector<std::string>& list, const std::string& name);

}  // namespace app::names
