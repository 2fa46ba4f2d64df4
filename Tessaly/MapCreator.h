#pragma once

#include "Tessaly/World.h"

namespace Vireo {
class Engine;
class TextureManager;
}  // namespace Vireo

namespace Tessaly {

// The level editor. For now it only holds its world, reset to a walled empty map at start-up,
// and shows an empty screen; painting and its dialogs come later.
class MapCreator {
public:
    void Update(Vireo::Engine& engine);
    void Draw(Vireo::TextureManager& tileTextures, Vireo::Engine& engine);

    World world;
};

}  // namespace Tessaly
