#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "Tessaly/ScreenManager.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"

namespace Bench {

// The whole game in a 1024 x 768 window with its real assets, as the entry routine builds it,
// for benchmarks that time its ticks. Run from the repository root (RunGameBenchmarks goes
// there).
class BenchmarkGame {
public:
    // Which renderer the window gets: start-up's own choice, or a driver named as a player
    // names one in SDL_RENDER_DRIVER.
    enum class Renderer { STARTUP_CHOICE, OPENGL, SOFTWARE };

    explicit BenchmarkGame(Renderer renderer);
    // With softwareRenderer, SDL's software renderer; else start-up's choice.
    explicit BenchmarkGame(bool softwareRenderer = false)
        : BenchmarkGame(softwareRenderer ? Renderer::SOFTWARE : Renderer::STARTUP_CHOICE) {}
    // Screens, engine, display: textures go before the renderer that made them.
    ~BenchmarkGame();

    bool Ready() const { return screens != nullptr && display->renderer != nullptr; }

    // Shows a screen at once, without the fade.
    void Show(std::int32_t screen);

    // One tick after the input: update, clear, draw, present.
    void Frame();

    std::unique_ptr<Vireo::Display> display;
    std::unique_ptr<Vireo::Engine> engine;
    std::unique_ptr<Tessaly::ScreenManager> screens;
};

// Starts SDL (on the offscreen driver when there is no display), enters the repository root
// ($TESSALY_ROOT or the source tree), runs the benchmarks with the reporter while the game's
// log lines are kept out of the table, and shuts SDL down. main's whole body.
int RunGameBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter);

}  // namespace Bench
