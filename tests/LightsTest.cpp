/*
 * Checks how the light level drains, how pick-ups raise it, and how large a lit square it gives.
 * The fixture records each pick-up twice, as a light tile in the world and as a rectangle in the
 * lights' own list, and an update that takes one must clear both. Tests place a player rectangle
 * in pixels, run an update and compare the level, the list, the tiles and the logged lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Tessaly/Play/Lights.h"
#include "Tessaly/World/Tile.h"
#include "Tessaly/World/World.h"
#include "tests/LogCapture.h"

namespace {

using Tessaly::Lights;
using Tessaly::Tile;
using Tessaly::World;
using Vireo::Rect;

class LightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Resize(8, 8);
        world.MakeWalledEmpty();
        for (auto [column, row] : {std::pair{2, 2}, {3, 2}, {5, 5}}) {
            Tile light = world.GetTile(column, row);
            light.type = Tessaly::TILE_LIGHT;
            world.SetTile(column, row, light);
            lights.lights.push_back(light.rect);
        }
    }

    // Updates the lights and returns the lines that logged.
    std::vector<std::string> UpdateCapturing(const Rect& player) {
        TestSupport::LogCapture log;
        lights.Update(player, world);
        return log.Lines();
    }

    World world;
    Lights lights;
};

TEST_F(LightsTest, DefaultLightRunsOutOnThe3751stUpdate) {
    Lights fresh;
    int updates = 0;
    // The map is 8 tiles of 48 pixels, 384 a side, so a player at 1000 overlaps no pick-up and the
    // level can only drain.
    const Rect farAway(1000, 1000, 32, 32);
    while (fresh.lightLevel > 0.0f) {
        fresh.Update(farAway, world);
        ++updates;
        // Ends the test if the level stops falling, where the loop would otherwise never finish.
        ASSERT_LT(updates, 5000);
    }
    EXPECT_EQ(3751, updates);
}

TEST_F(LightsTest, TwoOverlappedPickUpsAreBothTakenInOneUpdate) {
    lights.lightLevel = 100.0f;
    lights.lightDecayRate = 0.0f;
    lights.lightWorth = 10.9f;
    EXPECT_EQ((std::vector<std::string>{"Light", "Light"}),
              UpdateCapturing(Rect(2 * 48 + 30, 2 * 48 + 8, 32, 32)));
    EXPECT_EQ(120.0f, lights.lightLevel) << "the worth is truncated to 10 per pick-up";
    EXPECT_EQ(std::vector<Rect>{Rect(240, 240, 48, 48)}, lights.lights);
    EXPECT_EQ(Tessaly::TILE_EMPTY, world.GetTile(2, 2).type);
    EXPECT_EQ(Tessaly::TILE_EMPTY, world.GetTile(3, 2).type);
    EXPECT_EQ(Tessaly::TILE_LIGHT, world.GetTile(5, 5).type);
}

TEST_F(LightsTest, StandingStillOnAPickUpTakesItOnce) {
    lights.lightDecayRate = 0.0f;
    const Rect onIt(5 * 48 + 8, 5 * 48 + 8, 32, 32);
    UpdateCapturing(onIt);
    EXPECT_THAT(UpdateCapturing(onIt), testing::IsEmpty());
    EXPECT_EQ(310.0f, lights.lightLevel);
}

TEST_F(LightsTest, TouchingEdgesTakeNothing) {
    // The player's right edge, 208 + 32, meets the pick-up's left edge at 240 without overlapping
    // it.
    EXPECT_THAT(UpdateCapturing(Rect(5 * 48 - 32, 5 * 48, 32, 32)), testing::IsEmpty());
    EXPECT_EQ(3u, lights.lights.size());
}

TEST_F(LightsTest, WithoutDarknessPickUpsOnlyVanish) {
    lights.darknessEnabled = false;
    lights.lightLevel = 50.0f;
    lights.lightWorth = 10.5f;
    // The pick-up is still logged and its tile emptied; only the level stays as it was.
    EXPECT_EQ(std::vector<std::string>{"Light"},
              UpdateCapturing(Rect(5 * 48 + 8, 5 * 48 + 8, 32, 32)));
    EXPECT_EQ(50.0f, lights.lightLevel);
    EXPECT_EQ(Tessaly::TILE_EMPTY, world.GetTile(5, 5).type);
}

struct HoleCase {
    float light;
    Rect expected;
};

class LitSquareTest : public ::testing::TestWithParam<HoleCase> {};

// The square is centred on the view: light 150 gives a side of 400, so its left edge is 1000 + 512
// - 200. At light 0 a side of 100 remains.
TEST_P(LitSquareTest, IsCentredWithSideOneHundredPlusTwiceTheLight) {
    Lights lights;
    lights.lightLevel = GetParam().light;
    EXPECT_EQ(GetParam().expected, lights.LitSquare(Rect(1000, 2000, 1024, 768)));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LitSquareTest,
    ::testing::Values(HoleCase{300.0f, Rect(1000 + 512 - 350, 2000 + 384 - 350, 700, 700)},
                      HoleCase{150.0f, Rect(1000 + 512 - 200, 2000 + 384 - 200, 400, 400)},
                      HoleCase{0.0f, Rect(1000 + 512 - 50, 2000 + 384 - 50, 100, 100)}));

TEST_F(LightsTest, PickUpsCannotCarryTheLightPastTheLimit) {
    lights.lightLevel = World::LIGHT_LIMIT;
    lights.lightWorth = World::LIGHT_LIMIT;
    lights.lightDecayRate = 0.0f;
    UpdateCapturing(Rect(2 * 48, 2 * 48, 96, 48));
    EXPECT_EQ(World::LIGHT_LIMIT, lights.lightLevel);
    const Rect square = lights.LitSquare(Rect(0, 0, 1024, 768));
    // The side is worked out from the capped level, 10000000, and still fits an int.
    EXPECT_EQ(100 + 2 * 10000000, square.w);
    EXPECT_GT(square.h, 0);
}

}  // namespace
