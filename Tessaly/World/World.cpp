/*
 * Builds, edits, reads and writes a grid of tiles along with its lights, start position and light
 * settings. Resize makes a fresh grid and fills it with a random maze. Load collects a file into a
 * separate MapContent and swaps it in once nothing can fail, so a refused file leaves the world as
 * it was. Save turns the world into text laid out as Load reads it. SetTile and MakeWalledEmpty
 * change the grid but not the lights or the start, which Load gathers from the tiles.
 */
#include "Tessaly/World/World.h"

#include <algorithm>
#include <charconv>  // Required for: std::to_chars()
#include <cmath>     // Required for: std::isfinite(), std::trunc(), std::fabs()
#include <cstdio>    // Required for: std::snprintf()
#include <limits>
#include <new>  // Required for: std::bad_alloc

#include "Tessaly/World/MapReader.h"
#include "Tessaly/World/PortalDestination.h"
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
// Far beyond any coordinate, well inside what a 64-bit integer holds.
constexpr float COORDINATE_LIMIT = 1.0e18f;

Vireo::Rect TileRect(int column, int row) {
    return Vireo::Rect(column * TILE_SIZE, row * TILE_SIZE, TILE_SIZE, TILE_SIZE);
}

// A fresh tile is solid exactly when it is a wall, as a loaded one is.
std::int32_t FreshCode(int column, int row) {
    // Drawn before the start tile and the walls are told apart, so that each tile uses up exactly
    // one number. Drawing only where the value matters would shift the later tiles and give a
    // known seed another maze.
    const std::uint32_t draw = Vireo::RandomGenerator()();
    if (column == START_COLUMN && row == START_ROW) {
        return TILE_START;
    }
    if (column == 0 || row == 0) {
        return TILE_BLOCK;
    }
    return (draw & 1u) == 0 ? TILE_BLOCK : TILE_EMPTY;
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
    // Only the top is capped. The -1 of a portal without a destination is written as it is; the
    // loader's digit check turns it down, so the portal comes back without a destination.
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
    // Two characters a tile, a digit and its separator, cover a map of plain codes in one
    // allocation. Longer codes and destinations may make the string grow.
    out.reserve(static_cast<size_t>(world.width) * world.height * 2 + 64);
    // Written whatever version the world was loaded from, because Load expects the light line
    // below for every version but 0 0 1.
    out += "0 0 2\n";
    AppendInt(out, world.width);
    out += ' ';
    AppendInt(out, world.height);
    out += '\n';
    const LightSettings& light = world.lightSettings;
    out += light.darknessEnabled ? "1 " : "0 ";
    AppendFloat(out, light.defaultLightLevel);
    out += ' ';
    AppendFloat(out, light.lightDecayRate);
    out += ' ';
    AppendFloat(out, light.lightWorth);
    out += '\n';
    const TileGrid& tiles = world.tiles;
    for (int row = 0; row < world.height; ++row) {
        for (int column = 0; column < world.width; ++column) {
            const std::int32_t code = tiles.Type(column, row);
            AppendInt(out, code);
            // The loader reads a token after each red or yellow portal, so one is written even for
            // a portal without a destination. Without it, the next tile's code would be taken as
            // the destination.
            if (CarriesDestination(code)) {
                const Tile tile = tiles.Get(column, row);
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
    return out;
}

}  // namespace

// Goes through PrepareGrid rather than Resize, so no random number is drawn and nothing is logged.
World::World(Blank) {
    // One tile cannot fail for memory that the process has already reached this far with.
    PrepareGrid(1, 1);
}

World::World() {
    Resize(32, 32);
    lights.clear();
    // The middle of the maze's start tile (4, 4) for the player: 4 * 48 + 8 = 200.
    startX = 200.0f;
    startY = 200.0f;
}

// Returns null for an allowed size. The 64-bit parameters keep the product exact: 65536 x 65536 is
// 4294967296, which 32 bits cannot hold.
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
    // NaN needs its own test: it compares false with both limits and would slip past them.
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
    lightSettings.defaultLightLevel = ClampLightValue("Default light level", level);
}

void World::SetLightDecayRate(float rate) {
    lightSettings.lightDecayRate = ClampLightValue("Light decay rate", rate);
}

void World::SetLightWorth(float worth) {
    lightSettings.lightWorth = ClampLightValue("Light worth", worth);
}

void World::SetLightSettings(const LightSettings& settings) {
    SetDefaultLightLevel(settings.defaultLightLevel);
    SetLightDecayRate(settings.lightDecayRate);
    SetLightWorth(settings.lightWorth);
    SetDarknessEnabled(settings.darknessEnabled);
}

// The grid comes first because it is the step that can fail: on false, the size and light settings
// still belong to the old grid. On success the light settings return to their defaults, while the
// lights and the start are left to the caller.
bool World::PrepareGrid(int newWidth, int newHeight) {
    try {
        tiles.Reset(newWidth, newHeight);
    } catch (const std::bad_alloc&) {
        return false;
    }
    width = newWidth;
    height = newHeight;
    lightSettings = LightSettings{};
    return true;
}

bool World::Resize(int newWidth, int newHeight) {
    // Every later reader of the grid assumes at least one column and one row, and a huge grid
    // would not fit in memory: both are refused rather than half-built.
    if (const char* problem = SizeProblem(newWidth, newHeight)) {
        LOG_ERROR("Couldn't resize map to " + SizeText(newWidth, newHeight) + "! " + problem);
        return false;
    }
    if (!PrepareGrid(newWidth, newHeight)) {
        LOG_ERROR("Couldn't resize map to " + SizeText(newWidth, newHeight) +
                  "! There is not enough memory for it.");
        return false;
    }
    // Column by column: the random draws keep the order that gives each seed its maze.
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) {
            tiles.SetLoaded(column, row, FreshCode(column, row));
        }
    }
    return true;
}

