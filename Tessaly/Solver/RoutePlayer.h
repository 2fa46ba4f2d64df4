#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Tessaly/Rules/KeyHold.h"
#include "Tessaly/Rules/LevelRun.h"
#include "Tessaly/Solver/RoutePlan.h"
#include "Vireo/Rect.h"

namespace Tessaly {

class World;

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
    // The player's rectangle after every tick, for the route picture; kept only when asked for.
    std::vector<Vireo::Rect> trail;
};

// A level played by its rules with the actions a route holds, as the play screen plays it in
// a window of the game's first size.
class RoutePlayer {
public:
    // The view the rules are given: the window the game opens.
    static constexpr int VIEW_WIDTH = DEFAULT_VIEW_WIDTH;
    static constexpr int VIEW_HEIGHT = DEFAULT_VIEW_HEIGHT;

    // Starts a copy of map as its saved file would load. Logs nothing; false without memory.
    bool StartCopy(const World& map) { return run.StartCopy(map); }
    // Starts a copy of state where it stands. Logs nothing; false without memory.
    bool StartFrom(const LevelRun& state) { return run.StartFrom(state); }

    // One tick with PlayAction bits held.
    void Tick(unsigned keys) {
        CountTick();
        run.Step({keys, VIEW_WIDTH, VIEW_HEIGHT});
    }

    bool IsOver() const { return run.IsOver(); }
    const Vireo::Rect& PlayerRect() const { return run.player; }

    // How DriveAlong holds the keys: toward the next tile on both axes, turning as soon as
    // the player touches the tile ahead, as a player cuts a corner; or one direction at a time,
    // from the middle of one tile into the next.
    enum class Steering { CUT_CORNERS, ALONG_THE_GRID };

    // Steers the player along plan, a tile at a time, from a freshly started map, and returns
    // the actions it held, once the level is over or after maxTicks ticks; stops early when
    // cancel is set.
    std::vector<KeyHold> DriveAlong(const RoutePlan& plan, int maxTicks,
                                    const std::atomic<bool>* cancel = nullptr,
                                    Steering steering = Steering::CUT_CORNERS);

    // Plays holds from a freshly started map and reports what happened; keepTrail keeps the
    // player's rectangle after every tick. Stops early when cancel is set. A replay that
    // passes the level is a proof, as the game counts a pass: in the tick the finish is
    // reached, even when the light runs out in that same tick.
    RouteReport ReplayHolds(const std::vector<KeyHold>& holds, bool keepTrail = false,
                            const std::atomic<bool>* cancel = nullptr);

    LevelRun run;
    // When set, counted up before every tick played, for a thread that watches this one: the
    // editor's check tells from it how far its worker went after being cancelled.
    std::atomic<std::int64_t>* tickCount = nullptr;

private:
    void CountTick() {
        if (tickCount != nullptr) {
            tickCount->fetch_add(1);
        }
    }
};

}  // namespace Tessaly
