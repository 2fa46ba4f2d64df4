#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Tessaly/World/LightSettings.h"
#include "Tessaly/World/World.h"
#include "Vireo/Rect.h"
#include "Vireo/TextConversion.h"

namespace Tessaly {

// The actions one tick of play takes, as bits: the directions held, and the portal action
// pressed on this tick (a press, not a hold: holding it sends the player through once).
enum PlayAction : unsigned {
    PLAY_UP = 1u,
    PLAY_DOWN = 2u,
    PLAY_LEFT = 4u,
    PLAY_RIGHT = 8u,
    PLAY_PORTAL = 16u,
};
constexpr unsigned PLAY_DIRECTIONS = PLAY_UP | PLAY_DOWN | PLAY_LEFT | PLAY_RIGHT;

// What a tick of play is given.
struct TickInput {
    // PlayAction bits.
    unsigned actions = 0;
    // The view's size in pixels. The camera is centred on the player, and only the tiles it
    // covers act on the player.
    int viewWidth = 1024;
    int viewHeight = 768;
};

// What happened in a tick of play, for the screen's sounds and pictures and the solver's report.
struct TickEvents {
    // The most pick-ups a 32-pixel player can overlap at once: one in each of four tiles.
    static constexpr int MAX_LIGHTS_TAKEN = 4;

    // Pixels walked, both axes added; a portal's jump is not walking.
    int walked = 0;
    // A held direction was cut short by a wall.
    bool blocked = false;
    bool teleported = false;
    // The player's rectangle before and after the jump.
    Vireo::Rect teleportFrom;
    Vireo::Rect teleportTo;
    // The pick-ups taken, in world pixels: the first lightsTaken entries.
    int lightsTaken = 0;
    std::array<Vireo::Rect, MAX_LIGHTS_TAKEN> lightTaken{};
    // The level was passed in this tick; it outranks running out of light in the same tick.
    bool passed = false;
    bool outOfLight = false;
    // What the camera shows after the tick, in world pixels.
    Vireo::Rect view;
};

// A level being played, by its rules alone: the world's grid and tiles, the player's
// rectangle, the light and the pick-ups left, the portal latch and the ticks played. Stepped
// one tick at a time, bit for bit the same wherever it runs; it draws, logs and plays nothing,
// so the play screen, the solver and the editor's check share it, and a worker thread may
// step one of its own.
class LevelRun {
public:
    static constexpr int PLAYER_SIZE = 32;
    // Pixels a tick along each axis held.
    static constexpr int PLAYER_SPEED = 5;

    // Loads the map at path into the world and starts it; false, with the run as it was, when
    // the world's loader refused the file (it has logged why).
    bool Load(const Vireo::WideString& path);
    // Starts a copy of map as its saved file would load, map itself untouched. Logs nothing;
    // false, with the run as it was, when there is no memory for the copy.
    bool StartCopy(const World& map);
    // Starts the world as it stands: the player at its start, the light at its settings, its
    // pick-ups all there, no tick played.
    void Start();

    // One tick of play. Once the level is over, nothing changes.
    TickEvents Step(const TickInput& input);

    bool IsPassed() const { return finished; }
    bool IsOutOfLight() const { return settings.darknessEnabled && light <= 0.0f; }
    bool IsOver() const { return IsPassed() || IsOutOfLight(); }
    bool IsDark() const { return settings.darknessEnabled; }

    // The camera's view of a viewWidth x viewHeight window: centred on the player.
    Vireo::Rect View(int viewWidth, int viewHeight) const;

    World world{World::Blank{}};
    Vireo::Rect player{200, 200, PLAYER_SIZE, PLAYER_SIZE};
    // Pick-ups may raise it past the start and decay may take it just below 0; it stays
    // within +-World::LIGHT_LIMIT.
    float light = LightSettings::DEFAULT_LIGHT_LEVEL;
    // The world's light settings as the level started.
    LightSettings settings;
    // The pick-ups not taken yet, in world pixels.
    std::vector<Vireo::Rect> pickups;
    // Set while a portal has moved the player in the current tick: no second portal acts.
    bool portalLatch = false;
    // Set once the player has stood wholly inside the finish.
    bool finished = false;
    std::int32_t ticks = 0;

private:
    void ActTiles(const Vireo::Rect& camera, bool portalPressed, TickEvents& events);
    // What the tile at (column, row) does to a player wholly inside it (edges count).
    void ActTile(int column, int row, bool portalPressed, TickEvents& events);
    void Walk(unsigned actions, TickEvents& events);
    void TakeLights(TickEvents& events);
    bool Solid(int column, int row) const;
};

}  // namespace Tessaly
