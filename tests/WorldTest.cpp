/*
 * Pins down what World promises about its grid: the maze it starts with, resizing, the walled
 * empty room, and reads and writes at and beyond the edges. Each test builds its own World and
 * checks it through GetTile and the public fields. Where a call is refused, the log is captured as
 * well, because a refusal must leave the grid alone and say why.
 */
#include <gtest/gtest.h>

#include "Tessaly/World/World.h"
#include "Vireo/Log.h"
#include "tests/LogCapture.h"
#include "tests/TestSupport.h"

namespace {

using Tessaly::Tile;
using Tessaly::World;

// The inside of the maze is checked loosely, since any mix of block and floor is valid there. Only
// the top row and left column are required to be wall; the right and bottom edges may be open.
TEST(WorldTest, FreshWorldIsAGeneratedMazeWalledAtTopAndLeft) {
    World world;
    ASSERT_EQ(32, world.width);
    ASSERT_EQ(32, world.height);
    ASSERT_EQ(32, world.tiles.Width());
    ASSERT_EQ(32, world.tiles.Height());
    for (int column = 0; column < 32; ++column) {
        for (int row = 0; row < 32; ++row) {
            const Tile tile = world.GetTile(column, row);
            EXPECT_EQ(Vireo::Rect(column * 48, row * 48, 48, 48), tile.rect);
            EXPECT_FALSE(tile.HasDestination());
            if (column == 4 && row == 4) {
                EXPECT_EQ(Tessaly::TILE_START, tile.type);
            } else if (column == 0 || row == 0) {
                EXPECT_EQ(Tessaly::TILE_BLOCK, tile.type);
            } else {
                EXPECT_TRUE(tile.type == Tessaly::TILE_BLOCK || tile.type == Tessaly::TILE_EMPTY);
            }
            // Solidity follows the type: blocks are solid, while floor and the start tile are not.
            EXPECT_EQ(tile.type == Tessaly::TILE_BLOCK, tile.solid) << column << ", " << row;
        }
    }
    // The start tile (4, 4) begins at 4 * 48 = 192, so 200 puts the player 8 pixels inside it.
    EXPECT_EQ(200.0f, world.startX);
    EXPECT_EQ(200.0f, world.startY);
    EXPECT_TRUE(world.lights.empty());
    EXPECT_EQ(300.0f, world.lightSettings.defaultLightLevel);
    EXPECT_FLOAT_EQ(0.08f, world.lightSettings.lightDecayRate);
    EXPECT_EQ(10.0f, world.lightSettings.lightWorth);
    EXPECT_TRUE(world.lightSettings.darknessEnabled);
}

TEST(WorldTest, ResizeThenWalledEmptyGivesBorderWallsAndEmptyInside) {
    World world;
    world.SetLightWorth(42.0f);
    EXPECT_TRUE(world.Resize(5, 5));
    // Resize also puts the light settings back: the worth of 42 set above is 10 again.
    EXPECT_EQ(10.0f, world.lightSettings.lightWorth);
    world.MakeWalledEmpty();
    int walls = 0;
    int empty = 0;
    for (int column = 0; column < 5; ++column) {
        for (int row = 0; row < 5; ++row) {
            const Tile tile = world.GetTile(column, row);
            const bool border = column == 0 || row == 0 || column == 4 || row == 4;
            EXPECT_EQ(border ? Tessaly::TILE_BLOCK : Tessaly::TILE_EMPTY, tile.type);
            EXPECT_EQ(border, tile.solid);
            walls += tile.solid;
            empty += tile.type == Tessaly::TILE_EMPTY;
        }
    }
    // A 5 x 5 grid has 25 tiles and a 3 x 3 inside, which leaves 16 for the border.
    EXPECT_EQ(16, walls);
    EXPECT_EQ(9, empty);
}

TEST(WorldTest, OutsideTilesAreNeutralAndCannotBeSet) {
    World world;
    world.Resize(6, 3);
    // One step past each of the four edges of a 6 x 3 grid.
    for (auto [column, row] : {std::pair{-1, 0}, {6, 0}, {0, -1}, {0, 3}}) {
        const Tile outside = world.GetTile(column, row);
        EXPECT_FALSE(outside.solid);
        EXPECT_EQ(Tessaly::TILE_EMPTY, outside.type);
        EXPECT_FALSE(world.IsInside(column, row));
    }
    Tile wall;
    wall.type = Tessaly::TILE_BLOCK;
    wall.solid = true;
    // Capturing starts just before the write, so the list must hold SetTile's message and nothing
    // from the resize.
    TestSupport::LogCapture log;
    world.SetTile(6, 0, wall);
    const auto messages = log.Messages();
    EXPECT_EQ(
        std::vector<std::string>{
            "[DEBUG] Tile couldn't be set at 6 ; 0 because it's not in the map!"},
        messages);
}

// Starts from the stored tile so that its rectangle is kept: column 2, row 3 gives (96, 144).
TEST(WorldTest, SetTileOverwritesEveryField) {
    World world;
    Tile tile = world.GetTile(2, 3);
    tile.type = Tessaly::TILE_RED_PORTAL;
    tile.solid = false;
    tile.destinationX = 7.0f;
    tile.destinationY = 1.0f;
    world.SetTile(2, 3, tile);
    const Tile stored = world.GetTile(2, 3);
    EXPECT_EQ(Tessaly::TILE_RED_PORTAL, stored.type);
    EXPECT_EQ(7.0f, stored.destinationX);
    EXPECT_EQ(1.0f, stored.destinationY);
    EXPECT_EQ(Vireo::Rect(96, 144, 48, 48), stored.rect);
}

struct BadSize {
    int width;
    int height;
};

class WorldBadSizeTest : public ::testing::TestWithParam<BadSize> {};

// A refused resize returns false, logs one error naming the size, and keeps both the dimensions
// and the tiles.
TEST_P(WorldBadSizeTest, ResizeRefusesAndKeepsTheGrid) {
    World world;
    world.Resize(7, 9);
    // Makes tile (1, 1) certain to be floor, so the last check can tell that the old tiles
    // survived.
    world.MakeWalledEmpty();
    // The error count is shared by the whole process, so the test compares it with its value
    // beforehand.
    const long errors = Vireo::Log::ErrorCount();
    TestSupport::LogCapture log;
    const bool resized = world.Resize(GetParam().width, GetParam().height);
    EXPECT_FALSE(resized);
    EXPECT_EQ(errors + 1, Vireo::Log::ErrorCount());
    const std::string size =
        std::to_string(GetParam().width) + " x " + std::to_string(GetParam().height);
    EXPECT_EQ(1, log.CountStarting("[ERROR] Couldn't resize map to " + size)) << log;
    EXPECT_EQ(7, world.width);
    EXPECT_EQ(9, world.height);
    EXPECT_TRUE(world.IsInside(6, 8));
    EXPECT_EQ(Tessaly::TILE_EMPTY, world.GetTile(1, 1).type);
}

// Zero and negative sides come first. 4097 x 4096 is 16781312 tiles, 4096 more than the largest
// grid accepted below. The last two have products that do not fit in 32 bits, so a size check that
// wrapped could let them through.
INSTANTIATE_TEST_SUITE_P(Cases, WorldBadSizeTest,
                         ::testing::Values(BadSize{0, 5}, BadSize{5, 0}, BadSize{-3, 4},
                                           BadSize{4097, 4096}, BadSize{100000, 100000},
                                           BadSize{2147483647, 2147483647}));

// The limit is on the number of tiles, not on a side: 16777216 x 1 passes although its width is
// far above the 4097 refused earlier.
TEST(WorldTest, LargestAllowedGridIsBuilt) {
    World world;
    EXPECT_TRUE(world.Resize(16777216, 1));
    EXPECT_EQ(16777216, world.width);
    EXPECT_TRUE(world.IsInside(16777215, 0));
}

}  // namespace
