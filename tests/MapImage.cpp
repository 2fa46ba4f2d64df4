/*
 * Takes a plain copy of a map's state and compares two such copies. MapImage::Of reads everything
 * out of a World once, so later edits to that world leave the image as it was. Difference then
 * checks two images in a fixed order (size, tiles, light settings, start, light pick-ups, name)
 * and describes only the first kind that differs. Both rely on tiles being stored column by
 * column, because Difference works out a tile's place from its index alone.
 */
#include "tests/MapImage.h"

#include <sstream>

#include "Tessaly/World/World.h"

namespace TestSupport {

namespace {

// Prints the same fields that Same compares, so a mismatch always involves a field that is in the
// text. A field added to one belongs in the other too.
std::string Describe(const Tessaly::Tile& tile) {
    std::ostringstream text;
    text << "type " << tile.type << ", destination (" << tile.destinationX << ", "
         << tile.destinationY << "), solid " << tile.solid << ", rect (" << tile.rect.x << ", "
         << tile.rect.y << ", " << tile.rect.w << ", " << tile.rect.h << ")";
    return text.str();
}

bool Same(const Tessaly::Tile& a, const Tessaly::Tile& b) {
    return a.type == b.type && a.destinationX == b.destinationX &&
           a.destinationY == b.destinationY && a.solid == b.solid && a.rect == b.rect;
}

}  // namespace

MapImage MapImage::Of(const Tessaly::World& world, bool hasFileName, const std::string& mapName) {
    MapImage image;
    image.width = world.width;
    image.height = world.height;
    // Columns on the outside, rows on the inside: the tile at (column, row) gets index column *
    // height + row. Difference undoes exactly this.
    for (int column = 0; column < world.width; ++column) {
        for (int row = 0; row < world.height; ++row) {
            image.tiles.push_back(world.GetTile(column, row));
        }
    }
    image.defaultLightLevel = world.lightSettings.defaultLightLevel;
    image.lightDecayRate = world.lightSettings.lightDecayRate;
    image.lightWorth = world.lightSettings.lightWorth;
    image.darknessEnabled = world.lightSettings.darknessEnabled;
    image.startX = world.startX;
    image.startY = world.startY;
    image.lights = world.lights;
    image.hasFileName = hasFileName;
    image.mapName = mapName;
    return image;
}

std::string Difference(const MapImage& expected, const MapImage& actual) {
    std::ostringstream text;
    // The size must match before any tile is looked at: it makes two images built by Of equally
    // long, which keeps actual.tiles[i] in range below. Comparing tile counts would not do, as 4 x
    // 3 and 3 x 4 both hold 12.
    if (expected.width != actual.width || expected.height != actual.height) {
        text << "size " << expected.width << " x " << expected.height << " expected, "
             << actual.width << " x " << actual.height << " found";
        return text.str();
    }
    for (std::size_t i = 0; i < expected.tiles.size(); ++i) {
        if (!Same(expected.tiles[i], actual.tiles[i])) {
            // With a height of 3, index 7 is column 2, row 1. A height of 0 never gets here, since
            // such an image has no tiles.
            const std::size_t column = i / static_cast<std::size_t>(expected.height);
            const std::size_t row = i % static_cast<std::size_t>(expected.height);
            text << "tile (" << column << ", " << row << "): " << Describe(expected.tiles[i])
                 << " expected, " << Describe(actual.tiles[i]) << " found";
            return text.str();
        }
    }
    // Floats are compared exactly, with no tolerance: a value has to come back unchanged, not just
    // close.
    if (expected.defaultLightLevel != actual.defaultLightLevel ||
        expected.lightDecayRate != actual.lightDecayRate ||
        expected.lightWorth != actual.lightWorth ||
        expected.darknessEnabled != actual.darknessEnabled) {
        text << "light settings " << expected.darknessEnabled << " " << expected.defaultLightLevel
             << " " << expected.lightDecayRate << " " << expected.lightWorth << " expected, "
             << actual.darknessEnabled << " " << actual.defaultLightLevel << " "
             << actual.lightDecayRate << " " << actual.lightWorth << " found";
    } else if (expected.startX != actual.startX || expected.startY != actual.startY) {
        text << "start (" << expected.startX << ", " << expected.startY << ") expected, ("
             << actual.startX << ", " << actual.startY << ") found";
    } else if (expected.lights != actual.lights) {
        // The lists are compared in order, so the same pick-ups in another order also count as
        // different, with equal numbers in the message.
        text << expected.lights.size() << " light pick-ups expected, " << actual.lights.size()
             << " found (or at other places)";
    } else if (expected.hasFileName != actual.hasFileName || expected.mapName != actual.mapName) {
        text << "name '" << expected.mapName << "' (file name " << expected.hasFileName
             << ") expected, '" << actual.mapName << "' (file name " << actual.hasFileName
             << ") found";
    }
    return text.str();
}

}  // namespace TestSupport
