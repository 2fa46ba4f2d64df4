#pragma once

#include <string>

#include "Tessaly/Solver/RoutePlayer.h"
#include "Tessaly/World/World.h"

namespace Tools {

// A small picture of a map with a replayed route drawn over it, for designers: a few pixels
// a tile in plain colours, the player's centre after every update as a line, and the places
// where portals were used and pick-ups taken marked.
class RoutePicture {
public:
    // Pixels a tile: enough to see, small enough that a large map stays a picture.
    static int Scale(const Tessaly::World& world);

    // Writes the picture as a PNG at path. False, with the reason in error, when it cannot.
    static bool Save(const Tessaly::World& world, const Tessaly::RouteReport& route,
                     const std::string& path, std::string& error);
};

}  // namespace Tools
