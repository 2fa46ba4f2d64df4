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

// The window the game opens, and the view a run is played in unless it says otherwise.
constexpr int DEFAULT_VIEW_WIDTH = 1024;
constexpr int DEFAULT_VIEW_HEIGHT = 768;

// What a tick of play is given.
struct TickInput {
    // PlayAction bits.
    unsigned actions = 0;
    // The view's size in pixels. The camera is centred on the player, and only the tiles it
    // covers act on the player.
    int viewWidth = DEFAULT_VIEW_WIDTH;
    int viewHeight = DEFAULT_VIEW_HEIGHT;
};

// Where a pick-up taken lay: the top-left corner of its rectangle, in world pixels. Left
// without a default, unlike a Rect, so that a tick does not clear room for pick-ups it mostly
// does not take.
struct TakenLight {
    int x;
    int y;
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
    // The level was passed in this tick; it outranks running out of light in the same tick.
    bool passed = false;
    bool outOfLight = false;
    // The player's rectangle before and after the jump.
    Vireo::Rect teleportFrom;
    Vireo::Rect teleportTo;
    // What the camera shows after the tick, in world pixels.
    Vireo::Rect view;
    // The pick-ups taken: the first lightsTaken entries.
    int lightsTaken = 0;
    std::array<TakenLight, MAX_LIGHTS_TAKEN> lightTaken;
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
    // Starts a copy of another run where it stands: its tiles as its pick-ups have left them,
    // its player, light, pick-ups left, latch and ticks. Logs nothing, so a worker thread may
    // search on from the state a player is in; false, with the run as it was, when there is
    // no memory for the copy.
    bool StartFrom(const LevelRun& state);

    // One tick of play. Once the level is over, nothing changes.
    TickEvents Step(const TickInput& input);

    bool IsPassed() const { return finished; }
    bool IsOutOfLight() const { return settings.darknessEnabled && light <= 0.0f; }
    bool IsOver() const { return IsPassed() || IsOutOfLight(); }
    bool IsDark() const { return settings.darknessEnabled; }

    // The camera's view of a viewWidth x viewHeight window: centred on the player.
    Vireo::Rect View(int viewWidth, int viewHeight) const;

    // Where a tick's walk with the direction bits of actions takes a player standing at player
    // on world's grid, as Step walks it. For the solver, which walks every place the rules
    // allow without a run for each.
    static Vireo::Rect Walked(const World& world, unsigned actions, Vireo::Rect player);

    // The level's map. Load it, or change it, before Start: the run keeps tables of its tiles
    // that only Start makes anew.
    World world{World::Blank{}};
    // May be moved between ticks: where it stands is looked at afresh every tick.
    Vireo::Rect player{200, 200, PLAYER_SIZE, PLAYER_SIZE};
    // Pick-ups may raise it past the start and decay may take it just below 0; it stays
    // within +-World::LIGHT_LIMIT.
    float light = LightSettings::DEFAULT_LIGHT_LEVEL;
    // The world's light settings as the level started.
    LightSettings settings;
    // The pick-ups not taken yet, in world pixels; read only, as world's tiles are.
    std::vector<Vireo::Rect> pickups;
    // Set while a portal has moved the player in the current tick: no second portal acts.
    bool portalLatch = false;
    // Set once the player has stood wholly inside the finish.
    bool finished = false;
    std::int32_t ticks = 0;

private:
    // The player's place among the tiles, which walking changes only every few ticks: the
    // positions (x, y) of the player's corner that overlap the same tiles, whether a tile that
    // acts holds the player whole there, and whether one of those tiles holds a pick-up.
    struct TileZone {
        int left = 1;
        int right = 0;
        int top = 1;
        int bottom = 0;
        bool onActingTile = false;
        bool nearPickup = false;
    };

    // The zone the player stands in, worked out again only when the player has left it.
    const TileZone& Zone() {
        if (player.x < zone.left || player.x > zone.right || player.y < zone.top ||
            player.y > zone.bottom) {
            FindZone();
        }
        return zone;
    }
    void FindZone();
    // After a pick-up is taken, or a level started: the zone must be found again.
    void ForgetZone() { zone = TileZone{}; }

    // The tile holding the player acts, and perhaps the one it lands on.
    void ActTiles(const TickInput& input, TickEvents& events);
    // What the tile at (column, row) does to a player wholly inside it (edges count).
    void ActTile(int column, int row, bool portalPressed, TickEvents& events);
    void TakeLights(TickEvents& events);
    // Marks the tiles of the pick-ups not taken yet.
    void IndexPickups();

    // One byte a tile: set where a pick-up not taken yet lies, so that a tick looks through
    // the pick-ups only when the player is on one.
    std::vector<std::uint8_t> pickupTiles;
    bool strayPickups = false;
    TileZone zone;
};

}  // namespace Tessaly
