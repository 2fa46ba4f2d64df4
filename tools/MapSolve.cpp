/*
 * Proves a route through each map and prints it as key holds with its light, pick-ups and portals,
 * or says why there is none. When a picture path is given, the route is also drawn and saved
 * there. A map counts as solved only if every step asked for succeeds, and one failure sets the
 * final status without stopping the rest.
 */
#include "tools/MapSolve.h"

#include <memory>

#include "Tessaly/Solver/RouteProof.h"
#include "Tessaly/Solver/RouteWording.h"
#include "Tessaly/World/World.h"
#include "tools/RoutePicture.h"

namespace Tools {

using Tessaly::GridCell;
using Tessaly::KeyHold;
using Tessaly::RouteProof;
using Tessaly::RouteReport;

namespace {

// A double, so that dividing whole ticks by it keeps the fraction: 90 ticks are 1.5 seconds.
constexpr double TICKS_PER_SECOND = 60.0;

std::string CellText(const GridCell& cell) {
    return "(" + std::to_string(cell.column) + ", " + std::to_string(cell.row) + ")";
}

// Only NO_ROUTE needs the world, for the default light level that its reason is worded with.
void PrintFailure(RouteProof::Result result, const RouteProof& proof, const Tessaly::World& world,
                  std::ostream& out) {
    switch (result) {
        case RouteProof::Result::NO_ROUTE: {
            out << "No route: "
                << Tessaly::NoRouteReason(proof, world.lightSettings.defaultLightLevel) << "\n";
            break;
        }
        case RouteProof::Result::GAVE_UP:
            out << "No route found: " << Tessaly::GaveUpReason(proof) << "\n";
            break;
        case RouteProof::Result::NOT_PROVED:
        case RouteProof::Result::CANCELLED:
            out << "No route proved: " << Tessaly::NOT_PROVED_REASON << "\n";
            break;
        // Nothing to print: SolveMap calls this only for other results. The case keeps the switch
        // complete.
        case RouteProof::Result::PROVED:
            break;
    }
}

void PrintRoute(const RouteReport& report, const std::vector<KeyHold>& holds, std::ostream& out) {
    out << "Solved in " << report.ticks << " ticks ("
        << Tessaly::Fixed(report.ticks / TICKS_PER_SECOND, 1) << " s).\n";
    // The share is worked out only for a dark map. With 50 left of 200 it is 100.0 * 50 / 200,
    // printed as 25.0%.
    if (report.darkness) {
        out << "Light left: " << Tessaly::Fixed(report.lightLeft, 2) << " of " << report.startLight
            << " (" << Tessaly::Fixed(100.0 * report.lightLeft / report.startLight, 1) << "%).\n";
    } else {
        out << "Light left: no darkness in this map.\n";
    }
    out << "Pick-ups taken: " << report.pickupsTaken.size();
    for (const GridCell& cell : report.pickupsTaken) {
        out << " " << CellText(cell);
    }
    // The leading line break ends the pick-ups line, which has no fixed length; the route line
    // below does the same for this one.
    out << "\nPortals used: " << report.portalsUsed.size();
    for (const auto& [from, to] : report.portalsUsed) {
        out << " " << CellText(from) << "->" << CellText(to);
    }
    out << "\nRoute (" << holds.size() << " holds):";
    for (const KeyHold& hold : holds) {
        out << " " << Tessaly::KeyNames(hold.keys);
        // A hold of one tick is printed as its keys alone; a longer one has its tick count after
        // them.
        if (hold.ticks > 1) {
            out << " " << hold.ticks;
        }
    }
    out << "\n";
}

}  // namespace

bool SolveMap(const std::string& path, const std::string& routePicture, std::ostream& out) {
    auto world = std::make_unique<Tessaly::World>();
    if (!world->Load(Vireo::Utf8ToWide(path))) {
        out << "Not loaded." << std::endl;
        return false;
    }
    RouteProof proof;
    // The last argument is true only when a picture was asked for.
    const RouteProof::Result result = proof.Run(*world, nullptr, !routePicture.empty());
    if (result != RouteProof::Result::PROVED) {
        PrintFailure(result, proof, *world, out);
        return false;
    }
    PrintRoute(proof.report, proof.holds, out);
    if (!routePicture.empty()) {
        std::string error;
        // The route is already printed by now, but a picture that cannot be saved still makes the
        // map count as failed.
        if (!RoutePicture::Save(*world, proof.report, routePicture, error)) {
            out << "Route picture not written to " << routePicture << ": " << error << "\n";
            return false;
        }
        out << "Route picture: " << routePicture << "\n";
    }
    return true;
}

int SolveMaps(const std::vector<std::string>& paths, const std::string& routePicture,
              std::ostream& out) {
    int status = 0;
    for (const std::string& path : paths) {
        out << "== " << path << " ==" << std::endl;
        if (!SolveMap(path, routePicture, out)) {
            status = 1;
        }
        out.flush();
    }
    return status;
}

}  // namespace Tools
