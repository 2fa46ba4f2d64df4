#include "Tessaly/World.h"

#include <SDL_render.h>  // Required for: SDL_DestroyTexture()

#include <algorithm>
#include <charconv>  // Required for: std::to_chars()
#include <cmath>     // Required for: std::isfinite(), std::trunc(), std::fabs()
#include <cstdio>    // Required for: std::snprintf()
#include <limits>
#include <new>  // Required for: std::bad_alloc

#include "Tessaly/MapReader.h"
#include "Tessaly/PortalDestination.h"
#include "Vireo/AtomicWrite.h"
#include "Vireo/Log.h"
#include "Vireo/Random.h"

namespace Tessaly {

using Vireo::Log;

namespace {

constexpr int START_COLUMN = 4;
constexpr int START_ROW = 4;
// The 32-pixel player stands centred in its 48-pixel start tile.
constexpr int START_OFFSET = 8;
constexpr int FORMAT_BLOCK_TILES = 1 << 16;
// Far beyond any coordinate, well inside what a 64-bit integer holds.
constexpr float COORDINATE_LIMIT = 1.0e18f;

Vireo::Rect TileRect(int column, int row) {
    return Vireo::Rect(column * TILE_SIZE, row * TILE_SIZE, TILE_SIZE, TILE_SIZE);
}

Tile FreshTile(int column, int row) {
    Tile tile;
    const std::uint32_t draw = Vireo::RandomGenerator()();
    tile.type = (draw & 1u) == 0 ? TILE_BLOCK : TILE_EMPTY;
    if (column == START_COLUMN && row == START_ROW) {
        tile.type = TILE_START;
        tile.solid = false;
    } else if (column == 0 || row == 0) {
        tile.type = TILE_BLOCK;
        tile.solid = true;
    } else {
        tile.solid = tile.type == TILE_BLOCK;
    }
    tile.rect = TileRect(column, row);
    return tile;
}

std::string SizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Map files are written with the stream's default float notation: six significant digits,
// shortest form (300, 0.08, 10).
void AppendFloat(std::string& out, float value) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    out.append(text, static_cast<size_t>(length));
}

// A destination is a whole number of tiles that the loader read as a 32-bit integer: written as
// an integer, never in exponent form, so that it loads back as the same value. The float holds
// INT32_MAX as 2^31, one past what the loader takes; the largest integer reads back as that
// same float.
void AppendCoordinate(std::string& out, float value) {
    const bool whole =
        std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= COORDINATE_LIMIT;
    if (!whole) {
        AppendFloat(out, value);  // never made by the loader or the editor
        return;
    }
    const std::int64_t number = std::min<std::int64_t>(static_cast<std::int64_t>(value),
                                                       std::numeric_limits<std::int32_t>::max());
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, number);
    out.append(text, static_cast<size_t>(result.ptr - text));
}

void AppendInt(std::string& out, std::int32_t value) {
    if (value >= 0 && value <= 9) {
        out += static_cast<char>('0' + value);  // nearly every tile code
        return;
    }
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, static_cast<size_t>(result.ptr - text));
}

std::string FormatMap(const World& world) {
    std::string out;
    out.reserve(static_cast<size_t>(world.width) * world.height * 2 + 64);
    out += "0 0 2\n";
    AppendInt(out, world.width);
    out += ' ';
    AppendInt(out, world.height);
    out += '\n';
    out += world.darknessEnabled ? "1 " : "0 ";
    AppendFloat(out, world.defaultLightLevel);
    out += ' ';
    AppendFloat(out, world.lightDecayRate);
    out += ' ';
    AppendFloat(out, world.lightWorth);
    out += '\n';
    // Rows are written one after the other but the grid keeps columns: gather a block of rows
    // column by column first, so that the grid is read sequentially.
    const int blockRows = std::max(1, FORMAT_BLOCK_TILES / world.width);
    std::vector<std::int32_t> codes;
    for (int firstRow = 0; firstRow < world.height; firstRow += blockRows) {
        const int rows = std::min(blockRows, world.height - firstRow);
        codes.resize(static_cast<size_t>(rows) * world.width);
        for (int column = 0; column < world.width; ++column) {
            const std::vector<Tile>& tileColumn = world.tiles[column];
            for (int offset = 0; offset < rows; ++offset) {
                codes[static_cast<size_t>(offset) * world.width + column] =
                    tileColumn[firstRow + offset].type;
            }
        }
        size_t index = 0;
        for (int row = firstRow; row < firstRow + rows; ++row) {
            for (int column = 0; column < world.width; ++column, ++index) {
                AppendInt(out, codes[index]);
                if (CarriesDestination(codes[index])) {
                    const Tile& tile = world.tiles[column][row];
                    out += " (";
                    AppendCoordinate(out, tile.destinationX);
                    out += ';';
                    AppendCoordinate(out, tile.destinationY);
                    out += ')';
                }
                if (column != world.width - 1) {
                    out += ' ';
                }
            }
            if (row != world.height - 1) {
                out += '\n';
            }
        }
    }
    return out;
}

}  // namespace

