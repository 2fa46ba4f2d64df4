#pragma once

#include <cstdint>

namespace Vireo {

// The platform's monotonic high-resolution counter, in counts of 1 / frequency seconds.
// Both return false when the platform cannot answer; the value is then left unchanged.
bool QueryCounterFrequency(std::int64_t& countsPerSecond);
bool QueryCounter(std::int64_t& counts);

}  // namespace Vireo
