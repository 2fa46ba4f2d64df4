#include "Tessaly/Solver/RouteSearch.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <queue>
#include <unordered_map>
#include <utility>

namespace Tessaly {

namespace {

constexpr double UNREACHED = std::numeric_limits<double>::infinity();
// Standing inside a portal, one update with G pressed lands on its destination.
constexpr double PORTAL_TICKS = 1.0;
// A diagonal step takes the ticks of a straight one. Reckoned a hair dearer, so that of two
// ways equally long the search keeps the straight one, which a player would walk.
constexpr double DIAGONAL_TIE_TICKS = 0.001;
constexpr int WAYS = 8;

// Pick-ups taken, one bit each, in Words 64-bit words: one word for most maps, four for a map
// with many pick-ups, so that the common search stays small and fast.
template <int Words>
struct PickupSet {
    std::array<std::uint64_t, Words> words{};

    void Add(int number) { words[number / 64] |= std::uint64_t{1} << (number % 64); }
    bool Has(int number) const { return (words[number / 64] >> (number % 64) & 1u) != 0; }
    PickupSet operator|(const PickupSet& other) const {
        PickupSet both = *this;
        for (int word = 0; word < Words; ++word) {
            both.words[word] |= other.words[word];
        }
        return both;
    }
    int Count() const {
        int count = 0;
        for (std::uint64_t bits : words) {
            for (; bits != 0; bits &= bits - 1) {
                ++count;
            }
        }
        return count;
    }
    bool operator==(const PickupSet& other) const { return words == other.words; }
    std::uint64_t Hash() const {
        std::uint64_t hash = 0;
        for (std::uint64_t bits : words) {
            hash = (hash ^ bits) * 0x9E3779B97F4A7C15ULL;
        }
        return hash;
    }
};

// One state of the search with light: at a key tile (the start or a pick-up) with some
// pick-ups taken, after some ticks. node -1 marks a finish reached.
template <typename Set>
struct Record {
    int node;
    Set taken;
    double ticks;
    int parent;
};

template <typename Set>
struct StateKey {
    int node;
    Set taken;
    bool operator==(const StateKey& other) const {
        return node == other.node && taken == other.taken;
    }
};

template <typename Set>
struct StateKeyHash {
    size_t operator()(const StateKey<Set>& key) const {
        return std::hash<std::uint64_t>()(key.taken.Hash() + static_cast<std::uint64_t>(key.node));
    }
};

}  // namespace

RouteSearch::RouteSearch(const World& map, double ticksPerStep, double ticksOfSlack)
    : world(map),
      width(map.width),
      height(map.height),
      stepTicks(ticksPerStep),
      slackTicks(ticksOfSlack) {}

// The four sides, then the four diagonals. A diagonal is open only when both sides it passes
// between are: two directions held move the player 5 pixels on each axis a tick, so it crosses
// the corner in the ticks of a straight step, but a wall on either side stops one axis.
void RouteSearch::FindExits() {
    exits.assign(openTile.size(), 0);
    const auto open = [this](int column, int row) {
        return column >= 0 && column < width && row >= 0 && row < height &&
               openTile[Index(column, row)] != 0;
    };
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) {
            const bool right = open(column + 1, row);
            const bool left = open(column - 1, row);
            const bool down = open(column, row + 1);
            const bool up = open(column, row - 1);
            const bool ways[WAYS] = {right,
                                     left,
                                     down,
                                     up,
                                     right && down && open(column + 1, row + 1),
                                     left && down && open(column - 1, row + 1),
                                     right && up && open(column + 1, row - 1),
                                     left && up && open(column - 1, row - 1)};
            for (int way = 0; way < WAYS; ++way) {
                exits[Index(column, row)] |= ways[way] ? static_cast<std::uint8_t>(1u << way) : 0u;
            }
        }
    }
}

