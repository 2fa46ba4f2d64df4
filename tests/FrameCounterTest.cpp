#include <gtest/gtest.h>

#include <sstream>

#include "Vireo/FrameCounter.h"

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
            counter.Count(FakeClock, out);
        }
    }
    Vireo::FrameCounter counter;
    std::ostringstream out;
};

TEST_F(FrameCounterTest, ReportsNothingBeforeASecondHasPassed) {
    Count(1);
    fakeNow += 0.999;
    Count(200);
    EXPECT_EQ("", out.str());
}

TEST_F(FrameCounterTest, CountIncludesTheReportingTickAndRestarts) {
    Count(120);
    fakeNow += 1.0;
    Count(1);
    EXPECT_EQ("FPS 121\n", out.str());
    out.str("");
    Count(59);
    fakeNow += 1.5;
    Count(1);
    EXPECT_EQ("FPS 60\n", out.str());
}

TEST_F(FrameCounterTest, TheFirstCallStartsTheSecond) {
    fakeNow = 5000.0;
    Count(1);
    fakeNow += 0.5;
    Count(1);
    EXPECT_EQ("", out.str());
}

}  // namespace
