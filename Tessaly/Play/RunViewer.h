#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Tessaly/Play/Darkness.h"
#include "Tessaly/Play/Player.h"
#include "Tessaly/Rules/LevelRun.h"
#include "Tessaly/Runs/RunRecord.h"
#include "Tessaly/UI/MapView.h"
#include "Tessaly/World/World.h"
#include "Vireo/TextConversion.h"

namespace Vireo {
class Engine;
class TextureManager;
}  // namespace Vireo

namespace Tessaly {

class Fade;

// "Watch best run": the kept run of a shipped level played again through the level's rules and
// drawn as play, under the caption "Replay" and the tick reached. Space (or Confirm) pauses and
// goes on; while paused Right steps a tick on and Left a tick back, played again from the
// start; 1, 2 and 4 set the speed; Back (Escape) returns to the level select. Nothing is
// recorded: neither progress nor a run. A run that cannot be read, or that was recorded on
// another version of the level, is not played: the screen says so instead.
class RunViewer {
public:
    // The speeds the number keys choose, in ticks of the run a tick of the window.
    static constexpr int SPEEDS[] = {1, 2, 4};

    // Reads the kept run of shipped level number from the data folder (with its trailing
    // separator; empty when there is none) and readies it at its first tick, paused off and
    // at speed 1. What stops it from being played is kept in problem (and logged).
    void Open(int number, const std::string& dataFolder);

    // One tick while the viewer is on top; screenFade is the screen manager's, used to bring
    // the level select in when the player leaves.
    void Update(Vireo::Engine& engine, Fade& screenFade);

    void Draw(Vireo::TextureManager& tileTextures, Vireo::TextureManager& playerTextures,
              Vireo::Engine& engine);

    // Plays the run from its start up to tick (or its end, if sooner): a step back is this.
    void SeekTo(std::int64_t tick);
    // Plays one tick of the run; false when it has nothing more to play.
    bool StepOn();

    // The run has nothing more to play: its level is over, or its holds have run out.
    bool IsOver() const { return run.IsOver() || nextHold >= record.holds.size(); }
    bool CanPlay() const { return problem.empty(); }

    // The level as the run plays it, from a copy of map.
    LevelRun run;
    RunRecord record;
    World map{World::Blank{}};
    int level = 0;
    // Why the run is not played, for the player; empty when it is.
    std::string problem;
    bool paused = false;
    int speed = 1;
    Player player;
    Darkness darkness;
    MapView mapView;

private:
    bool Load(int number, const std::string& dataFolder);
    void Restart();
    void TakeKeys(Vireo::Engine& engine);
    void Leave(Vireo::Engine& engine, Fade& screenFade);
    Vireo::WideString TickLine() const;
    void DrawCaption(Vireo::Engine& engine);
    void DrawProblem(Vireo::Engine& engine);

    // Where the replay stands in the holds: the next hold, its ticks played, the next view.
    std::size_t nextHold = 0;
    int ticksIntoHold = 0;
    std::size_t nextView = 0;
    TickInput input;
};

}  // namespace Tessaly
