#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Vireo/Rect.h"

namespace Tessaly {

class World;

// A copy of everything in a World that replacing the whole map changes: the grid, the light
// settings, the start and the light pick-ups. Made only through World's public operations, so
// it does not care how the World keeps its grid. Tile types take four bytes a tile and the
// solid flags one bit; destinations are kept only for the tiles that have one.
class MapSnapshot {
public:
    // Throws std::bad_alloc when there is no memory for the copy; world is never changed.
    static MapSnapshot Capture(const World& world);

    // Makes world what it was when captured. False, with world as it was, when the world could
    // not make a grid of that size (World::Resize has logged why).
    bool Restore(World& world) const;

    int Width() const { return width; }
    int Height() const { return height; }

    // Bytes of heap memory the copy holds.
    std::size_t BytesHeld() const;

private:
    struct Destination {
        std::int64_t cell;
        float x;
        float y;
    };

    int width = 0;
    int height = 0;
    // Column after column, as cell = column * height + row.
    std::vector<std::int32_t> types;
    std::vector<bool> solid;
    std::vector<Destination> destinations;
    float defaultLightLevel = 0.0f;
    float lightDecayRate = 0.0f;
    float lightWorth = 0.0f;
    bool darknessEnabled = true;
    float startX = 0.0f;
    float startY = 0.0f;
    std::vector<Vireo::Rect> lights;
};

}  // namespace Tessaly
