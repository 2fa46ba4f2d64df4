#pragma once

#include <vector>

#include "Vireo/Rect.h"
#include "Vireo/ScaledTexture.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class World;
struct LightSettings;

// The light the player carries through a dark level: it drains every update, pick-ups restore
// it, and everything outside a square around the player whose side grows with it is black.
// The play screen refills it from the world at every level start.
class Lights {
public:
    // Takes a level's light settings at its start, the light refilled to its start level.
    void Start(const LightSettings& settings);

    // One playing update, after the player has moved: drains the light and takes every pick-up
    // the player overlaps, clearing its tile from the world.
    void Update(const Vireo::Rect& playerRect, World& world);

    // Blacks out the view outside the lit square, draws the vignette into it and the light bar
    // along the top. Nothing without darkness.
    void Draw(Vireo::Engine& engine);

    // The lit square in world pixels: centred on the view, side 100 + 2 * lightLevel.
    Vireo::Rect LitSquare(const Vireo::Rect& camera) const;

    // The light bar's width in a view viewWidth pixels wide: full at light 300.
    int BarWidth(int viewWidth) const;

    bool darknessEnabled = true;
    // Pick-ups may raise it past 300 and decay may take it just below 0; it stays within
    // +-World::LIGHT_LIMIT, as the world's light settings do.
    float lightLevel = 300.0f;
    float lightDecayRate = 0.08f;
    float lightWorth = 10.0f;
    // The pick-ups not taken yet, in world pixels.
    std::vector<Vireo::Rect> lights;

private:
    // The overlay at the lit square's side, scaled again only when the side changes.
    Vireo::ScaledTexture vignette;
};

}  // namespace Tessaly
