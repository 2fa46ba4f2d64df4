#include <gtest/gtest.h>

#include "Tessaly/UI/Fade.h"

namespace {

using Tessaly::Fade;

struct FadeCase {
    float speed;
    int ticksToCover;  // the step that passes 255 and turns to uncovering
    int ticksToEnd;    // the step that passes 0 and goes idle
};

class FadeTest : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadeTest, CoversAndUncoversInAnExactNumberOfTicks) {
    Fade fade(0.0f, GetParam().speed, true, false);
    fade.Update();
    EXPECT_EQ(0.0f, fade.alpha) << "an idle fade does not move";
    fade.active = true;
    int ticks = 0;
    while (fade.rising) {
        fade.Update();
        ++ticks;
        ASSERT_LT(ticks, 1000);
    }
    EXPECT_EQ(GetParam().ticksToCover, ticks);
    EXPECT_EQ(255.0f, fade.alpha);
    EXPECT_TRUE(fade.IsCovered());
    ticks = 0;
    while (fade.active) {
        fade.Update();
        ++ticks;
        ASSERT_LT(ticks, 1000);
    }
    EXPECT_EQ(GetParam().ticksToEnd, ticks);
    EXPECT_EQ(0.0f, fade.alpha);
    EXPECT_TRUE(fade.rising);
}

// The screen fade, and the play screen's own, which fully blackens the view on its 85th step
// and turns on the 86th.
INSTANTIATE_TEST_SUITE_P(Speeds, FadeTest,
                         ::testing::Values(FadeCase{1.4f, 183, 183}, FadeCase{3.0f, 86, 86}));

TEST(FadeSpeedTest, PlayScreenFadeIsBlackAfter85Steps) {
    Fade fade(0.0f, 3.0f, true, true);
    for (int i = 0; i < 85; ++i) {
        fade.Update();
    }
    EXPECT_EQ(255.0f, fade.alpha);
    EXPECT_TRUE(fade.rising);
    fade.Update();
    EXPECT_FALSE(fade.rising);
}

}  // namespace
