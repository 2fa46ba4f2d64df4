#include "Tessaly/Generator/GeneratedLevel.h"

#include <algorithm>  // Required for: std::min()
#include <random>     // Required for: std::random_device

namespace Tessaly {

namespace {

// Each difficulty lasts this many levels of a run; hard lasts for the rest of it.
constexpr int STEPS_PER_DIFFICULTY = 3;
// The first level is this size, and every level after grows by a step, up to the largest.
constexpr int FIRST_WIDTH = 20;
constexpr int FIRST_HEIGHT = 15;
constexpr int GROWTH_WIDTH = 4;
constexpr int GROWTH_HEIGHT = 3;
constexpr int LARGEST_WIDTH = 56;
constexpr int LARGEST_HEIGHT = 42;

}  // namespace

GeneratedLevel GeneratedLevel::Daily(const CalendarDate& date) {
    GeneratedLevel level;
    level.kind = Kind::DAILY;
    level.seed = DailySeed(date);
    level.date = DateText(date);
    return level;
}

GeneratedLevel GeneratedLevel::Endless(int step, std::uint64_t seed) {
    GeneratedLevel level;
    level.kind = Kind::ENDLESS;
    level.seed = seed;
    level.step = std::max(step, 0);
    const int stage = level.step / STEPS_PER_DIFFICULTY;
    level.difficulty = stage == 0   ? Difficulty::EASY
                       : stage == 1 ? Difficulty::NORMAL
                                    : Difficulty::HARD;
    // Bounded before multiplying: a run of any length stays at the largest size.
    const int growth = std::min(level.step, (LARGEST_WIDTH - FIRST_WIDTH) / GROWTH_WIDTH);
    level.width = FIRST_WIDTH + growth * GROWTH_WIDTH;
    level.height = FIRST_HEIGHT + growth * GROWTH_HEIGHT;
    return level;
}

std::uint64_t GeneratedLevel::RandomSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::string GeneratedLevel::KeepName() const {
    if (kind == Kind::DAILY) {
        return "daily-" + date;
    }
    return "endless-" + std::to_string(seed);
}

}  // namespace Tessaly
