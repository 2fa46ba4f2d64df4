/*
 * Loads each map, proves a route through it and prints how demanding that route is. Measuring
 * needs a finished proof, so a map that does not load or has no proved route gets a line saying so
 * and no figures. The printing of the figures is separate, so that a level just generated can
 * share it.
 */
#include "tools/MapMeasure.h"

#include <memory>

#include "Tessaly/Solver/RouteProof.h"
#include "Tessaly/Solver/RouteWording.h"
#include "Tessaly/World/World.h"
#include "Vireo/TextConversion.h"

namespace Tools {

namespace {

bool MeasureMap(const std::string& path, std::ostream& out) {
    auto world = std::make_unique<Tessaly::World>();
    if (!world->Load(Vireo::Utf8ToWide(path))) {
        out << "Not loaded." << std::endl;
        return false;
    }
    Tessaly::RouteProof proof;
    // Every result but PROVED ends here with the same line, whatever the cause.
    if (proof.Run(*world) != Tessaly::RouteProof::Result::PROVED) {
        out << "No route proved: nothing to measure; solve says why.\n";
        return false;
    }
    Tessaly::LevelMeasures measures;
    measures.Measure(*world, proof);
    out << "Proved in " << measures.ticks << " ticks.\n";
    PrintMeasures(measures, out);
    return true;
}

}  // namespace

void PrintMeasures(const Tessaly::LevelMeasures& measures, std::ostream& out) {
    if (measures.dark) {
        // Margin() is a fraction, so 0.25 is printed as 25.0%.
        out << "Light left: " << Tessaly::Fixed(measures.lightLeft, 2) << " of "
            << measures.startLight << " (" << Tessaly::Fixed(100.0 * measures.Margin(), 1)
            << "%).\n";
    } else {
        out << "Light left: no darkness in this map.\n";
    }
    out << "Pick-ups needed: " << measures.pickupsNeeded << " of " << measures.pickupsTaken
        << " taken. Portals needed: " << measures.portalsNeeded << " of " << measures.portalsUsed
        << " used. Dead ends passed: " << measures.deadEndsPassed << ".\n";
}

int MeasureMaps(const std::vector<std::string>& paths, std::ostream& out) {
    int status = 0;
    for (const std::string& path : paths) {
        out << "== " << path << " ==" << std::endl;
        if (!MeasureMap(path, out)) {
            // Stays 1 once set, while the remaining maps are still measured.
            status = 1;
        }
        out.flush();
    }
    return status;
}

}  // namespace Tools