World::World() {
    Resize(32, 32);
    lights.clear();
    startX = 200.0f;
    startY = 200.0f;
    mapTextureValid = false;
    mapTextureWidth = 0;
    mapTextureHeight = 0;
}

World::~World() {
    if (mapTexture != nullptr) {
        SDL_DestroyTexture(mapTexture);
        mapTexture = nullptr;
    }
}

const char* World::SizeProblem(std::int64_t newWidth, std::int64_t newHeight) {
    if (newWidth < 1 || newHeight < 1) {
        return "A map needs at least one column and one row.";
    }
    if (newWidth * newHeight > MAX_TILES) {
        return "A map may have at most 16777216 tiles.";
    }
    return nullptr;
}

float World::ClampLightValue(const char* setting, float value) {
    float clamped = value;
    if (std::isnan(value)) {
        clamped = 0.0f;
    } else if (value > LIGHT_LIMIT) {
        clamped = LIGHT_LIMIT;
    } else if (value < -LIGHT_LIMIT) {
        clamped = -LIGHT_LIMIT;
    }
    if (clamped != value) {  // also for NaN, which equals nothing
        std::string original;
        AppendFloat(original, value);
        std::string result;
        AppendCoordinate(result, clamped);
        Log::WriteWarning(std::string(setting) + " " + original + " is out of range! Using " +
                          result + " instead.");
    }
    return clamped;
}

void World::SetDefaultLightLevel(float level) {
    defaultLightLevel = ClampLightValue("Default light level", level);
}

void World::SetLightDecayRate(float rate) {
    lightDecayRate = ClampLightValue("Light decay rate", rate);
}

void World::SetLightWorth(float worth) {
    lightWorth = ClampLightValue("Light worth", worth);
}

void World::ResetLightSettings() {
    defaultLightLevel = DEFAULT_LIGHT_LEVEL;
    lightDecayRate = DEFAULT_LIGHT_DECAY_RATE;
    lightWorth = DEFAULT_LIGHT_WORTH;
    darknessEnabled = true;
}

bool World::PrepareGrid(int newWidth, int newHeight) {
    const bool sameSize = newWidth == width && !tiles.empty() &&
                          static_cast<int>(tiles[0].size()) == newHeight &&
                          static_cast<int>(tiles.size()) == newWidth;
    // A grid of the same size is reused as it is: a retried level reloads the same map. Any
    // other is built beside the old one, so that running out of memory leaves the old one whole.
    if (!sameSize) {
        try {
            std::vector<std::vector<Tile>> grid(static_cast<size_t>(newWidth),
                                                std::vector<Tile>(static_cast<size_t>(newHeight)));
            tiles.swap(grid);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    width = newWidth;
    height = newHeight;
    ResetLightSettings();
    return true;
}

void World::Resize(int newWidth, int newHeight) {
    // Every later reader of the grid assumes at least one column and one row, and a huge grid
    // would not fit in memory: both are refused rather than half-built.
    if (const char* problem = SizeProblem(newWidth, newHeight)) {
        LOG_ERROR("Couldn't resize map to " + SizeText(newWidth, newHeight) + "! " + problem);
        return;
    }
    if (!PrepareGrid(newWidth, newHeight)) {
        LOG_ERROR("Couldn't resize map to " + SizeText(newWidth, newHeight) +
                  "! There is not enough memory for it.");
        return;
    }
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) {
            tiles[column][row] = FreshTile(column, row);
        }
    }
}

void World::MakeWalledEmpty() {
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) {
            const bool border = column == 0 || row == 0 || column == width - 1 || row == height - 1;
            Tile& tile = tiles[column][row];
            tile.type = border ? TILE_BLOCK : TILE_EMPTY;
            tile.solid = border;
        }
    }
}

bool World::IsInside(int column, int row) const {
    return column >= 0 && column <= width - 1 && !tiles.empty() && row >= 0 &&
           row <= static_cast<int>(tiles[0].size()) - 1;
}

Tile World::GetTile(int column, int row) const {
    if (IsInside(column, row)) {
        return tiles[column][row];
    }
    Tile outside;
    outside.type = TILE_EMPTY;
    outside.solid = false;
    outside.rect = Vireo::Rect(0, 0, TILE_SIZE, TILE_SIZE);
    outside.destinationX = 0.0f;
    outside.destinationY = 0.0f;
    return outside;
}

void World::SetTile(int column, int row, const Tile& tile) {
    if (!IsInside(column, row)) {
        Log::WriteDebug("Tile couldn't be set at " + std::to_string(column) + " ; " +
                        std::to_string(row) + " because it's not in the map!");
        return;
    }
    tiles[column][row] = tile;
}

