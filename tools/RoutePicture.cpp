/*
 * Paints a world tile by tile, lays the replayed route over it and writes the result out as a PNG.
 * Save takes one scale from Scale and turns every position into pixels with it, so tiles, dots and
 * frames line up. Later fills cover earlier ones, which is why the tiles come first, then the
 * player's trail, then the portal frames, then the pick-up frames.
 */
#include "tools/RoutePicture.h"

#include <algorithm>
#include <cstdint>

#include "Vireo/PngWriter.h"

namespace Tools {

namespace {

constexpr int LARGEST_SIDE = 768;
constexpr int SMALLEST_SCALE = 3;
constexpr int LARGEST_SCALE = 16;

struct Rgb {
    std::uint8_t r, g, b;
};

Rgb TileColour(std::int32_t type) {
    switch (type) {
        case Tessaly::TILE_EMPTY:
            return {226, 222, 210};
        case Tessaly::TILE_BLOCK:
            return {52, 52, 64};
        case Tessaly::TILE_START:
            return {70, 170, 80};
        case Tessaly::TILE_FINISH:
            return {240, 200, 40};
        case Tessaly::TILE_LIGHT:
            return {255, 250, 150};
        case Tessaly::TILE_RED_PORTAL:
            return {210, 50, 50};
        case Tessaly::TILE_BLUE_PORTAL:
            return {60, 100, 230};
        case Tessaly::TILE_YELLOW_PORTAL:
            return {230, 150, 20};
        // A type without a case of its own shows as magenta, which none of the colours above
        // resembles.
        default:
            return {255, 0, 255};
    }
}

constexpr Rgb ROUTE{170, 20, 160};
constexpr Rgb MARK{20, 20, 20};

void Fill(Vireo::PngWriter& surface, int x, int y, int w, int h, Rgb colour) {
    surface.Fill(x, y, w, h, colour.r, colour.g, colour.b);
}

// A hollow square around a tile.
void Frame(Vireo::PngWriter& surface, const Tessaly::GridCell& cell, int scale, Rgb colour) {
    // The four strips lie inside the tile, so a frame never spills onto its neighbours. At scale 3
    // only the middle pixel keeps the tile's colour.
    const int x = cell.column * scale;
    const int y = cell.row * scale;
    Fill(surface, x, y, scale, 1, colour);
    Fill(surface, x, y + scale - 1, scale, 1, colour);
    Fill(surface, x, y, 1, scale, colour);
    Fill(surface, x + scale - 1, y, 1, scale, colour);
}

}  // namespace

int RoutePicture::Scale(const Tessaly::World& world) {
    // The longer side decides, and is taken as at least 1 so that an empty world does not divide
    // by zero. A 40x30 map gives 768 / 40 = 19, cut to 16. A side of 1000 gives 0, raised to 3, so
    // such a picture is 3000 pixels long: the smallest scale wins over LARGEST_SIDE.
    const int side = std::max(1, std::max(world.width, world.height));
    return std::clamp(LARGEST_SIDE / side, SMALLEST_SCALE, LARGEST_SCALE);
}

bool RoutePicture::Save(const Tessaly::World& world, const Tessaly::RouteReport& route,
                        const std::string& path, std::string& error) {
    const int scale = Scale(world);
    Vireo::PngWriter surface(world.width * scale, world.height * scale);
    for (int column = 0; column < world.width; ++column) {
        for (int row = 0; row < world.height; ++row) {
            Fill(surface, column * scale, row * scale, scale, scale,
                 TileColour(world.GetTile(column, row).type));
        }
    }
    // A quarter of a tile, but at least 2 pixels: scale 16 gives 4, and scale 3 would give 0.
    const int dot = std::max(2, scale / 4);
    for (const Vireo::Rect& player : route.trail) {
        // The trail is in world units, TILE_SIZE to a tile. Multiplying by the scale first keeps
        // the place within the tile, which a whole-number division done first would lose.
        const int x = (player.x + player.w / 2) * scale / Tessaly::TILE_SIZE;
        const int y = (player.y + player.h / 2) * scale / Tessaly::TILE_SIZE;
        Fill(surface, x - dot / 2, y - dot / 2, dot, dot, ROUTE);
    }
    for (const auto& [from, to] : route.portalsUsed) {
        Frame(surface, from, scale, MARK);
        Frame(surface, to, scale, MARK);
    }
    for (const Tessaly::GridCell& pickup : route.pickupsTaken) {
        Frame(surface, pickup, scale, ROUTE);
    }
    return surface.Save(path, error);
}

}  // namespace Tools
