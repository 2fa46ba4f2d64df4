#include "Tessaly/Solver/RouteProof.h"

#include <algorithm>  // Required for: std::max()
#include <cstdlib>    // Required for: std::abs()
#include <utility>    // Required for: std::move()

#include "Tessaly/Solver/RuleStates.h"

#include "Tessaly/World/LoadedCopy.h"
#include "Tessaly/World/Tile.h"
#include "Tessaly/World/World.h"

namespace Tessaly {

namespace {

// A walk into the next tile: 48 pixels at 5 a tick. The coarse reckoning adds the tick a
// run may lose to rounding at every tile, so a plan made with it replays unless the light
// is tight to the tick.
constexpr double STEP_TICKS = 9.6;
constexpr double COARSE_STEP_TICKS = 10.6;
// A player who cuts corners and walks diagonals covers a tile in fewer ticks than a straight
// step's: where the light is tight, plans reckoned at such paces find the order of pick-ups
// that lasts. Their replays decide, as for any plan.
constexpr double CORNER_CUTTING_STEP_TICKS[] = {8.4, 7.2};
constexpr double SLACK_TICKS = 3.0;

bool IsSet(const std::atomic<bool>* flag) {
    return flag != nullptr && flag->load(std::memory_order_relaxed);
}

// The keys that move the player toward standing wholly inside the tile under its centre;
// nothing once it does. The tile and the ones the player overlaps are open, so nothing stops
// it, and a tile has room for more than a step beside the player, so it never overshoots.
unsigned IntoTile(const Vireo::Rect& player) {
    const int column = (player.x + player.w / 2) / TILE_SIZE;
    const int row = (player.y + player.h / 2) / TILE_SIZE;
    unsigned keys = 0;
    if (player.x < column * TILE_SIZE) {
        keys |= PLAY_RIGHT;
    } else if (player.x + player.w > (column + 1) * TILE_SIZE) {
        keys |= PLAY_LEFT;
    }
    if (player.y < row * TILE_SIZE) {
        keys |= PLAY_DOWN;
    } else if (player.y + player.h > (row + 1) * TILE_SIZE) {
        keys |= PLAY_UP;
    }
    return keys;
}

GridCell CellUnder(const Vireo::Rect& player) {
    return {(player.x + player.w / 2) / TILE_SIZE, (player.y + player.h / 2) / TILE_SIZE};
}

// The tiles a replay's trail passed through, for the hint's dots and the measures: a jump of
// more than a tick's walk is a portal's.
RoutePlan PlanOf(const RouteReport& replayed) {
    RoutePlan plan;
    if (replayed.trail.empty()) {
        return plan;
    }
    plan.start = CellUnder(replayed.trail.front());
    GridCell last = plan.start;
    for (size_t tick = 1; tick < replayed.trail.size(); ++tick) {
        const Vireo::Rect& from = replayed.trail[tick - 1];
        const Vireo::Rect& to = replayed.trail[tick];
        const bool jumped = std::abs(to.x - from.x) > LevelRun::PLAYER_SPEED ||
                            std::abs(to.y - from.y) > LevelRun::PLAYER_SPEED;
        const GridCell cell = CellUnder(to);
        if (cell != last || jumped) {
            plan.steps.push_back({cell, jumped});
            last = cell;
        }
    }
    return plan;
}

}  // namespace

RouteProof::Result RouteProof::Run(const World& world, const std::atomic<bool>* cancel,
                                   bool keepTrail) {
    const auto fresh = [&world](RoutePlayer& player) { return player.StartCopy(world); };
    return Prove(world, Starts{fresh, fresh, {}}, cancel, keepTrail);
}

RouteProof::Result RouteProof::RunFrom(const LevelRun& state, const std::atomic<bool>* cancel) {
    if (state.IsOver()) {
        outcome = RouteSearch::Outcome::UNREACHABLE;
        return Result::NO_ROUTE;
    }
    // The search walks from tile to tile; a player astride two tiles first steps into one.
    RoutePlayer led;
    if (!led.StartFrom(state)) {
        return Result::NOT_PROVED;
    }
    std::vector<KeyHold> leadIn;
    for (unsigned keys = IntoTile(led.PlayerRect()); keys != 0 && !led.IsOver();
         keys = IntoTile(led.PlayerRect())) {
        led.Tick(keys);
        AddTick(leadIn, keys);
    }
    const auto fromState = [&state](RoutePlayer& player) { return player.StartFrom(state); };
    // Stepping in was one way among many: the rules' own states say whether another lasts.
    if (led.run.IsOutOfLight()) {
        return Settle(Starts{fromState, fromState, {}}, cancel, false, false);
    }
    // The map as the search must see it: the tiles the pick-ups have left, the player's tile
    // as the start and the light carried as the light to start with.
    World map{World::Blank{}};
    if (!MakeLoadedCopy(led.run.world, map)) {
        return Result::NOT_PROVED;
    }
    map.startX = static_cast<float>(led.PlayerRect().x);
    map.startY = static_cast<float>(led.PlayerRect().y);
    map.lightSettings.defaultLightLevel = led.run.light;
    map.lights = led.run.pickups;
    const auto fromLed = [&led](RoutePlayer& player) { return player.StartFrom(led.run); };
    fromAState = true;
    const Result result = Prove(map, Starts{fromLed, fromState, std::move(leadIn)}, cancel, false);
    fromAState = false;
    return result;
}

RouteProof::Result RouteProof::Prove(const World& world, const Starts& starts,
                                     const std::atomic<bool>* cancel, bool keepTrail) {
    RoutePlayer player;
    player.tickCount = tickCount;
    for (const double stepTicks : {STEP_TICKS, COARSE_STEP_TICKS, CORNER_CUTTING_STEP_TICKS[0],
                                   CORNER_CUTTING_STEP_TICKS[1]}) {
        RouteSearch search(world, stepTicks, SLACK_TICKS);
        search.cancel = cancel;
        const RouteSearch::Outcome found = search.Run();
        if (found == RouteSearch::Outcome::CANCELLED) {
            outcome = found;
            return Result::CANCELLED;
        }
        if (found != RouteSearch::Outcome::FOUND) {
            if (stepTicks == STEP_TICKS) {
                NoteSearch(search, found);
            }
            // Without a start or a finish there is nothing for the rules to walk.
            if (found == RouteSearch::Outcome::NO_START ||
                found == RouteSearch::Outcome::NO_FINISH) {
                return Result::NO_ROUTE;
            }
            continue;
        }
        const int maxTicks = static_cast<int>(search.estimatedTicks * 2.0) + 600;
        for (const RoutePlayer::Steering steering :
             {RoutePlayer::Steering::CUT_CORNERS, RoutePlayer::Steering::ALONG_THE_GRID}) {
            if (!starts.drive(player)) {
                return Result::NOT_PROVED;
            }
            std::vector<KeyHold> driven = starts.leadIn;
            for (const KeyHold& hold : player.DriveAlong(search.plan, maxTicks, cancel, steering)) {
                driven.push_back(hold);
            }
            if (IsSet(cancel) || !starts.replay(player)) {
                return IsSet(cancel) ? Result::CANCELLED : Result::NOT_PROVED;
            }
            RouteReport replayed = player.ReplayHolds(driven, keepTrail, cancel);
            if (IsSet(cancel)) {
                return Result::CANCELLED;
            }
            if (replayed.passed) {
                plan = search.plan;
                holds = std::move(driven);
                report = std::move(replayed);
                return Result::PROVED;
            }
        }
    }
    if (!settle) {
        return outcome == RouteSearch::Outcome::FOUND     ? Result::NOT_PROVED
               : outcome == RouteSearch::Outcome::GAVE_UP ? Result::GAVE_UP
                                                          : Result::NO_ROUTE;
    }
    return Settle(starts, cancel, keepTrail, !fromAState);
}

void RouteProof::NoteSearch(const RouteSearch& search, RouteSearch::Outcome found) {
    outcome = found;
    shortestTicks = search.shortestTicks;
    shortestNeeds = search.shortestNeeds;
    statesExamined = search.statesExamined;
    outOfStates = search.outOfStates;
    plannedPickups = search.plannedPickups;
    unplannedPickups = search.unplannedPickups;
}

// The grid's plans fell short: the rules' own states decide. A pass found there is played
// through like any plan; a pass ruled out there is the only "no route" there is.
RouteProof::Result RouteProof::Settle(const Starts& starts, const std::atomic<bool>* cancel,
                                      bool keepTrail, bool measureShortest) {
    RoutePlayer player;
    player.tickCount = tickCount;
    RuleStates rules;
    rules.measureShortest = measureShortest;
    if (!starts.replay(player) || !rules.Start(player.run)) {
        return Result::NOT_PROVED;
    }
    const float decay = player.run.settings.lightDecayRate;
    const auto noRoute = [&]() {
        outcome = rules.finishReachable ? RouteSearch::Outcome::LIGHT_TOO_SHORT
                                        : RouteSearch::Outcome::UNREACHABLE;
        shortestTicks = rules.shortestTicks;
        // The light after the tick before the pass must be above zero.
        shortestNeeds = static_cast<double>(decay) * std::max(0, rules.shortestTicks - 1);
        return Result::NO_ROUTE;
    };
    const RuleStates::Verdict bound = rules.RuleOut(cancel);
    if (bound == RuleStates::Verdict::CANCELLED) {
        return Result::CANCELLED;
    }
    if (bound == RuleStates::Verdict::NO_PASS) {
        return noRoute();
    }
    // The order the bound found lasting, each leg walked in its fewest ticks: quick, and
    // mostly enough. Then every state, where there are few enough.
    if (rules.FollowOrder(cancel) == RuleStates::Verdict::PASSES && starts.replay(player)) {
        RouteReport followed = player.ReplayHolds(rules.holds, true, cancel);
        if (IsSet(cancel)) {
            return Result::CANCELLED;
        }
        if (followed.passed) {
            return Proved(followed, std::move(rules.holds), keepTrail);
        }
    }
    const RuleStates::Verdict tried = rules.FindPass(cancel);
    statesExamined = rules.statesExamined;
    switch (tried) {
        case RuleStates::Verdict::CANCELLED:
            return Result::CANCELLED;
        case RuleStates::Verdict::NO_PASS:
            return noRoute();
        case RuleStates::Verdict::GAVE_UP:
            outcome = RouteSearch::Outcome::GAVE_UP;
            outOfStates = true;
            return Result::GAVE_UP;
        case RuleStates::Verdict::PASSES:
            break;
    }
    if (!starts.replay(player)) {
        return Result::NOT_PROVED;
    }
    RouteReport replayed = player.ReplayHolds(rules.holds, true, cancel);
    if (IsSet(cancel)) {
        return Result::CANCELLED;
    }
    if (!replayed.passed) {
        return Result::NOT_PROVED;
    }
    return Proved(replayed, std::move(rules.holds), keepTrail);
}

RouteProof::Result RouteProof::Proved(RouteReport& replayed, std::vector<KeyHold> played,
                                      bool keepTrail) {
    plan = PlanOf(replayed);
    holds = std::move(played);
    if (!keepTrail) {
        replayed.trail.clear();
    }
    report = std::move(replayed);
    outcome = RouteSearch::Outcome::FOUND;
    return Result::PROVED;
}

}  // namespace Tessaly
