/*
 * Counts the pixels where a rendered frame strays from a golden picture, and reads whether this
 * run writes the goldens anew.
 */
#include "golden.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace testsupport {

bool updatingGoldens() {
    const char* update = std::getenv("STOCHASTICA_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

long countDifferingPixels(const tk::Image& golden, const std::function<tk::Color(int, int)>& pixelAt,
                          int channelTolerance) {
    long differing = 0;
    for (int y = 0; y < golden.pixelHeight(); ++y)
        for (int x = 0; x < golden.pixelWidth(); ++x) {
            const tk::Color a = golden.getPixel(x, y), b = pixelAt(x, y);
            // The largest of the three channel gaps decides: a pixel off by 3 in red and 0
            // elsewhere counts only when the tolerance is below 3.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (d > channelTolerance) ++differing;
        }
    return differing;
}

}  // namespace testsupport
