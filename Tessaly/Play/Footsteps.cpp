#include "Tessaly/Play/Footsteps.h"

namespace Tessaly {

bool Footsteps::Walk(int pixels) {
    if (pixels <= 0) {
        return false;
    }
    walked += pixels;
    if (walked < STEP_SPACING) {
        return false;
    }
    // What lies past the spacing counts towards the next step; even a long move sounds once.
    walked %= STEP_SPACING;
    return true;
}

}  // namespace Tessaly
