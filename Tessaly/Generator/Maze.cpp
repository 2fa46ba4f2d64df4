/*
 * Answers which ways a maze cell opens, reading nothing but its link bits.
 */
#include "Tessaly/Generator/Maze.h"

namespace Tessaly {

int Maze::LinkCount(int cell) const {
    int count = 0;
    // Each pass clears the lowest set bit, so EAST and SOUTH together (5) go to 4, then 0,
    // counting 2.
    for (std::uint8_t bits = links[cell]; bits != 0; bits &= bits - 1) {
        ++count;
    }
    return count;
}

std::vector<int> Maze::Neighbours(int cell) const {
    std::vector<int> found;
    const std::uint8_t bits = links[cell];
    if ((bits & EAST) != 0) {
        found.push_back(cell + 1);
    }
    if ((bits & WEST) != 0) {
        found.push_back(cell - 1);
    }
    if ((bits & SOUTH) != 0) {
        found.push_back(cell + cellColumns);
    }
    if ((bits & NORTH) != 0) {
        found.push_back(cell - cellColumns);
    }
    return found;
}

}  // namespace Tessaly
