#include "bench/TickPace.h"

#include <cerrno>

namespace Bench {

namespace {

constexpr long NANOSECONDS = 1000000000L;

}  // namespace

TickPace::TickPace(double seconds) : tickLength(seconds) {
    clock_gettime(CLOCK_MONOTONIC, &next);
}

void TickPace::Wait() {
    if (tickLength <= 0.0) {
        return;
    }
    // An absolute deadline, so that the time a tick took does not push the next one back.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
    }
    next.tv_nsec += static_cast<long>(tickLength * static_cast<double>(NANOSECONDS));
    while (next.tv_nsec >= NANOSECONDS) {
        next.tv_nsec -= NANOSECONDS;
        ++next.tv_sec;
    }
}

}  // namespace Bench
