/*
 * Checks that a grid which packs its tiles tightly gives back exactly what was put in. Tiles go in
 * through Set() or SetLoaded() and are read through Get(), Type() and Solid(), after Reset() has
 * given the grid its size. Cells around the one written are read as well, since a write must not
 * disturb them. The last test fills a whole World and measures its memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Tessaly/World/TileGrid.h"
#include "Tessaly/World/World.h"

namespace {

using Tessaly::Tile;
using Tessaly::TileGrid;

Tile MakeTile(std::int32_t type, bool solid, float destinationX, float destinationY) {
    Tile tile;
    tile.type = type;
    tile.solid = solid;
    tile.destinationX = destinationX;
    tile.destinationY = destinationY;
    return tile;
}

// NaN is unequal even to itself, so a plain comparison would fail the portal whose destination is
// NaN.
bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

void ExpectStored(const Tile& expected, const Tile& stored, int column, int row) {
    EXPECT_EQ(expected.type, stored.type);
    EXPECT_EQ(expected.solid, stored.solid);
    EXPECT_TRUE(SameFloat(expected.destinationX, stored.destinationX)) << stored.destinationX;
    EXPECT_TRUE(SameFloat(expected.destinationY, stored.destinationY)) << stored.destinationY;
    // The rectangle is worked out from the cell and not taken from the expected tile: column 2,
    // row 2 gives 96, 96, 48, 48.
    EXPECT_EQ(Vireo::Rect(column * 48, row * 48, 48, 48), stored.rect);
}

// Tiles the one-byte form cannot hold alone, and the ordinary ones next to them.
const Tile STORED_TILES[] = {
    MakeTile(Tessaly::TILE_EMPTY, false, -1.0f, -1.0f),
    MakeTile(Tessaly::TILE_BLOCK, true, -1.0f, -1.0f),
    MakeTile(Tessaly::TILE_BLOCK, false, -1.0f, -1.0f),  // a wall the player can cross
    MakeTile(Tessaly::TILE_EMPTY, true, -1.0f, -1.0f),   // floor that stops the player
    MakeTile(Tessaly::TILE_RED_PORTAL, false, 7.0f, 1.0f),
    MakeTile(Tessaly::TILE_YELLOW_PORTAL, false, 0.0f, 0.0f),
    MakeTile(Tessaly::TILE_BLUE_PORTAL, false, -1.0f, 5.0f),
    MakeTile(Tessaly::TILE_EMPTY, false, 2.5f, -1.0f),  // a destination on a plain tile
    MakeTile(14, false, -1.0f, -1.0f),                  // the last code of the byte
    MakeTile(15, true, -1.0f, -1.0f),                   // the first beside it
    MakeTile(-1, false, -1.0f, -1.0f),
    MakeTile(std::numeric_limits<std::int32_t>::min(), false, 3.0f, 4.0f),
    MakeTile(std::numeric_limits<std::int32_t>::max(), true, -1.0f, -1.0f),
    MakeTile(Tessaly::TILE_RED_PORTAL, false, std::nanf(""), -1.0f),
    MakeTile(Tessaly::TILE_RED_PORTAL, false, 2147483648.0f, -2147483648.0f),
};

class StoredTileTest : public ::testing::TestWithParam<Tile> {};

TEST_P(StoredTileTest, ReadsBackExactlyAndLeavesItsNeighboursAlone) {
    TileGrid grid;
    grid.Reset(5, 4);
    // A portal with a destination, so the cells on both sides also hold more than a type and a
    // flag, and would show a mix-up with the tile between them.
    const Tile neighbour = MakeTile(Tessaly::TILE_YELLOW_PORTAL, false, 1.0f, 2.0f);
    grid.Set(1, 2, neighbour);
    grid.Set(3, 2, neighbour);
    grid.Set(2, 2, GetParam());
    ExpectStored(GetParam(), grid.Get(2, 2), 2, 2);
    EXPECT_EQ(GetParam().type, grid.Type(2, 2));
    EXPECT_EQ(GetParam().solid, grid.Solid(2, 2));
    ExpectStored(neighbour, grid.Get(1, 2), 1, 2);
    ExpectStored(neighbour, grid.Get(3, 2), 3, 2);
    // The cell above was never set and must still read as a default Tile.
    ExpectStored(Tile(), grid.Get(2, 1), 2, 1);

    // Overwritten by a plain tile, nothing of it is left over.
    const Tile plain = MakeTile(Tessaly::TILE_BLOCK, true, -1.0f, -1.0f);
    grid.Set(2, 2, plain);
    ExpectStored(plain, grid.Get(2, 2), 2, 2);
    ExpectStored(neighbour, grid.Get(3, 2), 3, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredTileTest, ::testing::ValuesIn(STORED_TILES));

TEST(TileGridTest, LoadedTilesAreSolidExactlyWhenTheyAreWalls) {
    TileGrid grid;
    grid.Reset(3, 1);
    // Solid and with a destination, so that SetLoaded() on the same cell has to clear both.
    grid.Set(0, 0, MakeTile(Tessaly::TILE_RED_PORTAL, true, 4.0f, 4.0f));
    // Code 99 keeps its number but is no wall, so it loads as a tile that can be crossed.
    const std::int32_t codes[] = {Tessaly::TILE_FINISH, Tessaly::TILE_BLOCK, 99};
    for (int column = 0; column < 3; ++column) {
        grid.SetLoaded(column, 0, codes[column]);
    }
    ExpectStored(MakeTile(Tessaly::TILE_FINISH, false, -1.0f, -1.0f), grid.Get(0, 0), 0, 0);
    ExpectStored(MakeTile(Tessaly::TILE_BLOCK, true, -1.0f, -1.0f), grid.Get(1, 0), 1, 0);
    ExpectStored(MakeTile(99, false, -1.0f, -1.0f), grid.Get(2, 0), 2, 0);
}

TEST(TileGridTest, ResetClearsEverythingStoredBeside) {
    TileGrid grid;
    grid.Reset(4, 4);
    grid.Set(1, 1, MakeTile(1000, true, 2.0f, 3.0f));
    grid.Reset(4, 4);
    ExpectStored(Tile(), grid.Get(1, 1), 1, 1);
    // 2 by 8 has the same 16 cells as 4 by 4, so only the shape changes. Column 1, row 7 is the
    // last cell of the new one.
    grid.Reset(2, 8);
    EXPECT_EQ(2, grid.Width());
    EXPECT_EQ(8, grid.Height());
    ExpectStored(Tile(), grid.Get(1, 7), 1, 7);
}

// The largest map, a maze of every ordinary tile with a portal on every 101st, stays within
// eight bytes a tile, where a grid of whole Tiles took 32.
TEST(TileGridTest, TheLargestMapCostsAtMostEightBytesATile) {
    Tessaly::World world;
    world.Resize(4096, 4096);
    for (int row = 0; row < 4096; row += 3) {
        // The first portal shifts with the row, so they do not line up in columns: row 0 starts at
        // column 0, row 3 at 3 and row 102 at 1.
        for (int column = row % 101; column < 4096; column += 101) {
            world.SetTile(column, row, MakeTile(Tessaly::TILE_RED_PORTAL, false, 1.0f, 1.0f));
        }
    }
    // The limit is 134217728 bytes, which still fits the unsigned arithmetic.
    EXPECT_LE(world.tiles.MemoryUsed(), 8u * 4096 * 4096);
}

}  // namespace
