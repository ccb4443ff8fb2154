#include "toolkit/FramePacer.h"

namespace tk {

void FramePacer::setTargetRate(double framesPerSecond) {
    targetRate_ = framesPerSecond > 0 ? framesPerSecond : 0;
}

double FramePacer::frameEnded(double nowSeconds) {
    if (lastEnd_ < 0) {
        // The first frame: nothing to measure yet; the schedule starts now.
        lastEnd_ = nowSeconds;
        deadline_ = nowSeconds;
        return 0;
    }
    const double frameTime = nowSeconds - lastEnd_;
    lastEnd_ = nowSeconds;
    const bool stalled = frameTime > stallSeconds;
    if (frameTime > 0 && !stalled) {
        smoothedFrameTime_ = frames_ == 0 ? frameTime : smoothedFrameTime_ + smoothing * (frameTime - smoothedFrameTime_);
        ++frames_;
    }
    if (targetRate_ <= 0) return 0;
    const double period = 1.0 / targetRate_;
    deadline_ += period;
    // Far behind (a stall, or frames slower than the target): restart the schedule
    // instead of rushing frames to catch up.
    if (stalled || nowSeconds - deadline_ > period) deadline_ = nowSeconds;
    return deadline_ > nowSeconds ? deadline_ - nowSeconds : 0;
}

double FramePacer::measuredRate() const {
    if (fixedRate_ > 0) return fixedRate_;
    if (frames_ == 0 || smoothedFrameTime_ <= 0) return 60.0;
    return 1.0 / smoothedFrameTime_;
}

void FramePacer::fixMeasuredRate(double framesPerSecond) { fixedRate_ = framesPerSecond > 0 ? framesPerSecond : 0; }

}  // namespace tk
