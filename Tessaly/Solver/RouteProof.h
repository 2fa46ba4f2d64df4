#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "Tessaly/Solver/RoutePlan.h"
#include "Tessaly/Solver/RoutePlayer.h"
#include "Tessaly/Solver/RouteSearch.h"

namespace Tools {

// Finds a way through a map and proves it by playing it through the play screen: plans with
// the close reckoning first and, if its replay falls short, with the coarse one. Only a replay
// that passes counts. Shared by `tessaly-map solve` and the editor's check, so that both give
// the same verdict on the same map.
class RouteProof {
public:
    enum class Result { PROVED, NO_ROUTE, GAVE_UP, NOT_PROVED, CANCELLED };

    // A player standing at the start of the map searched, ready for one drive or replay; null
    // when none could be made. Owned by whoever supplies it, and left to them to destroy: the
    // editor's check runs on a worker thread but keeps its players on the main thread's side.
    using FreshPlayer = std::function<RoutePlayer*()>;

    // Searches world and replays what it plans on players from freshPlayer, at most
    // PLAYERS_NEEDED of them. Stops with CANCELLED soon after cancel (when given) turns true.
    Result Run(const Tessaly::World& world, const FreshPlayer& freshPlayer,
               const std::atomic<bool>* cancel = nullptr);

    static constexpr int PLAYERS_NEEDED = 4;

    // After NO_ROUTE and GAVE_UP: what the search found, for the wording of the reason.
    RouteSearch::Outcome outcome = RouteSearch::Outcome::FOUND;
    double shortestTicks = 0.0;
    double shortestNeeds = 0.0;
    std::int64_t statesExamined = 0;
    int unplannedPickups = 0;
    // After PROVED: the plan whose replay passed, the keys it was played with, and the replay.
    RoutePlan plan;
    std::vector<KeyHold> holds;
    RouteReport report;
};

}  // namespace Tools
