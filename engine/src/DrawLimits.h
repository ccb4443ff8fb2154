#pragma once
// How often a draw may be tried again before the code gives up and takes a
// fallback. Every loop that redraws until a value suits counts against one
// of these, so no distribution can make a compose hang.

namespace engine::draws {

// Redraws of a figure that does not fit (longer than a bar, or past the rest
// of the bar) before the composer takes the figure of the room that is left.
inline constexpr int maxRedraws = 20;

// Draws that keep going after every regular try has failed, and figures of
// no length in one bar, before the composer takes the longest figure that fits.
inline constexpr int maxFreeDraws = 10000;

// Tries of a rejection sampler that may never accept (a beta distribution of
// negative shape) before it returns 0.
inline constexpr int maxRejections = 100000;

} // namespace engine::draws
