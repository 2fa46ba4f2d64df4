// The game's performance table in one run: each tick beside a bare clear-and-present tick on
// the same renderer, the largest map's play tick beside a small map's, and `tessaly-map check`
// on an 8 MB map beside `wc -w` on the same file. Ticks count the CPU time of the whole process
// (the OpenGL driver draws on threads of its own); the commands count their own CPU time and
// peak memory. Every figure is a ratio against a yardstick measured in the same run, because
// these machines are noisy.
//
// Run it under Xvfb, as a player's X server would show the window:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/performance_table
// Without a display it uses SDL's offscreen driver.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Tessaly/Application.h"
#include "Tessaly/ScreenId.h"
#include "bench/BenchmarkGame.h"
#include "bench/MazeMap.h"

namespace {

enum RendererChoice { SOFTWARE = 0, POLICY = 1 };

const char* RendererName(std::int64_t choice) {
    return choice == SOFTWARE ? "software" : "OpenGL";
}

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs tick and returns the CPU time that the whole process spent on it, the renderer's
// threads included: the frame is finished once it is presented.
template <typename Tick>
double Timed(Tick&& tick) {
    const double start = ProcessSeconds();
    tick();
    return ProcessSeconds() - start;
}

// The yardstick: the same window and renderer, its events read, cleared and presented.
void BareTick(Bench::BenchmarkGame& game) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    SDL_RenderClear(game.display->renderer);
    SDL_RenderPresent(game.display->renderer);
}

// One tick as the main loop runs it: events, update, clear, draw, present.
void GameTick(Bench::BenchmarkGame& game) {
    Tessaly::RunTick(*game.display, *game.engine, *game.screens);
}

// A per-iteration average in milliseconds, for a figure timed beside the main one.
benchmark::Counter Milliseconds(double seconds) {
    return benchmark::Counter(seconds * 1000.0, benchmark::Counter::kAvgIterations);
}

// The menu with nothing happening, ticks of it and bare ticks taken in turns, so that both
// see the same load on the machine.
void BM_MenuTick(benchmark::State& state) {
    Bench::BenchmarkGame game(state.range(0) == SOFTWARE);
    if (!game.Ready()) {
        state.SkipWithError("no window or renderer");
        return;
    }
    game.screens->mainMenu.Init(*game.engine);
    game.Show(Tessaly::SCREEN_MAIN_MENU);
    for (int warmUp = 0; warmUp < 60; ++warmUp) {
        GameTick(game);
    }
    double bare = 0.0;
    for (auto _ : state) {
        state.SetIterationTime(Timed([&] { GameTick(game); }));
        bare += Timed([&] { BareTick(game); });
    }
    state.counters["bare_ms"] = Milliseconds(bare);
}

// The game on the play screen of a generated maze, walking back and forth so that the camera
// and the visible tiles keep changing, with a handful of pick-ups far away and the light
// holding steady.
class WalkingGame : public Bench::BenchmarkGame {
public:
    WalkingGame(RendererChoice choice, int side) : BenchmarkGame(choice == SOFTWARE) {
        if (!Ready()) {
            return;
        }
        Tessaly::GameScreen& play = screens->game;
        play.world.Resize(side, side);
        play.lights.lights.assign(8, Vireo::Rect(48, 48, 48, 48));
        play.lights.lightDecayRate = 0.0f;
        play.player.rect.Set(side / 2 * 48 + 8, side / 2 * 48 + 8, 32, 32);
        Show(Tessaly::SCREEN_GAME);
        for (int warmUp = 0; warmUp < 60; ++warmUp) {
            Tick();
        }
    }

    void Tick() {
        auto& held = engine->keyboard.held;
        held.clear();
        held[(tick / 30) % 2 == 0 ? SDLK_RIGHT : SDLK_LEFT] = true;
        held[(tick / 45) % 2 == 0 ? SDLK_DOWN : SDLK_UP] = true;
        ++tick;
        Tessaly::RunTick(*display, *engine, *screens);
    }

private:
    int tick = 0;
};

// Play on a 32 x 32 map, on a 2000 x 2000 one and a bare tick, in turns.
void BM_PlayTick(benchmark::State& state) {
    const auto choice = static_cast<RendererChoice>(state.range(0));
    WalkingGame small(choice, 32);
    WalkingGame large(choice, 2000);
    if (!small.Ready() || !large.Ready()) {
        state.SkipWithError("no window or renderer");
        return;
    }
    double largeTime = 0.0;
    double bare = 0.0;
    for (auto _ : state) {
        state.SetIterationTime(Timed([&] { small.Tick(); }));
        largeTime += Timed([&] { large.Tick(); });
        bare += Timed([&] { BareTick(small); });
    }
    state.counters["large_ms"] = Milliseconds(largeTime);
    state.counters["bare_ms"] = Milliseconds(bare);
}

