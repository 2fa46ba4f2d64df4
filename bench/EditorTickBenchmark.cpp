// One tick of the level editor (update, clear, draw, present) at 1024 x 768 while a stroke is
// painted with the left button, on a 32 x 32 and a 2000 x 2000 map, and the same bare
// clear-and-present frame as a yardstick. Reports how much the big map costs against the
// small one, and the heap allocations a painting tick makes.
// Run it under Xvfb for the X11 path (xvfb-run -a build/bench/editor_tick_benchmark); without
// a display it uses SDL's offscreen driver.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <ostream>

#include "Tessaly/Application.h"
#include "Tessaly/UI/ScreenId.h"
#include "bench/BenchmarkGame.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Every heap allocation of the process is counted, so a tick that allocates shows up. GCC
// does not see that these replace the global pair, and would warn of a mismatched free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

// The game with the editor on top and a generated maze of the given side.
class EditingGame : public Bench::BenchmarkGame {
public:
    explicit EditingGame(int mapSide) {
        if (!Ready()) {
            return;
        }
        screens->editor.world.Resize(mapSide, mapSide);
        Show(Tessaly::SCREEN_EDITOR);
        // Both views are full of tiles: the small map from its corner, the big one from inside.
        const int middle = mapSide > 100 ? mapSide / 2 * 48 : 0;
        display->camera.x = middle;
        display->camera.y = middle;
        // Make the map's entries before timing: the first use of a key allocates its node.
        engine->mouse.held[SDL_BUTTON_LEFT] = true;
        engine->mouse.pressed[SDL_BUTTON_LEFT] = false;
        engine->mouse.released[SDL_BUTTON_LEFT] = false;
    }

    // The pointer sweeps across the view with the left button down, painting a new cell most
    // ticks, and the tile choice changes now and then.
    void Tick(int tick) {
        Vireo::Mouse& mouse = engine->mouse;
        mouse.x = 100 + (tick * 7) % 800;
        mouse.y = 200 + (tick * 3) % 500;
        mouse.cursor.Set(mouse.x, mouse.y, 1, 1);
        screens->editor.selectedTile = 1 + (tick / 20) % 7;
        Frame();
    }
};

void BM_EditorPaintingTick(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    EditingGame game(side);
    if (!game.Ready()) {
        state.SkipWithError("no window or renderer");
        return;
    }
    int tick = 0;
    for (int warmUp = 0; warmUp < 60; ++warmUp) {
        game.Tick(tick++);
    }
    const long before = allocations.load();
    const int firstTick = tick;
    for (auto _ : state) {
        game.Tick(tick++);
    }
    state.counters["allocs/tick"] =
        static_cast<double>(allocations.load() - before) / std::max(1, tick - firstTick);
    state.SetLabel(std::to_string(side) + "x" + std::to_string(side) + " map");
}
BENCHMARK(BM_EditorPaintingTick)
    ->Arg(32)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    // The renderer may draw on worker threads too: count the whole process.
    ->MeasureProcessCPUTime()
    ->MinTime(3.0);

// The yardstick: a window cleared and presented, nothing else.
void BM_BareFrame(benchmark::State& state) {
    Vireo::Display display;
    if (!display.Create2D(Tessaly::WINDOW_TITLE)) {
        state.SkipWithError("no window or renderer");
        return;
    }
    for (auto _ : state) {
        display.Clear();
        SDL_RenderPresent(display.renderer);
    }
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3.0);

// Prints the table as usual, then each tick against the 32 x 32 tick and the bare frame.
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
        const double small = cpuTimes["BM_EditorPaintingTick/32/min_time:3.000/process_time"];
        const double big = cpuTimes["BM_EditorPaintingTick/2000/min_time:3.000/process_time"];
        const double bare = cpuTimes["BM_BareFrame/min_time:3.000/process_time"];
        if (small > 0.0 && big > 0.0 && bare > 0.0) {
            GetOutputStream() << "2000 x 2000 tick / 32 x 32 tick: " << big / small << "\n"
                              << "32 x 32 tick / bare frame: " << small / bare << "\n";
        }
    }

private:
    std::map<std::string, double> cpuTimes;
};

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return Bench::RunGameBenchmarks(argc, argv, reporter);
}
