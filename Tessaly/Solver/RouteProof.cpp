#include "Tessaly/Solver/RouteProof.h"

namespace Tessaly {

namespace {

// A walk into the next tile: 48 pixels at 5 a tick. The coarse reckoning adds the tick a
// run may lose to rounding at every tile, so a plan made with it replays unless the light
// is tight to the tick.
constexpr double STEP_TICKS = 9.6;
constexpr double COARSE_STEP_TICKS = 10.6;
constexpr double SLACK_TICKS = 3.0;

bool IsSet(const std::atomic<bool>* flag) {
    return flag != nullptr && flag->load(std::memory_order_relaxed);
}

}  // namespace

RouteProof::Result RouteProof::Run(const World& world, const std::atomic<bool>* cancel,
                                   bool keepTrail) {
    RoutePlayer player;
    player.tickCount = tickCount;
    for (const double stepTicks : {STEP_TICKS, COARSE_STEP_TICKS}) {
        RouteSearch search(world, stepTicks, SLACK_TICKS);
        search.cancel = cancel;
        const RouteSearch::Outcome found = search.Run();
        if (found == RouteSearch::Outcome::CANCELLED) {
            outcome = found;
            return Result::CANCELLED;
        }
        if (found != RouteSearch::Outcome::FOUND) {
            if (stepTicks != STEP_TICKS) {
                break;
            }
            outcome = found;
            shortestTicks = search.shortestTicks;
            shortestNeeds = search.shortestNeeds;
            statesExamined = search.statesExamined;
            outOfStates = search.outOfStates;
            plannedPickups = search.plannedPickups;
            unplannedPickups = search.unplannedPickups;
            return found == RouteSearch::Outcome::GAVE_UP ? Result::GAVE_UP : Result::NO_ROUTE;
        }
        const int maxTicks = static_cast<int>(search.estimatedTicks * 2.0) + 600;
        if (!player.StartCopy(world)) {
            break;
        }
        std::vector<KeyHold> driven = player.DriveAlong(search.plan, maxTicks, cancel);
        if (IsSet(cancel) || !player.StartCopy(world)) {
            return IsSet(cancel) ? Result::CANCELLED : Result::NOT_PROVED;
        }
        RouteReport replayed = player.ReplayHolds(driven, keepTrail, cancel);
        if (IsSet(cancel)) {
            return Result::CANCELLED;
        }
        if (!replayed.passed) {
            continue;
        }
        plan = search.plan;
        holds = std::move(driven);
        report = std::move(replayed);
        return Result::PROVED;
    }
    return Result::NOT_PROVED;
}

}  // namespace Tessaly
