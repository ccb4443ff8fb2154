#pragma once
// Frame pacing and the measured frame rate. The run loop sleeps until each
// frame's deadline itself rather than trusting vertical sync to hold the rate.

#include <cstdint>

namespace tk {

class FramePacer {
public:
    // A frame longer than this is a stall (a modal dialog, a dragged window): it is
    // left out of the measured rate and the schedule restarts after it.
    static constexpr double stallSeconds = 0.25;
    // Weight of the newest frame in the smoothed frame time.
    static constexpr double smoothing = 0.1;

    // Target frames per second; 0 or less means no limit.
    void setTargetRate(double framesPerSecond);
    double getTargetRate() const { return targetRate_; }

    // Records that a frame ended at `nowSeconds` (a monotonic clock) and returns how many
    // seconds to wait before the next frame starts (0 when late or unlimited).
    double frameEnded(double nowSeconds);

    // The smoothed measured rate: the target (60 by default) until a frame was measured.
    double measuredRate() const;
    // Fixes the measured rate (the test driver's frames take no real time).
    void fixMeasuredRate(double framesPerSecond);
    // Frames measured so far.
    std::uint64_t measuredFrames() const { return frames_; }

private:
    double targetRate_ = 60.0;
    double lastEnd_ = -1.0;
    double deadline_ = 0.0;
    double smoothedFrameTime_ = 0.0;
    double fixedRate_ = 0.0;
    std::uint64_t frames_ = 0;
};

}  // namespace tk
