#pragma once

#include <vector>

namespace Tessaly {

// A tile of the grid, column first.
struct GridCell {
    int column = 0;
    int row = 0;

    bool operator==(const GridCell& other) const {
        return column == other.column && row == other.row;
    }
    bool operator!=(const GridCell& other) const { return !(*this == other); }
};

// One step of a planned route: walk into a neighbouring tile, or press G inside a portal and
// land on its destination.
struct RouteStep {
    GridCell cell;
    bool portal = false;
};

// The tiles a route visits after its start, in order; the last one is a finish.
struct RoutePlan {
    GridCell start;
    std::vector<RouteStep> steps;
};

}  // namespace Tessaly
