#pragma once

namespace Tessaly {

// The length of one tick of the main loop, in seconds: about 59.964 ticks per second, not 1/60.
// All game speeds are per tick.
constexpr double TICK_LENGTH = 0.01667666753590107;

// Starts the game, runs the fixed-step main loop until the player quits and shuts down.
// Returns the process exit code: 0 after a normal shutdown, 1 when start-up fails.
int RunApplication();

}  // namespace Tessaly
