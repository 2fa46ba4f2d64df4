/*
 * Runs the pacer against a clock moved by hand, so that long stretches of loop time pass at once
 * and the counts repeat exactly. RunFor() asks the pacer on each pass and moves the shared fakeNow
 * on by the cost of a tick or by the sleep. Each test sets fakeNow before Start().
 */
#include <gtest/gtest.h>

#include "Vireo/TickPacer.h"

namespace {

constexpr double TICK = 0.01667666753590107;

double fakeNow = 0.0;
double FakeClock() {
    return fakeNow;
}

// Drives the pacer the way the main loop does: a pass either ticks or sleeps 1 ms.
struct LoopRun {
    int ticks = 0;
    int sleeps = 0;
    int longestTickRun = 0;
};

LoopRun RunFor(Vireo::TickPacer& pacer, double seconds, double tickCost) {
    LoopRun run;
    int tickRun = 0;
    const double end = fakeNow + seconds;
    while (fakeNow < end) {
        if (pacer.Pass(FakeClock)) {
            ++run.ticks;
            ++tickRun;
            run.longestTickRun = std::max(run.longestTickRun, tickRun);
            fakeNow += tickCost;
        } else {
            ++run.sleeps;
            tickRun = 0;
            fakeNow += 0.001;
        }
    }
    return run;
}

TEST(TickPacerTest, IdleLoopTicksAboutSixtyTimesASecondAndSleepsBetween) {
    fakeNow = 10.0;
    Vireo::TickPacer pacer(TICK);
    pacer.Start(FakeClock);
    const LoopRun run = RunFor(pacer, 10.0, 0.002);
    // 10 s / 0.0166767 s is about 599.6 ticks.
    EXPECT_NEAR(600, run.ticks, 2);
    EXPECT_EQ(1, run.longestTickRun);
    EXPECT_GT(run.sleeps, 0);
}

TEST(TickPacerTest, AStallIsMadeUpByTicksBackToBackThenSleepingResumes) {
    fakeNow = 10.0;
    Vireo::TickPacer pacer(TICK);
    pacer.Start(FakeClock);
    RunFor(pacer, 1.0, 0.002);
    fakeNow += 2.0;  // a slow level load inside a tick
    const LoopRun run = RunFor(pacer, 1.0, 0.0001);
    // The 2 s lost hold about 119.9 ticks. Running them at 0.1 ms each adds only some 12 ms, less
    // than one more tick.
    EXPECT_NEAR(2.0 / TICK, run.longestTickRun, 2);
    EXPECT_LT(pacer.Accumulator(), TICK);
    EXPECT_GT(run.sleeps, 0);
}

TEST(TickPacerTest, NoTickBeforeOneTickLengthHasBuiltUp) {
    fakeNow = 0.0;
    Vireo::TickPacer pacer(TICK);
    pacer.Start(FakeClock);
    fakeNow += TICK * 0.99;
    EXPECT_FALSE(pacer.Pass(FakeClock));
    // 0.99 and 0.02 make 1.01 tick lengths: enough for one tick, and the 0.01 left over is too
    // little for a second.
    fakeNow += TICK * 0.02;
    EXPECT_TRUE(pacer.Pass(FakeClock));
    EXPECT_FALSE(pacer.Pass(FakeClock));
}

}  // namespace
