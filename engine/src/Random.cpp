/*
 * Wraps the C library generator: reseedFromClock seeds std::rand from an installable clock, or
 * from std::time when no clock is installed, and the draws below all come from std::rand.
 */
#include "engine/Random.h"

#include <cstdlib>
#include <ctime>
#include <utility>

namespace engine {

namespace {
SeedClock& installedClock() {
    static SeedClock clock;
    return clock;
}
} // namespace

void setSeedClock(SeedClock clock) { installedClock() = std::move(clock); }

std::int64_t seedClockSeconds() {
    if (installedClock()) return installedClock()();
    return static_cast<std::int64_t>(std::time(nullptr));
}

void reseedFromClock() { std::srand(static_cast<unsigned>(seedClockSeconds())); }

// Yields one of 100 values from 0.00 to 0.99 in steps of 0.01; for example, rand() of 1234 gives
// 34 / 100 = 0.34.
double uniformDraw() { return (std::rand() % 100) / 100.0; }

bool randomBool() { return std::rand() % 2 != 0; }

float randomUnit() { return static_cast<float>(uniformDraw()); }

} // namespace engine
