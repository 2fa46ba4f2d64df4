#include "Tessaly/Solver/RouteProof.h"

#include <utility>  // Required for: std::move()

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

void Record(std::vector<KeyHold>& holds, unsigned keys) {
    if (!holds.empty() && holds.back().keys == keys) {
        ++holds.back().ticks;
    } else {
        holds.push_back({keys, 1});
    }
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
        Record(leadIn, keys);
    }
    if (led.run.IsOutOfLight()) {
        outcome = RouteSearch::Outcome::LIGHT_TOO_SHORT;
        return Result::NO_ROUTE;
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
    const auto fromState = [&state](RoutePlayer& player) { return player.StartFrom(state); };
    return Prove(map, Starts{fromLed, fromState, std::move(leadIn)}, cancel, false);
}

RouteProof::Result RouteProof::Prove(const World& world, const Starts& starts,
                                     const std::atomic<bool>* cancel, bool keepTrail) {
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
        if (!starts.drive(player)) {
            break;
        }
        std::vector<KeyHold> driven = starts.leadIn;
        for (const KeyHold& hold : player.DriveAlong(search.plan, maxTicks, cancel)) {
            driven.push_back(hold);
        }
        if (IsSet(cancel) || !starts.replay(player)) {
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
