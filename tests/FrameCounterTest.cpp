/*
 * Drives the frame counter with a hand-set clock and reads the log to check when a count is
 * reported and which ticks it includes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Vireo/FrameCounter.h"
#include "tests/LogCapture.h"

namespace {

double fakeNow = 0.0;
double FakeClock() {
    return fakeNow;
}

class FrameCounterTest : public ::testing::Test {
protected:
    void SetUp() override { fakeNow = 100.0; }
    void Count(int times) {
        for (int i = 0; i < times; ++i) {
            counter.Count(FakeClock);
        }
    }
    Vireo::FrameCounter counter;
    TestSupport::LogCapture log;
};

TEST_F(FrameCounterTest, ReportsNothingBeforeASecondHasPassed) {
    Count(1);
    fakeNow += 0.999;
    Count(200);
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

TEST_F(FrameCounterTest, CountIncludesTheReportingTickAndRestarts) {
    Count(120);
    fakeNow += 1.0;
    Count(1);
    EXPECT_EQ(std::vector<std::string>{"FPS 121"}, log.Lines());
    log.Clear();
    Count(59);
    fakeNow += 1.5;
    Count(1);
    // The 59 ticks at 101.0 plus the one at 102.5 give 60: the raw count, not divided by the 1.5
    // seconds.
    EXPECT_EQ(std::vector<std::string>{"FPS 60"}, log.Lines());
}

TEST_F(FrameCounterTest, TheFirstCallStartsTheSecond) {
    // A second measured from zero would already be over at this first call.
    fakeNow = 5000.0;
    Count(1);
    fakeNow += 0.5;
    Count(1);
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

}  // namespace
