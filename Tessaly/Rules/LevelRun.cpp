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
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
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
    portalLatch = false;
    finished = false;
    ticks = 0;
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
    ActTiles(View(input.viewWidth, input.viewHeight), (input.actions & PLAY_PORTAL) != 0, events);
    Walk(input.actions, events);
    events.view = View(input.viewWidth, input.viewHeight);
    TakeLights(events);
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
void LevelRun::ActTiles(const Vireo::Rect& camera, bool portalPressed, TickEvents& events) {
    portalLatch = false;
    const TileRange range = world.VisibleRange(camera);
    int column = 0;
    int row = 0;
    if (!ContainingTile(player, column, row) || !InRange(range, column, row)) {
        return;
    }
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

bool LevelRun::Solid(int column, int row) const {
    return world.IsInside(column, row) && world.tiles.Solid(column, row);
}

// Each move starts where the one before it left the player, so two axes give a diagonal and
// opposite directions cancel. The probes sit one pixel inside the player's edges, so a player
// flush against a wall beside it is not stopped by that wall. Divisions truncate toward zero.
void LevelRun::Walk(unsigned actions, TickEvents& events) {
    const Vireo::Rect before = player;
    int step = PLAYER_SPEED;
    Vireo::Rect& rect = player;
    if ((actions & PLAY_UP) != 0) {
        const int wallRow = rect.y / TILE_SIZE - 1;
        const bool wall = Solid((rect.x + 1) / TILE_SIZE, wallRow) ||
                          Solid((rect.x + rect.w - 1) / TILE_SIZE, wallRow);
        step = wall ? StepToward(rect.y - (wallRow + 1) * TILE_SIZE, PLAYER_SPEED) : PLAYER_SPEED;
        events.blocked |= step < PLAYER_SPEED;
        rect.y -= step;
    }
    if ((actions & PLAY_DOWN) != 0) {
        const int wallRow = rect.y / TILE_SIZE + 1;
        const bool wall = Solid((rect.x + 1) / TILE_SIZE, wallRow) ||
                          Solid((rect.x + rect.w - 1) / TILE_SIZE, wallRow);
        step =
            wall ? StepToward(wallRow * TILE_SIZE - rect.h - rect.y, PLAYER_SPEED) : PLAYER_SPEED;
        events.blocked |= step < PLAYER_SPEED;
        rect.y += step;
    }
    if ((actions & PLAY_LEFT) != 0) {
        const int wallColumn = rect.x / TILE_SIZE - 1;
        const bool wall = Solid(wallColumn, (rect.y + 1) / TILE_SIZE) ||
                          Solid(wallColumn, (rect.y + rect.h - 1) / TILE_SIZE);
        step =
            wall ? StepToward(rect.x - (wallColumn + 1) * TILE_SIZE, PLAYER_SPEED) : PLAYER_SPEED;
        events.blocked |= step < PLAYER_SPEED;
        rect.x -= step;
    }
    if ((actions & PLAY_RIGHT) != 0) {
        const int wallColumn = rect.x / TILE_SIZE + 1;
        const bool wall = Solid(wallColumn, (rect.y + 1) / TILE_SIZE) ||
                          Solid(wallColumn, (rect.y + rect.h - 1) / TILE_SIZE);
        step = wall ? StepToward(wallColumn * TILE_SIZE - rect.w - rect.x, PLAYER_SPEED)
                    : PLAYER_SPEED;
        events.blocked |= step < PLAYER_SPEED;
        rect.x += step;
    }
    events.walked = std::abs(player.x - before.x) + std::abs(player.y - before.y);
}

// After the walk: the light drains, and every pick-up the player overlaps is taken, its tile
// cleared from the world, so two overlapped at once are both taken.
void LevelRun::TakeLights(TickEvents& events) {
    if (settings.darknessEnabled) {
        light -= settings.lightDecayRate;
    }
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
            events.lightTaken[events.lightsTaken++] = *pickup;
        }
        const int column = pickup->x / TILE_SIZE;
        const int row = pickup->y / TILE_SIZE;
        if (world.IsInside(column, row)) {
            Tile tile = world.tiles.Get(column, row);
            tile.type = TILE_EMPTY;
            tile.solid = false;
            world.tiles.Set(column, row, tile);
        }
        pickup = pickups.erase(pickup);
    }
    // Many pick-ups could carry the light past what the lit square's pixels can hold.
    light = std::clamp(light, -World::LIGHT_LIMIT, World::LIGHT_LIMIT);
}

}  // namespace Tessaly
