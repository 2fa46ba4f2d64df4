#include "tools/MapSolve.h"

#include <cstdio>
#include <memory>

#include "Tessaly/Solver/RoutePlayer.h"
#include "Tessaly/Solver/RouteSearch.h"
#include "Tessaly/World/World.h"
#include "tools/RoutePicture.h"

namespace Tools {

namespace {

constexpr double TICKS_PER_SECOND = 60.0;
// A walk into the next tile: 48 pixels at 5 a tick. The coarse reckoning adds the tick a
// run may lose to rounding at every tile, so a plan made with it replays unless the light
// is tight to the tick.
constexpr double STEP_TICKS = 9.6;
constexpr double COARSE_STEP_TICKS = 10.6;
constexpr double SLACK_TICKS = 3.0;

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string CellText(const GridCell& cell) {
    return "(" + std::to_string(cell.column) + ", " + std::to_string(cell.row) + ")";
}

void PrintFailure(RouteSearch::Outcome outcome, const RouteSearch& search,
                  const Tessaly::World& world, std::ostream& out) {
    switch (outcome) {
        case RouteSearch::Outcome::NO_START:
            out << "No route: the map has no start tile.\n";
            break;
        case RouteSearch::Outcome::NO_FINISH:
            out << "No route: the map has no finish tile.\n";
            break;
        case RouteSearch::Outcome::UNREACHABLE:
            out << "No route: no finish can be reached from the start.\n";
            break;
        case RouteSearch::Outcome::LIGHT_TOO_SHORT:
            out << "No route: the light is too short. The shortest route takes about "
                << Fixed(search.shortestTicks, 0) << " ticks and needs a starting light above "
                << Fixed(search.shortestNeeds, 1) << "; the map starts with "
                << world.defaultLightLevel << ", and no order of pick-ups makes up for it.\n";
            if (search.unplannedPickups > 0) {
                out << "(" << search.unplannedPickups
                    << " reachable pick-ups were left out of the search on a map this large.)\n";
            }
            break;
        case RouteSearch::Outcome::GAVE_UP:
            out << "No route found: the search gave up after " << search.statesExamined
                << " states.\n";
            break;
        case RouteSearch::Outcome::FOUND:
            break;
    }
}

void PrintRoute(const RouteReport& report, const std::vector<KeyHold>& holds, std::ostream& out) {
    out << "Solved in " << report.ticks << " ticks (" << Fixed(report.ticks / TICKS_PER_SECOND, 1)
        << " s).\n";
    if (report.darkness) {
        out << "Light left: " << Fixed(report.lightLeft, 2) << " of " << report.startLight << " ("
            << Fixed(100.0 * report.lightLeft / report.startLight, 1) << "%).\n";
    } else {
        out << "Light left: no darkness in this map.\n";
    }
    out << "Pick-ups taken: " << report.pickupsTaken.size();
    for (const GridCell& cell : report.pickupsTaken) {
        out << " " << CellText(cell);
    }
    out << "\nPortals used: " << report.portalsUsed.size();
    for (const auto& [from, to] : report.portalsUsed) {
        out << " " << CellText(from) << "->" << CellText(to);
    }
    out << "\nRoute (" << holds.size() << " holds):";
    for (const KeyHold& hold : holds) {
        out << " " << KeyNames(hold.keys);
        if (hold.ticks > 1) {
            out << " " << hold.ticks;
        }
    }
    out << "\n";
}

}  // namespace

// Plans with the close reckoning first and, if its replay falls short, with the coarse one.
// Only a replay that passes counts.
bool SolveMap(const std::string& path, const std::string& routePicture, std::ostream& out) {
    auto world = std::make_unique<Tessaly::World>();
    if (!world->Load(Vireo::Utf8ToWide(path))) {
        out << "Not loaded." << std::endl;
        return false;
    }
    for (const double stepTicks : {STEP_TICKS, COARSE_STEP_TICKS}) {
        RouteSearch search(*world, stepTicks, SLACK_TICKS);
        const RouteSearch::Outcome outcome = search.Run();
        if (outcome != RouteSearch::Outcome::FOUND) {
            if (stepTicks == STEP_TICKS) {
                PrintFailure(outcome, search, *world, out);
                return false;
            }
            break;
        }
        const int maxTicks = static_cast<int>(search.estimatedTicks * 2.0) + 600;
        const std::vector<KeyHold> holds = RoutePlayer::Drive(path, search.plan, maxTicks);
        const RouteReport report = RoutePlayer::Replay(path, holds);
        if (!report.passed) {
            continue;
        }
        PrintRoute(report, holds, out);
        if (!routePicture.empty()) {
            std::string error;
            if (!RoutePicture::Save(*world, report, routePicture, error)) {
                out << "Route picture not written to " << routePicture << ": " << error << "\n";
                return false;
            }
            out << "Route picture: " << routePicture << "\n";
        }
        return true;
    }
    out << "No route proved: every planned route failed when the game replayed it.\n";
    return false;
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
