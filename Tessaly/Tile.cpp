/*
 * Applies what a tile does to a player whose rectangle lies wholly inside it: a jump to the tile's
 * destination on G, or finishing the level.
 */
#include "Tessaly/Tile.h"

#include "Tessaly/Player.h"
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
    // Needs player.teleported still false; the jump sets it and nothing here clears it, so one
    // jump blocks the next.
    if (CarriesDestination(type) && engine.keyboard.IsKeyPressed(SDLK_g) && !player.teleported &&
        HasDestination()) {
        player.teleported = true;
        // Centred in the destination tile, whatever that tile is: nothing checks that it is free.
        const float half = TILE_SIZE / 2;
        // For a 32-pixel player, 48-pixel tiles and destination column 3: 24 - 16 + 144 = 152.
        player.rect.x = static_cast<int>(half - player.rect.w / 2 + destinationX * TILE_SIZE);
        player.rect.y = static_cast<int>(half - player.rect.h / 2 + destinationY * TILE_SIZE);
    }
    if (type == TILE_FINISH) {
        player.finished = true;
    }
}

}  // namespace Tessaly
