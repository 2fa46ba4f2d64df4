#pragma once

#include <cstdint>

#include "Vireo/Rect.h"

namespace Tessaly {

// The edge of a tile in pixels. Tile (c, r) covers x from c * 48 to c * 48 + 47, y likewise.
constexpr int TILE_SIZE = 48;

// A tile's kind. The code is also the key of the tile's image; codes outside this range are
// kept as they were read and drawn with the missing-texture image.
enum TileType : std::int32_t {
    TILE_EMPTY = 0,
    TILE_BLOCK = 1,
    TILE_START = 2,
    TILE_FINISH = 3,
    TILE_LIGHT = 4,
    TILE_RED_PORTAL = 5,
    TILE_BLUE_PORTAL = 6,
    TILE_YELLOW_PORTAL = 7,
};

// Red and yellow portals carry a destination in the map file and can send the player away;
// blue portals are landing places only.
constexpr bool CarriesDestination(std::int32_t type) {
    return type == TILE_RED_PORTAL || type == TILE_YELLOW_PORTAL;
}

// One grid cell, a plain value copied freely.
struct Tile {
    std::int32_t type = TILE_EMPTY;
    // Destination column and row of a portal, in tile units; -1 when there is none.
    float destinationX = -1.0f;
    float destinationY = -1.0f;
    bool solid = false;
    // In world pixels: (column * 48, row * 48, 48, 48) for a tile of the grid.
    Vireo::Rect rect;

    bool HasDestination() const { return destinationX >= 0.0f || destinationY >= 0.0f; }
};

}  // namespace Tessaly
