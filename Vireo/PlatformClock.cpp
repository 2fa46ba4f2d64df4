#include "Vireo/PlatformClock.h"

#include <time.h>  // Required for: clock_gettime(), CLOCK_MONOTONIC

namespace Vireo {

namespace {
constexpr std::int64_t NANOSECONDS_PER_SECOND = 1000000000;
}

bool QueryCounterFrequency(std::int64_t& countsPerSecond) {
    timespec resolution{};
    if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0) {
        return false;
    }
    // The counter is read in nanoseconds whatever the clock's real resolution is.
    countsPerSecond = NANOSECONDS_PER_SECOND;
    return true;
}

bool QueryCounter(std::int64_t& counts) {
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
        return false;
    }
    counts = static_cast<std::int64_t>(now.tv_sec) * NANOSECONDS_PER_SECOND + now.tv_nsec;
    return true;
}

}  // namespace Vireo
