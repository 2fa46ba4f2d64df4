#include "bench/WalkingGame.h"

#include <SDL_keycode.h>

#include "Tessaly/Application.h"
#include "Tessaly/UI/ScreenId.h"

namespace Bench {

namespace {

// Half the walk, in tiles, with a margin: 30 ticks of 5 pixels across, 45 down.
constexpr int WALK_COLUMNS = 5;
constexpr int WALK_ROWS = 6;

}  // namespace

WalkingGame::WalkingGame(Renderer renderer, int side) : BenchmarkGame(renderer) {
    if (!Ready()) {
        return;
    }
    Tessaly::GameScreen& play = screens->game;
    play.run.world.Resize(side, side);
    play.run.pickups.assign(8, Vireo::Rect(48, 48, 48, 48));
    play.run.settings.lightDecayRate = 0.0f;
    play.run.player = Vireo::Rect(side / 2 * 48 + 8, side / 2 * 48 + 8, 32, 32);
    ClearTheWalk(play.run.world, side / 2);
    Show(Tessaly::SCREEN_GAME);
    for (int warmUp = 0; warmUp < 60; ++warmUp) {
        Tick();
    }
}

void WalkingGame::ClearTheWalk(Tessaly::World& world, int middle) {
    for (int column = middle - WALK_COLUMNS; column <= middle + WALK_COLUMNS; ++column) {
        for (int row = middle - WALK_ROWS; row <= middle + WALK_ROWS; ++row) {
            Tessaly::Tile tile = world.GetTile(column, row);
            tile.type = Tessaly::TILE_EMPTY;
            tile.solid = false;
            world.SetTile(column, row, tile);
        }
    }
}

void WalkingGame::Tick() {
    // A benchmark may open more than one window, and a window that loses the focus pauses its
    // level: this game measures walking, never a pause panel.
    screens->game.paused = false;
    auto& held = engine->keyboard.held;
    held.clear();
    held[(tick / 30) % 2 == 0 ? SDLK_RIGHT : SDLK_LEFT] = true;
    held[(tick / 45) % 2 == 0 ? SDLK_DOWN : SDLK_UP] = true;
    ++tick;
    Tessaly::RunTick(*display, *engine, *screens);
}

}  // namespace Bench
