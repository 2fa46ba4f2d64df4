/*
 * Reads a recorded run, replays it on a map and words the outcome. Each step depends on the one
 * before: an unreadable run or a refused replay returns early with its reason, and the result is
 * looked at only after a replay that went through.
 */
#include "tools/MapReplay.h"

#include "Tessaly/Runs/BestRuns.h"
#include "Tessaly/Runs/RunFile.h"
#include "Tessaly/Solver/RouteWording.h"

namespace Tools {

int ReplayRun(const std::string& mapPath, const std::string& runPath, std::ostream& out) {
    Tessaly::RunRecord run;
    std::string reason;
    if (!Tessaly::RunFile::Read(runPath, run, reason)) {
        out << "Couldn't read the run " << runPath << ": " << reason << ".\n";
        return 1;
    }
    Tessaly::RunResult result;
    if (!Tessaly::BestRuns::ReplayOn(mapPath, run, result, reason)) {
        // Printed as it comes, with no full stop added, because a further sentence may follow it
        // on the same line.
        out << reason;
        // Which level it is a run of, and the map it wants, tells another level from an older
        // version of this one.
        if (reason == Tessaly::BestRuns::MISMATCH_LINE) {
            out << " It is a run of level " << run.level << ", played on the map whose SHA-256 is "
                << run.mapHash << ".";
        }
        out << "\n";
        return 1;
    }
    if (result.passed) {
        out << "Passed in " << result.ticks << " ticks with " << Tessaly::Fixed(result.light, 2)
            << " light left.\n";
        return 0;
    }
    // Reached only by a run that did not pass.
    if (result.outOfLight) {
        out << "Failed at tick " << result.ticks << ": the light ran out.\n";
    } else {
        out << "Failed: the run ended after " << result.ticks << " ticks, before the finish.\n";
    }
    return 1;
}

}  // namespace Tools
