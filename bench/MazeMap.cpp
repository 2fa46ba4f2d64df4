#include "bench/MazeMap.h"

namespace Bench {

using Tessaly::Tile;

void GenerateMazeMap(Tessaly::World& world, int side) {
    world.Resize(side, side);
    world.MakeWalledEmpty();
    int counter = 0;
    for (int column = 1; column < side - 1; ++column) {
        for (int row = 1; row < side - 1; ++row) {
            Tile tile = world.GetTile(column, row);
            ++counter;
            if (column % 4 == 0 && row % 3 != 0) {
                tile.type = Tessaly::TILE_BLOCK;
                tile.solid = true;
            } else if (counter % 101 == 0) {
                tile.type =
                    counter % 2 == 0 ? Tessaly::TILE_RED_PORTAL : Tessaly::TILE_YELLOW_PORTAL;
                tile.destinationX = static_cast<float>((column * 7 + 13) % side);
                tile.destinationY = static_cast<float>((row * 11 + 5) % side);
            } else if (counter % 101 == 1) {
                tile.type = Tessaly::TILE_BLUE_PORTAL;
            } else if (counter % 37 == 0) {
                tile.type = Tessaly::TILE_LIGHT;
            }
            world.SetTile(column, row, tile);
        }
    }
    Tile start = world.GetTile(2, 2);
    start.type = Tessaly::TILE_START;
    world.SetTile(2, 2, start);
}

}  // namespace Bench
