/*
 * Turns the directions held in one update into the key of the avatar's image, which a periodic
 * blink overrides for a few updates.
 */
#include "Tessaly/Play/Player.h"

#include "Tessaly/Rules/LevelRun.h"

namespace Tessaly {

namespace {

constexpr std::int32_t BLINK_INTERVAL = 180;
constexpr std::int32_t BLINK_LENGTH = 10;

}  // namespace

void Player::Blink() {
    if (blinkCounter > BLINK_INTERVAL) {
        ++blinkFrames;
        // The closing update still shows the blink image, so a blink lasts 11 updates.
        if (blinkFrames > BLINK_LENGTH) {
            blinkCounter = 0;
            blinkFrames = 0;
        }
        direction = DIRECTION_BLINK;
    }
}

void Player::Update(unsigned actions) {
    const bool up = (actions & PLAY_UP) != 0;
    const bool down = (actions & PLAY_DOWN) != 0;
    const bool left = (actions & PLAY_LEFT) != 0;
    const bool right = (actions & PLAY_RIGHT) != 0;
    // Opposite directions cancel, as they do for the walk: the image is of the net way.
    const int dx = (right ? 1 : 0) - (left ? 1 : 0);
    const int dy = (down ? 1 : 0) - (up ? 1 : 0);
    // Up with left gives 0, no net way 4, down with right 8.
    direction = (dy + 1) * 3 + (dx + 1);
    Blink();
    ++blinkCounter;
    if (direction < 0 || direction > DIRECTION_BLINK) {
        direction = DIRECTION_STANDING;
    }
}

}  // namespace Tessaly