// Dijkstra's search with buckets for a queue. Every edge costs at least the bucket's width, so
// the entries a bucket's tiles push all land in later buckets, and a bucket holds every entry
// of its costs before it is taken. Taken in order of cost and then tile, as a heap of (cost,
// tile) would give them, its entries grow the very tree a heap would, ties and all, at a
// fraction of a heap's cost.
RouteSearch::Tree RouteSearch::Grow(int from) const {
    const int count = width * height;
    Tree tree{std::vector<double>(count, UNREACHED), std::vector<int>(count, -1),
              std::vector<std::uint8_t>(count, 0)};
    using Entry = std::pair<double, int>;
    const double diagonalTicks = stepTicks + DIAGONAL_TIE_TICKS;
    const double bucketWidth = std::min(stepTicks, PORTAL_TICKS);
    const auto bucketOf = [bucketWidth](double cost) {
        return static_cast<std::int64_t>(cost / bucketWidth);
    };
    // Enough buckets that the longest edge lands short of the bucket being taken.
    const std::int64_t ringSize = bucketOf(std::max(diagonalTicks, PORTAL_TICKS)) + 2;
    std::vector<std::vector<Entry>> ring(static_cast<size_t>(ringSize));
    std::int64_t pending = 0;
    const auto relax = [&](int index, int next, double cost, bool byPortal) {
        if (cost < tree.cost[next]) {
            tree.cost[next] = cost;
            tree.parent[next] = index;
            tree.byPortal[next] = byPortal;
            ring[static_cast<size_t>(bucketOf(cost) % ringSize)].push_back({cost, next});
            ++pending;
        }
    };
    tree.cost[from] = 0.0;
    ring[0].push_back({0.0, from});
    pending = 1;
    for (std::int64_t bucket = 0; pending > 0 && !Cancelled(); ++bucket) {
        std::vector<Entry>& entries = ring[static_cast<size_t>(bucket % ringSize)];
        std::sort(entries.begin(), entries.end());
        for (const auto& [cost, index] : entries) {
            --pending;
            if (cost > tree.cost[index]) {
                continue;
            }
            // In the order of FindExits: a column of the grid is height tiles in a row of
            // indices.
            const std::uint8_t ways = exits[index];
            const int neighbours[WAYS] = {
                index + height,     index - height,     index + 1,          index - 1,
                index + height + 1, index - height + 1, index + height - 1, index - height - 1};
            for (int way = 0; way < WAYS; ++way) {
                if ((ways >> way & 1u) != 0) {
                    relax(index, neighbours[way], cost + (way < 4 ? stepTicks : diagonalTicks),
                          false);
                }
            }
            if (portalTarget[index] >= 0) {
                relax(index, portalTarget[index], cost + PORTAL_TICKS, true);
            }
        }
        entries.clear();
    }
    return tree;
}

