// The game's performance table in one run. Each figure is a ratio against a yardstick measured
// in the same run, in turns with it, because these machines are noisy:
// - a play tick while walking beside the same picture drawn by SDL alone, each in a process of
//   its own;
// - the largest map's play tick beside the smallest's;
// - the play tick on the renderer start-up chooses beside the OpenGL one;
// - an idle menu, a result panel, a paused level and an idle editor with a blinking caret
//   beside a bare clear-and-present tick on the same window;
// - start-up to the first presented frame beside a bare SDL window's;
// - `tessaly-map check` on an 8 MB map beside `wc -w` on the same file;
// - `tessaly-map solve` of the largest shipped level beside `tessaly-map check` of it;
// - `tessaly-map generate` of a proved 40 x 30 level of each difficulty beside a solve of that
//   largest shipped level;
// - that level's route stepped by the rules beside a walk through the same actions that only
//   stops at walls;
// - the editor's tick that cancels a check of a 1001 x 1001 map beside an edit tick with no
//   check running.
//
// The walking rows measure what a player's machine pays. `walking_game` starts as the game
// does (sound and game controllers too, the game music playing) and walks level 1 along the
// route the game's solver proves, at the game's 60 ticks a second, recording what each frame
// showed; `same_picture`, a program of plain SDL calls and no game code, draws those frames
// at the same pace. Each takes the CPU time of its whole process (CLOCK_PROCESS_CPUTIME_ID:
// every thread, OpenGL's rasteriser threads included) around its loop of ticks, and the row
// gives the median of five turns' ratios with their spread. Measured in one process, as these
// rows once were, the game's tick read lower: the two pictures shared the driver's threads and
// its warm caches, each frame's tail of rasteriser work could land in the other's timing, and
// ticks back to back never let those threads fall idle between frames.
//
// The other ticks count the CPU time of the whole process too; the commands count their own
// CPU time and peak memory, start-up the time to the frame. The route's steps count the CPU
// time of the one thread that runs both sides. The cancelling tick is counted twice: as the
// main thread's CPU time, which leaves out the wait for the check's worker to stop, and on the
// wall clock, which has it and the machine's noise with it.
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

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Tessaly/Application.h"
#include "Tessaly/Solver/RouteProof.h"
#include "Tessaly/UI/ScreenId.h"
#include "Vireo/GUITextbox.h"
#include "bench/BenchmarkGame.h"
#include "bench/MazeMap.h"
#include "bench/ProcessClock.h"
#include "bench/TickPace.h"
#include "bench/WalkingGame.h"
#include "tests/support/SdlEvents.h"

