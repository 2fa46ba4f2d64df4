#pragma once

#include <cstdint>

namespace Vireo {

// Counts ticks and reports how many ran in each second. Kept apart from CountFrame so that the
// counting can be driven by a clock that a test controls.
class FrameCounter {
public:
    using Clock = double (*)();

    // Counts one tick. When at least one second has passed since the last report (or since the
    // first call), writes "FPS " + count to standard output only (Log::WriteOutputOnly),
    // restarts the count and takes a fresh reading of clock as the new reference.
    void Count(Clock clock);

private:
    std::uint32_t frameCount = 0;
    double lastReport = 0.0;
    bool started = false;
};

}  // namespace Vireo
