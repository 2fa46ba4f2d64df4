#pragma once

#include <vector>

#include "Tessaly/Generator/Maze.h"
#include "Tessaly/Generator/SplitMix64.h"
#include "Tessaly/World/World.h"

namespace Tessaly {

// Dresses a maze as a level: the start in the first region, a portal at a far dead end of each
// region leading to a blue landing pad in the next, the finish far into the last, and pick-ups
// at the ends of side branches off that way, a short detour each. Light settings are left to
// the caller, who tunes them against proofs.
class LevelLayout {
public:
    // Side branches this many cells deep or less make a pick-up worth the detour; deeper ones
    // cost more light than a pick-up gives back.
    static constexpr int MAX_DETOUR_CELLS = 8;

    explicit LevelLayout(SplitMix64& sequence) : random(sequence) {}

    // Writes the dressed maze into level, a map as its file would load. False when the maze
    // has no room for a start, portals and a finish apart.
    bool Dress(const Maze& maze, int pickups, World& level);

private:
    // Distances in cells from cell over the maze's links, -1 where unreachable; parents lead back.
    void Distances(const Maze& maze, int from, std::vector<int>& distance,
                   std::vector<int>& parent) const;
    // A cell of region far from the cell its distances were taken from: at least share
    // (percent) of the farthest, a dead end when there is one. -1 when nothing but from.
    int FarCell(const Maze& maze, const std::vector<int>& distance, int region, int percent);
    int StartCell(const Maze& maze);
    std::vector<int> PickupCells(const Maze& maze, const std::vector<int>& route, int count);

    SplitMix64& random;
};

}  // namespace Tessaly
