#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Tessaly/World/World.h"

namespace Tools {

// The summary a level designer reads before a map ships: version, size, light settings,
// start, finishes, portals with their destinations, pick-ups.
void DescribeWorld(const Tessaly::World& world, std::ostream& out);

// What a map's load does not refuse but a level cannot do without: "Warning: " lines for no
// start tile, more than one, no finish tile, and a file that ends before its grid does, after
// tilesRead of its tile entries (as the load reports it).
std::vector<std::string> MapWarnings(const Tessaly::World& world, std::int64_t tilesRead);

// Loads each file with the game's own loader (its log lines go to standard output), then
// prints its summary and its warnings. Returns 1 when a file could not be read or its load
// logged an error line, or, when strict, when it has a warning; 0 otherwise.
int CheckMaps(const std::vector<std::string>& paths, std::ostream& out, bool strict = false);

}  // namespace Tools
