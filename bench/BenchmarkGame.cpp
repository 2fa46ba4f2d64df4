#include "bench/BenchmarkGame.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <unistd.h>  // Required for: chdir()

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Tessaly/Application.h"
#include "Tessaly/Play/Darkness.h"
#include "Vireo/SdlRect.h"
#include "Vireo/System.h"

namespace Bench {

namespace {

// The game reads progress and settings at start-up and writes them as it runs; a benchmark
// must neither measure a real player's files nor touch them.
bool UsePrivateHome(std::string& folder) {
    const char* tmp = std::getenv("TMPDIR");
    folder = std::string(tmp != nullptr ? tmp : "/tmp") + "/tessaly-bench-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        return false;
    }
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    return true;
}

}  // namespace

BenchmarkGame::BenchmarkGame(Renderer renderer) {
    display = std::make_unique<Vireo::Display>();
    if (renderer != Renderer::STARTUP_CHOICE) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer == Renderer::OPENGL ? "opengl" : "software");
    }
    const bool created = display->Create2D(Tessaly::WINDOW_TITLE);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (!created) {
        return;
    }
    engine = std::make_unique<Vireo::Engine>(display.get());
    Tessaly::LoadEngineAssets(*display, *engine);
    display->SetRenderColor(255, 255, 255);
    screens = std::make_unique<Tessaly::ScreenManager>();
    screens->Init(*engine);
}

BenchmarkGame::~BenchmarkGame() {
    screens.reset();
    engine.reset();
    display.reset();
}

void BenchmarkGame::Show(std::int32_t screen) {
    screens->fade.active = false;
    engine->screens.back() = screen;
}

void BenchmarkGame::Frame() {
    screens->Update(*engine);
    display->Clear();
    screens->Draw(*engine);
    SDL_RenderPresent(display->renderer);
}

WalkScene BenchmarkGame::PlayScene() const {
    const Vireo::Rect& camera = display->camera;
    const Tessaly::GameScreen& play = screens->game;
    const float light = play.run.light;
    return WalkScene{Vireo::ToSDLRect(camera),
                     Vireo::ToSDLRect(Tessaly::Darkness::LitSquare(camera, light)),
                     Vireo::ToSDLRect(play.run.player), play.player.direction,
                     Tessaly::Darkness::BarWidth(camera.w, light)};
}

void BenchmarkGame::RecordPlayMap(WalkRecording& recording) const {
    const Tessaly::World& world = screens->game.run.world;
    recording.width = world.width;
    recording.height = world.height;
    recording.codes.resize(static_cast<std::size_t>(world.width) * world.height);
    for (int column = 0; column < world.width; ++column) {
        for (int row = 0; row < world.height; ++row) {
            recording.codes[recording.Index(column, row)] = world.GetTile(column, row).type;
        }
    }
}

bool StartGameLibraries(std::string& home, bool asTheGame) {
    if (std::getenv("DISPLAY") == nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // SDL settles once per process how a software renderer's window reaches the screen, at the
    // first such window. Start-up turns OpenGL's part in it off where it picks the software
    // renderer; without this the rows that name the software renderer, made first, would
    // settle it the other way and measure a present the game never makes.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!UsePrivateHome(home)) {
        std::cerr << "cannot make a private home folder" << std::endl;
        return false;
    }
    const bool started = asTheGame ? Vireo::Init() == 0
                                   : SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 &&
                                         IMG_Init(IMG_INIT_PNG) != 0 && TTF_Init() == 0;
    if (!started) {
        std::cerr << "SDL did not start: " << SDL_GetError() << std::endl;
        return false;
    }
    const char* root = std::getenv("TESSALY_ROOT");
    if (chdir(root != nullptr ? root : TESSALY_SOURCE_DIR) != 0) {
        std::cerr << "cannot enter the repository root" << std::endl;
        return false;
    }
    return true;
}

void StopGameLibraries(const std::string& home) {
    Mix_CloseAudio();
    Mix_Quit();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

int RunGameBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    std::string home;
    if (!StartGameLibraries(home)) {
        return 1;
    }
    // The table goes to the terminal; the game's log lines on std::cout go nowhere.
    std::ofstream console("/dev/stdout");
    reporter.SetOutputStream(&console);
    reporter.SetErrorStream(&std::cerr);
    std::streambuf* logOutput = std::cout.rdbuf(nullptr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout.rdbuf(logOutput);
    benchmark::Shutdown();
    StopGameLibraries(home);
    return 0;
}

}  // namespace Bench
