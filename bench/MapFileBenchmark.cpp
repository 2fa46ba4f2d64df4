// World::Load and World::Save on a 2000 x 2000 map with portals and light pick-ups, reported
// as bytes of map text per second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "Tessaly/World/World.h"
#include "bench/MazeMap.h"

namespace {

using Tessaly::World;

constexpr int SIDE = 2000;

class MapFiles {
public:
    MapFiles() {
        directory =
            std::filesystem::temp_directory_path() / ("tessaly-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(directory);
        Bench::GenerateMazeMap(world, SIDE);
        world.Save(Path("source.sav"));
        bytes = static_cast<int64_t>(std::filesystem::file_size(directory / "source.sav"));
    }
    ~MapFiles() { std::filesystem::remove_all(directory); }

    Vireo::WideString Path(const std::string& name) const {
        return Vireo::Utf8ToWide((directory / name).string());
    }

    std::filesystem::path directory;
    World world;
    int64_t bytes = 0;
};

MapFiles& Files() {
    static MapFiles files;
    return files;
}

void BM_WorldLoad(benchmark::State& state) {
    MapFiles& files = Files();
    World world;
    for (auto _ : state) {
        world.Load(files.Path("source.sav"));
        benchmark::DoNotOptimize(world.tiles.Type(1, 1));
    }
    state.SetBytesProcessed(state.iterations() * files.bytes);
    state.counters["file_MB"] = static_cast<double>(files.bytes) / 1e6;
}
BENCHMARK(BM_WorldLoad)->Unit(benchmark::kMillisecond);

// The first level of a run: the grid's memory has to be allocated too.
void BM_WorldLoadIntoFreshWorld(benchmark::State& state) {
    MapFiles& files = Files();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        world->Load(files.Path("source.sav"));
        benchmark::DoNotOptimize(world->tiles.Type(1, 1));
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * files.bytes);
}
BENCHMARK(BM_WorldLoadIntoFreshWorld)->Unit(benchmark::kMillisecond);

void BM_WorldSave(benchmark::State& state) {
    MapFiles& files = Files();
    for (auto _ : state) {
        files.world.Save(files.Path("copy.sav"));
    }
    state.SetBytesProcessed(state.iterations() * files.bytes);
}
// Wall-clock time: the save waits for the disk, and that wait is part of what a player sees.
BENCHMARK(BM_WorldSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The loader's log lines go to standard output; keep them out of the results table.
    std::ofstream console("/dev/stdout");
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&console);
    reporter.SetErrorStream(&std::cerr);
    std::streambuf* logOutput = std::cout.rdbuf(nullptr);
    Files();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout.rdbuf(logOutput);
    benchmark::Shutdown();
    return 0;
}
