#pragma once

#include <string>

#include "Tessaly/Runs/RunRecord.h"
#include "Vireo/Translation.h"

namespace Tessaly {

// The best pass of each shipped level, kept in the data folder as "runs/world<N>.run": the
// fewest ticks, then the most light left, as the progress file records them.
class BestRuns {
public:
    static constexpr const char* FOLDER_NAME = "runs";
    // Also shown on screen, translated there; the tools print it as it is.
    static constexpr const char* MISMATCH_LINE =
        Vireo::TrMark("This run was recorded on another version of the level.");

    // "<dataFolder>runs/world<level>.run"; dataFolder ends with a separator.
    static std::string PathFor(const std::string& dataFolder, int level);
    // Where a damaged run is set aside: the same name ending in ".bad".
    static std::string AsidePathFor(const std::string& dataFolder, int level);

    enum class Kept { MISSING, READ, DAMAGED };
    // Reads the kept run of level. One that cannot be read or is not a run, or names another
    // level, is logged and renamed to ".bad" (replacing an older one), and counts as damaged.
    static Kept Read(const std::string& dataFolder, int level, RunRecord& run);

    // Called by the play screen when a shipped level is passed: keeps pass, played on the map
    // file at mapPath with result, unless its own replay does not end with result (logged), or
    // the kept run of its level, replayed on that map, is as good or better. A kept run recorded on
    // another version of the map gives way. The runs folder is made when missing, the file written
    // with the safe save under a lock on the folder. Failures are logged; true when pass is the
    // kept run now. outranksKept keeps pass over any kept run, however good: a pass made
    // without a hint over one made after a hint, as the progress file ranks them.
    static bool Keep(const std::string& dataFolder, const std::string& mapPath,
                     const RunRecord& pass, const RunResult& result, bool outranksKept = false);

    // Replays run on the map file at path, freshly loaded. False with a line for the player in
    // reason when the map cannot be read or loaded, or is not the one the run was played on
    // (MISMATCH_LINE).
    static bool ReplayOn(const std::string& mapPath, const RunRecord& run, RunResult& result,
                         std::string& reason);

private:
    static bool ReplaysTo(const std::string& mapPath, const RunRecord& pass,
                          const RunResult& result);
};

}  // namespace Tessaly
