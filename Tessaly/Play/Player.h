#pragma once

#include <cstdint>

namespace Tessaly {

// Directions are also the keys of the player images.
constexpr std::int32_t DIRECTION_STANDING = 4;
constexpr std::int32_t DIRECTION_BLINK = 9;

// How the avatar looks: it faces the way the held directions point, and blinks now and then.
// Where it stands is the level's rules' business.
class Player {
public:
    // One playing update with the PlayAction bits held: picks the image and blinks.
    void Update(unsigned actions);

    std::int32_t blinkCounter = 0;
    std::int32_t blinkFrames = 0;
    std::int32_t direction = DIRECTION_STANDING;

private:
    void Blink();
};

}  // namespace Tessaly
