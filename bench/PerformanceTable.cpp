// The game's performance table in one run. Each figure is a ratio against a yardstick measured
// in the same run, in turns with it, because these machines are noisy:
// - a play tick while walking beside the same picture drawn by SDL alone, and beside the
//   largest map's play tick;
// - the play tick on the renderer start-up chooses beside the OpenGL one;
// - an idle menu, a result panel, a paused level and an idle editor with a blinking caret
//   beside a bare clear-and-present tick on the same window;
// - start-up to the first presented frame beside a bare SDL window's;
// - `tessaly-map check` on an 8 MB map beside `wc -w` on the same file.
// Ticks count the CPU time of the whole process (the OpenGL driver draws on threads of its
// own); the commands count their own CPU time and peak memory, start-up the time to the frame.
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
#include "Tessaly/ScreenId.h"
#include "Vireo/GUITextbox.h"
#include "bench/BenchmarkGame.h"
#include "bench/MazeMap.h"

namespace {

using Renderer = Bench::BenchmarkGame::Renderer;

// Benchmark arguments.
enum RendererChoice { OPENGL = 0, SOFTWARE = 1 };

Renderer Named(std::int64_t choice) {
    return choice == SOFTWARE ? Renderer::SOFTWARE : Renderer::OPENGL;
}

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

// The game on the play screen of a generated maze, walking back and forth so that the camera
// and the visible tiles keep changing, with a handful of pick-ups far away and the light
// holding steady.
class WalkingGame : public Bench::BenchmarkGame {
public:
    WalkingGame(Renderer renderer, int side) : BenchmarkGame(renderer) {
        if (!Ready()) {
            return;
        }
        Tessaly::GameScreen& play = screens->game;
        play.world.Resize(side, side);
        play.lights.lights.assign(8, Vireo::Rect(48, 48, 48, 48));
        play.lights.lightDecayRate = 0.0f;
        play.player.rect.Set(side / 2 * 48 + 8, side / 2 * 48 + 8, 32, 32);
        ClearTheWalk(play.world, side / 2);
        Show(Tessaly::SCREEN_GAME);
        for (int warmUp = 0; warmUp < 60; ++warmUp) {
            Tick();
        }
    }

    // Floor wherever the walk goes, so that the player moves at every tick: a player held up
    // by a wall would leave a still picture, which is not drawn again.
    static void ClearTheWalk(Tessaly::World& world, int middle) {
        for (int column = middle - WALK_COLUMNS; column <= middle + WALK_COLUMNS; ++column) {
            for (int row = middle - WALK_ROWS; row <= middle + WALK_ROWS; ++row) {
                Tessaly::Tile tile = world.GetTile(column, row);
                tile.type = Tessaly::TILE_EMPTY;
                tile.solid = false;
                world.SetTile(column, row, tile);
            }
        }
    }

    void Tick() {
        // Each benchmark opens more than one window, and a window that loses the focus pauses
        // its level: this row measures walking, never a pause panel.
        screens->game.paused = false;
        auto& held = engine->keyboard.held;
        held.clear();
        held[(tick / 30) % 2 == 0 ? SDLK_RIGHT : SDLK_LEFT] = true;
        held[(tick / 45) % 2 == 0 ? SDLK_DOWN : SDLK_UP] = true;
        ++tick;
        Tessaly::RunTick(*display, *engine, *screens);
    }

private:
    // Half the walk, in tiles, with a margin: 30 ticks of 5 pixels across, 45 down.
    static constexpr int WALK_COLUMNS = 5;
    static constexpr int WALK_ROWS = 6;
    int tick = 0;
};

// The picture of a play tick drawn by SDL alone, with no game code, in the same window: clear,
// the non-empty tiles inside the lit square straight onto the window, the player, the four dark
// bands, a vignette kept at its drawn size, the light bar, present. The least work any program
// can do for this picture with SDL's 2D renderer. What it shows is read from the game after the
// game's tick, before the timing starts.
class SamePicture {
public:
    explicit SamePicture(WalkingGame& game) : renderer(game.display->renderer) {
        const Tessaly::World& world = game.screens->game.world;
        width = world.width;
        height = world.height;
        codes.resize(static_cast<std::size_t>(width) * height);
        for (int column = 0; column < width; ++column) {
            for (int row = 0; row < height; ++row) {
                codes[Index(column, row)] =
                    static_cast<std::uint8_t>(world.GetTile(column, row).type);
            }
        }
        for (std::uint32_t code = 1; code <= 7; ++code) {
            tiles[code] = game.screens->tileTextures.GetTexture(code)->texture;
        }
        for (std::uint32_t direction = 0; direction <= 9; ++direction) {
            players[direction] = game.screens->playerTextures.GetTexture(direction)->texture;
        }
        overlay = game.engine->textures.GetTexture(3)->texture;
        bar = game.engine->textures.GetTexture(6)->texture;
    }
    ~SamePicture() { SDL_DestroyTexture(vignette); }

    // What the game's frame showed; read outside the timing.
    struct Scene {
        SDL_Rect camera;
        SDL_Rect hole;
        SDL_Rect player;
        int direction;
        int barWidth;
    };

