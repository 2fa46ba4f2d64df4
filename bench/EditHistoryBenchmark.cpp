// The editor's undo history on a 2000 x 2000 map: undoing and redoing a 10,000-cell paint
// stroke, and a new map that replaced the whole map, each against a yardstick measured in the
// same run (the same cells, or the whole grid, written through World's public operations
// without any history); and the memory that 200 one-cell edits hold, counted by the history
// and seen as heap growth.
//
// One run on the shared two-core build machine (RelWithDebInfo, CPU time), 2026-12-15, after
// the replaced map was moved into the history instead of copied:
//   undo+redo of the 10,000-cell stroke      135 us, 0.69 x writing its cells twice (196 us)
//   undo+redo of a new map over 2000 x 2000   under 1 us, 2e-6 x making and writing the map
//                                              (62 ms): the grids are swapped, not copied;
//                                              the map it keeps: 5.8 MB (its 4 MB block and
//                                              the 2 MB large-page margin of the block)
//   200 one-cell edits held                    20,016 heap bytes (100 a edit); 22.4 kB counted
// Before, with a copy: the new map 78 ms, 1.28 x its yardstick (61 ms), keeping 15.7 MB.
#include <benchmark/benchmark.h>
#include <malloc.h>  // Required for: mallinfo2()

#include <map>
#include <ostream>
#include <string>

#include "Tessaly/Editor/EditHistory.h"
#include "Tessaly/World/World.h"

namespace {

using Tessaly::EditHistory;
using Tessaly::EditKind;
using Tessaly::Tile;
using Tessaly::World;

constexpr int SIDE = 2000;
// A square block in the middle of the map: 100 x 100 cells.
constexpr int BLOCK = 100;
constexpr int BLOCK_FIRST = SIDE / 2 - BLOCK / 2;

struct EditedWorld {
    EditedWorld() {
        world.Resize(SIDE, SIDE);
        world.MakeWalledEmpty();
    }
    Tessaly::EditedMap Edited() { return {world, hasFileName, mapName}; }

    // What the editor does for one cell of a stroke.
    void PaintCell(int column, int row, std::int32_t type) {
        Tile tile = world.GetTile(column, row);
        const Tile before = tile;
        tile.type = type;
        world.SetTile(column, row, tile);
        history.RecordStrokeCell(EditKind::PAINT, column, row, before, world.GetTile(column, row));
    }

    World world;
    bool hasFileName = true;
    std::string mapName = "big";
    EditHistory history;
};

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void BM_UndoRedoStroke(benchmark::State& state) {
    EditedWorld edited;
    for (int column = BLOCK_FIRST; column < BLOCK_FIRST + BLOCK; ++column) {
        for (int row = BLOCK_FIRST; row < BLOCK_FIRST + BLOCK; ++row) {
            edited.PaintCell(column, row, Tessaly::TILE_BLOCK);
        }
    }
    edited.history.EndStroke();
    for (auto _ : state) {
        benchmark::DoNotOptimize(edited.history.Undo(edited.Edited()));
        benchmark::DoNotOptimize(edited.history.Redo(edited.Edited()));
    }
    state.counters["cells"] = BLOCK * BLOCK;
    state.SetLabel("10,000-cell stroke, 2000 x 2000 map");
}
BENCHMARK(BM_UndoRedoStroke)->Unit(benchmark::kMicrosecond);

// The yardstick of the stroke: the same cells written twice, back and forth, without history.
void BM_WriteStrokeCells(benchmark::State& state) {
    EditedWorld edited;
    std::int32_t type = Tessaly::TILE_BLOCK;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int column = BLOCK_FIRST; column < BLOCK_FIRST + BLOCK; ++column) {
                for (int row = BLOCK_FIRST; row < BLOCK_FIRST + BLOCK; ++row) {
                    Tile tile = edited.world.GetTile(column, row);
                    tile.type = type;
                    edited.world.SetTile(column, row, tile);
                }
            }
            type = type == Tessaly::TILE_BLOCK ? Tessaly::TILE_EMPTY : Tessaly::TILE_BLOCK;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WriteStrokeCells)->Unit(benchmark::kMicrosecond);

