#include "Vireo/FrameCounter.h"

#include <string>

#include "Vireo/Log.h"

namespace Vireo {

void FrameCounter::Count(Clock clock) {
    if (!started) {
        started = true;
        lastReport = clock();
    }
    ++frameCount;
    if (clock() - lastReport >= 1.0) {
        Log::WriteOutputOnly("FPS " + std::to_string(frameCount));
        // A fresh reading rather than the one just compared, so the time spent printing is
        // not counted against the next second.
        lastReport = clock();
        frameCount = 0;
    }
}

}  // namespace Vireo
