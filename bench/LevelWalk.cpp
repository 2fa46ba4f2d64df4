#include "bench/LevelWalk.h"

#include <SDL_keycode.h>

#include <memory>

#include "Tessaly/Application.h"
#include "Tessaly/ScreenId.h"
#include "Tessaly/Solver/RouteProof.h"

namespace Bench {

LevelWalk::LevelWalk(Renderer renderer) : BenchmarkGame(renderer) {
    if (!Ready()) {
        return;
    }
    // The players the proof drives and replays load the level as the play screen did.
    const std::string level = screens->game.levelPath;
    std::vector<std::unique_ptr<Tools::RoutePlayer>> players;
    Tools::RouteProof proof;
    const auto fresh = [&]() {
        players.push_back(std::make_unique<Tools::RoutePlayer>(level));
        return players.back().get();
    };
    if (proof.Run(screens->game.world, fresh) != Tools::RouteProof::Result::PROVED) {
        return;
    }
    holds = proof.holds;
    routeTicks = proof.report.ticks;
    Show(Tessaly::SCREEN_GAME);
}

unsigned LevelWalk::KeysAt(int at) const {
    for (const Tools::KeyHold& hold : holds) {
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
    held.clear();
    const std::pair<unsigned, SDL_Keycode> arrows[] = {{Tools::KEY_UP, SDLK_UP},
                                                       {Tools::KEY_DOWN, SDLK_DOWN},
                                                       {Tools::KEY_LEFT, SDLK_LEFT},
                                                       {Tools::KEY_RIGHT, SDLK_RIGHT}};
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