// A new 32 x 32 map over the 2000 x 2000 one, undone (the big map comes back) and redone.
void BM_UndoRedoNewMap(benchmark::State& state) {
    EditedWorld edited;
    edited.history.ReplaceMap(EditKind::NEW_MAP, "new map", edited.Edited(), [&edited] {
        edited.world.Resize(32, 32);
        edited.world.MakeWalledEmpty();
        return true;
    });
    for (auto _ : state) {
        benchmark::DoNotOptimize(edited.history.Undo(edited.Edited()));
        benchmark::DoNotOptimize(edited.history.Redo(edited.Edited()));
    }
    state.counters["kept MB"] = static_cast<double>(edited.history.BytesHeld()) / (1024.0 * 1024.0);
    state.SetLabel("2000 x 2000 map swapped back and forth");
}
BENCHMARK(BM_UndoRedoNewMap)->Unit(benchmark::kMillisecond);

// The yardstick of the new map: a fresh 2000 x 2000 grid, every tile then written once.
void BM_WriteWholeMap(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        world.Resize(32, 32);
        world.Resize(SIDE, SIDE);
        for (int column = 0; column < SIDE; ++column) {
            for (int row = 0; row < SIDE; ++row) {
                Tile tile = world.GetTile(column, row);
                tile.type = Tessaly::TILE_EMPTY;
                world.SetTile(column, row, tile);
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WriteWholeMap)->Unit(benchmark::kMillisecond);

// 200 one-cell edits, each on another cell of the 2000 x 2000 map: the time to record them,
// and what they hold once recorded.
void BM_TwoHundredOneCellEdits(benchmark::State& state) {
    EditedWorld edited;
    std::size_t historyBytes = 0;
    std::size_t heapBytes = 0;
    int pass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edited.history.Clear();
        // Each pass paints every cell another type than the pass before, so every edit counts.
        ++pass;
        const std::size_t heapBefore = HeapInUse();
        state.ResumeTiming();
        for (std::size_t edit = 0; edit < EditHistory::MAX_EDITS; ++edit) {
            const int cell = static_cast<int>(edit);
            edited.PaintCell(1 + cell % 50, 1 + cell / 50, 1 + (cell + pass) % 7);
            edited.history.EndStroke();
        }
        state.PauseTiming();
        historyBytes = edited.history.BytesHeld();
        heapBytes = HeapInUse() - heapBefore;
        state.ResumeTiming();
    }
    state.counters["edits"] = static_cast<double>(edited.history.UndoCount());
    state.counters["history bytes"] = static_cast<double>(historyBytes);
    state.counters["heap bytes"] = static_cast<double>(heapBytes);
    state.counters["heap bytes/edit"] =
        static_cast<double>(heapBytes) / static_cast<double>(EditHistory::MAX_EDITS);
}
BENCHMARK(BM_TwoHundredOneCellEdits)->Unit(benchmark::kMicrosecond);

// Prints the table as usual, then each undo and redo against its yardstick.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        Ratio("undo+redo of the stroke / writing its cells twice", "BM_UndoRedoStroke",
              "BM_WriteStrokeCells");
        Ratio("undo+redo of the new map / making and writing the whole map", "BM_UndoRedoNewMap",
              "BM_WriteWholeMap");
    }

private:
    void Ratio(const char* what, const std::string& measured, const std::string& yardstick) {
        const double time = cpuTimes[measured];
        const double reference = cpuTimes[yardstick];
        if (time > 0.0 && reference > 0.0) {
            GetOutputStream() << what << ": " << time / reference << "\n";
        }
    }

    std::map<std::string, double> cpuTimes;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