namespace {

using Renderer = Bench::BenchmarkGame::Renderer;
using Bench::WalkingGame;

// Benchmark arguments.
enum RendererChoice { OPENGL = 0, SOFTWARE = 1 };

Renderer Named(std::int64_t choice) {
    return choice == SOFTWARE ? Renderer::SOFTWARE : Renderer::OPENGL;
}

const char* RendererName(std::int64_t choice) {
    return choice == SOFTWARE ? "software" : "OpenGL";
}

// Runs tick and returns the CPU time that the whole process spent on it, the renderer's
// threads included: the frame is finished once it is presented.
template <typename Tick>
double Timed(Tick&& tick) {
    const double start = Bench::ProcessCpuSeconds();
    tick();
    return Bench::ProcessCpuSeconds() - start;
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

// The game's tick against a bare tick, in turns, once the game has settled on its picture.
void AgainstBareTicks(benchmark::State& state, Bench::BenchmarkGame& game) {
    double bare = 0.0;
    for (auto _ : state) {
        state.SetIterationTime(Timed([&] { GameTick(game); }));
        bare += Timed([&] { BareTick(game); });
    }
    state.counters["bare_ms"] = Milliseconds(bare);
}

// The menu with nothing happening, ticks of it and bare ticks taken in turns, so that both
// see the same load on the machine.
void BM_MenuTick(benchmark::State& state) {
    Bench::BenchmarkGame game(Named(state.range(0)));
    if (!game.Ready()) {
        state.SkipWithError("no window or renderer");
        return;
    }
    game.screens->mainMenu.Init(*game.engine);
    game.Show(Tessaly::SCREEN_MAIN_MENU);
    for (int warmUp = 0; warmUp < 60; ++warmUp) {
        GameTick(game);
    }
    AgainstBareTicks(state, game);
}

// Walking a 2000 x 2000 map and a 32 x 32 one, in turns and nothing else between: each tick
// then follows a frame of the other window. A tick right after a frame of its own window costs
// several percent less, which once made the small map look cheaper than it is.
void BM_LargeMap(benchmark::State& state) {
    const Renderer renderer = Named(state.range(0));
    WalkingGame small(renderer, 32);
    WalkingGame large(renderer, 2000);
    if (!small.Ready() || !large.Ready()) {
        state.SkipWithError("no window or renderer");
        return;
    }
    double smallTime = 0.0;
    for (auto _ : state) {
        state.SetIterationTime(Timed([&] { large.Tick(); }));
        smallTime += Timed([&] { small.Tick(); });
    }
    state.counters["small_ms"] = Milliseconds(smallTime);
}

// Walking with the renderer start-up chooses and with OpenGL named, in turns.
void BM_StartUpChoice(benchmark::State& state) {
    WalkingGame chosen(Renderer::STARTUP_CHOICE, 32);
    WalkingGame openGL(Renderer::OPENGL, 32);
    if (!chosen.Ready() || !openGL.Ready()) {
        state.SkipWithError("no window or renderer");
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(chosen.display->renderer, &info);
    state.SetLabel(info.name);
    double openGLTime = 0.0;
    for (auto _ : state) {
        state.SetIterationTime(Timed([&] { chosen.Tick(); }));
        openGLTime += Timed([&] { openGL.Tick(); });
    }
    state.counters["opengl_ms"] = Milliseconds(openGLTime);
}

// A level passed, its panel shown over the covered view, and a bare tick, in turns.
void BM_ResultPanel(benchmark::State& state) {
    Bench::BenchmarkGame game(Named(state.range(0)));
    if (!game.Ready()) {
        state.SkipWithError("no window or renderer");
        return;
    }
    game.Show(Tessaly::SCREEN_GAME);
    game.screens->game.run.finished = true;
    // Long enough for the fade to cover the view and the panel to show.
    for (int tick = 0; tick < 120; ++tick) {
        GameTick(game);
    }
    AgainstBareTicks(state, game);
}

// A level paused, its panel shown over the dimmed view, and a bare tick, in turns.
void BM_PausedLevel(benchmark::State& state) {
    Bench::BenchmarkGame game(Named(state.range(0)));
    if (!game.Ready()) {
        state.SkipWithError("no window or renderer");
        return;
    }
    game.Show(Tessaly::SCREEN_GAME);
    game.screens->game.paused = true;
    for (int tick = 0; tick < 60; ++tick) {
        GameTick(game);
    }
    if (!game.screens->game.paused) {
        state.SkipWithError("the level did not stay paused");
        return;
    }
    AgainstBareTicks(state, game);
}

// The editor with the new-map dialog open and its caret blinking, and a bare tick, in turns.
// The ticks run back to back, faster than the game's 60 a second, so the caret's clock is
// moved on by a tick's length at every tick: it blinks as often per tick as in the game.
void BM_EditorIdle(benchmark::State& state) {
    Bench::BenchmarkGame game(Named(state.range(0)));
    if (!game.Ready()) {
        state.SkipWithError("no window or renderer");
        return;
    }
    Tessaly::MapCreator& editor = game.screens->editor;
    game.Show(Tessaly::SCREEN_EDITOR);
    GameTick(game);
    editor.ShowDialog(Tessaly::EditorDialog::NEW_MAP);
    Vireo::GUITextBox& box = editor.newDialog.widthBox;
    box.SetFocused(true);
    for (int tick = 0; tick < 60; ++tick) {
        box.lastBlink -= Tessaly::TICK_LENGTH;
        GameTick(game);
    }
    double bare = 0.0;
    for (auto _ : state) {
        box.lastBlink -= Tessaly::TICK_LENGTH;
        state.SetIterationTime(Timed([&] { GameTick(game); }));
        bare += Timed([&] { BareTick(game); });
    }
    state.counters["bare_ms"] = Milliseconds(bare);
}

// A command's CPU time, from the kernel's account of the finished child. It is started with
// posix_spawn, which shares this process's memory until the exec instead of copying it. When
// succeeded is given, it tells whether the command exited with status 0.
double RunCommand(const char* program, const std::vector<std::string>& arguments,
                  bool* succeeded = nullptr) {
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
        if (succeeded != nullptr) {
            *succeeded = false;
        }
        return 0.0;
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (succeeded != nullptr) {
        *succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The walk's ticks in each process. Both processes run at the game's 60 ticks a second, as a
// player's machine runs it: between ticks the process sleeps, its caches cool and the OpenGL
// driver's worker threads go idle and must be woken for the next frame, all of which the
// player pays for. Ticks back to back would hide that and flatter a tick that hands much of
// its work to those threads. Both sleep once to each tick's start, so that the row compares
// ticks: the main loop's passes of 1 ms sleeps cost about 0.3 ms of CPU a tick of their own,
// whatever the tick draws.
constexpr int WALK_TICKS = 400;
constexpr int WALK_TURNS = 5;

// A walking program's CPU time per tick, as it reported it; 0 when it failed.
double PerTickFromReport(const char* program, const std::vector<std::string>& arguments,
                         const std::string& report) {
    std::filesystem::remove(report);
    RunCommand(program, arguments);
    std::ifstream in(report);
    double seconds = 0.0;
    int ticks = 0;
    if (!(in >> seconds >> ticks) || ticks <= 0) {
        return 0.0;
    }
    return seconds / ticks;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The game walking in a process of its own, and the same picture drawn by SDL alone in
// another, from the record of what the game showed: each process's CPU time over the same
// ticks, every thread's, taken by the process itself around its loop of ticks so that
// start-up stays out. Separate processes, as a player runs the game: in one process the two
// share the driver's threads, caches and warm state, and the game's tick reads low. The turns
// alternate which of the two runs first, once the first has made the record.
void BM_PlayTick(benchmark::State& state) {
    const std::string renderer = state.range(0) == SOFTWARE ? "software" : "opengl";
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("tessaly-walk-" + std::to_string(getpid()));
    const std::string recording = base.string() + ".walk";
    const std::string report = base.string() + ".report";
    const std::vector<std::string> walk{
        renderer, std::to_string(WALK_TICKS), "paced", recording, report, "as-played"};
    const std::vector<std::string> same{renderer, "paced", recording, report};
    std::vector<double> ratios;
    double sameTime = 0.0;
    for (auto _ : state) {
        const bool sameFirst = ratios.size() % 2 == 1;
        double sameTick = sameFirst ? PerTickFromReport(TESSALY_SAME_PICTURE, same, report) : 0.0;
        const double gameTick = PerTickFromReport(TESSALY_WALKING_GAME, walk, report);
        if (!sameFirst) {
            sameTick = PerTickFromReport(TESSALY_SAME_PICTURE, same, report);
        }
        if (gameTick <= 0.0 || sameTick <= 0.0) {
            state.SkipWithError("a walking process did not report");
            break;
        }
        state.SetIterationTime(gameTick);
        sameTime += sameTick;
        ratios.push_back(gameTick / sameTick);
    }
    std::filesystem::remove(recording);
    std::filesystem::remove(report);
    state.counters["same_ms"] = Milliseconds(sameTime);
    state.counters["ratio"] = Median(ratios);
    if (!ratios.empty()) {
        state.counters["ratio_low"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters["ratio_high"] = *std::max_element(ratios.begin(), ratios.end());
    }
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

// The shipped level with the most tiles, found once for the whole run; empty when none loads.
const std::string& LargestShippedLevel() {
    static const std::string path = [] {
        std::string largest;
        std::int64_t mostTiles = 0;
        for (int level = 1; level <= Tessaly::GameScreen::CountLevels(); ++level) {
            const std::string file = Tessaly::GameScreen::LevelPath(level);
            Tessaly::World world;
            if (!world.Load(Vireo::Utf8ToWide(file))) {
                continue;
            }
            const std::int64_t tiles = static_cast<std::int64_t>(world.width) * world.height;
            if (tiles > mostTiles) {
                mostTiles = tiles;
                largest = file;
            }
        }
        return largest;
    }();
    return path;
}

// `tessaly-map solve` and `tessaly-map check` of the largest shipped level, each a whole
// process, in turns: solving is loading the map, searching and proving the route, so beside
// the check it shows what the search and the replay add to a start-up and a load. A solve
// that fails ends the row: its time would not be a solve's.
void BM_SolveLargestLevel(benchmark::State& state) {
    const std::string& level = LargestShippedLevel();
    if (level.empty()) {
        state.SkipWithError("no shipped level loads");
        return;
    }
    double checking = 0.0;
    for (auto _ : state) {
        bool solved = false;
        state.SetIterationTime(RunCommand(TESSALY_MAP_TOOL, {"solve", level}, &solved));
        checking += RunCommand(TESSALY_MAP_TOOL, {"check", level});
        if (!solved) {
            state.SkipWithError("tessaly-map solve did not prove a route");
            return;
        }
    }
    state.counters["check_ms"] = Milliseconds(checking);
    state.SetLabel(std::filesystem::path(level).filename().string());
}

// The generator's three difficulties, as benchmark arguments.
constexpr const char* GENERATED_DIFFICULTIES[] = {"easy", "normal", "hard"};
constexpr int GENERATE_TURNS = 21;

// `tessaly-map generate` of one proved 40 x 30 level, a new seed each turn, in turns with
// `tessaly-map solve` of the largest shipped level, each a whole process. The row is the median
// of each: one seed that needs many candidates is part of the spread, not the typical wait.
void BM_GenerateLevel(benchmark::State& state) {
    const std::string& level = LargestShippedLevel();
    if (level.empty()) {
        state.SkipWithError("no shipped level loads");
        return;
    }
    const char* difficulty = GENERATED_DIFFICULTIES[state.range(0)];
    const std::string out = (std::filesystem::temp_directory_path() /
                             ("tessaly-generated-" + std::to_string(getpid()) + ".sav"))
                                .string();
    std::vector<double> generating;
    std::vector<double> solving;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        bool made = false;
        const double took = RunCommand(
            TESSALY_MAP_TOOL,
            {"generate", "--seed", std::to_string(seed++), "--difficulty", difficulty, out}, &made);
        state.SetIterationTime(took);
        generating.push_back(took);
        solving.push_back(RunCommand(TESSALY_MAP_TOOL, {"solve", level}));
        if (!made) {
            state.SkipWithError("tessaly-map generate made no level");
            break;
        }
    }
    std::filesystem::remove(out);
    state.counters["median_ms"] = Median(generating) * 1000.0;
    state.counters["solve_median_ms"] = Median(solving) * 1000.0;
    state.SetLabel(difficulty);
}

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The route's actions tick by tick, as the solver's replay holds them: G is pressed on the
// first tick of its hold only.
std::vector<unsigned> TickActions(const std::vector<Tessaly::KeyHold>& holds, int ticks) {
    std::vector<unsigned> actions;
    for (const Tessaly::KeyHold& hold : holds) {
        for (int tick = 0; tick < hold.ticks; ++tick) {
            actions.push_back(tick == 0 ? hold.keys : hold.keys & ~unsigned{Tessaly::PLAY_PORTAL});
        }
    }
    actions.resize(std::min(actions.size(), static_cast<std::size_t>(ticks)));
    return actions;
}

// The rules stepped through the actions, as the solver's replay steps them.
void StepRules(Tessaly::LevelRun& run, const std::vector<unsigned>& actions) {
    for (const unsigned keys : actions) {
        run.Step({keys, Tessaly::RoutePlayer::VIEW_WIDTH, Tessaly::RoutePlayer::VIEW_HEIGHT});
    }
}

// The yardstick of the rules: the player's rectangle moved through the same actions by the
// walls alone, each axis held stopping flush at a solid tile as the rules' walk does, and
// nothing else: no tile acts, no light drains, no pick-up is taken, no portal is taken. Returns
// where the rectangle ends, so that none of the walk can be left out.
Vireo::Rect WalkWallsOnly(const Tessaly::World& grid, Vireo::Rect rect,
                          const std::vector<unsigned>& actions) {
    using Tessaly::TILE_SIZE;
    constexpr int SPEED = Tessaly::LevelRun::PLAYER_SPEED;
    const auto solid = [&grid](int column, int row) {
        return grid.IsInside(column, row) && grid.tiles.Solid(column, row);
    };
    const auto step = [](bool wall, int gap) { return wall && gap < SPEED ? gap : SPEED; };
    for (const unsigned keys : actions) {
        if ((keys & Tessaly::PLAY_UP) != 0) {
            const int wallRow = rect.y / TILE_SIZE - 1;
            const bool wall = solid((rect.x + 1) / TILE_SIZE, wallRow) ||
                              solid((rect.x + rect.w - 1) / TILE_SIZE, wallRow);
            rect.y -= step(wall, rect.y - (wallRow + 1) * TILE_SIZE);
        }
        if ((keys & Tessaly::PLAY_DOWN) != 0) {
            const int wallRow = rect.y / TILE_SIZE + 1;
            const bool wall = solid((rect.x + 1) / TILE_SIZE, wallRow) ||
                              solid((rect.x + rect.w - 1) / TILE_SIZE, wallRow);
            rect.y += step(wall, wallRow * TILE_SIZE - rect.h - rect.y);
        }
        if ((keys & Tessaly::PLAY_LEFT) != 0) {
            const int wallColumn = rect.x / TILE_SIZE - 1;
            const bool wall = solid(wallColumn, (rect.y + 1) / TILE_SIZE) ||
                              solid(wallColumn, (rect.y + rect.h - 1) / TILE_SIZE);
            rect.x -= step(wall, rect.x - (wallColumn + 1) * TILE_SIZE);
        }
        if ((keys & Tessaly::PLAY_RIGHT) != 0) {
            const int wallColumn = rect.x / TILE_SIZE + 1;
            const bool wall = solid(wallColumn, (rect.y + 1) / TILE_SIZE) ||
                              solid(wallColumn, (rect.y + rect.h - 1) / TILE_SIZE);
            rect.x += step(wall, wallColumn * TILE_SIZE - rect.w - rect.x);
        }
    }
    return rect;
}

// The calling thread's CPU time over work: both sides of the row run on this thread alone.
template <typename Work>
double ThreadTimed(Work&& work) {
    const double start = Bench::ThreadCpuSeconds();
    work();
    return Bench::ThreadCpuSeconds() - start;
}

// The largest shipped level stepped by its rules through its proved route, and the walls-only
// walk through the same actions, in turns. Each turn steps a fresh copy of the level, made
// outside the timing, as the pick-ups taken clear their tiles.
void BM_StepRoute(benchmark::State& state) {
    Tessaly::World level;
    if (LargestShippedLevel().empty() || !level.Load(Vireo::Utf8ToWide(LargestShippedLevel()))) {
        state.SkipWithError("no shipped level loads");
        return;
    }
    Tessaly::RouteProof proof;
    if (proof.Run(level) != Tessaly::RouteProof::Result::PROVED) {
        state.SkipWithError("no route proved");
        return;
    }
    const std::vector<unsigned> actions = TickActions(proof.holds, proof.report.ticks);
    Tessaly::LevelRun run;
    double walls = 0.0;
    for (auto _ : state) {
        if (!run.StartCopy(level)) {
            state.SkipWithError("no memory for a copy of the level");
            break;
        }
        const Vireo::Rect start = run.player;
        state.SetIterationTime(ThreadTimed([&] { StepRules(run, actions); }));
        walls +=
            ThreadTimed([&] { benchmark::DoNotOptimize(WalkWallsOnly(level, start, actions)); });
        if (!run.IsPassed()) {
            state.SkipWithError("the route stepped again did not pass the level");
            break;
        }
    }
    state.counters["walls_ms"] = Milliseconds(walls);
    state.counters["ticks"] = static_cast<double>(actions.size());
}

// "Show a way" from the start of each shipped level, asked as the pause panel asks it, on
// this thread; beside it the proof of the same level from its file, as `tessaly-map solve`
// runs it. The row is the level whose way takes longest.
void BM_WayFromTheStart(benchmark::State& state) {
    double solving = 0.0;
    for (auto _ : state) {
        double slowest = 0.0;
        double slowestSolve = 0.0;
        std::string slowestLevel;
        for (int level = 1; level <= Tessaly::GameScreen::CountLevels(); ++level) {
            const std::string file = Tessaly::GameScreen::LevelPath(level);
            Tessaly::World map;
            Tessaly::LevelRun start;
            if (!map.Load(Vireo::Utf8ToWide(file)) || !start.StartCopy(map)) {
                state.SkipWithError("a shipped level does not load");
                return;
            }
            Tessaly::RouteProof hint;
            const double asked = ThreadTimed([&] { hint.RunFrom(start); });
            Tessaly::RouteProof solve;
            const double solved = ThreadTimed([&] { solve.Run(map); });
            if (!hint.report.passed) {
                state.SkipWithError(("no way shown from the start of " + file).c_str());
                return;
            }
            if (asked > slowest) {
                slowest = asked;
                slowestSolve = solved;
                slowestLevel = std::filesystem::path(file).filename().string();
            }
        }
        state.SetIterationTime(slowest);
        solving += slowestSolve;
        state.SetLabel(slowestLevel);
    }
    state.counters["solve_ms"] = Milliseconds(solving);
}

// The cancelled check's row: a map as large as a designer may make, whose check searches long
// enough to be cancelled in the middle.
constexpr int CANCEL_MAP_SIDE = 1001;
// A quarter of a second at the game's pace: the check is well under way, far from its end.
constexpr int TICKS_BEFORE_EDIT = 15;
constexpr int CANCEL_TURNS = 20;
// Edits without a check, each turn, for the yardstick's median.
constexpr int NORMAL_EDITS = 3;

struct TickTime {
    double wall = 0.0;
    double cpu = 0.0;
};

// One tick of the main loop, on the wall clock and as the main thread's CPU time.
TickTime TimedTick(Bench::BenchmarkGame& game) {
    const double wall = MonotonicSeconds();
    const double cpu = Bench::ThreadCpuSeconds();
    GameTick(game);
    return {MonotonicSeconds() - wall, Bench::ThreadCpuSeconds() - cpu};
}

void PushLeftButton(bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    TestSupport::PushEvent(event);
}

// The editor on top with the generated maze at 1001 x 1001, its finish in the far corner from
// the start, a light that drains fast, the view in its middle and the pointer over the middle of
// the window. False when the pointer did not get there.
bool ShowCancelMap(Bench::BenchmarkGame& game) {
    Tessaly::MapCreator& editor = game.screens->editor;
    game.Show(Tessaly::SCREEN_EDITOR);
    Bench::GenerateMazeMap(editor.world, CANCEL_MAP_SIDE);
    Tessaly::Tile finish = editor.world.GetTile(CANCEL_MAP_SIDE - 2, CANCEL_MAP_SIDE - 2);
    finish.type = Tessaly::TILE_FINISH;
    finish.solid = false;
    editor.world.SetTile(CANCEL_MAP_SIDE - 2, CANCEL_MAP_SIDE - 2, finish);
    // Light that the shortest way cannot last on, so that the check grows a table of ways from
    // every pick-up it may fetch: seconds of work. With the generated light, a route through a
    // portal is proved within a few tenths of a second, which a loaded machine's quarter of a
    // second of ticks may outlast.
    editor.world.SetLightDecayRate(1.0f);
    editor.world.SetLightWorth(40.0f);
    game.display->camera.x = CANCEL_MAP_SIDE / 2 * Tessaly::TILE_SIZE;
    game.display->camera.y = CANCEL_MAP_SIDE / 2 * Tessaly::TILE_SIZE;
    GameTick(game);
    const int x = game.display->camera.w / 2;
    const int y = game.display->camera.h / 2;
    SDL_WarpMouseInWindow(game.display->window, x, y);
    for (int tick = 0; tick < 60; ++tick) {
        GameTick(game);
    }
    return game.engine->mouse.x == x && game.engine->mouse.y == y;
}

// An edit by the editor's own path: the view moves a tile on, so that the pointer is over a
// cell not edited before, the left button goes down with a tile that differs from the cell's,
// and the tick that paints is timed; then the button goes up. False in edited when the map's
// history saw no change.
TickTime EditTick(Bench::BenchmarkGame& game, bool& edited) {
    Tessaly::MapCreator& editor = game.screens->editor;
    game.display->camera.x += Tessaly::TILE_SIZE;
    GameTick(game);
    const Vireo::Rect& camera = game.display->camera;
    const int column = (camera.x + game.engine->mouse.x) / Tessaly::TILE_SIZE;
    const int row = (camera.y + game.engine->mouse.y) / Tessaly::TILE_SIZE;
    editor.selectedTile = editor.world.GetTile(column, row).type == Tessaly::TILE_BLOCK
                              ? Tessaly::TILE_BLUE_PORTAL
                              : Tessaly::TILE_BLOCK;
    const std::uint64_t revision = editor.history.Revision();
    PushLeftButton(true);
    const TickTime time = TimedTick(game);
    edited = editor.history.Revision() != revision;
    PushLeftButton(false);
    GameTick(game);
    return time;
}

// F6, then the game's pace for a while with the check running.
bool StartCheck(Bench::BenchmarkGame& game, double& longestWall) {
    TestSupport::PushKey(true, SDLK_F6);
    GameTick(game);
    TestSupport::PushKey(false, SDLK_F6);
    Bench::TickPace pace(Tessaly::TICK_LENGTH);
    for (int tick = 0; tick < TICKS_BEFORE_EDIT; ++tick) {
        pace.Wait();
        longestWall = std::max(longestWall, TimedTick(game).wall);
    }
    pace.Wait();
    return game.screens->editor.check.Running();
}

double Longest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// The editor's tick that cancels a check of a 1001 x 1001 map, and ticks that make the same
// kind of edit with no check running, in turns. Each is timed on the wall clock and as the
// main thread's CPU time: the cancel waits for the worker to stop, and a thread waiting spends
// no CPU time, so only the wall clock sees that part; the CPU time sees the main thread's own
// share without the noise of the machine.
void BM_CheckCancelTick(benchmark::State& state) {
    Bench::BenchmarkGame game;
    if (!game.Ready()) {
        state.SkipWithError("no window or renderer");
        return;
    }
    if (!ShowCancelMap(game)) {
        state.SkipWithError("the pointer did not reach the window");
        return;
    }
    const Tessaly::MapCreator& editor = game.screens->editor;
    std::vector<double> normalWall, normalCpu, cancelWall, cancelCpu;
    double runningWall = 0.0;
    for (auto _ : state) {
        bool edited = false;
        for (int edit = 0; edit < NORMAL_EDITS; ++edit) {
            const TickTime normal = EditTick(game, edited);
            if (!edited) {
                state.SkipWithError("an edit left the map as it was");
                return;
            }
            normalWall.push_back(normal.wall);
            normalCpu.push_back(normal.cpu);
        }
        // The line along the bottom says what became of a check that ended otherwise.
        if (!StartCheck(game, runningWall)) {
            state.SkipWithError(
                ("the check was not running at the edit: \"" + editor.check.Line() + "\"").c_str());
            return;
        }
        const std::string lineBefore = editor.check.Line();
        const TickTime cancel = EditTick(game, edited);
        if (!edited || editor.check.Running() ||
            editor.check.Line() != "Check: cancelled by an edit.") {
            state.SkipWithError(("the edit did not cancel the check: \"" + lineBefore +
                                 "\" before the edit, \"" + editor.check.Line() + "\" after")
                                    .c_str());
            return;
        }
        state.SetIterationTime(cancel.wall);
        cancelWall.push_back(cancel.wall);
        cancelCpu.push_back(cancel.cpu);
    }
    state.counters["longest_wall_ms"] = 1000.0 * Longest(cancelWall);
    state.counters["median_wall_ms"] = 1000.0 * Median(cancelWall);
    state.counters["normal_wall_ms"] = 1000.0 * Median(normalWall);
    state.counters["longest_cpu_ms"] = 1000.0 * Longest(cancelCpu);
    state.counters["median_cpu_ms"] = 1000.0 * Median(cancelCpu);
    state.counters["normal_cpu_ms"] = 1000.0 * Median(normalCpu);
    state.counters["running_wall_ms"] = 1000.0 * runningWall;
}

// Seconds from starting program in folder to its first presented frame, as the preloaded
// probe saw it; 0 when it never presented.
double TimeToFirstFrame(const char* program, const std::string& folder,
                        const std::vector<std::string>& environment) {
    const std::string stamp = folder + "/first-frame";
    std::filesystem::remove(stamp);
    std::vector<std::string> variables = environment;
    variables.push_back(std::string("LD_PRELOAD=") + TESSALY_PRESENT_PROBE);
    variables.push_back("TESSALY_PRESENT_PROBE=" + stamp);
    for (char** variable = environ; *variable != nullptr; ++variable) {
        variables.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const double start = MonotonicSeconds();
    pid_t child = 0;
    const int failed = posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return 0.0;
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(stamp);
    long long nanoseconds = 0;
    if (!(in >> nanoseconds)) {
        return 0.0;
    }
    return static_cast<double>(nanoseconds) / 1e9 - start;
}

// A folder laid out as the launcher lays out the player's: the game's files, logs/ and
// screenshots/; HOME and the XDG folders point into it too.
class PlayerFolder {
public:
    PlayerFolder()
        : path(std::filesystem::temp_directory_path() /
               ("tessaly-start-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path / "logs");
        std::filesystem::create_directories(path / "screenshots");
        std::filesystem::create_symlink(std::filesystem::current_path() / "resources",
                                        path / "resources");
    }
    ~PlayerFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::vector<std::string> Environment() const {
        return {"HOME=" + path.string(), "XDG_DATA_HOME=" + (path / "data").string(),
                "XDG_CONFIG_HOME=" + (path / "config").string(), "SDL_AUDIODRIVER=dummy"};
    }
    std::filesystem::path path;
};

// The game and a bare SDL window, each from its start to its first presented frame, in turns.
void BM_StartUp(benchmark::State& state) {
    const PlayerFolder folder;
    double bare = 0.0;
    for (auto _ : state) {
        const double game = TimeToFirstFrame(TESSALY_GAME, folder.path, folder.Environment());
        const double window =
            TimeToFirstFrame(TESSALY_BARE_WINDOW, folder.path, folder.Environment());
        if (game <= 0.0 || window <= 0.0) {
            state.SkipWithError("no first frame");
            return;
        }
        state.SetIterationTime(game);
        bare += window;
    }
    state.counters["bare_ms"] = Milliseconds(bare);
}

// A still picture costs next to nothing, so a minimum time of game ticks would take a hundred
// thousand turns of the bare tick beside it: these rows take a fixed number of turns.
constexpr int STILL_TURNS = 3000;

// Each of these rows is measured once on OpenGL and once on the software renderer.
void OnBothRenderers(benchmark::internal::Benchmark* rows) {
    rows->ArgName("renderer")
        ->Arg(OPENGL)
        ->Arg(SOFTWARE)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
}

BENCHMARK(BM_MenuTick)->Apply(OnBothRenderers)->Iterations(STILL_TURNS);
BENCHMARK(BM_PlayTick)->Apply(OnBothRenderers)->Iterations(WALK_TURNS);
BENCHMARK(BM_LargeMap)->Apply(OnBothRenderers)->MinTime(3.0);
BENCHMARK(BM_StartUpChoice)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_ResultPanel)->Apply(OnBothRenderers)->Iterations(STILL_TURNS);
BENCHMARK(BM_PausedLevel)->Apply(OnBothRenderers)->Iterations(STILL_TURNS);
BENCHMARK(BM_EditorIdle)->Apply(OnBothRenderers)->Iterations(STILL_TURNS);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_CheckLargeMap)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_SolveLargestLevel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_GenerateLevel)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(GENERATE_TURNS);
BENCHMARK(BM_StepRoute)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3000);
BENCHMARK(BM_WayFromTheStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_CheckCancelTick)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(CANCEL_TURNS);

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
            labels[key] = run.report_label;
            for (const auto& [name, counter] : run.counters) {
                figures[key][name] = counter.value;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << "\n| What | Game | Yardstick | Ratio | Target |\n|---|---|---|---|---|\n";
        for (const std::int64_t renderer : {OPENGL, SOFTWARE}) {
            const std::string on = "/renderer:" + std::to_string(renderer);
            const std::string name = RendererName(renderer);
            auto& play = figures["BM_PlayTick" + on];
            WalkingRow(out, "Play tick while walking, " + name, play, 1.25);
        }
        auto& choice = figures["BM_StartUpChoice"];
        Row(out, "Play tick with start-up's renderer (" + labels["BM_StartUpChoice"] + ")",
            choice["main"], choice["opengl_ms"], 0.45, "OpenGL play tick");
        for (const std::int64_t renderer : {OPENGL, SOFTWARE}) {
            const std::string on = "/renderer:" + std::to_string(renderer);
            const std::string name = RendererName(renderer);
            auto& panel = figures["BM_ResultPanel" + on];
            Row(out, "Result panel shown, " + name, panel["main"], panel["bare_ms"], 2.0,
                "bare tick");
            auto& paused = figures["BM_PausedLevel" + on];
            Row(out, "Paused level, " + name, paused["main"], paused["bare_ms"], 2.0, "bare tick");
            auto& editor = figures["BM_EditorIdle" + on];
            Row(out, "Editor idle, caret blinking in an open dialog, " + name, editor["main"],
                editor["bare_ms"], 2.0, "bare tick");
        }
        auto& startUp = figures["BM_StartUp"];
        Row(out, "Start-up to the first presented frame", startUp["main"], startUp["bare_ms"], 1.5,
            "bare SDL window");
        for (const std::int64_t renderer : {OPENGL, SOFTWARE}) {
            const std::string on = "/renderer:" + std::to_string(renderer);
            const std::string name = RendererName(renderer);
            auto& menu = figures["BM_MenuTick" + on];
            auto& large = figures["BM_LargeMap" + on];
            Row(out, "Main menu tick, idle, " + name, menu["main"], menu["bare_ms"], 2.0,
                "bare tick");
            Row(out, "Play tick, 2000 x 2000 against 32 x 32, " + name, large["main"],
                large["small_ms"], 1.05, "32 x 32 tick");
        }
        auto& check = figures["BM_CheckLargeMap"];
        Row(out, "tessaly-map check, 8 MB 2000 x 2000 map", check["main"], check["wc_ms"], 3.0,
            "wc -w");
        if (check["peak_MB"] > 0.0) {
            out << "| tessaly-map check, peak memory | " << check["peak_MB"]
                << " MB | | | at most 40 MB: " << (check["peak_MB"] <= 40.0 ? "met" : "MISSED")
                << " |\n";
        } else {
            out << "| tessaly-map check, peak memory | not measured | | | |\n";
        }
        auto& solve = figures["BM_SolveLargestLevel"];
        Row(out,
            "tessaly-map solve, largest shipped level (" + labels["BM_SolveLargestLevel"] +
                "), process CPU time",
            solve["main"], solve["check_ms"], 3.0, "tessaly-map check");
        // A way is planned from the very state of a level, then replayed from it: a solve of
        // the level and a little more, well inside the second a player waits at most.
        auto& way = figures["BM_WayFromTheStart"];
        Row(out,
            "Show a way from the start of a shipped level, slowest (" +
                labels["BM_WayFromTheStart"] + "), thread CPU time",
            way["main"], way["solve_ms"], 2.0, "solve of that level");
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            auto& made = figures["BM_GenerateLevel/" + std::to_string(difficulty)];
            Row(out,
                std::string("tessaly-map generate, one proved 40 x 30 level, ") +
                    GENERATED_DIFFICULTIES[difficulty] + ", median of " +
                    std::to_string(GENERATE_TURNS) + " seeds, process CPU time",
                made["median_ms"], made["solve_median_ms"], 25.0, "solve of that level");
        }
        auto& steps = figures["BM_StepRoute"];
        Row(out,
            "Level run stepped through that level's route (" +
                std::to_string(static_cast<int>(steps["ticks"])) + " ticks), thread CPU time",
            steps["main"], steps["walls_ms"], 3.0, "walls-only walk");
        auto& cancel = figures["BM_CheckCancelTick"];
        // The longest is the row's figure; the median beside it tells a slow cancel from one
        // turn that met a busy machine.
        Row(out, CancelRowName("main thread CPU time", cancel["median_cpu_ms"]),
            cancel["longest_cpu_ms"], cancel["normal_cpu_ms"], 2.0, "median edit tick");
        Row(out, CancelRowName("wall time", cancel["median_wall_ms"]), cancel["longest_wall_ms"],
            cancel["normal_wall_ms"], 2.0, "median edit tick");
    }

private:
    static std::string CancelRowName(const char* clock, double medianMs) {
        char name[160];
        std::snprintf(name, sizeof name,
                      "Editor tick cancelling a check of a 1001 x 1001 map, longest of %d "
                      "(median %.3f ms), %s",
                      CANCEL_TURNS, medianMs, clock);
        return name;
    }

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

    // The median of the turns' ratios, and their spread: one process's turn can meet a busy
    // moment of the machine that the other's missed.
    static void WalkingRow(std::ostream& out, const std::string& what,
                           std::map<std::string, double>& figures, double target) {
        const double ratio = figures["ratio"];
        if (ratio <= 0.0) {
            out << "| " << what << " | not measured | | | |\n";
            return;
        }
        char line[320];
        std::snprintf(line, sizeof line,
                      "| %s | %.3f ms | same picture %.3f ms | %.2f x (%.2f to %.2f) | at most "
                      "%.2f x: %s |\n",
                      what.c_str(), figures["main"], figures["same_ms"], ratio,
                      figures["ratio_low"], figures["ratio_high"], target,
                      ratio <= target ? "met" : "MISSED");
        out << line;
    }

    std::map<std::string, std::map<std::string, double>> figures;
    std::map<std::string, std::string> labels;
};

}  // namespace

int main(int argc, char** argv) {
    TableReporter reporter;
    const int status = Bench::RunGameBenchmarks(argc, argv, reporter);
    if (largeMapSaved) {
        std::filesystem::remove(LargeMapFile());
    }
    return status;
}
