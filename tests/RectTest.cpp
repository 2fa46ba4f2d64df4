/*
 * Checks that rectangles overlap only where they share area, and that Rect and Color hand over
 * their fields and defaults. The overlap cases try each pair in both orders, while the pointer
 * test sweeps a 1 by 1 rectangle over a box and past its edges.
 */
#include <gtest/gtest.h>

#include "Vireo/Color.h"
#include "Vireo/Rect.h"
#include "Vireo/SdlRect.h"

namespace {

using Vireo::Rect;

struct OverlapCase {
    Rect a;
    Rect b;
    bool expected;
};

class RectOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(RectOverlapTest, IsOpenAndSymmetric) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(c.expected, c.a.Intersects(c.b));
    EXPECT_EQ(c.expected, c.b.Intersects(c.a));
}

// Touching is not overlapping: {-5, -5, 6, 6} ends at 1 and covers pixel 0 of the first box, while
// {-5, -5, 5, 5} ends at 0 and only meets its corner.
INSTANTIATE_TEST_SUITE_P(Cases, RectOverlapTest,
                         ::testing::Values(OverlapCase{{0, 0, 10, 10}, {10, 0, 10, 10}, false},
                                           OverlapCase{{0, 0, 10, 10}, {0, 10, 10, 10}, false},
                                           OverlapCase{{0, 0, 10, 10}, {9, 9, 10, 10}, true},
                                           OverlapCase{{0, 0, 10, 10}, {2, 2, 3, 3}, true},
                                           OverlapCase{{0, 0, 10, 10}, {10, 10, 0, 0}, false},
                                           OverlapCase{{0, 0, 10, 10}, {-5, -5, 6, 6}, true},
                                           OverlapCase{{0, 0, 10, 10}, {-5, -5, 5, 5}, false}));

TEST(RectTest, PointerHitsTheBoxExactlyInsideItsPixels) {
    const Rect box(0, 0, 100, 30);
    for (int y = -1; y <= 31; ++y) {
        // At x = 99 the pointer covers the last column of the box; at x = 100 it only touches the
        // edge.
        for (int x = -1; x <= 101; ++x) {
            const bool inside = x >= 0 && x <= 99 && y >= 0 && y <= 29;
            EXPECT_EQ(inside, Rect(x, y, 1, 1).Intersects(box)) << x << ", " << y;
        }
    }
}

TEST(RectTest, SetAndSdlRectCarryTheFields) {
    Rect rect;
    EXPECT_EQ(Rect(0, 0, 0, 0), rect);
    // Four different values, one of them negative, would show swapped fields or a lost sign.
    rect.Set(-3, 4, 50, 60);
    const SDL_Rect sdl = Vireo::ToSDLRect(rect);
    EXPECT_EQ(-3, sdl.x);
    EXPECT_EQ(4, sdl.y);
    EXPECT_EQ(50, sdl.w);
    EXPECT_EQ(60, sdl.h);
}

TEST(ColorTest, ThreeComponentsAreOpaqueAndDefaultIsClear) {
    EXPECT_EQ(Vireo::Color(0, 122, 204, 255), Vireo::Color(0, 122, 204));
    EXPECT_EQ(Vireo::Color(0, 0, 0, 0), Vireo::Color());
}

}  // namespace
