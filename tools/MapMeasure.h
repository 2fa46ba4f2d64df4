#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Tessaly/Generator/LevelMeasures.h"

namespace Tools {

// measure FILE...: proves each map and prints how hard its route is, in the measures that the
// generator's difficulties are bands of, so that a level finished by hand can be held to what
// it is meant to teach. Returns 0 when every map was proved and measured, 1 otherwise.
int MeasureMaps(const std::vector<std::string>& paths, std::ostream& out);

// The measures' lines, as generate and measure both print them.
void PrintMeasures(const Tessaly::LevelMeasures& measures, std::ostream& out);

}  // namespace Tools
