#pragma once

#include <ostream>
#include <string>

namespace Tools {

// Replays the run file at runPath on the map file at mapPath by the game's own rules of play,
// and prints "Passed in N ticks with L light left." or where it failed: a run file that cannot
// be read, a map other than the one it was played on, the tick the light ran out, or the run
// ending before the finish. Returns 0 for a pass, 1 otherwise.
int ReplayRun(const std::string& mapPath, const std::string& runPath, std::ostream& out);

}  // namespace Tools
