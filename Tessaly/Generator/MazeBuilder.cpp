#include "Tessaly/Generator/MazeBuilder.h"

#include <cstddef>  // Required for: std::size_t
#include <numeric>  // Required for: std::iota()
#include <utility>  // Required for: std::swap()

namespace Tessaly {

namespace {

// Of four growth steps, three carry on from the newest cell, which winds long corridors; the
// fourth branches from anywhere, which keeps the maze from being one long snake.
constexpr int NEWEST_CHANCES = 3;
// Half the time a corridor goes straight on where it can: runs read as laid out, not as noise.
constexpr int STRAIGHT_CHANCES = 1;
constexpr int CELLS_PER_ROOM = 70;
constexpr int ROOM_TRIES = 24;
constexpr int CELLS_PER_LOOP = 24;

struct Step {
    int dx;
    int dy;
    std::uint8_t bit;
    std::uint8_t back;
};
constexpr Step STEPS[4] = {{1, 0, Maze::EAST, Maze::WEST},
                           {-1, 0, Maze::WEST, Maze::EAST},
                           {0, 1, Maze::SOUTH, Maze::NORTH},
                           {0, -1, Maze::NORTH, Maze::SOUTH}};

int Find(std::vector<int>& parent, int item) {
    while (parent[item] != item) {
        parent[item] = parent[parent[item]];
        item = parent[item];
    }
    return item;
}

}  // namespace

bool MazeBuilder::Build(int width, int height, int regions, Maze& maze) {
    maze = Maze{};
    maze.width = width;
    maze.height = height;
    maze.cellColumns = (width - 1) / 2;
    maze.cellRows = (height - 1) / 2;
    maze.regions = regions;
    const int along = maze.cellColumns >= maze.cellRows ? maze.cellColumns : maze.cellRows;
    const int across = maze.cellColumns >= maze.cellRows ? maze.cellRows : maze.cellColumns;
    if (maze.cellColumns < 1 || maze.cellRows < 1 || along / regions * across < MIN_REGION_CELLS) {
        return false;
    }
    maze.open.assign(static_cast<std::size_t>(width) * height, 0);
    maze.links.assign(maze.CellCount(), 0);
    maze.inRoom.assign(maze.CellCount(), 0);
    SplitIntoRegions(maze, regions);
    PlaceRooms(maze);
    std::vector<std::uint8_t> visited(maze.inRoom);
    GrowCorridors(maze, visited);
    JoinComponents(maze);
    CarveTiles(maze);
    AddLoops(maze);
    return true;
}

// Bands across the longer side, each of about the same width, the cut drawn a cell either way
// so that two levels of a size do not share it.
void MazeBuilder::SplitIntoRegions(Maze& maze, int regions) {
    const bool acrossColumns = maze.cellColumns >= maze.cellRows;
    const int along = acrossColumns ? maze.cellColumns : maze.cellRows;
    std::vector<int> firstOf(regions + 1, 0);
    firstOf[regions] = along;
    for (int band = 1; band < regions; ++band) {
        const int even = along * band / regions;
        const int shift = along / regions >= 4 ? random.Between(-1, 1) : 0;
        firstOf[band] = even + shift;
    }
    maze.region.assign(maze.CellCount(), 0);
    for (int cell = 0; cell < maze.CellCount(); ++cell) {
        const int position = acrossColumns ? cell % maze.cellColumns : cell / maze.cellColumns;
        int band = 0;
        while (position >= firstOf[band + 1]) {
            ++band;
        }
        maze.region[cell] = band;
    }
}

void MazeBuilder::PlaceRooms(Maze& maze) {
    const int rooms = maze.CellCount() / CELLS_PER_ROOM;
    for (int room = 0; room < rooms; ++room) {
        for (int attempt = 0; attempt < ROOM_TRIES && !TryRoom(maze); ++attempt) {
        }
    }
}

// A block of 2 or 3 cells a side, inside one region, with a ring of corridor cells around it so
// that rooms never touch each other or the outline.
bool MazeBuilder::TryRoom(Maze& maze) {
    const int columns = random.Between(2, 3);
    const int rows = random.Between(2, 3);
    if (maze.cellColumns < columns + 2 || maze.cellRows < rows + 2) {
        return false;
    }
    const int left = random.Between(1, maze.cellColumns - columns - 1);
    const int top = random.Between(1, maze.cellRows - rows - 1);
    const int region = maze.region[maze.CellIndex(left, top)];
    for (int row = top - 1; row <= top + rows; ++row) {
        for (int column = left - 1; column <= left + columns; ++column) {
            const int cell = maze.CellIndex(column, row);
            const bool inside =
                row >= top && row < top + rows && column >= left && column < left + columns;
            if (maze.inRoom[cell] != 0 || (inside && maze.region[cell] != region)) {
                return false;
            }
        }
    }
    for (int row = top; row < top + rows; ++row) {
        for (int column = left; column < left + columns; ++column) {
            const int cell = maze.CellIndex(column, row);
            maze.inRoom[cell] = 1;
            if (column + 1 < left + columns) {
                Link(maze, cell, cell + 1);
            }
            if (row + 1 < top + rows) {
                Link(maze, cell, cell + maze.cellColumns);
            }
        }
    }
    return true;
}

// A growing tree over the corridor cells of each region: a cell keeps growing while it has a
// free neighbour in its own region, and leaves the list when it has none.
void MazeBuilder::GrowCorridors(Maze& maze, std::vector<std::uint8_t>& visited) {
    std::vector<int> order(maze.CellCount());
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> growing;
    // The way each cell was entered, for going straight on.
    std::vector<int> heading(maze.CellCount(), -1);
    for (int seed = 0; seed < maze.CellCount(); ++seed) {
        const int first = static_cast<int>(random.Below(maze.CellCount()));
        std::swap(order[seed], order[first]);
    }
    for (const int seed : order) {
        if (visited[seed] != 0) {
            continue;
        }
        visited[seed] = 1;
        growing.push_back(seed);
        while (!growing.empty()) {
            const bool newest = random.Chance(NEWEST_CHANCES, NEWEST_CHANCES + 1);
            const std::size_t at = newest ? growing.size() - 1 : random.Below(growing.size());
            const int cell = growing[at];
            const int column = cell % maze.cellColumns;
            const int row = cell / maze.cellColumns;
            int free[4];
            int count = 0;
            int straight = -1;
            for (int direction = 0; direction < 4; ++direction) {
                const int x = column + STEPS[direction].dx;
                const int y = row + STEPS[direction].dy;
                if (x < 0 || y < 0 || x >= maze.cellColumns || y >= maze.cellRows) {
                    continue;
                }
                const int next = maze.CellIndex(x, y);
                if (visited[next] == 0 && maze.region[next] == maze.region[cell]) {
                    free[count++] = direction;
                    straight = direction == heading[cell] ? direction : straight;
                }
            }
            if (count == 0) {
                growing[at] = growing.back();
                growing.pop_back();
                continue;
            }
            int direction = free[random.Below(count)];
            if (straight >= 0 && random.Chance(STRAIGHT_CHANCES, 2)) {
                direction = straight;
            }
            const int next =
                maze.CellIndex(column + STEPS[direction].dx, row + STEPS[direction].dy);
            Link(maze, cell, next);
            visited[next] = 1;
            heading[next] = direction;
            growing.push_back(next);
        }
    }
}

// Rooms, and corridors that a room cut off, are joined to the rest of their region through
// walls taken in a drawn order, one door each, as the last step of a spanning tree.
void MazeBuilder::JoinComponents(Maze& maze) {
    std::vector<int> parent(maze.CellCount());
    std::iota(parent.begin(), parent.end(), 0);
    for (int cell = 0; cell < maze.CellCount(); ++cell) {
        for (const int other : maze.Neighbours(cell)) {
            parent[Find(parent, cell)] = Find(parent, other);
        }
    }
    // Every wall between two cells of a region, east and south of a cell, in a drawn order.
    std::vector<int> walls;
    for (int cell = 0; cell < maze.CellCount(); ++cell) {
        const int column = cell % maze.cellColumns;
        const int row = cell / maze.cellColumns;
        if (column + 1 < maze.cellColumns && maze.region[cell + 1] == maze.region[cell]) {
            walls.push_back(2 * cell);
        }
        if (row + 1 < maze.cellRows && maze.region[cell + maze.cellColumns] == maze.region[cell]) {
            walls.push_back(2 * cell + 1);
        }
    }
    for (std::size_t index = 0; index < walls.size(); ++index) {
        std::swap(walls[index], walls[index + random.Below(walls.size() - index)]);
    }
    for (const int wall : walls) {
        const int cell = wall / 2;
        const int other = wall % 2 == 0 ? cell + 1 : cell + maze.cellColumns;
        const int a = Find(parent, cell);
        const int b = Find(parent, other);
        if (a != b) {
            parent[a] = b;
            Link(maze, cell, other);
        }
    }
}

// A few walls between corridor cells of one region opened: loops give a level a choice of
// ways, and only the lattice's corners stand between, so corridors stay one tile wide. A wall
// whose opening would leave a corner post standing alone stays: lone posts read as noise.
void MazeBuilder::AddLoops(Maze& maze) {
    const int loops = maze.CellCount() / CELLS_PER_LOOP;
    for (int loop = 0, tries = 0; loop < loops && tries < loops * 20; ++tries) {
        const int cell = static_cast<int>(random.Below(maze.CellCount()));
        const Step& step = STEPS[random.Below(4)];
        const int x = cell % maze.cellColumns + step.dx;
        const int y = cell / maze.cellColumns + step.dy;
        if (x < 0 || y < 0 || x >= maze.cellColumns || y >= maze.cellRows) {
            continue;
        }
        const int other = maze.CellIndex(x, y);
        const GridCell tile = maze.Tile(cell);
        const GridCell wall{tile.column + step.dx, tile.row + step.dy};
        // The posts at the wall's two ends: beside it across the way it runs.
        const GridCell postA{wall.column + step.dy, wall.row + step.dx};
        const GridCell postB{wall.column - step.dy, wall.row - step.dx};
        const bool fit = (maze.links[cell] & step.bit) == 0 &&
                         maze.region[other] == maze.region[cell] && maze.inRoom[cell] == 0 &&
                         maze.inRoom[other] == 0 && !LeftAlone(maze, postA, wall) &&
                         !LeftAlone(maze, postB, wall);
        if (fit) {
            Link(maze, cell, other);
            maze.open[wall.row * maze.width + wall.column] = 1;
            ++loop;
        }
    }
}

// Whether the post would touch no other wall once opened is open.
bool MazeBuilder::LeftAlone(const Maze& maze, const GridCell& post, const GridCell& opened) {
    const int dx[4] = {1, -1, 0, 0};
    const int dy[4] = {0, 0, 1, -1};
    for (int direction = 0; direction < 4; ++direction) {
        const GridCell next{post.column + dx[direction], post.row + dy[direction]};
        const bool inside =
            next.column >= 0 && next.row >= 0 && next.column < maze.width && next.row < maze.height;
        if (!inside || (next != opened && !maze.IsOpen(next.column, next.row))) {
            return false;
        }
    }
    return true;
}

void MazeBuilder::Link(Maze& maze, int cell, int other) {
    for (const Step& step : STEPS) {
        if (other == cell + step.dx + step.dy * maze.cellColumns &&
            (step.dx == 0 || other / maze.cellColumns == cell / maze.cellColumns)) {
            maze.links[cell] |= step.bit;
            maze.links[other] |= step.back;
            return;
        }
    }
}

void MazeBuilder::CarveTiles(Maze& maze) const {
    for (int cell = 0; cell < maze.CellCount(); ++cell) {
        const GridCell tile = maze.Tile(cell);
        maze.open[tile.row * maze.width + tile.column] = 1;
        if ((maze.links[cell] & Maze::EAST) != 0) {
            maze.open[tile.row * maze.width + tile.column + 1] = 1;
        }
        if ((maze.links[cell] & Maze::SOUTH) != 0) {
            maze.open[(tile.row + 1) * maze.width + tile.column] = 1;
        }
        // A room's inner corner posts go too, or it would read as a grid of pillars.
        const bool roomCorner = (maze.links[cell] & Maze::EAST) != 0 &&
                                (maze.links[cell] & Maze::SOUTH) != 0 && maze.inRoom[cell] != 0 &&
                                maze.inRoom[cell + 1] != 0 &&
                                maze.inRoom[cell + maze.cellColumns] != 0 &&
                                maze.inRoom[cell + maze.cellColumns + 1] != 0;
        if (roomCorner) {
            maze.open[(tile.row + 1) * maze.width + tile.column + 1] = 1;
        }
    }
}

}  // namespace Tessaly
