#pragma once

#include <ctime>

namespace Bench {

// Holds a loop to a fixed number of ticks a second, as a player's machine runs the game, with
// one sleep to each tick's start. Unpaced, it lets every tick follow the last at once.
class TickPace {
public:
    // A tick of seconds; 0 for no pacing.
    explicit TickPace(double seconds);

    // Returns when the next tick is due.
    void Wait();

private:
    double tickLength;
    timespec next{};
};

}  // namespace Bench
