/*
 * Loads maps and prints, for each, a summary and the warnings a designer should see. One pass over
 * the grid gathers a census of starts, finishes and portals, and both the summary and the warnings
 * are worked out from it, so neither has to walk the tiles again. The two single-purpose entry
 * points take a census of their own, while the checker of several files shares one between them. A
 * map that fails marks the final status but does not stop the maps after it.
 */
#include "tools/MapCheck.h"

#include <utility>
#include <vector>

#include "Vireo/Log.h"

namespace Tools {

using Tessaly::Tile;
using Tessaly::World;

namespace {

// Every type but red comes out as "Yellow", so this is only for tiles already known to be portals.
const char* PortalName(std::int32_t type) {
    return type == Tessaly::TILE_RED_PORTAL ? "Red" : "Yellow";
}

std::string Destination(const Tile& tile) {
    if (!tile.HasDestination()) {
        return "none";
    }
    // The casts make the text whole numbers, whatever type the destination is kept in.
    return "(" + std::to_string(static_cast<int>(tile.destinationX)) + ", " +
           std::to_string(static_cast<int>(tile.destinationY)) + ")";
}

// The tiles that the summary and the warnings speak of, gathered in one pass over a grid that
// may hold millions of tiles.
struct TileCensus {
    int starts = 0;
    int finishes = 0;
    // Column first, then row, in the order the scan meets them: row by row from the top of the
    // grid, left to right.
    std::vector<std::pair<int, int>> portals;
};

TileCensus TakeCensus(const World& world) {
    TileCensus census;
    for (int row = 0; row < world.height; ++row) {
        for (int column = 0; column < world.width; ++column) {
            const std::int32_t type = world.tiles.Type(column, row);
            // A comparison adds 1 when it holds and 0 when it does not.
            census.starts += type == Tessaly::TILE_START;
            census.finishes += type == Tessaly::TILE_FINISH;
            if (Tessaly::CarriesDestination(type)) {
                census.portals.emplace_back(column, row);
            }
        }
    }
    return census;
}

std::vector<std::string> Warnings(const World& world, const TileCensus& census,
                                  std::int64_t tilesRead) {
    const int starts = census.starts;
    const int finishes = census.finishes;
    std::vector<std::string> warnings;
    if (starts == 0) {
        warnings.push_back("Warning: no start tile.");
    } else if (starts > 1) {
        warnings.push_back("Warning: " + std::to_string(starts) +
                           " start tiles; the player starts on the last one.");
    }
    if (finishes == 0) {
        warnings.push_back("Warning: no finish tile.");
    }
    // Widened before the multiplication: 50000 x 50000 is 2,500,000,000, more than a 32-bit int
    // can hold.
    const std::int64_t tiles = std::int64_t{world.width} * world.height;
    if (tilesRead < tiles) {
        warnings.push_back(
            "Warning: the file ends before its grid does: " + std::to_string(tilesRead) + " of " +
            std::to_string(tiles) + " tiles read, the rest are empty floor.");
    }
    return warnings;
}

void Describe(const World& world, const TileCensus& census, std::ostream& out) {
    const int starts = census.starts;
    const int finishes = census.finishes;
    out << "Format version: " << world.formatVersion[0] << " " << world.formatVersion[1] << " "
        << world.formatVersion[2] << "\n";
    out << "Size: " << world.width << " x " << world.height << "\n";
    out << "Darkness: " << (world.lightSettings.darknessEnabled ? "on" : "off") << "\n";
    out << "Default light level: " << world.lightSettings.defaultLightLevel << "\n";
    out << "Light decay rate: " << world.lightSettings.lightDecayRate << "\n";
    out << "Light worth: " << world.lightSettings.lightWorth << "\n";
    if (starts == 0) {
        out << "Start: none (the player keeps the previous level's start)\n";
    } else {
        // The start is kept in pixels. Whole-number division by the tile size gives the tile that
        // the pixel lies in, and both are printed.
        const int x = static_cast<int>(world.startX);
        const int y = static_cast<int>(world.startY);
        out << "Start: tile (" << x / Tessaly::TILE_SIZE << ", " << y / Tessaly::TILE_SIZE
            << "), pixel (" << x << ", " << y << ")";
        if (starts > 1) {
            out << ", the last of " << starts << " start tiles";
        }
        out << "\n";
    }
    out << "Finish tiles: " << finishes << "\n";
    // Gathered first: a map may list tens of thousands of portals, one stream write each is slow.
    std::string lines;
    for (const auto& [column, row] : census.portals) {
        const Tile tile = world.tiles.Get(column, row);
        lines += std::string(PortalName(tile.type)) + " portal at (" + std::to_string(column) +
                 ", " + std::to_string(row) + ") -> " + Destination(tile) + "\n";
    }
    out << lines;
    out << "Light pick-ups: " << world.lights.size() << "\n";
}

}  // namespace

// Walks the whole grid for its own census, as DescribeWorld does; CheckMaps takes one and passes
// it to both helpers instead.
std::vector<std::string> MapWarnings(const World& world, std::int64_t tilesRead) {
    return Warnings(world, TakeCensus(world), tilesRead);
}

void DescribeWorld(const World& world, std::ostream& out) {
    Describe(world, TakeCensus(world), out);
}

int CheckMaps(const std::vector<std::string>& paths, std::ostream& out, bool strict) {
    int status = 0;
    for (const std::string& path : paths) {
        // Flushed at once, so that the heading comes before whatever the load logs to standard
        // output.
        out << "== " << path << " ==" << std::endl;
        // The count runs on from map to map, so only a change across this load tells that this map
        // logged errors.
        const long errorsBefore = Vireo::Log::ErrorCount();
        World world;
        World::LoadReport report;
        const bool loaded = world.Load(Vireo::Utf8ToWide(path), &report);
        if (!loaded) {
            out << "Not loaded." << std::endl;
            status = 1;
            // A map that did not load gets no summary or warnings, and the next one is still
            // checked.
            continue;
        }
        // One census of a grid that may hold millions of tiles, for both.
        const TileCensus census = TakeCensus(world);
        Describe(world, census, out);
        const std::vector<std::string> warnings = Warnings(world, census, report.tilesRead);
        for (const std::string& warning : warnings) {
            out << warning << "\n";
        }
        // Warnings are printed either way; strict only decides whether they also fail the run.
        if (strict && !warnings.empty()) {
            status = 1;
        }
        if (Vireo::Log::ErrorCount() != errorsBefore) {
            out << "Errors were logged while loading this map." << std::endl;
            status = 1;
        }
        out.flush();
    }
    return status;
}

}  // namespace Tools
