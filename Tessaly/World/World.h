#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tessaly/World/LightSettings.h"
#include "Tessaly/World/Tile.h"
#include "Tessaly/World/TileGrid.h"
#include "Vireo/Rect.h"
#include "Vireo/TextConversion.h"

namespace Tessaly {

class MapReader;

// The columns and rows of the grid that a camera sees: [firstColumn, endColumn) x
// [firstRow, endRow), with one more column and row beyond the right and bottom edges.
struct TileRange {
    int firstColumn = 0;
    int endColumn = 0;
    int firstRow = 0;
    int endRow = 0;

    bool IsEmpty() const { return firstColumn >= endColumn || firstRow >= endRow; }
};

// One level: the tile grid, its light settings, where the player starts and its light
// pick-ups. The play screen and the level editor each own one and fill it from map files.
class World {
public:
    // The largest grid a map may declare or the editor may make (4096 x 4096 tiles).
    static constexpr std::int64_t MAX_TILES = 16777216;

    // How far a light setting may reach either way. The light becomes a square of pixels, so
    // it must stay far inside what an int holds; no ordinary map comes near.
    static constexpr float LIGHT_LIMIT = 10000000.0f;

    // value within +-LIGHT_LIMIT; a value outside, or not a number (0), is brought in with a
    // warning line that names the setting and the value.
    static float ClampLightValue(const char* setting, float value);

    // A generated 32 x 32 maze with the start at (200, 200).
    World();
    // A single empty tile, made without drawing a random number: for a world that a map fills
    // before it is used, made on any thread.
    struct Blank {};
    explicit World(Blank);
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Replaces the world with the map file at path. On success the grid, the light settings,
    // the pick-ups and (when the file has a start tile) the start are the file's, even when bad
    // portal destinations were logged and skipped. A file that cannot be read, or that declares
    // a size outside 1 x 1 to MAX_TILES tiles or one there is no memory for, is logged and
    // leaves the World as it was; then the result is false. Light settings beyond
    // +-LIGHT_LIMIT are clamped with a warning line.
    // What a load found beyond the map itself, for the tools that check maps.
    struct LoadReport {
        // Tile entries the file held before it ended or stopped being numbers; the loader
        // took the rest of the grid for empty floor.
        std::int64_t tilesRead = 0;
    };
    bool Load(const Vireo::WideString& path, LoadReport* report = nullptr);

    // Writes the world as a version 0 0 2 map file. The file is written beside the target
    // under a temporary name and renamed over it only when every byte is on disk, so a failed
    // save is logged and leaves any previous file as it was; then the result is false, and
    // failure, when given, gets the reason in a few words, as the system gave it.
    bool Save(const Vireo::WideString& path, std::string* failure = nullptr) const;

    // A fresh grid of generated tiles (random walls and floor, walled along the top row and left
    // column, the start at (4, 4)) and default light settings. The pick-ups and the start are
    // kept. A size outside 1 x 1 to MAX_TILES tiles, or one there is no memory
    // for, is logged and changes nothing; then the result is false.
    bool Resize(int newWidth, int newHeight);

    // Walls all around the border, empty floor inside.
    void MakeWalledEmpty();

    // Inline: the rules and the solver ask it for every probe of every tick.
    bool IsInside(int column, int row) const {
        return column >= 0 && column < width && row >= 0 && row < height;
    }
    // A copy of the tile; outside the grid a neutral, never solid, tile.
    Tile GetTile(int column, int row) const;
    // Overwrites the tile; outside the grid logs a debug line and changes nothing.
    void SetTile(int column, int row, const Tile& tile);

    // The light settings are clamped to +-LIGHT_LIMIT, with a warning line, like a loaded map's.
    void SetDefaultLightLevel(float level);
    void SetLightDecayRate(float rate);
    void SetLightWorth(float worth);
    void SetDarknessEnabled(bool enabled) { lightSettings.darknessEnabled = enabled; }
    // All four at once, clamped as above.
    void SetLightSettings(const LightSettings& settings);

    // The tiles a view rectangle in world pixels covers, with one more column and row beyond
    // its right and bottom edges, clipped to the grid.
    TileRange VisibleRange(const Vireo::Rect& camera) const;

    // Null when the size is acceptable, otherwise why it is not.
    static const char* SizeProblem(std::int64_t width, std::int64_t height);

    int width = 0;
    int height = 0;
    std::int32_t formatVersion[3] = {0, 0, 0};
    LightSettings lightSettings;
    // width x height tiles, one byte each for all but unusual ones; read them through GetTile,
    // or tiles.Type and tiles.Solid where every tile of a large map is visited.
    TileGrid tiles;
    float startX = 200.0f;
    float startY = 200.0f;
    // The pixel rectangles of the light tiles, in the order the file lists them.
    std::vector<Vireo::Rect> lights;

private:
    // What a map file holds, read beside the world and taken over only once it is all there,
    // so that a load that runs out of memory leaves the world as it was.
    struct MapContent {
        TileGrid grid;
        std::vector<Vireo::Rect> lights;
        bool hasStart = false;
        // Where the file ran out of tile entries; -1 while it has not.
        std::int64_t endOfFile = -1;
        float startX = 0.0f;
        float startY = 0.0f;
    };
    // Rows are read a block at a time, so that the bad destinations of a block can be logged
    // by Load, with lines that name the operation players and designers know, before the next.
    static constexpr int BLOCK_TILES = 1 << 16;

    // Reads rows [firstRow, endRow) into content; the bad destinations go to errors.
    static void ReadTileRows(MapReader& reader, int firstRow, int endRow, MapContent& content,
                             std::vector<std::string>& errors);
    // Sizes the grid and resets the light settings; the caller then writes every tile. False,
    // with the world as it was, when there is not enough memory for the new grid.
    bool PrepareGrid(int newWidth, int newHeight);
};

}  // namespace Tessaly
