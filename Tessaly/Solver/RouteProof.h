#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "Tessaly/Solver/RoutePlan.h"
#include "Tessaly/Solver/RoutePlayer.h"
#include "Tessaly/Solver/RouteSearch.h"

namespace Tessaly {

// Finds a way through a map and proves it by playing it by the rules of play: plans on the
// grid with the close reckoning first and, if its replay falls short, with the coarse one,
// walking each plan across corners and then along the grid; when every plan falls short the
// rules' own states decide. Only a replay that passes counts, and NO_ROUTE only comes of
// every pass ruled out. Shared by `tessaly-map solve`, the editor's check and the hint, so
// that all give the same verdict on the same map.
class RouteProof {
public:
    enum class Result { PROVED, NO_ROUTE, GAVE_UP, NOT_PROVED, CANCELLED };

    // Searches world and replays what it plans on fresh copies of it; the replay keeps its
    // per-tick trail when keepTrail is set. Logs nothing, so a worker thread may run it. Stops
    // with CANCELLED within a tick of cancel (when given) turning true. NOT_PROVED also when
    // there is no memory for a copy.
    Result Run(const World& world, const std::atomic<bool>* cancel = nullptr,
               bool keepTrail = false);

    // The same from where state stands (the player, the light, the pick-ups left), for a hint:
    // the player first steps wholly into the tile under its centre, then the route is planned
    // from that tile with the light and pick-ups left, and the whole of it is replayed from
    // state itself. After PROVED, holds play from state and plan starts at that tile; a level
    // already over has NO_ROUTE. Logs nothing.
    Result RunFrom(const LevelRun& state, const std::atomic<bool>* cancel = nullptr);

    // When the grid's plans fall short, the rules' own states decide (RuleStates): a pass the
    // grid missed is found, or every pass is ruled out, or the search gives up. Without it the
    // grid's verdict stands, which may say no route where the rules have one: quick enough for
    // the generator, which proves many candidates and only wants a proved route.
    bool settle = true;

    // Handed to the replays' RoutePlayer: counted up before every tick they play.
    std::atomic<std::int64_t>* tickCount = nullptr;

    // After NO_ROUTE and GAVE_UP: what the search found, for the wording of the reason; after
    // CANCELLED, CANCELLED when the search itself stopped.
    RouteSearch::Outcome outcome = RouteSearch::Outcome::FOUND;
    double shortestTicks = 0.0;
    double shortestNeeds = 0.0;
    std::int64_t statesExamined = 0;
    bool outOfStates = false;
    int plannedPickups = 0;
    int unplannedPickups = 0;
    // After PROVED: the plan whose replay passed, the keys it was played with, and the replay.
    RoutePlan plan;
    std::vector<KeyHold> holds;
    RouteReport report;

private:
    // Where a search's plan is driven from and where its replay starts: a fresh copy of the
    // map, or the state a hint is asked in.
    struct Starts {
        std::function<bool(RoutePlayer&)> drive;
        std::function<bool(RoutePlayer&)> replay;
        // Played from the replay's start before the driven holds.
        std::vector<KeyHold> leadIn;
    };
    Result Prove(const World& map, const Starts& starts, const std::atomic<bool>* cancel,
                 bool keepTrail);
    void NoteSearch(const RouteSearch& search, RouteSearch::Outcome found);
    // measureShortest: whether the reason for no route is to carry the fewest ticks to a
    // finish, which a hint's refusal does not show.
    Result Settle(const Starts& starts, const std::atomic<bool>* cancel, bool keepTrail,
                  bool measureShortest);
    // Takes a replay that passed, and the keys it played, as the proof.
    Result Proved(RouteReport& replayed, std::vector<KeyHold> played, bool keepTrail);

    // Set while RunFrom proves: its plans fall back on the rules' states from that state.
    bool fromAState = false;
};

}  // namespace Tessaly
