#pragma once

#include <string>

#include "Tessaly/Generator/LevelMeasures.h"

namespace Tessaly {

enum class Difficulty { EASY, NORMAL, HARD };

// Each difficulty is a band of the measures of a level's proved route. The README lists the
// same numbers for players and level makers.
class DifficultyBand {
public:
    // An easy level is lit, or leaves at least this share of its light.
    static constexpr int EASY_MARGIN_PERCENT = 40;
    // A normal level leaves less than this share.
    static constexpr int NORMAL_MARGIN_PERCENT = 50;
    // A hard level leaves less than this share.
    static constexpr int HARD_MARGIN_PERCENT = 15;
    static constexpr int HARD_PICKUPS = 2;
    static constexpr int HARD_PORTALS = 1;
    static constexpr int HARD_DEAD_ENDS = 4;

    static bool Contains(Difficulty difficulty, const LevelMeasures& measures);

    // "easy", "normal", "hard".
    static const char* Name(Difficulty difficulty);
    // False, with difficulty as it was, for any other word.
    static bool Parse(const std::string& name, Difficulty& difficulty);

private:
    static bool MarginBelow(const LevelMeasures& measures, int percent);
};

}  // namespace Tessaly
