#pragma once

namespace Tessaly {

class World;

// Makes to the map that saving from and loading the file again would give, without a file:
// walls are solid and nothing else is, only red and yellow portals keep a destination (and only
// one inside the grid), the start is the last start tile in file order (or from's start when
// there is none), and the pick-ups are the light tiles, in file order. The editor paints types
// only, so its own World is not fit to play as it stands.
//
// Logs nothing and draws no random number, so that a worker thread may call it while the main
// thread runs on. False, with to as it was, when there is no memory for the grid; the caller
// logs that.
bool MakeLoadedCopy(const World& from, World& to);

}  // namespace Tessaly
