// tessaly-map solve on the generated 64 x 64 maze with 16 light pick-ups (bench/MazeMap) and
// too little light to walk to the finish without some of them: search, drive and proving
// replay together.
// The yardstick is loading the same map file, timed in the same run: the counter "loads"
// says how many loads one solve costs. The benchmark's own line gives the seconds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Tessaly/World/World.h"
#include "bench/MazeMap.h"
#include "tools/MapSolve.h"

namespace {

class MazeFile {
public:
    MazeFile() {
        path = (std::filesystem::temp_directory_path() /
                ("tessaly-solve-bench-" + std::to_string(getpid()) + ".sav"))
                   .string();
        std::ofstream(path) << Bench::SolveMazeText();
    }
    ~MazeFile() { std::filesystem::remove(path); }
    std::string path;
};

MazeFile& Maze64() {
    static MazeFile file;
    return file;
}

double SecondsToLoad() {
    constexpr int LOADS = 20;
    const auto begin = std::chrono::steady_clock::now();
    for (int load = 0; load < LOADS; ++load) {
        Tessaly::World world;
        benchmark::DoNotOptimize(world.Load(Vireo::Utf8ToWide(Maze64().path)));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / LOADS;
}

void BM_SolveMaze(benchmark::State& state) {
    bool solved = false;
    double solving = 0.0;
    const double loading = SecondsToLoad();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        std::ostringstream out;
        solved = Tools::SolveMap(Maze64().path, "", out);
        if (!solved) {
            state.SkipWithError(out.str().c_str());
        }
        solving += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["solved"] = solved ? 1 : 0;
    // How many loads of the same map one solve costs.
    state.counters["loads"] = solving / static_cast<double>(state.iterations()) / loading;
}
BENCHMARK(BM_SolveMaze)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
