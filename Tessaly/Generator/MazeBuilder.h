#pragma once

#include "Tessaly/Generator/Maze.h"
#include "Tessaly/Generator/SplitMix64.h"

namespace Tessaly {

// Lays out a maze that reads as drawn by hand: winding corridors one tile wide with long
// straight runs, a few rooms, some loops, and a wall all round. Every choice is drawn from the
// generator's own random sequence, so the same sequence gives the same maze.
class MazeBuilder {
public:
    // The fewest cells a region may have: fewer leave no room for a route worth walking.
    static constexpr int MIN_REGION_CELLS = 6;

    explicit MazeBuilder(SplitMix64& sequence) : random(sequence) {}

    // A width x height maze of regions bands side by side (across the longer side). False when
    // the size holds too few cells for that many regions.
    bool Build(int width, int height, int regions, Maze& maze);

private:
    void SplitIntoRegions(Maze& maze, int regions);
    void PlaceRooms(Maze& maze);
    bool TryRoom(Maze& maze);
    void GrowCorridors(Maze& maze, std::vector<std::uint8_t>& visited);
    void JoinComponents(Maze& maze);
    void AddLoops(Maze& maze);
    static bool LeftAlone(const Maze& maze, const GridCell& post, const GridCell& opened);
    void Link(Maze& maze, int cell, int other);
    void CarveTiles(Maze& maze) const;

    SplitMix64& random;
};

}  // namespace Tessaly
