#pragma once

#include <cstdint>
#include <string>

#include "Tessaly/Generator/DailySeed.h"
#include "Tessaly/Generator/DifficultyBand.h"

namespace Tessaly {

// Which generated level the game plays: the day's level, or one step of an endless run. Enough
// to make it again with LevelGenerator and to name it when the player keeps it.
struct GeneratedLevel {
    enum class Kind { DAILY, ENDLESS };

    // Every player's daily level has this size and difficulty.
    static constexpr int DAILY_WIDTH = 40;
    static constexpr int DAILY_HEIGHT = 30;
    static constexpr Difficulty DAILY_DIFFICULTY = Difficulty::NORMAL;

    // The daily level of date.
    static GeneratedLevel Daily(const CalendarDate& date);
    // The level after step levels passed in a row of an endless run, from seed: easy at first,
    // then normal, then hard, and larger as the run goes on.
    static GeneratedLevel Endless(int step, std::uint64_t seed);
    // A fresh seed for an endless level, from the system's random source.
    static std::uint64_t RandomSeed();

    // The file name it is kept under in the player's map folder, before any number that keeps
    // it from writing over another map: "daily-2026-12-17" or "endless-<seed>".
    std::string KeepName() const;

    Kind kind = Kind::DAILY;
    std::uint64_t seed = 0;
    int width = DAILY_WIDTH;
    int height = DAILY_HEIGHT;
    Difficulty difficulty = DAILY_DIFFICULTY;
    // The daily level's day, as DateText writes it; empty for an endless level.
    std::string date;
    // The levels of the run passed before this one; 0 for a daily level.
    int step = 0;
};

}  // namespace Tessaly
