// The frame pacer on a clock of our own: waits, measured rate, stalls.

#include <gtest/gtest.h>

#include "toolkit/FramePacer.h"

namespace {

TEST(FramePacer, measures60UntilAFrameWasTimed) {
    tk::FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.measuredRate(), 60.0);
    pacer.setTargetRate(30);
    pacer.frameEnded(1.0);  // the first frame only starts the clock
    EXPECT_DOUBLE_EQ(pacer.measuredRate(), 60.0);
}

TEST(FramePacer, waitsOutTheRestOfEachFrameOnASteadySchedule) {
    tk::FramePacer pacer;
    pacer.setTargetRate(50);  // 20 ms frames
    EXPECT_DOUBLE_EQ(pacer.frameEnded(10.000), 0.0);
    // Drawing took 5 ms: wait the other 15.
    EXPECT_NEAR(pacer.frameEnded(10.005), 0.015, 1e-9);
    // The next frame starts at 10.020 and takes 12 ms: wait until 10.040.
    EXPECT_NEAR(pacer.frameEnded(10.032), 0.008, 1e-9);
    // A late frame (25 ms) waits nothing; the schedule is kept, so the next one catches up.
    EXPECT_DOUBLE_EQ(pacer.frameEnded(10.065), 0.0);
    EXPECT_NEAR(pacer.frameEnded(10.070), 0.010, 1e-9);
}

TEST(FramePacer, theMeasuredRateFollowsTheRealFrameTimeSmoothly) {
    tk::FramePacer pacer;
    double now = 0;
    pacer.frameEnded(now);
    for (int i = 0; i < 200; ++i) pacer.frameEnded(now += 1.0 / 30);
    EXPECT_NEAR(pacer.measuredRate(), 30.0, 0.01);
    // One slow frame moves the smoothed rate only a little.
    pacer.frameEnded(now += 0.1);
    EXPECT_GT(pacer.measuredRate(), 20.0);
    EXPECT_LT(pacer.measuredRate(), 30.0);
}

TEST(FramePacer, aStallIsLeftOutOfTheRateAndRestartsTheSchedule) {
    tk::FramePacer pacer;
    pacer.setTargetRate(60);
    double now = 0;
    pacer.frameEnded(now);
    for (int i = 0; i < 100; ++i) pacer.frameEnded(now += 1.0 / 60);
    const auto frames = pacer.measuredFrames();
    // A modal dialog held the main thread for 5 seconds.
    EXPECT_DOUBLE_EQ(pacer.frameEnded(now += 5.0), 0.0);
    EXPECT_EQ(pacer.measuredFrames(), frames);
    EXPECT_NEAR(pacer.measuredRate(), 60.0, 0.01);
    // Frames go on at the target from the stall on, not rushing to catch up.
    EXPECT_NEAR(pacer.frameEnded(now + 0.004), 1.0 / 60 - 0.004, 1e-9);
}

TEST(FramePacer, noTargetMeansNoWaitingAndAFixedRateOverridesTheMeasurement) {
    tk::FramePacer pacer;
    pacer.setTargetRate(0);
    pacer.frameEnded(0);
    EXPECT_DOUBLE_EQ(pacer.frameEnded(0.001), 0.0);
    pacer.fixMeasuredRate(24);
    EXPECT_DOUBLE_EQ(pacer.measuredRate(), 24.0);
    pacer.fixMeasuredRate(0);
    EXPECT_NEAR(pacer.measuredRate(), 1000.0, 1e-6);
}

}  // namespace
