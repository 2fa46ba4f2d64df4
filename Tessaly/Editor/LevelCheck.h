#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Tessaly/Solver/RoutePlan.h"
#include "Tessaly/Solver/RouteProof.h"
#include "Vireo/Translation.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class World;

// The editor's check: whether the map being made can be finished, found by the same search
// and replay as `tessaly-map solve`, run on a worker thread so that the editor keeps drawing.
// The worker has a copy of the map of its own, made on the main thread before it starts, and
// plays it by the rules alone: it never logs, draws or touches SDL. Its verdict is collected,
// logged and kept by Poll on the main thread. A check that is dropped is told to stop and left
// to do so on its own: the editor does not wait for it, and Poll gathers it up once it has.
class LevelCheck {
public:
    LevelCheck() = default;
    // Stops any check still running and waits for the workers.
    ~LevelCheck();
    LevelCheck(const LevelCheck&) = delete;
    LevelCheck& operator=(const LevelCheck&) = delete;

    // Starts checking a copy of map, as its saved file would load; a check still running is
    // dropped first and the last verdict and route are forgotten. False (logged) when there is
    // no memory for the copy.
    bool Start(const World& map);

    // Drops a running check, which then gives no verdict: the map it was checking has changed.
    // Logs and shows "Check: cancelled by an edit.". Nothing when no check runs. Returns at
    // once; the worker looks at the cancel flag before every tick it plays and between the
    // small steps of its search, so it stops soon after, whatever the map's size.
    void CancelForEdit();

    // Drops a running check, with no verdict and no line logged or shown: the editor is being
    // left. A verdict already in, and its route, stay.
    void Abandon();

    // Collects the verdict of a check that has finished: logs it and keeps it, with the route
    // when there is one. Also gathers up the workers of dropped checks that have stopped.
    // Called by the editor every tick; true when a verdict came in.
    bool Poll();

    // Waits until the workers of dropped checks have stopped, for whoever must know that
    // they have: the tests, and the destructor.
    void WaitForDropped();

    // Forgets the verdict and the route.
    void Forget();

    bool Running() const { return job != nullptr; }
    // The line along the bottom of the editor: the verdict, or that a check runs; empty when
    // there is nothing to say.
    const std::string& Line() const { return line; }
    // The same line in the player's language, for the screen; Line stays English, as logged.
    const Vireo::WideString& ShownLine() const { return shownLine; }
    bool HasRoute() const { return hasRoute; }
    // The ticks of play the last check's worker played, and how many of those it played after
    // it was cancelled: it looks at the flag before every tick, so at most the one under way.
    std::int64_t TicksPlayed() const { return last ? last->ticksPlayed.load() : 0; }
    std::int64_t TicksPlayedAfterCancel() const {
        return last ? last->ticksPlayed.load() - last->ticksAtCancel : 0;
    }
    // The last check's proof, once its worker has stopped.
    const RouteProof& Proof() const { return last->proof; }
    const RoutePlan& Route() const { return route; }

    // The route over the map: a thin line through the centres of the tiles it walks, and a dot
    // where it presses G. Nothing without a route.
    void DrawRoute(Vireo::Engine& engine) const;

private:
    // What one check's worker works on, shared with the main thread until both are done.
    struct Job {
        std::unique_ptr<World> copy;
        RouteProof proof;
        RouteProof::Result result = RouteProof::Result::CANCELLED;
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        std::atomic<std::int64_t> ticksPlayed{0};
        std::int64_t ticksAtCancel = 0;
    };
    // A dropped check's worker, stopping on its own.
    struct Dropped {
        std::thread worker;
        std::shared_ptr<Job> job;
        // Seen done at a Poll before: its thread has had a tick to end, so joining it then does
        // not wait for the thread to hand its memory back.
        bool seenDone = false;
    };

    // Tells the running check to stop and leaves its worker to the dropped ones.
    void Drop();
    void GatherDropped();
    static void Work(Job& job);
    // A line for the log and the same for the screen.
    struct Said {
        std::string english;
        Vireo::WideString shown;
    };
    static Said Say(const char* line, const std::vector<std::string>& values = {});
    static Said SayWithReason(const char* line, const Vireo::Phrase& reason);
    void SetLine(const Said& said);
    Said Verdict(RouteProof::Result result) const;

    std::shared_ptr<Job> job;
    std::thread worker;
    std::vector<Dropped> dropped;
    // The last check started, running or not, for the figures of its ticks and proof.
    std::shared_ptr<Job> last;

    std::string line;
    Vireo::WideString shownLine;
    bool hasRoute = false;
    RoutePlan route;
};

}  // namespace Tessaly
