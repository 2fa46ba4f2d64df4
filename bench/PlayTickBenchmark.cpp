// One tick of play (update, clear, draw, present) at 1024 x 768, on a 32 x 32 and a
// 2000 x 2000 map, with the software renderer and with the renderer the start-up policy picks.
// Run it under Xvfb for the X11 path (xvfb-run -a build/bench/play_tick_benchmark); without a
// display it uses SDL's offscreen driver.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "Tessaly/Application.h"
#include "Tessaly/ScreenId.h"
#include "Tessaly/ScreenManager.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"

namespace {

enum RendererChoice { SOFTWARE = 0, POLICY = 1 };

// The game on the play screen, with its real assets, a chosen renderer and a chosen map size.
class PlayingGame {
public:
    PlayingGame(RendererChoice choice, int mapSide) {
        display = std::make_unique<Vireo::Display>();
        if (!display->Create2D(Tessaly::WINDOW_TITLE)) {
            return;
        }
        if (choice == SOFTWARE) {
            SDL_DestroyRenderer(display->renderer);
            display->renderer = SDL_CreateRenderer(
                display->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        engine = std::make_unique<Vireo::Engine>(display.get());
        Tessaly::LoadEngineAssets(*display, *engine);
        display->SetRenderColor(255, 255, 255);
        screens = std::make_unique<Tessaly::ScreenManager>();
        screens->Init(*engine);
        Tessaly::GameScreen& game = screens->game;
        if (mapSide != game.world.width) {
            game.world.Resize(mapSide, mapSide);
        }
        // A handful of pick-ups far from the player, as real maps have.
        game.lights.lights.assign(8, Vireo::Rect(48, 48, 48, 48));
        game.lights.lightDecayRate = 0.0f;
        game.player.rect.Set(mapSide / 2 * 48 + 8, mapSide / 2 * 48 + 8, 32, 32);
        screens->fade.active = false;
        engine->screens.back() = Tessaly::SCREEN_GAME;
    }
    ~PlayingGame() {
        screens.reset();
        engine.reset();
        display.reset();
    }

    bool Ready() const { return screens != nullptr && display->renderer != nullptr; }

    // Walks back and forth so the camera and the visible tiles keep changing.
    void Tick(int tick) {
        engine->keyboard.held.clear();
        engine->keyboard.held[(tick / 30) % 2 == 0 ? SDLK_RIGHT : SDLK_LEFT] = true;
        engine->keyboard.held[(tick / 45) % 2 == 0 ? SDLK_DOWN : SDLK_UP] = true;
        screens->Update(*engine);
        display->Clear();
        screens->Draw(*engine);
        SDL_RenderPresent(display->renderer);
    }

    std::unique_ptr<Vireo::Display> display;
    std::unique_ptr<Vireo::Engine> engine;
    std::unique_ptr<Tessaly::ScreenManager> screens;
};

void BM_PlayTick(benchmark::State& state) {
    const auto choice = static_cast<RendererChoice>(state.range(0));
    const int side = static_cast<int>(state.range(1));
    PlayingGame game(choice, side);
    if (!game.Ready()) {
        state.SkipWithError("no window or renderer");
        return;
    }
    int tick = 0;
    for (int warmUp = 0; warmUp < 60; ++warmUp) {
        game.Tick(tick++);
    }
    for (auto _ : state) {
        game.Tick(tick++);
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(game.display->renderer, &info);
    state.SetLabel(std::string(info.name) + ", " + std::to_string(side) + "x" +
                   std::to_string(side) + " map");
}
BENCHMARK(BM_PlayTick)
    ->ArgsProduct({{SOFTWARE, POLICY}, {32, 2000}})
    ->Unit(benchmark::kMillisecond)
    // The renderer draws on worker threads too: count the whole process.
    ->MeasureProcessCPUTime()
    ->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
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
    // The game runs from the repository root; its log lines stay out of the results table.
    if (const char* root = std::getenv("TESSALY_ROOT")) {
        if (chdir(root) != 0) {
            std::cerr << "cannot enter " << root << std::endl;
            return 1;
        }
    } else if (chdir(TESSALY_SOURCE_DIR) != 0) {
        return 1;
    }
    std::ofstream console("/dev/stdout");
    benchmark::ConsoleReporter reporter;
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
