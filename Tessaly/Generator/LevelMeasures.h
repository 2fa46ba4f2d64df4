#pragma once

#include <atomic>

#include "Tessaly/Solver/RouteProof.h"
#include "Tessaly/World/World.h"

namespace Tessaly {

// How hard a level is, read off the route its proof played rather than guessed from its
// layout: how much light is left, how long the walk is, which pick-ups and portals cannot be
// done without, and how many dead ends the route walks past.
class LevelMeasures {
public:
    // Measures the route proof proved on world (its result PROVED). Proves copies of world
    // without each pick-up taken and each portal used, by the grid's plans alone: one counts
    // as needed only when the plans find no route through its copy (NO_ROUTE); a search that
    // gave up proves nothing either way. Those proofs stop when cancel (when given) turns
    // true, and the measures are then worth nothing.
    void Measure(const World& world, const RouteProof& proof,
                 const std::atomic<bool>* cancel = nullptr);

    // Light left over light at start; 1 in a level without darkness.
    double Margin() const;

    bool dark = false;
    int ticks = 0;
    float startLight = 0.0f;
    float lightLeft = 0.0f;
    int pickupsTaken = 0;
    int pickupsNeeded = 0;
    int portalsUsed = 0;
    int portalsNeeded = 0;
    int deadEndsPassed = 0;

private:
    static bool NeedsPickup(const World& world, const GridCell& pickup,
                            const std::atomic<bool>* cancel);
    static bool NeedsPortal(const World& world, const GridCell& portal,
                            const std::atomic<bool>* cancel);
    static int CountDeadEnds(const World& world, const RoutePlan& plan);
};

}  // namespace Tessaly
