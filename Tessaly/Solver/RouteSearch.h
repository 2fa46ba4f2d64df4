#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Tessaly/Solver/RoutePlan.h"
#include "Tessaly/World/World.h"

namespace Tessaly {

// Plans a way from a map's start to a finish on the tile grid: walking between open
// neighbours, across a corner where both tiles beside it are open, G on red and yellow portals,
// and light pick-ups as the fuel of a dark level. The plan only estimates ticks and light; the
// replay through the game decides. A failure says only that this reckoning found no plan: the
// player cuts corners that the grid does not, so only a search over the rules' own states
// (RuleStates.h) may say that there is no way.
class RouteSearch {
public:
    enum class Outcome {
        FOUND,
        NO_START,
        NO_FINISH,
        UNREACHABLE,
        LIGHT_TOO_SHORT,
        // The states ran out (statesExamined), or the light fell short of a plan that left
        // reachable pick-ups out (unplannedPickups): either way nothing is known.
        GAVE_UP,
        CANCELLED
    };

    // ticksPerStep: the ticks a walk into the next tile is reckoned at. ticksOfSlack: ticks kept in
    // hand on every leg, against the rounding of the real walk.
    RouteSearch(const World& map, double ticksPerStep, double ticksOfSlack);

    Outcome Run();

    // When set, Run watches it and ends with CANCELLED soon after it turns true: the editor
    // runs the search on a worker thread and drops it when the map is edited.
    const std::atomic<bool>* cancel = nullptr;

    // The states Run may examine before it gives up with GAVE_UP; statesExamined then equals
    // it. Lowered by tests, which need a search that gives up on a small map. A search that
    // plans more than 64 pick-ups keeps larger states and examines a quarter as many.
    std::int64_t stateBudget = MAX_STATES;

    // After FOUND.
    RoutePlan plan;
    double estimatedTicks = 0.0;
    // After LIGHT_TOO_SHORT: the ticks of the shortest way to a finish, light aside, and the
    // starting light it would need.
    double shortestTicks = 0.0;
    double shortestNeeds = 0.0;
    // States examined, for the figures.
    std::int64_t statesExamined = 0;
    // GAVE_UP because the states ran out, rather than for the pick-ups left out.
    bool outOfStates = false;
    // Pick-ups the plan weighs.
    int plannedPickups = 0;
    // Reachable pick-ups left out of the plan (see MAX_PLANNED_PICKUPS and TREE_TILE_BUDGET).
    // A search that fails with some left out ends with GAVE_UP, not LIGHT_TOO_SHORT: one of
    // them may have been the way.
    int unplannedPickups = 0;

    // Pick-ups beyond this many are not planned for; walking over them still helps.
    static constexpr int MAX_PLANNED_PICKUPS = 256;
    // Every planned pick-up costs a table of shortest ways over the whole grid; on a very large
    // map fewer are planned, so that the tables together stay near 200 MB.
    static constexpr std::int64_t TREE_TILE_BUDGET = std::int64_t{1} << 24;
    static constexpr std::int64_t MAX_STATES = 8000000;

private:
    // Shortest ways over the tile graph from one tile to every other.
    struct Tree {
        std::vector<double> cost;
        std::vector<int> parent;
        std::vector<std::uint8_t> byPortal;
    };

    bool Cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }
    int Index(int column, int row) const { return column * height + row; }
    GridCell Cell(int index) const { return {index / height, index % height}; }
    void FindExits();
    Tree Grow(int from) const;
    // The steps from the root of tree to target, in walking order.
    std::vector<RouteStep> StepsTo(const Tree& tree, int target) const;
    // The planned pick-ups on steps, by their numbers in pickups.
    std::vector<int> PickupsOn(const std::vector<RouteStep>& steps) const;
    int NearestFinish(const Tree& tree) const;
    void MeasureShortest(const Tree& fromStart, int finish);
    double LightAfter(double ticks, int pickups) const;
    // Set is the set of pick-ups taken, one bit each: wide enough for the pick-ups planned.
    template <typename Set>
    Outcome SearchWithLight(const std::vector<Tree>& trees);

    const World& world;
    int width;
    int height;
    double stepTicks;
    double slackTicks;
    int start = -1;
    std::vector<int> finishes;
    // The planned pick-ups: their tiles, and each tile's number among them (-1 for none).
    std::vector<int> pickups;
    std::vector<int> pickupNumber;
    std::vector<int> portalTarget;
    // Whether each tile can be walked on, by index.
    std::vector<std::uint8_t> openTile;
    // For each tile, a bit for each open neighbour: right, left, down, up, then down-right,
    // down-left, up-right, up-left.
    std::vector<std::uint8_t> exits;
};

}  // namespace Tessaly
