#pragma once

#include <string>
#include <vector>

#include "Tessaly/World/Tile.h"
#include "Vireo/Rect.h"

namespace Tessaly {
class World;
}

namespace TestSupport {

// Everything of an edited map that undo and redo must bring back, tile for tile, with the
// name the next Save writes to; compared whole, with the first difference spelled out.
struct MapImage {
    static MapImage Of(const Tessaly::World& world, bool hasFileName = false,
                       const std::string& mapName = "");

    int width = 0;
    int height = 0;
    std::vector<Tessaly::Tile> tiles;
    float defaultLightLevel = 0.0f;
    float lightDecayRate = 0.0f;
    float lightWorth = 0.0f;
    bool darknessEnabled = false;
    float startX = 0.0f;
    float startY = 0.0f;
    std::vector<Vireo::Rect> lights;
    bool hasFileName = false;
    std::string mapName;
};

// Empty when the two are the same; otherwise where they first differ and how.
std::string Difference(const MapImage& expected, const MapImage& actual);

}  // namespace TestSupport
