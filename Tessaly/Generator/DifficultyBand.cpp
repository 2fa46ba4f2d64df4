/*
 * Judges a level's measures against the band of a difficulty, and turns difficulties into words
 * and back. Contains leans on MarginBelow for the light left over, and Parse compares against
 * Name, so a word has one spelling in both directions.
 */
#include "Tessaly/Generator/DifficultyBand.h"

namespace Tessaly {

// The bands can overlap: a dark level with 10 percent left, two pick-ups, one portal and four dead
// ends passes as normal and as hard.
bool DifficultyBand::Contains(Difficulty difficulty, const LevelMeasures& measures) {
    switch (difficulty) {
        case Difficulty::EASY:
            return (!measures.dark || !MarginBelow(measures, EASY_MARGIN_PERCENT)) &&
                   measures.portalsNeeded == 0 && measures.pickupsNeeded == 0;
        case Difficulty::NORMAL:
            return measures.dark && MarginBelow(measures, NORMAL_MARGIN_PERCENT) &&
                   measures.pickupsNeeded >= 1;
        case Difficulty::HARD:
            return measures.dark && MarginBelow(measures, HARD_MARGIN_PERCENT) &&
                   measures.pickupsNeeded >= HARD_PICKUPS &&
                   measures.portalsNeeded >= HARD_PORTALS &&
                   measures.deadEndsPassed >= HARD_DEAD_ENDS;
    }
    return false;
}

const char* DifficultyBand::Name(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::EASY:
            return "easy";
        case Difficulty::NORMAL:
            return "normal";
        case Difficulty::HARD:
            return "hard";
    }
    return "normal";
}

bool DifficultyBand::Parse(const std::string& name, Difficulty& difficulty) {
    for (const Difficulty each : {Difficulty::EASY, Difficulty::NORMAL, Difficulty::HARD}) {
        if (name == Name(each)) {
            difficulty = each;
            return true;
        }
    }
    return false;
}

// Compared on the replay's own numbers, multiplied out rather than divided, so that a margin
// exactly on the line falls the same way wherever it is reckoned.
bool DifficultyBand::MarginBelow(const LevelMeasures& measures, int percent) {
    // 40 left of 100 gives 4000 < 4000, so 40 percent is not below 40; with zero light on both
    // sides, 0 < 0 is false too.
    return static_cast<double>(measures.lightLeft) * 100.0 <
           static_cast<double>(measures.startLight) * percent;
}

}  // namespace Tessaly
