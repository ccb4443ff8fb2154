#pragma once
// The engine's random sources all draw from the C library generator (rand,
// seeded with srand), except the 1/f noise generator, which has its own
// generator. Both are seeded from the seed clock: the current calendar time
// in whole seconds, unless a test installs a clock of its own.
//
//   setSeedClock, seedClockSeconds ... where seeds come from
//   reseedFromClock .................. srand(seedClockSeconds())
//   uniformDraw ...................... one of 0.00, 0.01, ..., 0.99
//   randomBool, randomUnit ........... the random walk's helpers

#include <cstdint>
#include <functional>

namespace engine {

using SeedClock = std::function<std::int64_t()>;

// Replaces the clock; an empty function restores the calendar clock.
void setSeedClock(SeedClock clock);
// The clock's current reading, in whole seconds.
std::int64_t seedClockSeconds();
// Restarts the C library generator at the clock's reading. Every
// distribution does this when it is created.
void reseedFromClock();

// The generator's next value modulo 100, divided by 100.
double uniformDraw();
// True when the generator's next value is odd.
bool randomBool();
// One uniformDraw, as a float.
float randomUnit();

} // namespace engine
