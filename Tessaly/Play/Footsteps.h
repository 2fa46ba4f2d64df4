#pragma once

#include "Tessaly/World/Tile.h"

namespace Tessaly {

// Spaces the step sound while the player walks: one step every STEP_SPACING pixels of walking,
// however the walking is broken up by stops, so that tapping an arrow key cannot rattle off a
// step per tap. A portal's jump is not walking.
class Footsteps {
public:
    static constexpr int STEP_SPACING = 2 * TILE_SIZE;

    // Called by the play screen once per update of play with the pixels the player walked in
    // it (both axes added). True when a step sounds in this update.
    bool Walk(int pixels);

    // A level starts: the first step sounds a full spacing after the player sets off.
    void Reset() { walked = 0; }

private:
    int walked = 0;
};

}  // namespace Tessaly
