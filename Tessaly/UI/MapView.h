#pragma once

#include <cstdint>

#include "Vireo/Rect.h"

struct SDL_Texture;

namespace Vireo {
class Display;
class Engine;
class TextureManager;
}  // namespace Vireo

namespace Tessaly {

class World;
struct TileRange;

// How a world looks each frame, and the render cache that makes it cheap: kept apart from the
// model, which the rules and the tools use without a window. The play screen and the editor
// each own one for the world they show.
class MapView {
public:
    MapView() = default;
    ~MapView();
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    // Draws the tiles of world the camera sees onto the window, over the clear colour. Each tile
    // image is blended onto the clear colour once, into the corner of the map texture (a render
    // target the size of the window), and copied from there; the texture is made on first use
    // and again after the window size changes. A view too small for that corner, or no texture,
    // draws the tiles into the cleared texture and copies it over. Only the visible tiles are
    // visited, whatever the map's size.
    void Draw(const World& world, Vireo::TextureManager& tileTextures, Vireo::Engine& engine);
    // The same, where only part of the view, in world pixels, will be seen: the rest is left
    // as it was, for the darkness to cover.
    void Draw(const World& world, Vireo::TextureManager& tileTextures, Vireo::Engine& engine,
              const Vireo::Rect& seen);

    int mapTextureWidth = 0;
    int mapTextureHeight = 0;
    SDL_Texture* mapTexture = nullptr;
    bool mapTextureValid = false;

private:
    void PrepareMapTexture(Vireo::TextureManager& tileTextures, Vireo::Engine& engine);
    // False when the tile images cannot be kept in the map texture's corner.
    bool PrepareTileAtlas(Vireo::TextureManager& tileTextures, Vireo::Display& display);
    // part is in world pixels, inside the camera.
    void DrawFromAtlas(const World& world, Vireo::Display& display, const Vireo::Rect& part) const;
    void DrawThroughMapTexture(const World& world, Vireo::TextureManager& tileTextures,
                               Vireo::Display& display, const Vireo::Rect& part);
    void DrawTiles(const World& world, Vireo::TextureManager& tileTextures, Vireo::Display& display,
                   const TileRange& range) const;

    // The tile images in the map texture's corner, and the image set and clear colour (RGBA,
    // red highest) they were blended with.
    bool tileAtlasValid = false;
    const Vireo::TextureManager* tileAtlasImages = nullptr;
    std::uint32_t tileAtlasColor = 0;
};

}  // namespace Tessaly
