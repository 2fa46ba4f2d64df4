#include "Tessaly/Rules/LevelRun.h"

#include <algorithm>  // Required for: std::clamp()
#include <cstdlib>    // Required for: std::abs()

#include "Tessaly/World/LoadedCopy.h"
#include "Tessaly/World/Tile.h"

namespace Tessaly {

namespace {

// Rounds toward negative infinity, so that a player left of or above the grid is not taken
// for one inside its first column or row.
int FloorDivide(int value, int divisor) {
    return value >= 0 ? value / divisor : -((divisor - 1 - value) / divisor);
}

// The one tile that holds the whole rectangle, edges counting as inside; false when it
// straddles two.
bool ContainingTile(const Vireo::Rect& rect, int& column, int& row) {
    column = FloorDivide(rect.x, TILE_SIZE);
    row = FloorDivide(rect.y, TILE_SIZE);
    return rect.x + rect.w <= (column + 1) * TILE_SIZE && rect.y + rect.h <= (row + 1) * TILE_SIZE;
}

bool InRange(const TileRange& range, int column, int row) {
    return column >= range.firstColumn && column < range.endColumn && row >= range.firstRow &&
           row < range.endRow;
}

// How far to move toward a wall that is gap pixels away: a full step, or just up to the wall.
int StepToward(int gap, int speed) {
    return gap > speed ? speed : gap;
}

// Each move starts where the one before it left the player, so two axes give a diagonal and
// opposite directions cancel. The probes sit one pixel inside the player's edges, so a player
// flush against a wall beside it is not stopped by that wall. Divisions truncate toward zero.
// That inset lets a walk along a wall slip the player's left or top edge one pixel into the
// wall's tiles, and the next step left or up used to probe only the tile beyond them: the
// player went on through the wall. A step that would take the player deeper into a wall it
// overlaps is now refused; the one-pixel slip itself is kept, as every turn taken early in a
// corridor makes it and the runs players keep replay it.
void Walk(const World& world, unsigned actions, Vireo::Rect& player, TickEvents& events) {
    // In locals, so that the probes are not held up by stores to the events.
    int x = player.x;
    int y = player.y;
    const int w = player.w;
    const int h = player.h;
    int shortSteps = 0;
    const auto solid = [&world](int column, int row) {
        return world.IsInside(column, row) && world.tiles.Solid(column, row);
    };
    const auto step = [&shortSteps](bool wall, int gap) {
        const int length = wall ? StepToward(gap, LevelRun::PLAYER_SPEED) : LevelRun::PLAYER_SPEED;
        shortSteps += length < LevelRun::PLAYER_SPEED;
        return length;
    };
    // The top or left edge one pixel into the tiles past the probes' row or column.
    const auto slipped = [](int edge) { return (edge + 1) / TILE_SIZE != edge / TILE_SIZE; };
    if ((actions & PLAY_UP) != 0) {
        const int wallRow = y / TILE_SIZE - 1;
        const bool wall =
            solid((x + 1) / TILE_SIZE, wallRow) || solid((x + w - 1) / TILE_SIZE, wallRow);
        const int ownRow = y / TILE_SIZE;
        const bool inWall = slipped(y) && (solid((x + 1) / TILE_SIZE, ownRow) ||
                                           solid((x + w - 1) / TILE_SIZE, ownRow));
        y -= inWall ? step(true, 0) : step(wall, y - (wallRow + 1) * TILE_SIZE);
    }
    if ((actions & PLAY_DOWN) != 0) {
        const int wallRow = y / TILE_SIZE + 1;
        const bool wall =
            solid((x + 1) / TILE_SIZE, wallRow) || solid((x + w - 1) / TILE_SIZE, wallRow);
        y += step(wall, wallRow * TILE_SIZE - h - y);
    }
    if ((actions & PLAY_LEFT) != 0) {
        const int wallColumn = x / TILE_SIZE - 1;
        const bool wall =
            solid(wallColumn, (y + 1) / TILE_SIZE) || solid(wallColumn, (y + h - 1) / TILE_SIZE);
        const int ownColumn = x / TILE_SIZE;
        const bool inWall = slipped(x) && (solid(ownColumn, (y + 1) / TILE_SIZE) ||
                                           solid(ownColumn, (y + h - 1) / TILE_SIZE));
        x -= inWall ? step(true, 0) : step(wall, x - (wallColumn + 1) * TILE_SIZE);
    }
    if ((actions & PLAY_RIGHT) != 0) {
        const int wallColumn = x / TILE_SIZE + 1;
        const bool wall =
            solid(wallColumn, (y + 1) / TILE_SIZE) || solid(wallColumn, (y + h - 1) / TILE_SIZE);
        x += step(wall, wallColumn * TILE_SIZE - w - x);
    }
    events.walked = std::abs(x - player.x) + std::abs(y - player.y);
    events.blocked = shortSteps > 0;
    player.x = x;
    player.y = y;
}

}  // namespace

bool LevelRun::Load(const Vireo::WideString& path) {
    if (!world.Load(path)) {
        return false;
    }
    Start();
    return true;
}

bool LevelRun::StartCopy(const World& map) {
    if (!MakeLoadedCopy(map, world)) {
        return false;
    }
    Start();
    return true;
}

void LevelRun::Start() {
    player = Vireo::Rect(static_cast<int>(world.startX), static_cast<int>(world.startY),
                         PLAYER_SIZE, PLAYER_SIZE);
    settings = world.lightSettings;
    light = settings.defaultLightLevel;
    pickups = world.lights;
    IndexPickups();
    portalLatch = false;
    finished = false;
    ticks = 0;
    ForgetZone();
}

bool LevelRun::StartFrom(const LevelRun& state) {
    if (!MakeLoadedCopy(state.world, world)) {
        return false;
    }
    Start();
    player = state.player;
    light = state.light;
    settings = state.settings;
    pickups = state.pickups;
    IndexPickups();
    portalLatch = state.portalLatch;
    finished = state.finished;
    ticks = state.ticks;
    ForgetZone();
    return true;
}

void LevelRun::IndexPickups() {
    pickupTiles.assign(static_cast<std::size_t>(world.width) * world.height, 0);
    strayPickups = false;
    for (const Vireo::Rect& pickup : pickups) {
        const int column = pickup.x / TILE_SIZE;
        const int row = pickup.y / TILE_SIZE;
        const bool onGrid = pickup.w == TILE_SIZE && pickup.h == TILE_SIZE &&
                            pickup.x == column * TILE_SIZE && pickup.y == row * TILE_SIZE &&
                            world.IsInside(column, row);
        if (onGrid) {
            pickupTiles[static_cast<std::size_t>(row) * world.width + column] = 1;
        } else {
            strayPickups = true;
        }
    }
}

Vireo::Rect LevelRun::Walked(const World& world, unsigned actions, Vireo::Rect player) {
    TickEvents events;
    Walk(world, actions, player, events);
    return player;
}

Vireo::Rect LevelRun::View(int viewWidth, int viewHeight) const {
    return Vireo::Rect(player.x + player.w / 2 - viewWidth / 2,
                       player.y + player.h / 2 - viewHeight / 2, viewWidth, viewHeight);
}

TickEvents LevelRun::Step(const TickInput& input) {
    TickEvents events;
    if (IsOver()) {
        events.view = View(input.viewWidth, input.viewHeight);
        return events;
    }
    // The tiles act first, from where the last tick left the player, with the view of then.
    // Most ticks the player stands on floor, which does nothing.
    portalLatch = false;
    if (Zone().onActingTile) {
        ActTiles(input, events);
    }
    Walk(world, input.actions, player, events);
    events.view = View(input.viewWidth, input.viewHeight);
    // After the walk: the light drains, and every pick-up the player overlaps is taken.
    if (settings.darknessEnabled) {
        light -= settings.lightDecayRate;
    }
    if (Zone().nearPickup) {
        TakeLights(events);
    }
    // Many pick-ups could carry the light past what the lit square's pixels can hold.
    light = std::clamp(light, -World::LIGHT_LIMIT, World::LIGHT_LIMIT);
    ++ticks;
    events.passed = finished;
    events.outOfLight = !finished && IsOutOfLight();
    return events;
}

// Every tile the camera covers may act, in column-major order, but only on a player wholly
// inside it. Before a jump that is the one tile holding the player, which the camera, centred
// on the player, always covers. After a jump the landing tile acts in the same tick only if
// the sweep has yet to reach it and it is in view; it can only be the finish, as the latch
// holds portals back. Visiting those two tiles gives the sweep's result without the sweep.
void LevelRun::ActTiles(const TickInput& input, TickEvents& events) {
    int column = 0;
    int row = 0;
    ContainingTile(player, column, row);
    const TileRange range = world.VisibleRange(View(input.viewWidth, input.viewHeight));
    if (!InRange(range, column, row)) {
        return;
    }
    const bool portalPressed = (input.actions & PLAY_PORTAL) != 0;
    ActTile(column, row, portalPressed, events);
    int landingColumn = 0;
    int landingRow = 0;
    if (!events.teleported || !ContainingTile(player, landingColumn, landingRow) ||
        !InRange(range, landingColumn, landingRow)) {
        return;
    }
    const bool sweptLater = landingColumn > column || (landingColumn == column && landingRow > row);
    if (sweptLater) {
        ActTile(landingColumn, landingRow, portalPressed, events);
    }
}

void LevelRun::ActTile(int column, int row, bool portalPressed, TickEvents& events) {
    const std::int32_t type = world.tiles.Type(column, row);
    if (CarriesDestination(type) && portalPressed && !portalLatch) {
        const Tile tile = world.tiles.Get(column, row);
        if (tile.HasDestination()) {
            portalLatch = true;
            events.teleported = true;
            events.teleportFrom = player;
            // Centred in the destination tile, whatever that tile is: nothing checks that it
            // is free.
            const float half = TILE_SIZE / 2;
            player.x = static_cast<int>(half - player.w / 2 + tile.destinationX * TILE_SIZE);
            player.y = static_cast<int>(half - player.h / 2 + tile.destinationY * TILE_SIZE);
            events.teleportTo = player;
        }
    }
    if (type == TILE_FINISH) {
        finished = true;
    }
}

void LevelRun::FindZone() {
    // The tiles the player overlaps, touching edges not counting: two columns and two rows at
    // most, as the player is smaller than a tile.
    const int firstColumn = FloorDivide(player.x, TILE_SIZE);
    const int lastColumn = FloorDivide(player.x + player.w - 1, TILE_SIZE);
    const int firstRow = FloorDivide(player.y, TILE_SIZE);
    const int lastRow = FloorDivide(player.y + player.h - 1, TILE_SIZE);
    zone.left = std::max(firstColumn * TILE_SIZE, lastColumn * TILE_SIZE - (player.w - 1));
    zone.right =
        std::min(firstColumn * TILE_SIZE, lastColumn * TILE_SIZE - (player.w - 1)) + TILE_SIZE - 1;
    zone.top = std::max(firstRow * TILE_SIZE, lastRow * TILE_SIZE - (player.h - 1));
    zone.bottom =
        std::min(firstRow * TILE_SIZE, lastRow * TILE_SIZE - (player.h - 1)) + TILE_SIZE - 1;
    // Wholly inside one tile: the one tile that may act on the player.
    zone.onActingTile = false;
    if (firstColumn == lastColumn && firstRow == lastRow && world.IsInside(firstColumn, firstRow)) {
        const std::int32_t type = world.tiles.Type(firstColumn, firstRow);
        zone.onActingTile = CarriesDestination(type) || type == TILE_FINISH;
    }
    zone.nearPickup = strayPickups && !pickups.empty();
    for (int row = std::max(0, firstRow); row <= std::min(world.height - 1, lastRow); ++row) {
        for (int column = std::max(0, firstColumn); column <= std::min(world.width - 1, lastColumn);
             ++column) {
            zone.nearPickup |=
                pickupTiles[static_cast<std::size_t>(row) * world.width + column] != 0;
        }
    }
}

// Every pick-up the player overlaps is taken, its tile cleared from the world, so two
// overlapped at once are both taken.
void LevelRun::TakeLights(TickEvents& events) {
    for (auto pickup = pickups.begin(); pickup != pickups.end();) {
        if (!pickup->Intersects(player)) {
            ++pickup;
            continue;
        }
        if (settings.darknessEnabled) {
            // A pick-up is worth the whole number of its setting.
            light += static_cast<float>(static_cast<int>(settings.lightWorth));
        }
        if (events.lightsTaken < TickEvents::MAX_LIGHTS_TAKEN) {
            events.lightTaken[events.lightsTaken++] = {pickup->x, pickup->y};
        }
        const int column = pickup->x / TILE_SIZE;
        const int row = pickup->y / TILE_SIZE;
        if (world.IsInside(column, row)) {
            Tile tile = world.tiles.Get(column, row);
            tile.type = TILE_EMPTY;
            tile.solid = false;
            world.tiles.Set(column, row, tile);
            pickupTiles[static_cast<std::size_t>(row) * world.width + column] = 0;
        }
        pickup = pickups.erase(pickup);
        // The pick-up gone, the player's zone holds one less.
        ForgetZone();
    }
}

}  // namespace Tessaly
