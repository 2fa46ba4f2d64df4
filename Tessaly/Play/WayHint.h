#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Tessaly/Rules/LevelRun.h"
#include "Tessaly/Solver/RoutePlan.h"
#include "Tessaly/Solver/RouteProof.h"
#include "Vireo/Translation.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

// "Show a way": the solver searches from where the player stands, on a worker thread so that
// the window keeps its pace, and the next stretch of the route it proved is drawn as a line of
// dots from the player for a few seconds of play. Only a route whose replay from that very
// state reaches the finish is shown. The worker has a copy of the level of its own, made on the
// main thread, and never logs, draws or touches SDL; its verdict is collected by Poll.
class WayHint {
public:
    // English as logged; the pause panel shows them translated.
    static constexpr const char* SEARCHING_LINE = Vireo::TrMark("Looking for a way...");
    static constexpr const char* NO_WAY_LINE =
        Vireo::TrMark("No way to the finish from here: restart the level.");
    // The routes found failed their replay: a way may still be there.
    static constexpr const char* NOT_FOUND_LINE =
        Vireo::TrMark("No way could be proved from here.");
    // The search ran out of room before it found a way or ruled every one out.
    static constexpr const char* GAVE_UP_LINE =
        Vireo::TrMark("No way was found from here within the search's limit.");
    // Five seconds of play.
    static constexpr int SHOW_TICKS = 300;
    // The stretch shown: this many tiles ahead, or up to the next pick-up or portal.
    static constexpr int STRETCH_TILES = 12;

    WayHint() = default;
    // Stops a search still running and waits for its worker.
    ~WayHint();
    WayHint(const WayHint&) = delete;
    WayHint& operator=(const WayHint&) = delete;

    // Starts a search from state, dropping any search and dots before. False when there is
    // no memory for the copy of the level; the line then says no way was proved.
    bool Start(const LevelRun& state);

    // Drops the search and the dots: the level was left or started again.
    void Clear();

    enum class Verdict { NONE, SHOWN, REFUSED };
    // Collects the verdict of a search that has ended; called by the play screen every tick
    // while it waits. SHOWN puts the dots up.
    Verdict Poll();
    // Waits for the search to end, for the tests; Poll then has the verdict.
    void WaitForSearch();

    // A tick of play: the dots fade out after SHOW_TICKS of them.
    void Tick();

    bool Searching() const { return job != nullptr; }
    bool Showing() const { return ticksLeft > 0; }
    // What the pause panel says about the search: empty, searching, or why nothing is shown.
    const std::string& Line() const { return line; }
    // The tiles the dots lead through, after the player's own place.
    const std::vector<GridCell>& Stretch() const { return stretch; }
    // The whole route, from the state searched, once one was shown.
    const RouteProof& Proof() const { return proof; }
    int TicksLeft() const { return ticksLeft; }

    // The dots, in the world under the camera, over the darkness: they show the way in it.
    void Draw(Vireo::Engine& engine) const;

    // The stretch of plan to show: its first STRETCH_TILES tiles, ending early on a tile that
    // holds a pick-up in world, or where G is pressed in a portal.
    static std::vector<GridCell> NextStretch(const RoutePlan& plan, const World& world);

private:
    struct Job {
        LevelRun state;
        RouteProof proof;
        RouteProof::Result result = RouteProof::Result::CANCELLED;
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
    };

    static void Work(Job& work);
    void Stop();

    std::shared_ptr<Job> job;
    std::thread worker;
    RouteProof proof;
    std::string line;
    std::vector<GridCell> stretch;
    // The player's centre when the way was shown, in world pixels: where the dots begin.
    int fromX = 0;
    int fromY = 0;
    int ticksLeft = 0;
};

}  // namespace Tessaly
