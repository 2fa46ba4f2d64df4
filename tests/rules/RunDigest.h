#pragma once

#include <string>
#include <vector>

#include "Tessaly/Rules/LevelRun.h"
#include "Tessaly/Solver/RoutePlayer.h"

namespace TestSupport {

// Everything a run holds that a tick may change, folded into one 64-bit FNV-1a hash and
// printed in hex: the player's rectangle, the light's bits, the pick-ups left, the ticks, the
// latch and the finish, and every tile with its solidity and destination. Two runs with the
// same digest ended in the same state, bit for bit.
std::string RunDigest(const Tessaly::LevelRun& run);

// A route as `tessaly-map solve` prints it: "Right 18 Down 18 G Left 3 nothing". Empty when a
// word is not a key name.
std::vector<Tessaly::KeyHold> ParseHolds(const std::string& text);

// Loads the map at path, replays holds on it as the solver does, and gives the final state's
// digest; empty when the map did not load.
std::string PlayAndDigest(const std::string& path, const std::vector<Tessaly::KeyHold>& holds);

}  // namespace TestSupport
