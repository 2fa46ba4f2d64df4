#include "Tessaly/Editor/MapSnapshot.h"

#include <utility>

#include "Tessaly/World/World.h"

namespace Tessaly {

MapSnapshot MapSnapshot::Take(World& world) {
    MapSnapshot snapshot;
    // The only step that can run out of memory comes first, while the world is still whole.
    snapshot.lights = world.lights;
    snapshot.lightSettings = world.lightSettings;
    snapshot.startX = world.startX;
    snapshot.startY = world.startY;
    snapshot.grid.Swap(world.tiles);
    snapshot.width = std::exchange(world.width, 0);
    snapshot.height = std::exchange(world.height, 0);
    return snapshot;
}

void MapSnapshot::SwapWith(World& world) noexcept {
    grid.Swap(world.tiles);
    std::swap(width, world.width);
    std::swap(height, world.height);
    // Plain fields, not the setters: these values came out of a World and are in range.
    std::swap(lightSettings, world.lightSettings);
    std::swap(startX, world.startX);
    std::swap(startY, world.startY);
    lights.swap(world.lights);
}

std::size_t MapSnapshot::BytesHeld() const {
    return grid.MemoryUsed() + lights.capacity() * sizeof(Vireo::Rect);
}

}  // namespace Tessaly