    static Scene Read(WalkingGame& game) {
        const Vireo::Rect& camera = game.display->camera;
        const Tessaly::GameScreen& play = game.screens->game;
        return Scene{camera.ToSDLRect(), play.lights.LitSquare(camera).ToSDLRect(),
                     play.player.rect.ToSDLRect(), play.player.direction,
                     play.lights.BarWidth(camera.w)};
    }

    void Frame(const Scene& scene) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        const SDL_Rect& camera = scene.camera;
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        DrawTiles(scene);
        SDL_Rect player = scene.player;
        player.x -= camera.x;
        player.y -= camera.y;
        SDL_RenderCopy(renderer, players[scene.direction], nullptr, &player);
        const int top = scene.hole.y - camera.y;
        const int left = scene.hole.x - camera.x;
        const int side = scene.hole.w;
        const SDL_Rect bands[] = {{0, 0, camera.w, top},
                                  {0, top + side, camera.w, camera.h - top - side},
                                  {0, top, left, side},
                                  {left + side, top, camera.w - left - side, side}};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        for (const SDL_Rect& band : bands) {
            if (band.w > 0 && band.h > 0) {
                SDL_RenderFillRect(renderer, &band);
            }
        }
        const SDL_Rect hole{left, top, side, side};
        SDL_RenderCopy(renderer, VignetteAt(side), nullptr, &hole);
        const SDL_Rect barArea{10, 10, scene.barWidth, 10};
        SDL_RenderCopy(renderer, bar, nullptr, &barArea);
        SDL_RenderPresent(renderer);
    }

private:
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(row) * width + column;
    }

    void DrawTiles(const Scene& scene) {
        const SDL_Rect& camera = scene.camera;
        const int left = std::max(scene.hole.x, camera.x);
        const int top = std::max(scene.hole.y, camera.y);
        const int right = std::min(scene.hole.x + scene.hole.w, camera.x + camera.w);
        const int bottom = std::min(scene.hole.y + scene.hole.h, camera.y + camera.h);
        const int endColumn = std::min(width, (right - 1) / 48 + 1);
        const int endRow = std::min(height, (bottom - 1) / 48 + 1);
        for (int column = std::max(0, left / 48); column < endColumn; ++column) {
            for (int row = std::max(0, top / 48); row < endRow; ++row) {
                const std::uint8_t code = codes[Index(column, row)];
                if (code == 0 || code > 7) {
                    continue;
                }
                const SDL_Rect to{column * 48 - camera.x, row * 48 - camera.y, 48, 48};
                SDL_RenderCopy(renderer, tiles[code], nullptr, &to);
            }
        }
    }

    SDL_Texture* VignetteAt(int side) {
        if (vignette != nullptr && vignetteSide == side) {
            return vignette;
        }
        SDL_DestroyTexture(vignette);
        vignette = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     side, side);
        SDL_SetTextureBlendMode(overlay, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(renderer, vignette);
        SDL_RenderCopy(renderer, overlay, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetTextureBlendMode(overlay, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(vignette, SDL_BLENDMODE_BLEND);
        vignetteSide = side;
        return vignette;
    }

    SDL_Renderer* renderer;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> codes;
    SDL_Texture* tiles[8] = {};
    SDL_Texture* players[10] = {};
    SDL_Texture* overlay = nullptr;
    SDL_Texture* bar = nullptr;
    SDL_Texture* vignette = nullptr;
    int vignetteSide = 0;
};

// Walking on a 32 x 32 map, the same picture drawn by SDL alone, walking on a 2000 x 2000 map,
// and a bare tick, in turns.
void BM_PlayTick(benchmark::State& state) {
    const Renderer renderer = Named(state.range(0));
    WalkingGame small(renderer, 32);
    if (!small.Ready()) {
        state.SkipWithError("no window or renderer");
        return;
    }
    SamePicture same(small);
    double sameTime = 0.0;
    double bare = 0.0;
    for (auto _ : state) {
        state.SetIterationTime(Timed([&] { small.Tick(); }));
        const SamePicture::Scene scene = SamePicture::Read(small);
        sameTime += Timed([&] { same.Frame(scene); });
        bare += Timed([&] { BareTick(small); });
    }
    state.counters["same_ms"] = Milliseconds(sameTime);
    state.counters["bare_ms"] = Milliseconds(bare);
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
    game.screens->game.player.finished = true;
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

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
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
BENCHMARK(BM_PlayTick)->Apply(OnBothRenderers)->MinTime(3.0);
BENCHMARK(BM_LargeMap)->Apply(OnBothRenderers)->MinTime(3.0);
BENCHMARK(BM_StartUpChoice)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_ResultPanel)->Apply(OnBothRenderers)->Iterations(STILL_TURNS);
BENCHMARK(BM_PausedLevel)->Apply(OnBothRenderers)->Iterations(STILL_TURNS);
BENCHMARK(BM_EditorIdle)->Apply(OnBothRenderers)->Iterations(STILL_TURNS);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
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
            Row(out, "Play tick while walking, " + name, play["main"], play["same_ms"], 1.25,
                "same picture");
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
