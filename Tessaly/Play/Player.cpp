#include "Tessaly/Play/Player.h"

#include "Tessaly/Controls.h"
#include "Tessaly/World/Tile.h"
#include "Tessaly/World/World.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"

namespace Tessaly {

namespace {

constexpr std::int32_t BLINK_INTERVAL = 180;
constexpr std::int32_t BLINK_LENGTH = 10;

bool Solid(const World& world, int column, int row) {
    return world.GetTile(column, row).solid;
}

// How far to move toward a wall that is gap pixels away: a full step, or just up to the wall.
int StepToward(int gap, int speed) {
    return gap > speed ? speed : gap;
}

}  // namespace

// The probes sit one pixel inside the player's edges, so a player flush against a wall beside
// it is not stopped by that wall. Divisions truncate toward zero.
void Player::MoveUp(const World& world) {
    const int row = rect.y / TILE_SIZE - 1;
    if (Solid(world, (rect.x + 1) / TILE_SIZE, row) ||
        Solid(world, (rect.x + rect.w - 1) / TILE_SIZE, row)) {
        rect.y -= StepToward(rect.y - (row + 1) * TILE_SIZE, speed);
    } else {
        rect.y -= speed;
    }
}

void Player::MoveDown(const World& world) {
    const int row = rect.y / TILE_SIZE + 1;
    if (Solid(world, (rect.x + 1) / TILE_SIZE, row) ||
        Solid(world, (rect.x + rect.w - 1) / TILE_SIZE, row)) {
        rect.y += StepToward(row * TILE_SIZE - rect.h - rect.y, speed);
    } else {
        rect.y += speed;
    }
}

void Player::MoveLeft(const World& world) {
    const int column = rect.x / TILE_SIZE - 1;
    if (Solid(world, column, (rect.y + 1) / TILE_SIZE) ||
        Solid(world, column, (rect.y + rect.h - 1) / TILE_SIZE)) {
        rect.x -= StepToward(rect.x - (column + 1) * TILE_SIZE, speed);
    } else {
        rect.x -= speed;
    }
}

void Player::MoveRight(const World& world) {
    const int column = rect.x / TILE_SIZE + 1;
    if (Solid(world, column, (rect.y + 1) / TILE_SIZE) ||
        Solid(world, column, (rect.y + rect.h - 1) / TILE_SIZE)) {
        rect.x += StepToward(column * TILE_SIZE - rect.w - rect.x, speed);
    } else {
        rect.x += speed;
    }
}

void Player::Blink() {
    if (blinkCounter > BLINK_INTERVAL) {
        ++blinkFrames;
        if (blinkFrames > BLINK_LENGTH) {
            blinkCounter = 0;
            blinkFrames = 0;
        }
        direction = DIRECTION_BLINK;
    }
}

void Player::Update(Vireo::Engine& engine, const World& world) {
    const Vireo::ActionState& actions = engine.actions;
    const bool up = actions.IsHeld(ACTION_UP);
    const bool down = actions.IsHeld(ACTION_DOWN);
    const bool left = actions.IsHeld(ACTION_LEFT);
    const bool right = actions.IsHeld(ACTION_RIGHT);
    teleported = false;
    // Each move starts where the one before it left the player, so two axes give a diagonal
    // and opposite keys cancel.
    if (up) {
        direction = 1;
        MoveUp(world);
    }
    if (down) {
        direction = 7;
        MoveDown(world);
    }
    if (left) {
        direction = 3;
        MoveLeft(world);
    }
    if (right) {
        direction = 5;
        MoveRight(world);
    }
    const int dx = (right ? 1 : 0) - (left ? 1 : 0);
    const int dy = (down ? 1 : 0) - (up ? 1 : 0);
    direction = (dy + 1) * 3 + (dx + 1);
    Blink();
    Vireo::Rect& camera = engine.display->camera;
    camera.x = rect.x + rect.w / 2 - camera.w / 2;
    camera.y = rect.y + rect.h / 2 - camera.h / 2;
    ++blinkCounter;
    if (direction < 0 || direction > DIRECTION_BLINK) {
        direction = DIRECTION_STANDING;
    }
}

}  // namespace Tessaly
