#pragma once

#include <cstdint>
#include <vector>

#include "Tessaly/Solver/RoutePlan.h"

namespace Tessaly {

// A maze on a lattice: cells sit on odd columns and rows of the tile grid, and the tiles between
// two cells are opened where they are linked, so every corridor is one tile wide and the
// lattice's corners stay wall. Rooms open whole blocks of cells. The cells are split into
// regions that no walk joins: only a portal leads from one to the next.
struct Maze {
    // Link bits of a cell, one for each neighbour it opens onto.
    static constexpr std::uint8_t EAST = 1;
    static constexpr std::uint8_t WEST = 2;
    static constexpr std::uint8_t SOUTH = 4;
    static constexpr std::uint8_t NORTH = 8;

    int width = 0;
    int height = 0;
    int cellColumns = 0;
    int cellRows = 0;
    int regions = 0;
    // Per tile, row by row: 1 where the floor is open.
    std::vector<std::uint8_t> open;
    // Per cell, row by row.
    std::vector<std::uint8_t> links;
    std::vector<int> region;
    std::vector<std::uint8_t> inRoom;

    int CellCount() const { return cellColumns * cellRows; }
    int CellIndex(int column, int row) const { return row * cellColumns + column; }
    // The tile a cell stands on.
    GridCell Tile(int cell) const {
        return {2 * (cell % cellColumns) + 1, 2 * (cell / cellColumns) + 1};
    }
    bool IsOpen(int column, int row) const { return open[row * width + column] != 0; }
    int LinkCount(int cell) const;
    // A cell with one way in and out, outside any room.
    bool IsDeadEnd(int cell) const { return LinkCount(cell) == 1 && inRoom[cell] == 0; }
    // The cells linked to cell.
    std::vector<int> Neighbours(int cell) const;
};

}  // namespace Tessaly