void World::MakeWalledEmpty() {
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const bool border = column == 0 || row == 0 || column == width - 1 || row == height - 1;
            // Only the type and solidity change: a destination stays with its tile.
            Tile tile = tiles.Get(column, row);
            tile.type = border ? TILE_BLOCK : TILE_EMPTY;
            tile.solid = border;
            // Needs no new memory, unlike a call from SetTile may: both codes fit in the byte, and
            // a kept destination overwrites its own entry.
            tiles.Set(column, row, tile);
        }
    }
}

// The ends are one past the last tile. With camera.x 100 and camera.w 800, on a wide enough map,
// the columns run from 100 / 48 = 2 up to but not including 900 / 48 + 1 = 19. For a camera wholly
// beyond the right edge firstColumn is not below endColumn, so the range is empty.
TileRange World::VisibleRange(const Vireo::Rect& camera) const {
    TileRange range;
    range.firstColumn = std::max(0, camera.x / TILE_SIZE);
    range.endColumn = std::clamp((camera.x + camera.w) / TILE_SIZE + 1, 0, width);
    range.firstRow = std::max(0, camera.y / TILE_SIZE);
    range.endRow = std::clamp((camera.y + camera.h) / TILE_SIZE + 1, 0, height);
    return range;
}

Tile World::GetTile(int column, int row) const {
    if (IsInside(column, row)) {
        return tiles.Get(column, row);
    }
    // A position off the grid is no error: it reads as floor that blocks nothing, with its rect at
    // the origin instead of at the position asked for.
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
    try {
        tiles.Set(column, row, tile);
    } catch (const std::bad_alloc&) {
        LOG_ERROR("Tile couldn't be set at " + std::to_string(column) + " ; " +
                  std::to_string(row) + "! There is not enough memory for it.");
    }
}

// Stops before endRow and goes on from where the reader stands, so the calls must come in row
// order. Error lines are gathered for the caller to log.
void World::ReadTileRows(MapReader& reader, int firstRow, int endRow, MapContent& content,
                         std::vector<std::string>& errors) {
    const int columns = content.grid.Width();
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::int32_t code = reader.ReadInt();
            // The reader stays failed, so this marks the first tile that could not be read. Its
            // index is also the number of tiles before it: row 2, column 3 of a map 10 wide gives
            // 23.
            if (reader.Failed() && content.endOfFile < 0) {
                content.endOfFile = std::int64_t{row} * columns + column;
            }
            content.grid.SetLoaded(column, row, code);
            if (code == TILE_START) {
                content.hasStart = true;
                content.startX = static_cast<float>(column * TILE_SIZE + START_OFFSET);
                content.startY = static_cast<float>(row * TILE_SIZE + START_OFFSET);
            } else if (code == TILE_LIGHT) {
                content.lights.push_back(TileRect(column, row));
            } else if (CarriesDestination(code)) {
                // The token is taken from the file even if it proves wrong. Otherwise the next
                // ReadInt would start on its bracket and fail the reader for the rest of the map.
                const PortalDestination destination =
                    ParsePortalDestination(reader.ReadToken(), columns, content.grid.Height());
                errors.insert(errors.end(), destination.errors.begin(), destination.errors.end());
                if (destination.valid) {
                    Tile portal = content.grid.Get(column, row);
                    portal.destinationX = static_cast<float>(destination.column);
                    portal.destinationY = static_cast<float>(destination.row);
                    content.grid.Set(column, row, portal);
                }
            }
        }
    }
}

