#pragma once

#include "Tessaly/World/World.h"

namespace Bench {

// A maze-like map of side x side tiles: walls on a lattice, a light every 37 tiles, a red or
// yellow portal every 101 tiles leading somewhere else on the map, blue landing portals beside
// them, the start near the top left corner. At side 2000 its file is about 8 MB.
void GenerateMazeMap(Tessaly::World& world, int side);

}  // namespace Bench
