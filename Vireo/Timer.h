#pragma once

namespace Vireo {

// Seconds since an arbitrary fixed origin, from the monotonic high-resolution counter. Only
// differences between two readings mean anything. Cheap after the first call: one counter read
// and one division. A failing counter is reported on standard error and still yields a value.
double GetTime();

// Called once per tick by the main loop: counts the tick and, once a second has passed since
// the last report, prints "FPS " + ticks counted (this one included) on standard output.
void CountFrame();

}  // namespace Vireo
