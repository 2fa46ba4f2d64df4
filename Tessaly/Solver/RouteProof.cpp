#include "Tessaly/Solver/RouteProof.h"

namespace Tools {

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

RouteProof::Result RouteProof::Run(const Tessaly::World& world, const FreshPlayer& freshPlayer,
                                   const std::atomic<bool>* cancel) {
    for (const double stepTicks : {STEP_TICKS, COARSE_STEP_TICKS}) {
        RouteSearch search(world, stepTicks, SLACK_TICKS);
        search.cancel = cancel;
        const RouteSearch::Outcome found = search.Run();
        if (found == RouteSearch::Outcome::CANCELLED) {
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
            unplannedPickups = search.unplannedPickups;
            return found == RouteSearch::Outcome::GAVE_UP ? Result::GAVE_UP : Result::NO_ROUTE;
        }
        const int maxTicks = static_cast<int>(search.estimatedTicks * 2.0) + 600;
        RoutePlayer* driver = freshPlayer();
        if (driver == nullptr) {
            break;
        }
        std::vector<KeyHold> driven = driver->DriveAlong(search.plan, maxTicks, cancel);
        RoutePlayer* replayer = IsSet(cancel) ? nullptr : freshPlayer();
        if (IsSet(cancel)) {
            return Result::CANCELLED;
        }
        if (replayer == nullptr) {
            break;
        }
        RouteReport replayed = replayer->ReplayHolds(driven);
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

}  // namespace Tools
