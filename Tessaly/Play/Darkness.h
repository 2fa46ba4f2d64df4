#pragma once

#include "Vireo/Rect.h"
#include "Vireo/ScaledTexture.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

// The darkness of a dark level as the player sees it: everything outside a square around the
// player, whose side grows with the light carried, is black, and a bar along the top shows the
// light. The light itself is the level's rules' business.
class Darkness {
public:
    // Blacks out the view outside the lit square, draws the vignette into it and the light bar
    // along the top.
    void Draw(Vireo::Engine& engine, float lightLevel);

    // The lit square in world pixels: centred on the view, side 100 + 2 * lightLevel.
    static Vireo::Rect LitSquare(const Vireo::Rect& camera, float lightLevel);

    // The light bar's width in a view viewWidth pixels wide: full at light 300.
    static int BarWidth(int viewWidth, float lightLevel);

private:
    // The overlay at the lit square's side, scaled again only when the side changes.
    Vireo::ScaledTexture vignette;
};

}  // namespace Tessaly
