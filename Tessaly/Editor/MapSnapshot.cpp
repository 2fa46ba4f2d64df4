#include "Tessaly/Editor/MapSnapshot.h"

#include "Tessaly/World/World.h"

namespace Tessaly {

namespace {

// A tile without a destination carries (-1, -1); any other pair is kept as it is, the (0, 0)
// of a file that ended after a portal code included.
bool HasAnyDestination(const Tile& tile) {
    return tile.destinationX != -1.0f || tile.destinationY != -1.0f;
}

}  // namespace

MapSnapshot MapSnapshot::Capture(const World& world) {
    MapSnapshot snapshot;
    snapshot.width = world.width;
    snapshot.height = world.height;
    const std::size_t cells =
        static_cast<std::size_t>(world.width) * static_cast<std::size_t>(world.height);
    snapshot.types.reserve(cells);
    snapshot.solid.reserve(cells);
    for (int column = 0; column < world.width; ++column) {
        for (int row = 0; row < world.height; ++row) {
            const Tile tile = world.GetTile(column, row);
            snapshot.types.push_back(tile.type);
            snapshot.solid.push_back(tile.solid);
            if (HasAnyDestination(tile)) {
                const std::int64_t cell = static_cast<std::int64_t>(column) * world.height + row;
                snapshot.destinations.push_back({cell, tile.destinationX, tile.destinationY});
            }
        }
    }
    snapshot.destinations.shrink_to_fit();
    snapshot.defaultLightLevel = world.defaultLightLevel;
    snapshot.lightDecayRate = world.lightDecayRate;
    snapshot.lightWorth = world.lightWorth;
    snapshot.darknessEnabled = world.darknessEnabled;
    snapshot.startX = world.startX;
    snapshot.startY = world.startY;
    snapshot.lights = world.lights;
    return snapshot;
}

bool MapSnapshot::Restore(World& world) const {
    // Resize gives every tile its rectangle; the fresh tiles it generates are all overwritten.
    if (!world.Resize(width, height)) {
        return false;
    }
    std::size_t next = 0;
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) {
            const std::int64_t cell = static_cast<std::int64_t>(column) * height + row;
            Tile tile = world.GetTile(column, row);
            tile.type = types[static_cast<std::size_t>(cell)];
            tile.solid = solid[static_cast<std::size_t>(cell)];
            tile.destinationX = -1.0f;
            tile.destinationY = -1.0f;
            // Captured in the same order, so the next destination is always this cell's or later.
            if (next < destinations.size() && destinations[next].cell == cell) {
                tile.destinationX = destinations[next].x;
                tile.destinationY = destinations[next].y;
                ++next;
            }
            world.SetTile(column, row, tile);
        }
    }
    // The setters would clamp, but these values came out of a World and are in range already.
    world.SetDefaultLightLevel(defaultLightLevel);
    world.SetLightDecayRate(lightDecayRate);
    world.SetLightWorth(lightWorth);
    world.SetDarknessEnabled(darknessEnabled);
    world.startX = startX;
    world.startY = startY;
    world.lights = lights;
    return true;
}

std::size_t MapSnapshot::BytesHeld() const {
    return types.capacity() * sizeof(std::int32_t) + (solid.capacity() + 7) / 8 +
           destinations.capacity() * sizeof(Destination) + lights.capacity() * sizeof(Vireo::Rect);
}

}  // namespace Tessaly
