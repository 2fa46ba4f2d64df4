#include "Tessaly/Generator/LevelMeasures.h"

#include <algorithm>  // Required for: std::remove_if()
#include <set>
#include <vector>

#include "Tessaly/World/LoadedCopy.h"

namespace Tessaly {

namespace {

// Proves a copy and tells whether the grid's plans find no route through it. The rules' own
// states are not searched: a measure of what a level asks of a player who walks its corridors,
// taken for every pick-up of every candidate, must be quick.
bool HasNoRoute(const World& copy, const std::atomic<bool>* cancel) {
    RouteProof proof;
    proof.settle = false;
    return proof.Run(copy, cancel) == RouteProof::Result::NO_ROUTE;
}

void MakeFloor(World& world, const GridCell& cell) {
    Tile floor;
    floor.type = TILE_EMPTY;
    floor.solid = false;
    world.SetTile(cell.column, cell.row, floor);
}

}  // namespace

void LevelMeasures::Measure(const World& world, const RouteProof& proof,
                            const std::atomic<bool>* cancel) {
    const RouteReport& report = proof.report;
    dark = report.darkness;
    ticks = report.ticks;
    startLight = report.startLight;
    lightLeft = report.lightLeft;
    pickupsTaken = static_cast<int>(report.pickupsTaken.size());
    portalsUsed = static_cast<int>(report.portalsUsed.size());
    pickupsNeeded = 0;
    portalsNeeded = 0;
    // In the light a pick-up is worth nothing, so none can be needed.
    if (dark) {
        for (const GridCell& pickup : report.pickupsTaken) {
            pickupsNeeded += NeedsPickup(world, pickup, cancel);
        }
    }
    // A portal taken twice is one portal.
    std::set<std::pair<int, int>> portals;
    for (const auto& used : report.portalsUsed) {
        if (portals.insert({used.first.column, used.first.row}).second) {
            portalsNeeded += NeedsPortal(world, used.first, cancel);
        }
    }
    deadEndsPassed = CountDeadEnds(world, proof.plan);
}

double LevelMeasures::Margin() const {
    if (!dark || startLight <= 0.0f) {
        return 1.0;
    }
    return static_cast<double>(lightLeft) / static_cast<double>(startLight);
}

bool LevelMeasures::NeedsPickup(const World& world, const GridCell& pickup,
                                const std::atomic<bool>* cancel) {
    World copy{World::Blank{}};
    if (!MakeLoadedCopy(world, copy)) {
        return false;
    }
    MakeFloor(copy, pickup);
    auto& lights = copy.lights;
    lights.erase(std::remove_if(lights.begin(), lights.end(),
                                [&pickup](const Vireo::Rect& light) {
                                    return light.x == pickup.column * TILE_SIZE &&
                                           light.y == pickup.row * TILE_SIZE;
                                }),
                 lights.end());
    return HasNoRoute(copy, cancel);
}

bool LevelMeasures::NeedsPortal(const World& world, const GridCell& portal,
                                const std::atomic<bool>* cancel) {
    World copy{World::Blank{}};
    if (!MakeLoadedCopy(world, copy)) {
        return false;
    }
    MakeFloor(copy, portal);
    return HasNoRoute(copy, cancel);
}

// A dead end is a part of the floor off the route that meets the route at one tile only: going
// in, the player must come back out the same way. Parts that meet it at two or more tiles are
// loops and rooms, a way round rather than a trap.
int LevelMeasures::CountDeadEnds(const World& world, const RoutePlan& plan) {
    const int width = world.width;
    const int height = world.height;
    const auto index = [width](int column, int row) { return row * width + column; };
    std::vector<int> part(static_cast<size_t>(width) * height, -1);
    constexpr int ROUTE = -2;
    part[index(plan.start.column, plan.start.row)] = ROUTE;
    for (const RouteStep& step : plan.steps) {
        part[index(step.cell.column, step.cell.row)] = ROUTE;
    }
    const int dx[4] = {1, -1, 0, 0};
    const int dy[4] = {0, 0, 1, -1};
    int deadEnds = 0;
    std::vector<int> queue;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (part[index(column, row)] != -1 || world.tiles.Solid(column, row)) {
                continue;
            }
            // One part of the floor, found by a flood that notes the route tiles it touches.
            const int label = index(column, row);
            std::set<int> touched;
            queue.assign(1, label);
            part[label] = label;
            for (size_t next = 0; next < queue.size(); ++next) {
                const int x = queue[next] % width;
                const int y = queue[next] / width;
                for (int direction = 0; direction < 4; ++direction) {
                    const int nx = x + dx[direction];
                    const int ny = y + dy[direction];
                    if (!world.IsInside(nx, ny) || world.tiles.Solid(nx, ny)) {
                        continue;
                    }
                    const int neighbour = index(nx, ny);
                    if (part[neighbour] == ROUTE) {
                        touched.insert(neighbour);
                    } else if (part[neighbour] == -1) {
                        part[neighbour] = label;
                        queue.push_back(neighbour);
                    }
                }
            }
            deadEnds += touched.size() == 1;
        }
    }
    return deadEnds;
}

}  // namespace Tessaly
