#pragma once
// Comparing a rendered frame with a golden picture: how many pixels stand
// out past a channel tolerance, and whether this run writes the goldens anew.

#include <functional>

#include "toolkit/toolkit.h"

namespace testsupport {

// True when STOCHASTICA_UPDATE_GOLDEN=1: the tests write their goldens anew
// (look at them before committing).
bool updatingGoldens();

// The pixels of `golden` where `pixelAt` differs by more than
// `channelTolerance` in red, green or blue (alpha is not compared). The
// caller checks first that both pictures have the same size.
long countDifferingPixels(const tk::Image& golden, const std::function<tk::Color(int, int)>& pixelAt,
                          int channelTolerance);

}  // namespace testsupport
