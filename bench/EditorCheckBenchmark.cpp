// The editor's check (F6) on the 64 x 64 maze with 16 pick-ups of bench/MazeMap, run while the
// editor ticks at its 60 a second with the real pacing of the main loop, beside `tessaly-map
// solve` on the same map file, started as a program of its own, in turns in the same run. Both
// are timed on the wall clock: what a designer waits for. Counters:
//   solve_ms      the tool, from start to exit
//   ratio         the check's time over the tool's (the check should stay within 2)
//   ticks_per_s   the editor's ticks while the check ran (60 when it kept up)
//   idle_ticks_per_s  the yardstick: the editor's ticks for as long again without a check, on
//                 the same window, to tell a slow check from a slow machine
//   verdict       1 when the check found the map can be finished, as solve does
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>  // Required for: O_WRONLY
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "Tessaly/Application.h"
#include "Tessaly/UI/ScreenId.h"
#include "Vireo/TickPacer.h"
#include "bench/BenchmarkGame.h"
#include "bench/MazeMap.h"
#include "tests/support/SdlEvents.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point begin) {
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

class MazeFile {
public:
    MazeFile() {
        path = (std::filesystem::temp_directory_path() /
                ("tessaly-check-bench-" + std::to_string(getpid()) + ".sav"))
                   .string();
        std::ofstream(path) << Bench::SolveMazeText();
    }
    ~MazeFile() { std::filesystem::remove(path); }
    std::string path;
};

// The tool's wall time, its output thrown away; negative when it did not solve the map.
double SolveSeconds(const std::string& path) {
    const char* argv[] = {TESSALY_MAP_TOOL, "solve", path.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const Clock::time_point begin = Clock::now();
    pid_t child = 0;
    const int failed =
        posix_spawn(&child, TESSALY_MAP_TOOL, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return -1.0;
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = Seconds(begin);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

double Now() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

struct CheckRun {
    double seconds = 0.0;
    int ticks = 0;
    bool finishable = false;
};

// F6, then the main loop's pacing until the verdict is in.
CheckRun CheckInEditor(Bench::BenchmarkGame& game) {
    Tessaly::MapCreator& editor = game.screens->editor;
    editor.check.Forget();
    Vireo::TickPacer pacer(Tessaly::TICK_LENGTH);
    pacer.Start(Now);
    TestSupport::PushKey(true, SDLK_F6);
    CheckRun run;
    const Clock::time_point begin = Clock::now();
    bool started = false;
    while (!started || editor.check.Running()) {
        if (!pacer.Pass(Now)) {
            SDL_Delay(1);
            continue;
        }
        Tessaly::RunTick(*game.display, *game.engine, *game.screens);
        ++run.ticks;
        if (run.ticks == 1) {
            TestSupport::PushKey(false, SDLK_F6);
        }
        started = started || editor.check.Running();
    }
    run.seconds = Seconds(begin);
    run.finishable = editor.check.HasRoute();
    return run;
}

// The same loop for seconds with nothing to wait for: the ticks it manages.
int IdleTicks(Bench::BenchmarkGame& game, double seconds) {
    Vireo::TickPacer pacer(Tessaly::TICK_LENGTH);
    pacer.Start(Now);
    const Clock::time_point begin = Clock::now();
    int ticks = 0;
    while (Seconds(begin) < seconds) {
        if (!pacer.Pass(Now)) {
            SDL_Delay(1);
            continue;
        }
        Tessaly::RunTick(*game.display, *game.engine, *game.screens);
        ++ticks;
    }
    return ticks;
}

void BM_CheckBesideSolve(benchmark::State& state) {
    Bench::BenchmarkGame game;
    if (!game.Ready()) {
        state.SkipWithError("no window");
        return;
    }
    MazeFile maze;
    game.Show(Tessaly::SCREEN_EDITOR);
    game.screens->editor.world.Load(Vireo::Utf8ToWide(maze.path));
    double checking = 0.0;
    double solving = 0.0;
    int ticks = 0;
    int idleTicks = 0;
    bool finishable = true;
    for (auto _ : state) {
        const CheckRun run = CheckInEditor(game);
        const double solve = SolveSeconds(maze.path);
        if (solve < 0.0) {
            state.SkipWithError("tessaly-map solve did not solve the maze");
            return;
        }
        state.SetIterationTime(run.seconds);
        checking += run.seconds;
        solving += solve;
        ticks += run.ticks;
        idleTicks += IdleTicks(game, run.seconds);
        finishable = finishable && run.finishable;
    }
    state.counters["solve_ms"] = 1000.0 * solving / static_cast<double>(state.iterations());
    state.counters["ratio"] = checking / solving;
    state.counters["ticks_per_s"] = ticks / checking;
    state.counters["idle_ticks_per_s"] = idleTicks / checking;
    state.counters["verdict"] = finishable ? 1 : 0;
}
BENCHMARK(BM_CheckBesideSolve)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::ConsoleReporter reporter;
    return Bench::RunGameBenchmarks(argc, argv, reporter);
}