// The file lists tiles row by row, but the grid keeps them column by column: writing each tile
// straight into its column would touch a different column for every tile. Rows are read in
// blocks of about BLOCK_TILES tiles and then stored column by column.
void World::ReadTileBlock(MapReader& reader, int firstRow, TileBlock& block) {
    block.rows = std::max(1, std::min(height - firstRow, BLOCK_TILES / width));
    block.codes.resize(static_cast<size_t>(block.rows) * width);
    block.portals.clear();
    block.errors.clear();
    size_t index = 0;
    for (int row = firstRow; row < firstRow + block.rows; ++row) {
        for (int column = 0; column < width; ++column, ++index) {
            const std::int32_t code = reader.ReadInt();
            block.codes[index] = code;
            if (code == TILE_START) {
                startX = static_cast<float>(column * TILE_SIZE + START_OFFSET);
                startY = static_cast<float>(row * TILE_SIZE + START_OFFSET);
            } else if (code == TILE_LIGHT) {
                lights.push_back(TileRect(column, row));
            } else if (CarriesDestination(code)) {
                const PortalDestination destination =
                    ParsePortalDestination(reader.ReadToken(), width, height);
                block.errors.insert(block.errors.end(), destination.errors.begin(),
                                    destination.errors.end());
                if (destination.valid) {
                    block.portals.push_back({column, row, destination.column, destination.row});
                }
            }
        }
    }
}

void World::StoreTileBlock(int firstRow, const TileBlock& block) {
    for (int column = 0; column < width; ++column) {
        std::vector<Tile>& tileColumn = tiles[column];
        for (int offset = 0; offset < block.rows; ++offset) {
            const int row = firstRow + offset;
            Tile& tile = tileColumn[row];
            tile = Tile();
            tile.type = block.codes[static_cast<size_t>(offset) * width + column];
            tile.solid = tile.type == TILE_BLOCK;
            tile.rect = TileRect(column, row);
        }
    }
    for (const TileBlock::Portal& portal : block.portals) {
        Tile& tile = tiles[portal.column][portal.row];
        tile.destinationX = static_cast<float>(portal.destinationColumn);
        tile.destinationY = static_cast<float>(portal.destinationRow);
    }
}

bool World::Load(const Vireo::WideString& path) {
    Log::Write("Loading map...");
    const std::string utf8Path = Vireo::WideToUtf8(path);
    MapReader reader;
    if (!reader.Open(utf8Path)) {
        LOG_ERROR("Couldn't open map! " + utf8Path);
        return false;
    }

    std::int32_t version[3];
    for (std::int32_t& part : version) {
        part = reader.ReadInt();
    }
    const int newWidth = reader.ReadInt();
    const int newHeight = reader.ReadInt();
    if (const char* problem = SizeProblem(newWidth, newHeight)) {
        LOG_ERROR("Couldn't load map! Its size " + SizeText(newWidth, newHeight) +
                  " is not allowed. " + problem + " Map: " + utf8Path);
        return false;
    }

    const bool firstVersion = version[0] == 0 && version[1] == 0 && version[2] == 1;

    // Only memory can refuse the load past this point (missing numbers read as 0, which makes
    // the rest of the grid empty floor), so the world is overwritten in place.
    if (!PrepareGrid(newWidth, newHeight)) {
        LOG_ERROR("Couldn't load map! There is not enough memory for its size " +
                  SizeText(newWidth, newHeight) + ". Map: " + utf8Path);
        return false;
    }
    std::copy(version, version + 3, formatVersion);
    if (!firstVersion) {
        darknessEnabled = reader.ReadBool();
        SetDefaultLightLevel(reader.ReadFloat());
        SetLightDecayRate(reader.ReadFloat());
        SetLightWorth(reader.ReadFloat());
    }
    // The pick-up list keeps its memory from the last load, so reloading a level cannot run
    // out of it; only a map with more pick-ups than memory allows fails here, and the grid is
    // then left empty and walled rather than half read. The lines name this function: it is
    // the one designers know.
    lights.clear();
    try {
        TileBlock block;
        for (int firstRow = 0; firstRow < height; firstRow += block.rows) {
            ReadTileBlock(reader, firstRow, block);
            for (const std::string& error : block.errors) {
                LOG_ERROR(error);
            }
            StoreTileBlock(firstRow, block);
        }
    } catch (const std::bad_alloc&) {
        lights.clear();
        MakeWalledEmpty();
        LOG_ERROR("Couldn't load map! There is not enough memory for its light pick-ups. Map: " +
                  utf8Path);
        return false;
    }
    Log::Write("Map Loaded!");
    return true;
}

bool World::Save(const Vireo::WideString& path) const {
    Log::Write("Saving map...");
    const std::string utf8Path = Vireo::WideToUtf8(path);
    std::string error;
    bool openFailed = false;
    std::string text;
    try {
        text = FormatMap(*this);
    } catch (const std::bad_alloc&) {
        LOG_ERROR("Couldn't save map! " + utf8Path + " Error: not enough memory for its text");
        return false;
    }
    if (!Vireo::WriteFileAtomically(utf8Path, text, error, openFailed)) {
        if (openFailed) {
            LOG_ERROR("Couldn't save map! " + utf8Path);
        } else {
            LOG_ERROR("Couldn't save map! " + utf8Path + " Error: " + error);
        }
        return false;
    }
    Log::Write("Map Saved!");
    return true;
}

}  // namespace Tessaly
