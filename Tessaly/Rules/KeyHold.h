#pragma once

#include <string>
#include <vector>

namespace Tessaly {

// Actions held unchanged for some ticks: PlayAction bits, where PLAY_PORTAL is pressed on the
// first tick only. The one form of a stream of keys: the recorded run, its file, the replay
// viewer and the solver's routes all hold their ticks so.
struct KeyHold {
    unsigned keys = 0;
    int ticks = 0;
};

// Adds a tick of keys to holds: to the last hold when it holds the same keys, else as a new
// one. A G press lasts one tick, so a hold with G never grows: the next tick begins another.
void AddTick(std::vector<KeyHold>& holds, unsigned keys);

// "Right", "Up+Left", "G", "nothing": the names a run file and the solver's report use.
std::string KeyNames(unsigned keys);

}  // namespace Tessaly
