#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "Tessaly/Solver/RoutePlan.h"
#include "Tessaly/Solver/RouteProof.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class World;

// The editor's check: whether the map being made can be finished, found by the same search
// and replay as `tessaly-map solve`, run on a worker thread so that the editor keeps drawing.
// The worker has a copy of the map of its own, made on the main thread before it starts, and
// plays it by the rules alone: it never logs, draws or touches SDL. Its verdict is collected,
// logged and kept by Poll on the main thread.
class LevelCheck {
public:
    LevelCheck() = default;
    // Stops a check still running and waits for its worker.
    ~LevelCheck();
    LevelCheck(const LevelCheck&) = delete;
    LevelCheck& operator=(const LevelCheck&) = delete;

    // Starts checking a copy of map, as its saved file would load; a check still running is
    // dropped first and the last verdict and route are forgotten. False (logged) when there is
    // no memory for the copy.
    bool Start(const World& map);

    // Drops a running check, which then gives no verdict: the map it was checking has changed.
    // Logs and shows "Check: cancelled by an edit.". Nothing when no check runs. The worker
    // looks at the cancel flag every tick it plays and every tile it searches, so the wait for
    // it is short whatever the map's size.
    void CancelForEdit();

    // Drops a running check, with no verdict and no line logged or shown: the editor is being
    // left. A verdict already in, and its route, stay.
    void Abandon();

    // Collects the verdict of a check that has finished: logs it and keeps it, with the route
    // when there is one. Called by the editor every tick; true when a verdict came in.
    bool Poll();

    // Forgets the verdict and the route.
    void Forget();

    bool Running() const { return worker.joinable(); }
    // The line along the bottom of the editor: the verdict, or that a check runs; empty when
    // there is nothing to say.
    const std::string& Line() const { return line; }
    bool HasRoute() const { return hasRoute; }
    // The ticks of play the last check's worker played, and how many of those it played after
    // it was cancelled: it looks at the flag before every tick, so at most the one under way.
    std::int64_t TicksPlayed() const { return ticksPlayed.load(); }
    std::int64_t TicksPlayedAfterCancel() const { return ticksPlayed.load() - ticksAtCancel; }
    // The last check's proof, once its worker has stopped.
    const RouteProof& Proof() const { return proof; }
    const RoutePlan& Route() const { return route; }

    // The route over the map: a thin line through the centres of the tiles it walks, and a dot
    // where it presses G. Nothing without a route.
    void DrawRoute(Vireo::Engine& engine) const;

private:
    void Stop();
    void Work();
    std::string Verdict(RouteProof::Result result) const;

    std::unique_ptr<World> copy;
    RouteProof proof;
    RouteProof::Result result = RouteProof::Result::CANCELLED;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::atomic<std::int64_t> ticksPlayed{0};
    std::int64_t ticksAtCancel = 0;
    std::thread worker;

    std::string line;
    bool hasRoute = false;
    RoutePlan route;
};

}  // namespace Tessaly
