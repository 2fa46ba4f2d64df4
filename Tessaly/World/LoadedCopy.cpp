/*
 * Gives one world the state it would have if another were saved and loaded again, without going
 * through a file. The grid and the pick-ups are built in locals and swapped in at the end, so
 * running out of memory while building leaves the target as it was.
 */
#include "Tessaly/World/LoadedCopy.h"

#include <algorithm>
#include <new>  // Required for: std::bad_alloc
#include <vector>

#include "Tessaly/World/World.h"

namespace Tessaly {

namespace {

// As the loader places the player: centred in its 48-pixel start tile.
constexpr int START_OFFSET = 8;
// The version the map writer puts at the head of a file; the copy gets it whatever version the
// source has.
constexpr std::int32_t SAVED_FORMAT[3] = {0, 0, 2};

}  // namespace

bool MakeLoadedCopy(const World& from, World& to) {
    TileGrid grid;
    std::vector<Vireo::Rect> lights;
    bool hasStart = false;
    float startX = from.startX;
    float startY = from.startY;
    try {
        grid.Reset(from.width, from.height);
        // Row by row, as the file lists the tiles: the last start and the pick-ups' order
        // follow from it.
        for (int row = 0; row < from.height; ++row) {
            for (int column = 0; column < from.width; ++column) {
                const Tile tile = from.tiles.Get(column, row);
                // Only the type is handed over, so a portal's destination has to be put back
                // below.
                grid.SetLoaded(column, row, tile.type);
                if (tile.type == TILE_START) {
                    hasStart = true;
                    startX = static_cast<float>(column * TILE_SIZE + START_OFFSET);
                    // Column 4 gives 4 * 48 + 8 = 200.
                    startY = static_cast<float>(row * TILE_SIZE + START_OFFSET);
                } else if (tile.type == TILE_LIGHT) {
                    lights.emplace_back(column * TILE_SIZE, row * TILE_SIZE, TILE_SIZE, TILE_SIZE);
                } else if (CarriesDestination(tile.type) && tile.HasDestination() &&
                           from.IsInside(static_cast<int>(tile.destinationX),
                                         static_cast<int>(tile.destinationY))) {
                    // Starts from the new grid's tile, so that nothing but the destination is
                    // carried over. One that lies outside the map is dropped.
                    Tile portal = grid.Get(column, row);
                    portal.destinationX = tile.destinationX;
                    portal.destinationY = tile.destinationY;
                    grid.Set(column, row, portal);
                }
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    to.tiles.Swap(grid);
    to.width = from.width;
    to.height = from.height;
    to.lights.swap(lights);
    // Without a start tile the target keeps its own start position, as it does in a load.
    if (hasStart) {
        to.startX = startX;
        to.startY = startY;
    }
    std::copy(SAVED_FORMAT, SAVED_FORMAT + 3, to.formatVersion);
    to.lightSettings = from.lightSettings;
    return true;
}

}  // namespace Tessaly
