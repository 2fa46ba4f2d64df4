#pragma once

#include <cstdint>

#include "Vireo/Rect.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class World;

// Directions are also the keys of the player images.
constexpr std::int32_t DIRECTION_STANDING = 4;
constexpr std::int32_t DIRECTION_BLINK = 9;

// The avatar: a 32 x 32 rectangle walked with the direction actions, 5 pixels per update and axis,
// stopping flush against walls, with the camera kept centred on it.
class Player {
public:
    static constexpr int SIZE = 32;

    // One playing update: moves on the held direction actions, picks the image, blinks now and then
    // and centres the camera. Called by the play screen after the tiles have acted.
    void Update(Vireo::Engine& engine, const World& world);

    // Set when a portal moved the player during the current update.
    bool teleported = false;
    std::int32_t blinkCounter = 0;
    std::int32_t blinkFrames = 0;
    std::int32_t direction = DIRECTION_STANDING;
    Vireo::Rect rect{200, 200, SIZE, SIZE};
    float spawnX = 0.0f;
    float spawnY = 0.0f;
    // Set while the player stands wholly inside the finish tile.
    bool finished = false;
    std::int32_t speed = 5;

private:
    void MoveUp(const World& world);
    void MoveDown(const World& world);
    void MoveLeft(const World& world);
    void MoveRight(const World& world);
    void Blink();
};

}  // namespace Tessaly
