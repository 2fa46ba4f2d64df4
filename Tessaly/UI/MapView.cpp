#include "Tessaly/UI/MapView.h"

#include <SDL_render.h>

#include <algorithm>

#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/World/World.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/TextureManager.h"

namespace Tessaly {

namespace {

using AssetKeys::MISSING_TEXTURE;

// Any format the renderer can draw into will do when the block image is missing.
constexpr Uint32 FALLBACK_FORMAT = SDL_PIXELFORMAT_ARGB8888;

// The eight tile images lie in the map texture's top left corner, four to a row.
constexpr int ATLAS_COLUMNS = 4;
constexpr int ATLAS_ROWS = 2;

std::uint32_t ImageKeyOf(std::int32_t type) {
    const bool known = type >= TILE_BLOCK && type <= TILE_YELLOW_PORTAL;
    return known ? static_cast<std::uint32_t>(type) : MISSING_TEXTURE;
}

SDL_Rect AtlasSlot(std::uint32_t key) {
    const int index = static_cast<int>(key) - 1;
    return SDL_Rect{index % ATLAS_COLUMNS * TILE_SIZE, index / ATLAS_COLUMNS * TILE_SIZE, TILE_SIZE,
                    TILE_SIZE};
}

SDL_Color DrawColor(SDL_Renderer* renderer) {
    SDL_Color color{0, 0, 0, 0};
    SDL_GetRenderDrawColor(renderer, &color.r, &color.g, &color.b, &color.a);
    return color;
}

}  // namespace

void MapView::PrepareMapTexture(Vireo::TextureManager& tileTextures, Vireo::Engine& engine) {
    const Vireo::Display& display = *engine.display;
    if (display.camera.w != mapTextureWidth || display.camera.h != mapTextureHeight) {
        if (mapTexture != nullptr) {
            SDL_DestroyTexture(mapTexture);
            mapTexture = nullptr;
        }
        mapTextureValid = false;
    }
    if (mapTextureValid) {
        return;
    }
    tileAtlasValid = false;
    Uint32 format = FALLBACK_FORMAT;
    // A missing block image is logged by its lookup; the fallback format serves then.
    if (Vireo::Texture* block = tileTextures.GetTexture(TILE_BLOCK)) {
        SDL_QueryTexture(block->texture, &format, nullptr, nullptr, nullptr);
    }
    SDL_GetWindowSize(display.window, &mapTextureWidth, &mapTextureHeight);
    Vireo::Log::Write("Creating new Map Texture! W: " + std::to_string(mapTextureWidth) +
                      " H: " + std::to_string(mapTextureHeight));
    mapTexture = SDL_CreateTexture(display.renderer, format, SDL_TEXTUREACCESS_TARGET,
                                   mapTextureWidth, mapTextureHeight);
    if (mapTexture == nullptr) {
        Vireo::Log::Write(std::string("Couldn'T create Map Texture! Error: ") + SDL_GetError());
    } else {
        // The texture is opaque wherever it is copied from, so copying it without blending
        // draws the same picture; on the software renderer it saves a blend of every pixel.
        SDL_SetTextureBlendMode(mapTexture, SDL_BLENDMODE_NONE);
    }
    // Not retried until the view size changes again: a failure would otherwise log every frame.
    mapTextureValid = true;
}

bool MapView::PrepareTileAtlas(Vireo::TextureManager& tileTextures, Vireo::Display& display) {
    if (mapTexture == nullptr || mapTextureWidth < ATLAS_COLUMNS * TILE_SIZE ||
        mapTextureHeight < ATLAS_ROWS * TILE_SIZE) {
        return false;
    }
    const SDL_Color clearColor = DrawColor(display.renderer);
    const std::uint32_t packedColor = static_cast<std::uint32_t>(clearColor.r) << 24 |
                                      static_cast<std::uint32_t>(clearColor.g) << 16 |
                                      static_cast<std::uint32_t>(clearColor.b) << 8 |
                                      static_cast<std::uint32_t>(clearColor.a);
    if (tileAtlasValid && tileAtlasImages == &tileTextures && tileAtlasColor == packedColor) {
        return true;
    }
    tileAtlasValid = false;
    if (SDL_SetRenderTarget(display.renderer, mapTexture) != 0) {
        return false;
    }
    // Blended onto the clear colour exactly as a frame drew a tile into the cleared texture.
    SDL_RenderClear(display.renderer);
    for (std::uint32_t key = TILE_BLOCK; key <= MISSING_TEXTURE; ++key) {
        // A missing image is logged by its lookup and leaves its slot the clear colour, as it
        // left its tiles.
        if (Vireo::Texture* image = tileTextures.GetTexture(key)) {
            const SDL_Rect slot = AtlasSlot(key);
            SDL_RenderCopy(display.renderer, image->texture, nullptr, &slot);
        }
    }
    SDL_SetRenderTarget(display.renderer, nullptr);
    tileAtlasValid = true;
    tileAtlasImages = &tileTextures;
    tileAtlasColor = packedColor;
    return true;
}

MapView::~MapView() {
    if (mapTexture != nullptr) {
        SDL_DestroyTexture(mapTexture);
    }
}

void MapView::Draw(const World& world, Vireo::TextureManager& tileTextures, Vireo::Engine& engine) {
    Draw(world, tileTextures, engine, engine.display->camera);
}

void MapView::Draw(const World& world, Vireo::TextureManager& tileTextures, Vireo::Engine& engine,
                   const Vireo::Rect& seen) {
    Vireo::Display& display = *engine.display;
    const Vireo::Rect& camera = display.camera;
    PrepareMapTexture(tileTextures, engine);
    // Only the tiles in the part that will be seen, and only that part drawn: in the dark most
    // of the view is covered anyway, and every pixel drawn costs.
    const int left = std::max(seen.x, camera.x);
    const int top = std::max(seen.y, camera.y);
    const int right = std::min(seen.x + seen.w, camera.x + camera.w);
    const int bottom = std::min(seen.y + seen.h, camera.y + camera.h);
    const Vireo::Rect part(left, top, std::max(0, right - left), std::max(0, bottom - top));
    if (PrepareTileAtlas(tileTextures, display)) {
        DrawFromAtlas(world, display, part);
    } else {
        DrawThroughMapTexture(world, tileTextures, display, part);
    }
}

void MapView::DrawFromAtlas(const World& world, Vireo::Display& display,
                            const Vireo::Rect& part) const {
    if (part.w <= 0 || part.h <= 0) {
        return;
    }
    const Vireo::Rect& camera = display.camera;
    const SDL_Rect onWindow{part.x - camera.x, part.y - camera.y, part.w, part.h};
    // The floor: the clear colour, as the cleared map texture showed it between the tiles.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(display.renderer, &blend);
    SDL_SetRenderDrawBlendMode(display.renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(display.renderer, &onWindow);
    SDL_SetRenderDrawBlendMode(display.renderer, blend);
    const TileRange range = world.VisibleRange(part);
    for (int column = range.firstColumn; column < range.endColumn; ++column) {
        for (int row = range.firstRow; row < range.endRow; ++row) {
            const std::int32_t type = world.tiles.Type(column, row);
            if (type == TILE_EMPTY) {
                continue;
            }
            const SDL_Rect tile{column * TILE_SIZE - camera.x, row * TILE_SIZE - camera.y,
                                TILE_SIZE, TILE_SIZE};
            // A tile across the edge of the part is cut there, as the copied part cut it.
            SDL_Rect shown;
            if (SDL_IntersectRect(&tile, &onWindow, &shown) == SDL_FALSE) {
                continue;
            }
            SDL_Rect from = AtlasSlot(ImageKeyOf(type));
            from.x += shown.x - tile.x;
            from.y += shown.y - tile.y;
            from.w = shown.w;
            from.h = shown.h;
            SDL_RenderCopy(display.renderer, mapTexture, &from, &shown);
        }
    }
}

void MapView::DrawThroughMapTexture(const World& world, Vireo::TextureManager& tileTextures,
                                    Vireo::Display& display, const Vireo::Rect& part) {
    const Vireo::Rect& camera = display.camera;
    // Drawing the view over the texture takes the tile images out of its corner.
    tileAtlasValid = false;
    // Without a map texture the tiles go straight onto the window.
    SDL_SetRenderTarget(display.renderer, mapTexture);
    SDL_RenderClear(display.renderer);
    if (part.w > 0 && part.h > 0) {
        DrawTiles(world, tileTextures, display, world.VisibleRange(part));
    }
    SDL_SetRenderTarget(display.renderer, nullptr);
    if (part.w > 0 && part.h > 0) {
        const SDL_Rect area{part.x - camera.x, part.y - camera.y, part.w, part.h};
        SDL_RenderCopy(display.renderer, mapTexture, &area, &area);
    }
}

void MapView::DrawTiles(const World& world, Vireo::TextureManager& tileTextures,
                        Vireo::Display& display, const TileRange& range) const {
    for (int column = range.firstColumn; column < range.endColumn; ++column) {
        for (int row = range.firstRow; row < range.endRow; ++row) {
            const std::int32_t type = world.tiles.Type(column, row);
            if (type == TILE_EMPTY) {
                continue;
            }
            display.DrawTexture(
                tileTextures.GetTexture(ImageKeyOf(type)),
                Vireo::Rect(column * TILE_SIZE, row * TILE_SIZE, TILE_SIZE, TILE_SIZE));
        }
    }
}

}  // namespace Tessaly