std::vector<RouteStep> RouteSearch::StepsTo(const Tree& tree, int target) const {
    std::vector<RouteStep> steps;
    for (int index = target; tree.parent[index] >= 0; index = tree.parent[index]) {
        steps.push_back({Cell(index), tree.byPortal[index] != 0});
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
}

std::vector<int> RouteSearch::PickupsOn(const std::vector<RouteStep>& steps) const {
    std::vector<int> numbers;
    for (const RouteStep& step : steps) {
        const int number = pickupNumber[Index(step.cell.column, step.cell.row)];
        if (number >= 0) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

int RouteSearch::NearestFinish(const Tree& tree) const {
    int nearest = -1;
    for (int finish : finishes) {
        if (nearest < 0 || tree.cost[finish] < tree.cost[nearest]) {
            nearest = finish;
        }
    }
    return nearest;
}

double RouteSearch::LightAfter(double ticks, int taken) const {
    // The game adds a pick-up's worth as a whole number.
    const double worth = static_cast<double>(static_cast<int>(world.lightSettings.lightWorth));
    return world.lightSettings.defaultLightLevel + worth * taken -
           world.lightSettings.lightDecayRate * ticks;
}

void RouteSearch::MeasureShortest(const Tree& fromStart, int finish) {
    shortestTicks = fromStart.cost[finish];
    // The light a start must give so that the light stays above zero all the way, pick-ups on
    // the way counted as they are reached.
    const double worth = static_cast<double>(static_cast<int>(world.lightSettings.lightWorth));
    std::vector<bool> seen(width * height, false);
    double ticks = 0.0;
    int taken = 0;
    double needs = world.lightSettings.lightDecayRate * slackTicks;
    for (const RouteStep& step : StepsTo(fromStart, finish)) {
        ticks += step.portal ? PORTAL_TICKS : stepTicks;
        needs = std::max(needs,
                         world.lightSettings.lightDecayRate * (ticks + slackTicks) - worth * taken);
        const int index = Index(step.cell.column, step.cell.row);
        if (world.tiles.Type(step.cell.column, step.cell.row) == TILE_LIGHT && !seen[index]) {
            seen[index] = true;
            ++taken;
        }
    }
    shortestNeeds = needs;
}

RouteSearch::Outcome RouteSearch::Run() {
    int starts = 0;
    portalTarget.assign(width * height, -1);
    pickupNumber.assign(width * height, -1);
    openTile.assign(width * height, 0);
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) {
            const std::int32_t type = world.tiles.Type(column, row);
            openTile[Index(column, row)] = world.tiles.Solid(column, row) ? 0 : 1;
            starts += type == TILE_START;
            if (type == TILE_FINISH) {
                finishes.push_back(Index(column, row));
            }
            if (!CarriesDestination(type)) {
                continue;
            }
            const Tile tile = world.tiles.Get(column, row);
            if (tile.HasDestination()) {
                // The game lands the player by the destination's numbers; the loader keeps
                // them inside the grid.
                const int toColumn = static_cast<int>(tile.destinationX);
                const int toRow = static_cast<int>(tile.destinationY);
                if (world.IsInside(toColumn, toRow)) {
                    portalTarget[Index(column, row)] = Index(toColumn, toRow);
                }
            }
        }
    }
    FindExits();
    if (starts == 0) {
        return Outcome::NO_START;
    }
    if (finishes.empty()) {
        return Outcome::NO_FINISH;
    }
    start = Index(static_cast<int>(world.startX) / TILE_SIZE,
                  static_cast<int>(world.startY) / TILE_SIZE);
    plan.start = Cell(start);
    const Tree fromStart = Grow(start);
    if (Cancelled()) {
        return Outcome::CANCELLED;
    }
    const int finish = NearestFinish(fromStart);
    if (fromStart.cost[finish] == UNREACHED) {
        return Outcome::UNREACHABLE;
    }
    MeasureShortest(fromStart, finish);
    if (!world.lightSettings.darknessEnabled || LightAfter(shortestTicks + slackTicks, 0) > 0.0) {
        // Light enough for the shortest way without a single pick-up.
        plan.steps = StepsTo(fromStart, finish);
        estimatedTicks = shortestTicks;
        return Outcome::FOUND;
    }
    const std::int64_t affordable =
        std::min<std::int64_t>(MAX_PLANNED_PICKUPS, TREE_TILE_BUDGET / (width * height) - 1);
    for (const Vireo::Rect& light : world.lights) {
        const int index = Index(light.x / TILE_SIZE, light.y / TILE_SIZE);
        if (pickupNumber[index] >= 0 || fromStart.cost[index] == UNREACHED) {
            continue;
        }
        if (static_cast<std::int64_t>(pickups.size()) >= affordable) {
            ++unplannedPickups;
            continue;
        }
        pickupNumber[index] = static_cast<int>(pickups.size());
        pickups.push_back(index);
    }
    plannedPickups = static_cast<int>(pickups.size());
    std::vector<Tree> trees{fromStart};
    for (int pickup : pickups) {
        trees.push_back(Grow(pickup));
        if (Cancelled()) {
            return Outcome::CANCELLED;
        }
    }
    Outcome outcome = pickups.size() <= 64 ? SearchWithLight<PickupSet<1>>(trees)
                                           : SearchWithLight<PickupSet<4>>(trees);
    // Only a search that weighed every pick-up it could reach may say that none will do.
    if (outcome == Outcome::LIGHT_TOO_SHORT && unplannedPickups > 0) {
        outcome = Outcome::GAVE_UP;
    }
    return outcome;
}

// A* over (key tile, pick-ups taken): legs between the start, the pick-ups and the nearest
// finish follow the shortest tile paths, and a leg is allowed only when the light at its
// beginning lasts it out with slack to spare. Pick-ups a leg walks over count as taken after
// it, so the light is never overestimated.
template <typename Set>
RouteSearch::Outcome RouteSearch::SearchWithLight(const std::vector<Tree>& trees) {
    const int nodes = static_cast<int>(trees.size());
    std::vector<int> tileOf(nodes);
    std::vector<int> finishOf(nodes);
    tileOf[0] = start;
    for (int node = 0; node < nodes; ++node) {
        if (node > 0) {
            tileOf[node] = pickups[node - 1];
        }
        finishOf[node] = NearestFinish(trees[node]);
    }
    std::vector<std::vector<Set>> legTaken(nodes, std::vector<Set>(nodes));
    for (int from = 0; from < nodes; ++from) {
        for (int to = 1; to < nodes; ++to) {
            // A leg on a large map is a long walk back through the tree.
            if (Cancelled()) {
                return Outcome::CANCELLED;
            }
            if (trees[from].cost[tileOf[to]] != UNREACHED) {
                for (int number : PickupsOn(StepsTo(trees[from], tileOf[to]))) {
                    legTaken[from][to].Add(number);
                }
            }
        }
    }
    // Wider states cost more memory each: fewer of them fit in the same.
    const std::int64_t budget = sizeof(Set) > sizeof(std::uint64_t) ? stateBudget / 4 : stateBudget;

    std::vector<Record<Set>> records;
    std::unordered_map<StateKey<Set>, double, StateKeyHash<Set>> best;
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    const auto push = [&](int node, const Set& taken, double ticks, int parent) {
        if (node >= 0) {
            const auto found = best.find({node, taken});
            if (found != best.end() && found->second <= ticks) {
                return;
            }
            best[{node, taken}] = ticks;
        }
        const double ahead = node >= 0 ? trees[node].cost[finishOf[node]] : 0.0;
        records.push_back({node, taken, ticks, parent});
        open.push({ticks + ahead, static_cast<int>(records.size()) - 1});
    };
    push(0, Set{}, 0.0, -1);
    while (!open.empty()) {
        const int current = open.top().second;
        open.pop();
        const Record<Set> record = records[current];
        if (record.node < 0) {
            estimatedTicks = record.ticks;
            std::vector<int> chain;
            for (int at = records[current].parent; at >= 0; at = records[at].parent) {
                chain.push_back(records[at].node);
            }
            std::reverse(chain.begin(), chain.end());
            for (size_t leg = 0; leg < chain.size(); ++leg) {
                const Tree& tree = trees[chain[leg]];
                const int target =
                    leg + 1 < chain.size() ? tileOf[chain[leg + 1]] : finishOf[chain[leg]];
                const std::vector<RouteStep> steps = StepsTo(tree, target);
                plan.steps.insert(plan.steps.end(), steps.begin(), steps.end());
            }
            return Outcome::FOUND;
        }
        if (best[{record.node, record.taken}] < record.ticks) {
            continue;
        }
        // Counted once it is examined, so that the figure reported names only states searched.
        if (statesExamined >= budget) {
            outOfStates = true;
            return Outcome::GAVE_UP;
        }
        ++statesExamined;
        if (Cancelled()) {
            return Outcome::CANCELLED;
        }
        const Tree& tree = trees[record.node];
        const int taken = record.taken.Count();
        const double toFinish = tree.cost[finishOf[record.node]];
        if (LightAfter(record.ticks + toFinish + slackTicks, taken) > 0.0) {
            push(-1, record.taken, record.ticks + toFinish, current);
        }
        for (int next = 1; next < nodes; ++next) {
            const double leg = tree.cost[tileOf[next]];
            if (record.taken.Has(next - 1) || leg == UNREACHED ||
                LightAfter(record.ticks + leg + slackTicks, taken) <= 0.0) {
                continue;
            }
            Set after = record.taken | legTaken[record.node][next];
            after.Add(next - 1);
            push(next, after, record.ticks + leg, current);
        }
    }
    return Outcome::LIGHT_TOO_SHORT;
}

}  // namespace Tessaly