bool World::Load(const Vireo::WideString& path, LoadReport* report) {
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
    // Failure is not checked here: a header that breaks off or cannot be read leaves a width or
    // height of 0, which SizeProblem refuses.
    const int newWidth = reader.ReadInt();
    const int newHeight = reader.ReadInt();
    if (const char* problem = SizeProblem(newWidth, newHeight)) {
        LOG_ERROR("Couldn't load map! Its size " + SizeText(newWidth, newHeight) +
                  " is not allowed. " + problem + " Map: " + utf8Path);
        return false;
    }
    MapContent content;
    try {
        content.grid.Reset(newWidth, newHeight);
    } catch (const std::bad_alloc&) {
        LOG_ERROR("Couldn't load map! There is not enough memory for its size " +
                  SizeText(newWidth, newHeight) + ". Map: " + utf8Path);
        return false;
    }

    // Past this point only memory can refuse the load: missing numbers read as 0, which makes
    // the rest of the grid empty floor.
    const bool firstVersion = version[0] == 0 && version[1] == 0 && version[2] == 1;
    // Files of version 0 0 1 are read as having no light line and keep these defaults; reading one
    // would swallow their first tile codes.
    LightSettings settings;
    if (!firstVersion) {
        // The order is the one FormatMap writes. A darkness value other than 0 or 1 fails the
        // reader, and then every number and tile code after it reads as 0.
        settings.darknessEnabled = reader.ReadBool();
        settings.defaultLightLevel = ClampLightValue("Default light level", reader.ReadFloat());
        settings.lightDecayRate = ClampLightValue("Light decay rate", reader.ReadFloat());
        settings.lightWorth = ClampLightValue("Light worth", reader.ReadFloat());
    }
    try {
        std::vector<std::string> errors;
        // At least one row: a map wider than BLOCK_TILES would give 0, and the loop would not
        // advance.
        const int blockRows = std::max(1, BLOCK_TILES / newWidth);
        for (int firstRow = 0; firstRow < newHeight; firstRow += blockRows) {
            errors.clear();
            ReadTileRows(reader, firstRow, std::min(newHeight, firstRow + blockRows), content,
                         errors);
            // Logged after each block, so the lines held at one time are those of one block and
            // not of the whole map.
            for (const std::string& error : errors) {
                LOG_ERROR(error);
            }
        }
    } catch (const std::bad_alloc&) {
        LOG_ERROR("Couldn't load map! There is not enough memory for its tiles. Map: " + utf8Path);
        return false;
    }

    if (report != nullptr) {
        const std::int64_t all = std::int64_t{newWidth} * newHeight;
        report->tilesRead = content.endOfFile < 0 ? all : content.endOfFile;
    }
    tiles.Swap(content.grid);
    width = newWidth;
    height = newHeight;
    lights.swap(content.lights);
    // A map without a start tile keeps the position the world had before.
    if (content.hasStart) {
        startX = content.startX;
        startY = content.startY;
    }
    std::copy(version, version + 3, formatVersion);
    lightSettings = settings;
    Log::Write("Map Loaded!");
    return true;
}

bool World::Save(const Vireo::WideString& path, std::string* failure) const {
    Log::Write("Saving map...");
    const std::string utf8Path = Vireo::WideToUtf8(path);
    std::string error;
    bool openFailed = false;
    std::string text;
    try {
        // The whole text is made before the file is touched, so running out of memory here leaves
        // an earlier save as it was.
        text = FormatMap(*this);
    } catch (const std::bad_alloc&) {
        LOG_ERROR("Couldn't save map! " + utf8Path + " Error: not enough memory for its text");
        // The pointer is optional and receives the reason without the path, which the caller
        // already has.
        if (failure != nullptr) {
            *failure = "not enough memory for its text";
        }
        return false;
    }
    if (!Vireo::WriteFileAtomically(utf8Path, text, error, openFailed)) {
        if (openFailed) {
            LOG_ERROR("Couldn't save map! " + utf8Path);
        } else {
            LOG_ERROR("Couldn't save map! " + utf8Path + " Error: " + error);
        }
        if (failure != nullptr) {
            *failure = error;
        }
        return false;
    }
    Log::Write("Map Saved!");
    return true;
}

}  // namespace Tessaly
