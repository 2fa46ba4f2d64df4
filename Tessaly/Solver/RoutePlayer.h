#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "Tessaly/Fade.h"
#include "Tessaly/Play/GameScreen.h"
#include "Tessaly/Solver/RoutePlan.h"
#include "Tessaly/World/World.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"

namespace Tools {

using Tessaly::World;

// Keys of a hold: the arrows held, and G pressed on the hold's first update.
enum RouteKey : unsigned {
    KEY_UP = 1,
    KEY_DOWN = 2,
    KEY_LEFT = 4,
    KEY_RIGHT = 8,
    KEY_G = 16,
};

// Keys held unchanged for some updates.
struct KeyHold {
    unsigned keys = 0;
    int ticks = 0;
};

// "Right", "Up+Left", "G", "nothing".
std::string KeyNames(unsigned keys);

// What a replay of a route did.
struct RouteReport {
    bool passed = false;
    bool darkness = true;
    int ticks = 0;
    float startLight = 0.0f;
    float lightLeft = 0.0f;
    std::vector<GridCell> pickupsTaken;
    // From the portal to where it landed the player.
    std::vector<std::pair<GridCell, GridCell>> portalsUsed;
    // The player's rectangle after every update, for the route picture.
    std::vector<Vireo::Rect> trail;
};

// A level played by the game's own play screen with synthetic keys: each update feeds key
// events through the engine's keyboard, as the main loop's event polling does, and then runs
// the play screen's update. Nothing is drawn and no window is needed.
class RoutePlayer {
public:
    // A player with no map of its own yet: start one with PlayCopy. Making the play screen
    // draws random numbers for its first maze, so a worker thread is handed players made on the
    // main thread.
    RoutePlayer();
    // Loads the map at path as the play screen loads a level.
    explicit RoutePlayer(const std::string& path);

    // Starts a copy of map as its saved file would load. Logs nothing; false without memory.
    bool PlayCopy(const World& map) { return screen.PlayCopy(map); }

    // One update with keys (RouteKey bits) held.
    void Tick(unsigned keys);

    bool IsOver() const { return screen.IsOver(); }
    const Vireo::Rect& PlayerRect() const { return screen.player.rect; }

    // Steers the player along plan, a tile at a time, and returns the keys it held, once the
    // level is over or after maxTicks updates.
    static std::vector<KeyHold> Drive(const std::string& path, const RoutePlan& plan, int maxTicks);
    // The same from wherever this player stands, a freshly started map; stops early when
    // cancel is set.
    std::vector<KeyHold> DriveAlong(const RoutePlan& plan, int maxTicks,
                                    const std::atomic<bool>* cancel = nullptr);

    // Plays holds from a fresh load of the map and reports what happened. Only a replay
    // that passes the level with light left is a proof.
    static RouteReport Replay(const std::string& path, const std::vector<KeyHold>& holds);
    // The same from wherever this player stands, a freshly started map.
    RouteReport ReplayHolds(const std::vector<KeyHold>& holds);

private:
    void Send(Uint32 type, SDL_Keycode key);

    Vireo::Display display;
    Vireo::Engine engine{&display};
    Tessaly::GameScreen screen;
    // The screen manager's fade, which the play screen only touches to leave for the menu.
    Tessaly::Fade screenFade{0.0f, 1.4f, true, false};
    unsigned held = 0;
};

}  // namespace Tools
