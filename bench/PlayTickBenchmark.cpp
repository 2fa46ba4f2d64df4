// One tick of play (update, clear, draw, present) at 1024 x 768, on a 32 x 32 and a
// 2000 x 2000 map, with the software renderer and with the renderer the start-up policy picks.
// Run it under Xvfb for the X11 path (xvfb-run -a build/bench/play_tick_benchmark); without a
// display it uses SDL's offscreen driver.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "Tessaly/UI/ScreenId.h"
#include "bench/BenchmarkGame.h"

namespace {

enum RendererChoice { SOFTWARE = 0, POLICY = 1 };

// The game on the play screen, with a chosen renderer and a chosen map size.
class PlayingGame : public Bench::BenchmarkGame {
public:
    PlayingGame(RendererChoice choice, int mapSide) : BenchmarkGame(choice == SOFTWARE) {
        if (!Ready()) {
            return;
        }
        Tessaly::GameScreen& game = screens->game;
        if (mapSide != game.run.world.width) {
            game.run.world.Resize(mapSide, mapSide);
        }
        // A handful of pick-ups far from the player, as real maps have.
        game.run.pickups.assign(8, Vireo::Rect(48, 48, 48, 48));
        game.run.settings.lightDecayRate = 0.0f;
        game.run.player = Vireo::Rect(mapSide / 2 * 48 + 8, mapSide / 2 * 48 + 8, 32, 32);
        Show(Tessaly::SCREEN_GAME);
    }

    // Walks back and forth so the camera and the visible tiles keep changing.
    void Tick(int tick) {
        engine->keyboard.held.clear();
        engine->keyboard.held[(tick / 30) % 2 == 0 ? SDLK_RIGHT : SDLK_LEFT] = true;
        engine->keyboard.held[(tick / 45) % 2 == 0 ? SDLK_DOWN : SDLK_UP] = true;
        Frame();
    }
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
    benchmark::ConsoleReporter reporter;
    return Bench::RunGameBenchmarks(argc, argv, reporter);
}