// A command's CPU time, from the kernel's account of the finished child. It is started with
// posix_spawn, which shares this process's memory until the exec instead of copying it.
double RunCommand(const char* program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return 0.0;
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool largeMapSaved = false;

// The 2000 x 2000 maze, saved once for the whole run.
const std::string& LargeMapFile() {
    static const std::string path = [] {
        largeMapSaved = true;
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("tessaly-table-" + std::to_string(getpid()) + ".sav");
        Tessaly::World world;
        Bench::GenerateMazeMap(world, 2000);
        world.Save(Vireo::Utf8ToWide(file.string()));
        return file.string();
    }();
    return path;
}

// The peak memory of one run of the tool. A child's own account of its peak also holds what
// its parent had when it was started, so GNU time, a small process, starts it and reports.
double CheckPeakMegabytes() {
    const std::string report = LargeMapFile() + ".peak";
    RunCommand("/usr/bin/time",
               {"-f", "%M", "-o", report, TESSALY_MAP_TOOL, "check", LargeMapFile()});
    std::ifstream in(report);
    double kilobytes = 0.0;
    in >> kilobytes;
    std::filesystem::remove(report);
    return kilobytes / 1024.0;
}

// The tool and `wc -w` on the same file, in turns.
void BM_CheckLargeMap(benchmark::State& state) {
    double wordCount = 0.0;
    for (auto _ : state) {
        state.SetIterationTime(RunCommand(TESSALY_MAP_TOOL, {"check", LargeMapFile()}));
        wordCount += RunCommand("wc", {"-w", LargeMapFile()});
    }
    state.counters["wc_ms"] = Milliseconds(wordCount);
    state.counters["peak_MB"] = CheckPeakMegabytes();
}

BENCHMARK(BM_MenuTick)
    ->ArgName("renderer")
    ->Arg(SOFTWARE)
    ->Arg(POLICY)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);
BENCHMARK(BM_PlayTick)
    ->ArgName("renderer")
    ->Arg(SOFTWARE)
    ->Arg(POLICY)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);
BENCHMARK(BM_CheckLargeMap)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// Prints the usual table, then the performance table: each figure against its yardstick and
// its target.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The name without the run's settings: "BM_PlayTick/renderer:1".
            std::string key = run.benchmark_name();
            for (const char* setting : {"/min_time", "/iterations", "/manual_time"}) {
                key = key.substr(0, key.find(setting));
            }
            figures[key]["main"] = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters) {
                figures[key][name] = counter.value;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << "\n| What | Game | Yardstick | Ratio | Target |\n|---|---|---|---|---|\n";
        for (const std::int64_t renderer : {POLICY, SOFTWARE}) {
            const std::string on = "/renderer:" + std::to_string(renderer);
            const std::string name = RendererName(renderer);
            auto& menu = figures["BM_MenuTick" + on];
            auto& play = figures["BM_PlayTick" + on];
            Row(out, "Main menu tick, idle, " + name, menu["main"], menu["bare_ms"], 2.0,
                "bare tick");
            Row(out, "Play tick, 32 x 32, " + name, play["main"], play["bare_ms"], 4.0,
                "bare tick");
            Row(out, "Play tick, 2000 x 2000 against 32 x 32, " + name, play["large_ms"],
                play["main"], 1.05, "32 x 32 tick");
        }
        auto& check = figures["BM_CheckLargeMap"];
        Row(out, "tessaly-map check, 8 MB 2000 x 2000 map", check["main"], check["wc_ms"], 3.0,
            "wc -w");
        out << "| tessaly-map check, peak memory | " << check["peak_MB"]
            << " MB | | | at most 40 MB: " << (check["peak_MB"] <= 40.0 ? "met" : "MISSED")
            << " |\n";
    }

private:
    static void Row(std::ostream& out, const std::string& what, double game, double yardstick,
                    double target, const char* yardstickName) {
        if (game <= 0.0 || yardstick <= 0.0) {
            out << "| " << what << " | not measured | | | |\n";
            return;
        }
        const double ratio = game / yardstick;
        char line[256];
        std::snprintf(line, sizeof line,
                      "| %s | %.3f ms | %s %.3f ms | %.2f x | at most %.2f x: %s |\n", what.c_str(),
                      game, yardstickName, yardstick, ratio, target,
                      ratio <= target ? "met" : "MISSED");
        out << line;
    }

    std::map<std::string, std::map<std::string, double>> figures;
};

}  // namespace

int main(int argc, char** argv) {
    // The software rows draw into the window's own pixels, as SDL_RENDER_DRIVER=software
    // SDL_FRAMEBUFFER_ACCELERATION=0 would have it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    TableReporter reporter;
    const int status = Bench::RunGameBenchmarks(argc, argv, reporter);
    if (largeMapSaved) {
        std::filesystem::remove(LargeMapFile());
    }
    return status;
}
