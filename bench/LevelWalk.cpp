/*
 * Replays a proved route through the game's main loop: the constructor takes it from the solver as
 * a list of key holds, and each tick looks up the keys due, sets the keyboard state and runs one
 * game tick.
 */
#include "bench/LevelWalk.h"

#include <SDL_keycode.h>

#include "Tessaly/Application.h"
#include "Tessaly/UI/ScreenId.h"
#include "Tessaly/Solver/RouteProof.h"

namespace Bench {

LevelWalk::LevelWalk(Renderer renderer) : BenchmarkGame(renderer) {
    if (!Ready()) {
        return;
    }
    Tessaly::RouteProof proof;
    if (proof.Run(screens->game.run.world) != Tessaly::RouteProof::Result::PROVED) {
        // holds stays empty, so CanWalk is false.
        return;
    }
    holds = proof.holds;
    routeTicks = proof.report.ticks;
    Show(Tessaly::SCREEN_GAME);
}

// Takes each hold's length off until the tick falls inside one: with holds of 5 and 3 ticks, tick
// 6 becomes 1 in the second.
unsigned LevelWalk::KeysAt(int at) const {
    for (const Tessaly::KeyHold& hold : holds) {
        if (at < hold.ticks) {
            return hold.keys;
        }
        at -= hold.ticks;
    }
    return 0;
}

void LevelWalk::Hold(unsigned keys) {
    // Another window taking the focus would pause the level: this walk is never paused.
    screens->game.paused = false;
    auto& held = engine->keyboard.held;
    // Cleared first, or a key from the last tick would stay down.
    held.clear();
    const std::pair<unsigned, SDL_Keycode> arrows[] = {{Tessaly::PLAY_UP, SDLK_UP},
                                                       {Tessaly::PLAY_DOWN, SDLK_DOWN},
                                                       {Tessaly::PLAY_LEFT, SDLK_LEFT},
                                                       {Tessaly::PLAY_RIGHT, SDLK_RIGHT}};
    for (const auto& [bit, key] : arrows) {
        if ((keys & bit) != 0) {
            held[key] = true;
        }
    }
    Tessaly::RunTick(*display, *engine, *screens);
}

void LevelWalk::Tick() {
    Hold(KeysAt(tick++));
}

void LevelWalk::Stand() {
    Hold(0);
}

}  // namespace Bench
