#include "tools/MapCheck.h"

#include "Tessaly/MapReader.h"
#include "Vireo/Log.h"

namespace Tools {

using Tessaly::Tile;
using Tessaly::World;

namespace {

const char* PortalName(std::int32_t type) {
    return type == Tessaly::TILE_RED_PORTAL ? "Red" : "Yellow";
}

std::string Destination(const Tile& tile) {
    if (!tile.HasDestination()) {
        return "none";
    }
    return "(" + std::to_string(static_cast<int>(tile.destinationX)) + ", " +
           std::to_string(static_cast<int>(tile.destinationY)) + ")";
}

// How many tile entries the file holds before it runs out (or stops being numbers), read the
// way the loader reads them; the loader takes the missing ones for empty floor.
std::int64_t TilesInFile(const std::string& path, const World& world) {
    Tessaly::MapReader reader;
    if (!reader.Open(path)) {
        return 0;
    }
    std::int32_t version[3];
    for (std::int32_t& part : version) {
        part = reader.ReadInt();
    }
    reader.ReadInt();
    reader.ReadInt();
    if (!(version[0] == 0 && version[1] == 0 && version[2] == 1)) {
        reader.ReadBool();
        reader.ReadFloat();
        reader.ReadFloat();
        reader.ReadFloat();
    }
    const std::int64_t tiles = std::int64_t{world.width} * world.height;
    for (std::int64_t read = 0; read < tiles; ++read) {
        const int code = reader.ReadInt();
        if (reader.Failed()) {
            return read;
        }
        if (Tessaly::CarriesDestination(code)) {
            reader.ReadToken();
        }
    }
    return tiles;
}

}  // namespace

std::vector<std::string> MapWarnings(const std::string& path, const World& world) {
    int starts = 0;
    int finishes = 0;
    for (int row = 0; row < world.height; ++row) {
        for (int column = 0; column < world.width; ++column) {
            const std::int32_t type = world.GetTile(column, row).type;
            starts += type == Tessaly::TILE_START;
            finishes += type == Tessaly::TILE_FINISH;
        }
    }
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
    const std::int64_t tiles = std::int64_t{world.width} * world.height;
    const std::int64_t read = TilesInFile(path, world);
    if (read < tiles) {
        warnings.push_back("Warning: the file ends before its grid does: " + std::to_string(read) +
                           " of " + std::to_string(tiles) +
                           " tiles read, the rest are empty floor.");
    }
    return warnings;
}

void DescribeWorld(const World& world, std::ostream& out) {
    int starts = 0;
    int finishes = 0;
    for (int row = 0; row < world.height; ++row) {
        for (int column = 0; column < world.width; ++column) {
            const std::int32_t type = world.tiles[column][row].type;
            starts += type == Tessaly::TILE_START;
            finishes += type == Tessaly::TILE_FINISH;
        }
    }
    out << "Format version: " << world.formatVersion[0] << " " << world.formatVersion[1] << " "
        << world.formatVersion[2] << "\n";
    out << "Size: " << world.width << " x " << world.height << "\n";
    out << "Darkness: " << (world.darknessEnabled ? "on" : "off") << "\n";
    out << "Default light level: " << world.defaultLightLevel << "\n";
    out << "Light decay rate: " << world.lightDecayRate << "\n";
    out << "Light worth: " << world.lightWorth << "\n";
    if (starts == 0) {
        out << "Start: none (the player keeps the previous level's start)\n";
    } else {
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
    for (int row = 0; row < world.height; ++row) {
        for (int column = 0; column < world.width; ++column) {
            const Tile& tile = world.tiles[column][row];
            if (Tessaly::CarriesDestination(tile.type)) {
                out << PortalName(tile.type) << " portal at (" << column << ", " << row << ") -> "
                    << Destination(tile) << "\n";
            }
        }
    }
    out << "Light pick-ups: " << world.lights.size() << "\n";
}

int CheckMaps(const std::vector<std::string>& paths, std::ostream& out, bool strict) {
    int status = 0;
    for (const std::string& path : paths) {
        out << "== " << path << " ==" << std::endl;
        const long errorsBefore = Vireo::Log::ErrorCount();
        World world;
        const bool loaded = world.Load(Vireo::Utf8ToWide(path));
        if (!loaded) {
            out << "Not loaded." << std::endl;
            status = 1;
            continue;
        }
        DescribeWorld(world, out);
        const std::vector<std::string> warnings = MapWarnings(path, world);
        for (const std::string& warning : warnings) {
            out << warning << "\n";
        }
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
