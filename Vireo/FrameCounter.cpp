#include "Vireo/FrameCounter.h"

namespace Vireo {

void FrameCounter::Count(Clock clock, std::ostream& out) {
    if (!started) {
        started = true;
        lastReport = clock();
    }
    ++frameCount;
    if (clock() - lastReport >= 1.0) {
        out << "FPS " << frameCount << std::endl;
        // A fresh reading rather than the one just compared, so the time spent printing is
        // not counted against the next second.
        lastReport = clock();
        frameCount = 0;
    }
}

}  // namespace Vireo
