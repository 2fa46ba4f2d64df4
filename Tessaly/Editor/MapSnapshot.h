#pragma once

#include <cstddef>
#include <vector>

#include "Tessaly/World/LightSettings.h"
#include "Tessaly/World/TileGrid.h"
#include "Vireo/Rect.h"

namespace Tessaly {

class World;

// Everything in a World that replacing the whole map changes: the grid with its size, the
// light settings, the start and the light pick-ups. The grid is never copied: it is taken out
// of the World and handed back, so a kept map costs what the World spent on it, one byte a
// tile for all but unusual tiles, and nothing more.
class MapSnapshot {
public:
    // Takes the world's grid, leaving the world with an empty one of no columns and no rows,
    // and copies the rest. The world must get a grid again (its own through SwapWith, or a
    // new one through World::Resize or World::Load) before anything reads its tiles. Throws
    // std::bad_alloc, with the world untouched, when there is no memory for the copy of the
    // pick-ups.
    static MapSnapshot Take(World& world);

    // Exchanges the map kept here with the world's, grid, size, light settings, start and
    // pick-ups, without copying a tile. Cannot fail.
    void SwapWith(World& world) noexcept;

    int Width() const { return width; }
    int Height() const { return height; }

    // Bytes the kept map holds on to.
    std::size_t BytesHeld() const;

private:
    int width = 0;
    int height = 0;
    TileGrid grid;
    LightSettings lightSettings;
    float startX = 0.0f;
    float startY = 0.0f;
    std::vector<Vireo::Rect> lights;
};

}  // namespace Tessaly
