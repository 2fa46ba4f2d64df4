#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Tessaly/ScreenManager.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "bench/WalkRecording.h"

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

    // What the play screen's last frame showed, for drawing the same picture without the game.
    WalkScene PlayScene() const;

    // The play screen's tile codes into the recording.
    void RecordPlayMap(WalkRecording& recording) const;

    std::unique_ptr<Vireo::Display> display;
    std::unique_ptr<Vireo::Engine> engine;
    std::unique_ptr<Tessaly::ScreenManager> screens;
};

// Starts SDL for the game (on the offscreen driver when there is no display, with the dummy
// audio driver), with HOME and the XDG folders in a new private folder, named in home, and
// enters the repository root ($TESSALY_ROOT or the source tree). asTheGame starts everything
// the game's own start-up does, sound and game controllers included; otherwise only video,
// images and fonts. False, with a line on standard error, when any of it fails.
bool StartGameLibraries(std::string& home, bool asTheGame = false);

// Shuts SDL down again and removes the private folder.
void StopGameLibraries(const std::string& home);

// Starts SDL (on the offscreen driver when there is no display), enters the repository root
// ($TESSALY_ROOT or the source tree), runs the benchmarks with the reporter while the game's
// log lines are kept out of the table, and shuts SDL down. main's whole body.
int RunGameBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter);

}  // namespace Bench
