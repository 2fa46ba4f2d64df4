#pragma once

#include <string>

#include "Tessaly/Files/Progress.h"
#include "Tessaly/Runs/RunRecord.h"

namespace Tessaly {

// A shipped level's pass, kept: its record in the progress file and its run among the kept
// runs, decided under the data folder's lock from what the files hold and what this game
// holds, by the progress file's one ranking (a pass without a hint over one after a hint, then
// the fewest ticks, then the most light). The run kept is always the run of the pass the
// progress file shows: another game passing the same level meanwhile never leaves the two
// files telling of different passes.
class PassKeeping {
public:
    // Records the pass of record (which ended as result) in progress and saves it in
    // dataFolder; keeps the run when the saved record is this pass and the level's file could
    // be hashed (runKeepable). Called by the play screen in the update that reaches the finish.
    static void Keep(Progress& progress, const std::string& dataFolder, int level,
                     const std::string& levelPath, const RunRecord& record, const RunResult& result,
                     bool withHint, bool runKeepable);
};

}  // namespace Tessaly
