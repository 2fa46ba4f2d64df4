#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Tessaly/Rules/KeyHold.h"
#include "Tessaly/Rules/LevelRun.h"

namespace Tessaly {

// The view's size from a hold on: the rules let only the tiles in view act, so a replay must
// give them the view the player had, which a resized window changes.
struct RunView {
    std::size_t firstHold = 0;
    int width = DEFAULT_VIEW_WIDTH;
    int height = DEFAULT_VIEW_HEIGHT;
};

// How a run ended, as the game records a pass: a pass is the fewest ticks, then the most light.
struct RunResult {
    bool passed = false;
    bool outOfLight = false;
    std::int32_t ticks = 0;
    // Never below 0: the update that reaches the finish may drain it a little past nothing.
    float light = 0.0f;

    static RunResult Of(const LevelRun& run);
    // A pass beats anything that is not one; of two passes, fewer ticks, then more light.
    bool IsBetterThan(const RunResult& other) const;
};

// A run of a level: the actions held on every tick, run-length coded as the solver's holds
// are, and what it was played on. The portal bit of a hold is pressed on its first tick only,
// as the solver's replay plays it, so a hold never holds G: a tick that presses G starts a
// hold of its own, and the ticks after it that hold the same directions without G join it.
class RunRecord {
public:
    // Far more than any level takes (a day at 60 ticks a second); a longer run is damage, and
    // its replay would keep the map tool busy for nothing.
    static constexpr std::int64_t MAX_TICKS = 60LL * 60 * 60 * 24;

    // Forgets the ticks noted: a new run of level on the map file whose SHA-256 is mapHash.
    void Start(int levelNumber, const std::string& hash);

    // One tick as the rules were given it. Called by the play screen on every tick it steps.
    void Note(const TickInput& input);

    std::int64_t Ticks() const;

    // Plays the holds on run, freshly started, with the views they were played in; stops once
    // the level is over, so holds past the finish are never played.
    RunResult Replay(LevelRun& run) const;

    int level = 0;
    // Lowercase hexadecimal.
    std::string mapHash;
    // In the order of their firstHold; the first is at hold 0 once a tick is noted.
    std::vector<RunView> views;
    std::vector<KeyHold> holds;
};

}  // namespace Tessaly
