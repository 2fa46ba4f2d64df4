#pragma once

namespace Vireo {
class Engine;
}

namespace Tessaly {

// A full-window overlay that covers (alpha rising to 255) and then uncovers (falling to 0), so
// that a change of screen or level happens out of sight. Idle: alpha 0, rising, not active;
// setting active on an idle fade runs one whole cycle.
class Fade {
public:
    Fade(float startAlpha, float step, bool startRising, bool startActive)
        : alpha(startAlpha), speed(step), rising(startRising), active(startActive) {}

    // One step of speed, in single precision. Passing 255 clamps and turns to uncovering;
    // passing 0 clamps and goes idle.
    void Update();

    // The transition image (engine texture 2) over the whole view, at opacity alpha.
    void Draw(Vireo::Engine& engine);

    // True once the window is fully covered: the moment to switch what is under it.
    bool IsCovered() const { return active && !rising; }

    float alpha;
    float speed;
    bool rising;
    bool active;
};

}  // namespace Tessaly
