// The rules of play: what the tiles do to the player. Tile and World declare them, so that a
// caller finds them on the model, but they are defined here so that the model's own files never
// reach up to the player.
#include "Tessaly/Controls.h"
#include "Tessaly/Play/Player.h"
#include "Tessaly/World/Tile.h"
#include "Tessaly/World/World.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"

namespace Tessaly {

namespace {

bool Contains(const Vireo::Rect& outer, const Vireo::Rect& inner) {
    return inner.x >= outer.x && inner.x + inner.w <= outer.x + outer.w && inner.y >= outer.y &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

void Tile::ActOnPlayer(Vireo::Engine& engine, Player& player) const {
    if (!Contains(rect, player.rect)) {
        return;
    }
    if (CarriesDestination(type) && engine.actions.IsPressed(ACTION_PORTAL) && !player.teleported &&
        HasDestination()) {
        player.teleported = true;
        // Centred in the destination tile, whatever that tile is: nothing checks that it is free.
        const float half = TILE_SIZE / 2;
        player.rect.x = static_cast<int>(half - player.rect.w / 2 + destinationX * TILE_SIZE);
        player.rect.y = static_cast<int>(half - player.rect.h / 2 + destinationY * TILE_SIZE);
    }
    if (type == TILE_FINISH) {
        player.finished = true;
    }
}

void World::UpdateTiles(Vireo::Engine& engine, Player& player) const {
    const TileRange range = VisibleRange(engine.display->camera);
    for (int column = range.firstColumn; column < range.endColumn; ++column) {
        for (int row = range.firstRow; row < range.endRow; ++row) {
            // Only portals and the finish act on a player.
            const std::int32_t type = tiles.Type(column, row);
            if (CarriesDestination(type) || type == TILE_FINISH) {
                tiles.Get(column, row).ActOnPlayer(engine, player);
            }
        }
    }
}

}  // namespace Tessaly
