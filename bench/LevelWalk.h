#pragma once

#include <vector>

#include "Tessaly/Solver/RoutePlayer.h"
#include "bench/BenchmarkGame.h"

namespace Bench {

// The game on the play screen of level 1 as a new player starts it, walked along the route
// the game's own solver proves for it: light draining, walls, the camera following, as a
// player's first level goes.
class LevelWalk : public BenchmarkGame {
public:
    explicit LevelWalk(Renderer renderer);

    // Ready, and a route was proved.
    bool CanWalk() const { return Ready() && !holds.empty(); }

    // The ticks of the route up to the one that passes the level.
    int RouteTicks() const { return routeTicks; }

    // One tick of the main loop with the route's keys for this tick held; no keys before the
    // route starts (Stand) and after it ends.
    void Tick();

    // One tick of the main loop with no keys held, before the walk begins.
    void Stand();

private:
    unsigned KeysAt(int tick) const;
    void Hold(unsigned keys);

    std::vector<Tessaly::KeyHold> holds;
    int routeTicks = 0;
    int tick = 0;
};

}  // namespace Bench
