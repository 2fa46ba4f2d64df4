#pragma once

namespace Vireo {

// Decides, pass by pass, when the fixed-step main loop runs a tick. Real time accumulates and
// each tick consumes one tick length of it. There is no catch-up loop and no upper bound: after
// a stall the surplus stays and the following passes tick back to back until it is used up.
class TickPacer {
public:
    using Clock = double (*)();

    explicit TickPacer(double length) : tickLength(length) {}

    // Starts accumulating from the clock's current reading.
    void Start(Clock clock);

    // One pass of the loop: adds the time since the previous pass. True when a tick is due, in
    // which case its length has been consumed; false when the caller should sleep.
    bool Pass(Clock clock);

    double Accumulator() const { return accumulator; }

private:
    double tickLength;
    double accumulator = 0.0;
    double lastTime = 0.0;
};

}  // namespace Vireo
