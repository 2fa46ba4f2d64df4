#pragma once

#include <string>

#include "Tessaly/World/World.h"

namespace Bench {

// A maze-like map of side x side tiles: walls on a lattice, a light every 37 tiles, a red or
// yellow portal every 101 tiles leading somewhere else on the map, blue landing portals beside
// them, the start near the top left corner. At side 2000 its file is about 8 MB.
void GenerateMazeMap(Tessaly::World& world, int side);

// The map file text of a 64 x 64 maze with loops and 16 light pick-ups in dead ends, the start
// and the finish in opposite corners, and too little light to walk to the finish without
// fetching some of them: the map that solving and the editor's check are timed on.
std::string SolveMazeText();

}  // namespace Bench
