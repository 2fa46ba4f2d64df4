#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tools {

// Finds a way through each map and proves it by replaying it by the game's own rules of play,
// then prints the ticks, the light left, the pick-ups and portals used and the key
// holds; or says why there is none. routePicture, when not empty, receives a PNG of the map
// with the route (one map only). Returns 0 when every map has a proved route, 1 otherwise.
// One map: prints its route or why there is none. True when a route was proved.
bool SolveMap(const std::string& path, const std::string& routePicture, std::ostream& out);

int SolveMaps(const std::vector<std::string>& paths, const std::string& routePicture,
              std::ostream& out);

}  // namespace Tools
