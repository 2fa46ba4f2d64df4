#include "Tessaly/Generator/SplitMix64.h"

namespace Tessaly {

std::uint64_t SplitMix64::Next() {
    state += 0x9e3779b97f4a7c15ull;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
    return mixed ^ (mixed >> 31);
}

std::uint64_t SplitMix64::Below(std::uint64_t bound) {
    // The draws below threshold are the ones a plain remainder would favour: 2^64 mod bound,
    // computed in unsigned arithmetic, which wraps the same everywhere.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t draw = Next();
        if (draw >= threshold) {
            return draw % bound;
        }
    }
}

int SplitMix64::Between(int low, int high) {
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<std::int64_t>(Below(span)));
}

bool SplitMix64::Chance(int chances, int outOf) {
    return static_cast<int>(Below(static_cast<std::uint64_t>(outOf))) < chances;
}

}  // namespace Tessaly
