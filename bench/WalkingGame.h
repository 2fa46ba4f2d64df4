#pragma once

#include "bench/BenchmarkGame.h"

namespace Bench {

// The game on the play screen of a generated maze, walking back and forth so that the camera
// and the visible tiles keep changing, with a handful of pick-ups far away and the light
// holding steady. Level 1's darkness and light settings, as the play screen starts with them.
class WalkingGame : public BenchmarkGame {
public:
    // A side x side maze, with 60 ticks of walking behind it.
    WalkingGame(Renderer renderer, int side);

    // One tick of the main loop with the walk's keys held.
    void Tick();

private:
    // Floor wherever the walk goes, so that the player moves at every tick: a player held up
    // by a wall would leave a still picture, which is not drawn again.
    static void ClearTheWalk(Tessaly::World& world, int middle);

    int tick = 0;
};

}  // namespace Bench
