/*
 * Packs the ticks of a played level into holds and views, plays them back, and ranks the results.
 * Note must get the ticks in order after Start; Replay then hands a LevelRun the same keys and
 * view sizes tick by tick, and RunResult::Of reads the outcome off the run it stepped.
 */
#include "Tessaly/Runs/RunRecord.h"

#include <algorithm>  // Required for: std::max

namespace Tessaly {

RunResult RunResult::Of(const LevelRun& run) {
    // Running out of light counts only against a run that did not pass, so the two flags are never
    // both set.
    return RunResult{run.IsPassed(), !run.IsPassed() && run.IsOutOfLight(), run.ticks,
                     std::max(run.light, 0.0f)};
}

bool RunResult::IsBetterThan(const RunResult& other) const {
    if (passed != other.passed) {
        return passed;
    }
    if (ticks != other.ticks) {
        return ticks < other.ticks;
    }
    return light > other.light;
}

void RunRecord::Start(int levelNumber, const std::string& hash) {
    level = levelNumber;
    mapHash = hash;
    views.clear();
    holds.clear();
}

void RunRecord::Note(const TickInput& input) {
    if (views.empty() || views.back().width != input.viewWidth ||
        views.back().height != input.viewHeight) {
        // A new view always begins a new hold, the one pushed below, so its index is the current
        // size. Three ticks of Right and one more after a resize give holds of 3 and 1, and
        // firstHold 1.
        views.push_back({holds.size(), input.viewWidth, input.viewHeight});
    } else if (!holds.empty() && (input.actions & PLAY_PORTAL) == 0 &&
               (holds.back().keys & ~unsigned{PLAY_PORTAL}) == input.actions) {
        ++holds.back().ticks;
        return;
    }
    holds.push_back({input.actions, 1});
}

std::int64_t RunRecord::Ticks() const {
    std::int64_t ticks = 0;
    for (const KeyHold& hold : holds) {
        ticks += hold.ticks;
    }
    return ticks;
}

RunResult RunRecord::Replay(LevelRun& run) const {
    std::size_t nextView = 0;
    TickInput input;
    for (std::size_t index = 0; index < holds.size() && !run.IsOver(); ++index) {
        while (nextView < views.size() && views[nextView].firstHold <= index) {
            input.viewWidth = views[nextView].width;
            input.viewHeight = views[nextView].height;
            ++nextView;
        }
        const KeyHold& hold = holds[index];
        for (int tick = 0; tick < hold.ticks && !run.IsOver(); ++tick) {
            input.actions = tick == 0 ? hold.keys : hold.keys & ~unsigned{PLAY_PORTAL};
            run.Step(input);
        }
    }
    return RunResult::Of(run);
}

}  // namespace Tessaly
