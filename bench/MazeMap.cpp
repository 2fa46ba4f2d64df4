/*
 * Makes two benchmark maps by fixed rules: a small maze as map file text, and a lattice of a given
 * side written straight into a World. The small one is carved as rows of characters, gets its
 * loops, pick-ups and ends, and is then turned into tile numbers. The other depends only on tile
 * positions and a running count.
 */
#include "bench/MazeMap.h"

#include <algorithm>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

namespace Bench {

using Tessaly::Tile;

namespace {

constexpr int SIDE = 64;
// 31 cells a side, on the odd coordinates 1 to 61; the even ones between them hold the walls.
constexpr int CELLS = (SIDE - 1) / 2;
constexpr int PICKUPS = 16;
constexpr unsigned SEED = 12;

// A maze carved by a depth-first walk over a lattice of cells, with a few walls knocked out
// so that there are loops, the start in one corner and the finish in the opposite one, and
// the pick-ups in dead ends.
std::vector<std::string> Maze() {
    std::mt19937 random(SEED);
    std::vector<std::string> rows(SIDE, std::string(SIDE, '#'));
    std::vector<bool> seen(CELLS * CELLS, false);
    std::vector<int> stack{0};
    seen[0] = true;
    rows[1][1] = '.';
    // A cell stays on the stack until it has no unseen neighbour, so the walk backs out of dead
    // ends and reaches every cell.
    while (!stack.empty()) {
        const int cell = stack.back();
        const int cx = cell % CELLS;
        const int cy = cell / CELLS;
        std::vector<int> next;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            const int nx = cx + step[0];
            const int ny = cy + step[1];
            if (nx >= 0 && ny >= 0 && nx < CELLS && ny < CELLS && !seen[ny * CELLS + nx]) {
                next.push_back(ny * CELLS + nx);
            }
        }
        if (next.empty()) {
            stack.pop_back();
            continue;
        }
        const int chosen = next[random() % next.size()];
        const int nx = chosen % CELLS;
        const int ny = chosen / CELLS;
        // The wall halfway between the two cells: cx 3 and nx 4 lie at x 7 and 9, and 1 + 3 + 4 is
        // 8.
        rows[1 + cy + ny][1 + cx + nx] = '.';
        rows[1 + 2 * ny][1 + 2 * nx] = '.';
        seen[chosen] = true;
        stack.push_back(chosen);
    }
    for (int knock = 0; knock < 60; ++knock) {
        const int x = 2 + static_cast<int>(random() % (SIDE - 4));
        const int y = 2 + static_cast<int>(random() % (SIDE - 4));
        // An odd sum means one even and one odd coordinate, which is a wall or passage between two
        // cells; both even would be a pillar, both odd a cell.
        if ((x + y) % 2 == 1) {
            rows[y][x] = '.';
        }
    }
    std::vector<std::pair<int, int>> deadEnds;
    for (int y = 1; y < SIDE - 1; ++y) {
        for (int x = 1; x < SIDE - 1; ++x) {
            const int open = (rows[y][x + 1] != '#') + (rows[y][x - 1] != '#') +
                             (rows[y + 1][x] != '#') + (rows[y - 1][x] != '#');
            // The sum keeps pick-ups off the start and the two cells next to it.
            if (rows[y][x] == '.' && open == 1 && x + y > 4) {
                deadEnds.push_back({x, y});
            }
        }
    }
    std::shuffle(deadEnds.begin(), deadEnds.end(), random);
    for (int pickup = 0; pickup < PICKUPS && pickup < static_cast<int>(deadEnds.size()); ++pickup) {
        rows[deadEnds[pickup].second][deadEnds[pickup].first] = 'L';
    }
    rows[1][1] = 'S';
    rows[SIDE - 3][SIDE - 3] = 'F';
    return rows;
}

std::string MazeText(const std::vector<std::string>& rows) {
    // The shortest way is about 350 tiles, some 3400 ticks: 150 light at 0.1 a tick lasts 1500,
    // so at least two pick-ups, most of them far down dead ends, must be fetched.
    std::ostringstream text;
    text << "0 0 2\n" << SIDE << " " << SIDE << "\n1 150 0.1 100\n";
    for (const std::string& row : rows) {
        for (size_t x = 0; x < row.size(); ++x) {
            const char tile = row[x];
            text << (tile == '#' ? 1 : tile == 'S' ? 2 : tile == 'F' ? 3 : tile == 'L' ? 4 : 0);
            text << (x + 1 < row.size() ? " " : "\n");
        }
    }
    return text.str();
}

}  // namespace

std::string SolveMazeText() {
    return MazeText(Maze());
}

void GenerateMazeMap(Tessaly::World& world, int side) {
    world.Resize(side, side);
    world.MakeWalledEmpty();
    int counter = 0;
    for (int column = 1; column < side - 1; ++column) {
        for (int row = 1; row < side - 1; ++row) {
            Tile tile = world.GetTile(column, row);
            ++counter;
            // Every fourth column is a wall with a gap at each third row. Tested first, so a
            // portal or light whose count falls on a wall is dropped.
            if (column % 4 == 0 && row % 3 != 0) {
                tile.type = Tessaly::TILE_BLOCK;
                tile.solid = true;
            } else if (counter % 101 == 0) {
                // Count 101 gives a yellow portal, 202 a red one.
                tile.type =
                    counter % 2 == 0 ? Tessaly::TILE_RED_PORTAL : Tessaly::TILE_YELLOW_PORTAL;
                // The remainder keeps both coordinates within 0 to side - 1.
                tile.destinationX = static_cast<float>((column * 7 + 13) % side);
                tile.destinationY = static_cast<float>((row * 11 + 5) % side);
            } else if (counter % 101 == 1) {
                tile.type = Tessaly::TILE_BLUE_PORTAL;
            } else if (counter % 37 == 0) {
                tile.type = Tessaly::TILE_LIGHT;
            }
            world.SetTile(column, row, tile);
        }
    }
    // Column 2 is never a wall column, so only the type needs changing; side must be at least 4
    // for this tile to lie inside the border.
    Tile start = world.GetTile(2, 2);
    start.type = Tessaly::TILE_START;
    world.SetTile(2, 2, start);
}

}  // namespace Bench
