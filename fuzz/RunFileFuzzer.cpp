// RunFile::Parse on arbitrary text. A run that reads is written back to the same text it reads
// back as, holds, views and all, and replays on a small map to the end without a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Tessaly/Rules/LevelRun.h"
#include "Tessaly/Runs/RunFile.h"
#include "Tessaly/Runs/RunRecord.h"
#include "Tessaly/World/Tile.h"
#include "Tessaly/World/World.h"
#include "fuzz/FuzzCheck.h"

namespace {

constexpr const char* TARGET = "RunFileFuzzer";

// A walled 6 x 4 room with a start, a finish and a pick-up, in the dark.
const Tessaly::World& SmallMap() {
    // Built on the first call and kept for the life of the process, so later inputs skip the
    // set-up. It is handed out as const because they all share it; each replay plays on a copy.
    static const std::unique_ptr<Tessaly::World> map = [] {
        auto world = std::make_unique<Tessaly::World>(Tessaly::World::Blank{});
        world->Resize(6, 4);
        world->MakeWalledEmpty();
        // One tile serves all three calls with only its type changed. The walls leave columns 1 to
        // 4 and rows 1 to 2 free, so start and finish sit in opposite corners.
        Tessaly::Tile tile;
        tile.type = Tessaly::TILE_START;
        world->SetTile(1, 1, tile);
        tile.type = Tessaly::TILE_FINISH;
        world->SetTile(4, 2, tile);
        tile.type = Tessaly::TILE_LIGHT;
        world->SetTile(2, 2, tile);
        return world;
    }();
    return *map;
}

// The sizes are compared first: both loops index b by a's length, which would run past the end of
// a shorter b.
bool SameRun(const Tessaly::RunRecord& a, const Tessaly::RunRecord& b) {
    if (a.level != b.level || a.mapHash != b.mapHash || a.holds.size() != b.holds.size() ||
        a.views.size() != b.views.size()) {
        return false;
    }
    for (std::size_t index = 0; index < a.holds.size(); ++index) {
        if (a.holds[index].keys != b.holds[index].keys ||
            a.holds[index].ticks != b.holds[index].ticks) {
            return false;
        }
    }
    for (std::size_t index = 0; index < a.views.size(); ++index) {
        if (a.views[index].firstHold != b.views[index].firstHold ||
            a.views[index].width != b.views[index].width ||
            a.views[index].height != b.views[index].height) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Tessaly::RunRecord run;
    std::string reason;
    if (!Tessaly::RunFile::Parse(text, run, reason)) {
        // The string starts empty, so any text in it must have come from Parse.
        if (reason.empty()) {
            FuzzFail(TARGET, "a refused run gives no reason");
        }
        return 0;
    }
    const std::string written = Tessaly::RunFile::Serialize(run);
    Tessaly::RunRecord again;
    if (!Tessaly::RunFile::Parse(written, again, reason)) {
        FuzzFail(TARGET, "the run written back does not read: %s", reason.c_str());
    }
    // Both checks are needed. A field that Serialize dropped would give equal texts twice, and
    // only SameRun would notice; the texts cover whatever is written but not compared there.
    if (!SameRun(run, again) || Tessaly::RunFile::Serialize(again) != written) {
        FuzzFail(TARGET, "the run written back reads as another run");
    }
    // Checked before the replay, so an overlong run is reported here instead of being played.
    if (run.Ticks() > Tessaly::RunRecord::MAX_TICKS) {
        FuzzFail(TARGET, "a run of %lld ticks was read", static_cast<long long>(run.Ticks()));
    }
    Tessaly::LevelRun level;
    if (!level.StartCopy(SmallMap())) {
        FuzzFail(TARGET, "no copy of the small map");
    }
    const Tessaly::RunResult result = run.Replay(level);
    // A replay may stop early but not outlast its recording: a run of 100 ticks may report 0 to
    // 100, not 101.
    if (result.ticks < 0 || result.ticks > run.Ticks()) {
        FuzzFail(TARGET, "a replay of %d ticks from a run of %lld", result.ticks,
                 static_cast<long long>(run.Ticks()));
    }
    return 0;
}
