#pragma once

namespace Tessaly {

// The four light settings of a map: whether the level is dark, the light the player starts
// with, what each update drains and what each pick-up restores. The map file, the world, the
// editor's undo history and its configure dialog, and the play screen's light all hand them on
// as one value.
struct LightSettings {
    static constexpr float DEFAULT_LIGHT_LEVEL = 300.0f;
    static constexpr float DEFAULT_LIGHT_DECAY_RATE = 0.08f;
    static constexpr float DEFAULT_LIGHT_WORTH = 10.0f;

    float defaultLightLevel = DEFAULT_LIGHT_LEVEL;
    float lightDecayRate = DEFAULT_LIGHT_DECAY_RATE;
    float lightWorth = DEFAULT_LIGHT_WORTH;
    bool darknessEnabled = true;

    bool operator==(const LightSettings& other) const {
        return defaultLightLevel == other.defaultLightLevel &&
               lightDecayRate == other.lightDecayRate && lightWorth == other.lightWorth &&
               darknessEnabled == other.darknessEnabled;
    }
    bool operator!=(const LightSettings& other) const { return !(*this == other); }
};

}  // namespace Tessaly
