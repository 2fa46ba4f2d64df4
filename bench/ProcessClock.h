#pragma once

#include <ctime>

namespace Bench {

// The CPU time the whole process has spent so far, in seconds: every thread's, the renderer's
// workers included, as the kernel counts it.
inline double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The CPU time the calling thread has spent so far, in seconds: work the thread hands to others,
// or waits for, is not in it.
inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace Bench
