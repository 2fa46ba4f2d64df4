#include "Tessaly/Play/PassKeeping.h"

#include "Tessaly/Runs/BestRuns.h"
#include "Vireo/FolderLock.h"

namespace Tessaly {

void PassKeeping::Keep(Progress& progress, const std::string& dataFolder, int level,
                       const std::string& levelPath, const RunRecord& record,
                       const RunResult& result, bool withHint, bool runKeepable) {
    progress.RecordPass(level, result.light, result.ticks, withHint);
    if (dataFolder.empty()) {
        return;
    }
    // One lock over both files: no other game's save falls between the record written and
    // the run kept.
    const Vireo::FolderLock lock(dataFolder);
    if (!progress.SaveLocked(dataFolder)) {
        return;
    }
    const LevelRecord shown = progress.Record(level);
    const bool thisPass = shown.finished && shown.withHint == withHint &&
                          shown.fewestTicks == result.ticks && shown.bestLight == result.light;
    if (thisPass && runKeepable) {
        // The progress file ranks it first, so the run kept before it gives way, whatever its
        // ticks: one made after a hint to this one without.
        BestRuns::Keep(dataFolder, levelPath, record, result, true);
    }
}

}  // namespace Tessaly
