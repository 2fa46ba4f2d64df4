/*
 * Turns a maze into a playable map by walking its regions in order. In each region the distances
 * from the entry pick a far exit, the way there is added to the route, and the exit becomes a
 * portal whose landing pad is the entry of the next region, or the finish in the last. Pick-ups
 * come once the route is whole. The cells are drawn from one shared random sequence, so adding,
 * dropping or reordering a draw changes the level a seed gives.
 */
#include "Tessaly/Generator/LevelLayout.h"

#include <algorithm>  // Required for: std::reverse(), std::max()

#include "Tessaly/World/LoadedCopy.h"

namespace Tessaly {

namespace {

// The last region's finish lies at least this far along the farthest way; the portals of the
// others somewhat nearer, so that the route still crosses most of each region.
constexpr int FINISH_PERCENT = 75;
constexpr int PORTAL_PERCENT = 60;

void SetType(World& level, const GridCell& cell, std::int32_t type) {
    level.tiles.SetLoaded(cell.column, cell.row, type);
}

}  // namespace

// All work goes into draft, and level is handed only to the copy at the end, so a maze that turns
// out too small leaves level as it was.
bool LevelLayout::Dress(const Maze& maze, int pickups, World& level) {
    World draft{World::Blank{}};
    draft.tiles.Reset(maze.width, maze.height);
    draft.width = maze.width;
    draft.height = maze.height;
    draft.formatVersion[2] = 2;
    for (int row = 0; row < maze.height; ++row) {
        for (int column = 0; column < maze.width; ++column) {
            draft.tiles.SetLoaded(column, row, maze.IsOpen(column, row) ? TILE_EMPTY : TILE_BLOCK);
        }
    }
    std::vector<int> distance;
    std::vector<int> parent;
    std::vector<int> route;
    int entry = StartCell(maze);
    if (entry < 0) {
        return false;
    }
    SetType(draft, maze.Tile(entry), TILE_START);
    for (int region = 0; region < maze.regions; ++region) {
        Distances(maze, entry, distance, parent);
        const bool last = region + 1 == maze.regions;
        const int exit = FarCell(maze, distance, region, last ? FINISH_PERCENT : PORTAL_PERCENT);
        if (exit < 0) {
            return false;
        }
        std::vector<int> leg;
        // FarCell returns only cells with a distance above 0, so the parents surely lead back to
        // entry; from an unreached cell this would index with -1. With entry 3 and exit 9 by way
        // of 5, leg is 9, 5, 3 and then turned round.
        for (int cell = exit; cell != entry; cell = parent[cell]) {
            leg.push_back(cell);
        }
        leg.push_back(entry);
        std::reverse(leg.begin(), leg.end());
        // Legs join in playing order, so an index into route tells how far through the whole level
        // a cell lies; PickupCells relies on that.
        route.insert(route.end(), leg.begin(), leg.end());
        if (last) {
            SetType(draft, maze.Tile(exit), TILE_FINISH);
            break;
        }
        // The next region's landing pad: a dead end of its own, drawn like a start.
        std::vector<int> pads;
        for (int cell = 0; cell < maze.CellCount(); ++cell) {
            if (maze.region[cell] == region + 1 && maze.IsDeadEnd(cell)) {
                pads.push_back(cell);
            }
        }
        if (pads.empty()) {
            return false;
        }
        const int pad = pads[random.Below(pads.size())];
        Tile portal;
        portal.type = random.Chance(1, 2) ? TILE_RED_PORTAL : TILE_YELLOW_PORTAL;
        portal.destinationX = static_cast<float>(maze.Tile(pad).column);
        portal.destinationY = static_cast<float>(maze.Tile(pad).row);
        draft.tiles.Set(maze.Tile(exit).column, maze.Tile(exit).row, portal);
        SetType(draft, maze.Tile(pad), TILE_BLUE_PORTAL);
        // The next leg is measured from the pad, where the player lands.
        entry = pad;
    }
    // Pick-ups lie at least one cell off the route, so they cannot overwrite the start, a portal,
    // a pad or the finish.
    for (const int cell : PickupCells(maze, route, pickups)) {
        SetType(draft, maze.Tile(cell), TILE_LIGHT);
    }
    return MakeLoadedCopy(draft, level);
}

// A breadth-first flood: every link costs 1, so the first visit to a cell is by a shortest way,
// and a distance of 0 or more also marks it as visited. Both vectors are refilled, so a caller may
// reuse them.
void LevelLayout::Distances(const Maze& maze, int from, std::vector<int>& distance,
                            std::vector<int>& parent) const {
    distance.assign(maze.CellCount(), -1);
    parent.assign(maze.CellCount(), -1);
    std::vector<int> queue{from};
    distance[from] = 0;
    for (size_t next = 0; next < queue.size(); ++next) {
        const int cell = queue[next];
        for (const int neighbour : maze.Neighbours(cell)) {
            if (distance[neighbour] < 0) {
                distance[neighbour] = distance[cell] + 1;
                parent[neighbour] = cell;
                queue.push_back(neighbour);
            }
        }
    }
}

int LevelLayout::FarCell(const Maze& maze, const std::vector<int>& distance, int region,
                         int percent) {
    int farthest = 0;
    for (int cell = 0; cell < maze.CellCount(); ++cell) {
        farthest = std::max(farthest, maze.region[cell] == region ? distance[cell] : 0);
    }
    // Nothing in the region was reached beyond the starting cell itself.
    if (farthest == 0) {
        return -1;
    }
    std::vector<int> deadEnds;
    std::vector<int> others;
    for (int cell = 0; cell < maze.CellCount(); ++cell) {
        // With a farthest distance of 40 and 75 percent, cells from 30 on pass. Unreached cells,
        // at -1, fall out here as well.
        if (maze.region[cell] != region || distance[cell] * 100 < farthest * percent ||
            distance[cell] == 0) {
            continue;
        }
        (maze.IsDeadEnd(cell) ? deadEnds : others).push_back(cell);
    }
    // One of the two lists has an entry, since the farthest cell passes its own test; Below is
    // therefore not asked to draw from nothing.
    const std::vector<int>& choice = deadEnds.empty() ? others : deadEnds;
    return choice[random.Below(choice.size())];
}

// A dead end of the first region, so that the level opens with one way to go.
int LevelLayout::StartCell(const Maze& maze) {
    std::vector<int> candidates;
    for (int cell = 0; cell < maze.CellCount(); ++cell) {
        if (maze.region[cell] == 0 && maze.IsDeadEnd(cell)) {
            candidates.push_back(cell);
        }
    }
    // Without a dead end, any cell of the first region will do.
    if (candidates.empty()) {
        for (int cell = 0; cell < maze.CellCount(); ++cell) {
            if (maze.region[cell] == 0) {
                candidates.push_back(cell);
            }
        }
    }
    return candidates.empty() ? -1 : candidates[random.Below(candidates.size())];
}

// Dead ends at most MAX_DETOUR_CELLS off the route, reached by a flood from every route cell
// at once; drawn from those branching off the route's first four fifths, where light taken
// still has a way to be spent.
std::vector<int> LevelLayout::PickupCells(const Maze& maze, const std::vector<int>& route,
                                          int count) {
    // For each cell, depth counts the links to the nearest route cell and along holds the route
    // index its branch leaves from: three cells down a branch off step 12 gives 3 and 12.
    std::vector<int> depth(maze.CellCount(), -1);
    std::vector<int> along(maze.CellCount(), -1);
    std::vector<int> queue;
    for (size_t step = 0; step < route.size(); ++step) {
        if (depth[route[step]] < 0) {
            depth[route[step]] = 0;
            along[route[step]] = static_cast<int>(step);
            queue.push_back(route[step]);
        }
    }
    for (size_t next = 0; next < queue.size(); ++next) {
        const int cell = queue[next];
        for (const int neighbour : maze.Neighbours(cell)) {
            if (depth[neighbour] < 0) {
                depth[neighbour] = depth[cell] + 1;
                along[neighbour] = along[cell];
                queue.push_back(neighbour);
            }
        }
    }
    std::vector<int> candidates;
    // A route of 50 cells gives 40, so a branch leaving at index 40 still counts and one at 41
    // does not.
    const int reach = static_cast<int>(route.size()) * 4 / 5;
    for (int cell = 0; cell < maze.CellCount(); ++cell) {
        if (maze.IsDeadEnd(cell) && depth[cell] >= 1 && depth[cell] <= MAX_DETOUR_CELLS &&
            along[cell] <= reach) {
            candidates.push_back(cell);
        }
    }
    std::vector<int> chosen;
    // Each draw is replaced by the last candidate, so no cell is chosen twice. When candidates run
    // out, fewer than count are returned, and Dress accepts that.
    while (static_cast<int>(chosen.size()) < count && !candidates.empty()) {
        const size_t at = random.Below(candidates.size());
        chosen.push_back(candidates[at]);
        candidates[at] = candidates.back();
        candidates.pop_back();
    }
    return chosen;
}

}  // namespace Tessaly
