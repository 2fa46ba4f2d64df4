#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Tessaly/World.h"

namespace Tools {

// The summary a level designer reads before a map ships: version, size, light settings,
// start, finishes, portals with their destinations, pick-ups.
void DescribeWorld(const Tessaly::World& world, std::ostream& out);

// Loads each file with the game's own loader (its log lines go to standard output), then
// prints its summary. Returns 1 when a file could not be read or its load logged an error
// line, 0 otherwise.
int CheckMaps(const std::vector<std::string>& paths, std::ostream& out);

}  // namespace Tools
