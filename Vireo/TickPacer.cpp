#include "Vireo/TickPacer.h"

namespace Vireo {

void TickPacer::Start(Clock clock) {
    accumulator = 0.0;
    lastTime = clock();
}

bool TickPacer::Pass(Clock clock) {
    const double now = clock();
    accumulator += now - lastTime;
    // A second reading, not now: the time spent between the two is deliberately not counted.
    lastTime = clock();
    if (accumulator < tickLength) {
        return false;
    }
    accumulator -= tickLength;
    return true;
}

}  // namespace Vireo
