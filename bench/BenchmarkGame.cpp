#include "bench/BenchmarkGame.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>  // Required for: chdir()

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "Tessaly/Application.h"

namespace Bench {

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

int RunGameBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || IMG_Init(IMG_INIT_PNG) == 0 ||
        TTF_Init() != 0) {
        std::cerr << "SDL did not start: " << SDL_GetError() << std::endl;
        return 1;
    }
    const char* root = std::getenv("TESSALY_ROOT");
    if (chdir(root != nullptr ? root : TESSALY_SOURCE_DIR) != 0) {
        std::cerr << "cannot enter the repository root" << std::endl;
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
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}

}  // namespace Bench
