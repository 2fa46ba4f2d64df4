/*
 * Checks the darkness as pixels read back after Darkness::Draw and as plain numbers from LitSquare
 * and BarWidth. The pixel tests go through DrawAt, which clears the frame to white first, so a
 * second call in one test starts afresh. Black then marks what was darkened, white what stayed lit
 * and red the bar.
 */
#include <gtest/gtest.h>

#include "Tessaly/Play/Darkness.h"
#include "Tessaly/World/World.h"
#include "Vireo/Engine.h"
#include "tests/SdlTestSession.h"
#include "tests/TestSupport.h"

namespace {

using Vireo::Color;
using Vireo::Rect;

const Color BLACK(0, 0, 0);
const Color WHITE(255, 255, 255);
const Color BAR(255, 0, 0);

// The darkness drawn over a white frame, read back from the window. The overlay image is left
// out so the lit square stays plain white; the light bar is a red image.
class DarknessDrawTest : public TestSupport::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        engine = std::make_unique<Vireo::Engine>(display.get());
        const std::string bar = directory.File("bar.png");
        WritePng(bar, 16, 10, BAR);
        engine->textures.AddTexture(*display, bar, 6);
        // Far from the origin, so darkness placed in world coordinates instead of window pixels
        // would miss the spots the tests read.
        display->camera = Vireo::Rect(5000, 3000, 1024, 768);
    }
    void TearDown() override {
        // The engine was built on the display and goes first, while the display is still there.
        engine.reset();
        RendererTest::TearDown();
    }
    void DrawAt(float light) {
        display->SetRenderColor(255, 255, 255);
        display->Clear();
        darkness.Draw(*engine, light);
    }

    TestSupport::TemporaryDirectory directory;
    std::unique_ptr<Vireo::Engine> engine;
    Tessaly::Darkness darkness;
};

TEST_F(DarknessDrawTest, EverythingOutsideTheLitSquareIsBlack) {
    DrawAt(150.0f);
    // A 400 x 400 square centred in the window: x 312 to 711, y 184 to 583.
    EXPECT_EQ(BLACK, PixelAt(311, 300));
    EXPECT_EQ(WHITE, PixelAt(312, 300));
    EXPECT_EQ(WHITE, PixelAt(711, 300));
    EXPECT_EQ(BLACK, PixelAt(712, 300));
    EXPECT_EQ(BLACK, PixelAt(500, 183));
    EXPECT_EQ(WHITE, PixelAt(500, 184));
    EXPECT_EQ(WHITE, PixelAt(500, 583));
    EXPECT_EQ(BLACK, PixelAt(500, 584));
    EXPECT_EQ(BLACK, PixelAt(0, 767));
    EXPECT_EQ(BLACK, PixelAt(1023, 0));
    EXPECT_EQ(WHITE, display->color) << "the draw colour is restored";
}

TEST_F(DarknessDrawTest, BarFillsAlongTheTopInProportionToTheLight) {
    DrawAt(150.0f);
    // Half of 1004 pixels from x 10, 10 pixels high from y 10.
    EXPECT_EQ(BAR, PixelAt(10, 10));
    // The bar's last pixel: 10 + 502 - 1 = 511 across and 10 + 10 - 1 = 19 down.
    EXPECT_EQ(BAR, PixelAt(511, 19));
    EXPECT_EQ(BLACK, PixelAt(512, 15));
    EXPECT_EQ(BLACK, PixelAt(100, 20));
    // The square is now 1000 wide, x 12 to 1011, so x 1013 lies in the right band and is red only
    // if the bar is drawn after it.
    DrawAt(450.0f);
    EXPECT_EQ(BAR, PixelAt(1013, 15)) << "full past 300, over the band on the right";
    EXPECT_EQ(BLACK, PixelAt(1014, 15));
}

TEST_F(DarknessDrawTest, AHoleLargerThanTheViewLeavesNoBand) {
    // The side is 100 + 2 * 500 = 1100, so the square runs from x -38 to 1061 and y -166 to 933,
    // past each window edge. The points read below keep clear of the bar at the top.
    DrawAt(500.0f);
    for (auto [x, y] : {std::pair{0, 767}, {1023, 767}, {0, 300}, {1023, 300}, {500, 760}}) {
        EXPECT_EQ(WHITE, PixelAt(x, y)) << x << ", " << y;
    }
}

struct SquareCase {
    float light;
    Rect expected;
};

class LitSquareTest : public ::testing::TestWithParam<SquareCase> {};

TEST_P(LitSquareTest, IsCentredWithSideOneHundredPlusTwiceTheLight) {
    // The view's own corner counts: its centre is 1512, 2384, so light 300 gives a square of 700
    // at 1162, 2034.
    EXPECT_EQ(GetParam().expected,
              Tessaly::Darkness::LitSquare(Rect(1000, 2000, 1024, 768), GetParam().light));
}

// The last case is the most light the rules let a player carry: the square still fits an int.
INSTANTIATE_TEST_SUITE_P(
    Levels, LitSquareTest,
    ::testing::Values(SquareCase{300.0f, Rect(1000 + 512 - 350, 2000 + 384 - 350, 700, 700)},
                      SquareCase{150.0f, Rect(1000 + 512 - 200, 2000 + 384 - 200, 400, 400)},
                      SquareCase{0.0f, Rect(1000 + 512 - 50, 2000 + 384 - 50, 100, 100)},
                      SquareCase{Tessaly::World::LIGHT_LIMIT,
                                 Rect(1000 + 512 - 10000050, 2000 + 384 - 10000050,
                                      100 + 2 * 10000000, 100 + 2 * 10000000)}));

struct BarCase {
    float light;
    int width;
};

class BarWidthTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarWidthTest, IsTheShareOfThreeHundredWithinTheMargins) {
    EXPECT_EQ(GetParam().width, Tessaly::Darkness::BarWidth(1024, GetParam().light));
}

// The full width is 1024 less 10 on either side. Light above 300 stays at 1004, and light just
// below zero gives 0, not a negative width.
INSTANTIATE_TEST_SUITE_P(Levels, BarWidthTest,
                         ::testing::Values(BarCase{300.0f, 1004}, BarCase{150.0f, 502},
                                           BarCase{450.0f, 1004}, BarCase{-0.05f, 0}));

}  // namespace
