/*
 * Converts the platform's counter into seconds and feeds that clock to one process-wide frame
 * counter.
 */
#include "Vireo/Timer.h"

#include <cstdint>
#include <iostream>  // Required for: std::cerr

#include "Vireo/FrameCounter.h"
#include "Vireo/PlatformClock.h"

namespace Vireo {

double GetTime() {
    static double frequency = 0.0;
    static bool frequencyRead = false;
    if (!frequencyRead) {
        // Set before the query, so a failure is reported once and not retried on every call.
        frequencyRead = true;
        std::int64_t countsPerSecond = 1;
        if (!QueryCounterFrequency(countsPerSecond)) {
            std::cerr << "QueryPerformanceFrequency failed in timer initialization" << std::endl;
        }
        frequency = static_cast<double>(countsPerSecond);
    }
    std::int64_t counts = 0;
    if (!QueryCounter(counts)) {
        std::cerr << "QueryPerformanceCounter failed in get time!" << std::endl;
    }
    // At 1,000,000,000 counts per second, a reading of 2,500,000,000 gives 2.5.
    return static_cast<double>(counts) / frequency;
}

void CountFrame() {
    static FrameCounter counter;
    counter.Count(GetTime);
}

}  // namespace Vireo
