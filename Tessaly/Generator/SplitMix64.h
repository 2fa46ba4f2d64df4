#pragma once

#include <cstdint>

namespace Tessaly {

// A random sequence defined bit for bit by its seed, whatever the standard library: a generated
// level must come out the same on every machine and build, which the standard's distributions
// and the engine's generator do not promise.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state(seed) {}

    std::uint64_t Next();
    // A number in [0, bound); bound must be at least 1. Draws again rather than take a biased
    // remainder.
    std::uint64_t Below(std::uint64_t bound);
    // A whole number in [low, high]; high must not be below low.
    int Between(int low, int high);
    // True in chances out of outOf draws.
    bool Chance(int chances, int outOf);

private:
    std::uint64_t state;
};

}  // namespace Tessaly
