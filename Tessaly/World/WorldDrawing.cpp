// World::Draw: how the world looks each frame, kept apart from the model and the map file.
#include <SDL_render.h>

#include <algorithm>

#include "Tessaly/AssetKeys.h"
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

int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

}  // namespace

TileRange World::VisibleRange(const Vireo::Rect& camera) const {
    TileRange range;
    range.firstColumn = std::max(0, camera.x / TILE_SIZE);
    range.endColumn = Clamp((camera.x + camera.w) / TILE_SIZE + 1, 0, width);
    range.firstRow = std::max(0, camera.y / TILE_SIZE);
    range.endRow = Clamp((camera.y + camera.h) / TILE_SIZE + 1, 0, height);
    return range;
}

void World::PrepareMapTexture(Vireo::TextureManager& tileTextures, Vireo::Engine& engine) {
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
    destroyMapTexture = SDL_DestroyTexture;
    if (mapTexture == nullptr) {
        Vireo::Log::Write(std::string("Couldn'T create Map Texture! Error: ") + SDL_GetError());
    } else {
        // The texture is cleared opaque every frame, so copying it without blending draws the
        // same picture; on the software renderer it saves a blend of every pixel of the window.
        SDL_SetTextureBlendMode(mapTexture, SDL_BLENDMODE_NONE);
    }
    // Not retried until the view size changes again: a failure would otherwise log every frame.
    mapTextureValid = true;
}

void World::Draw(Vireo::TextureManager& tileTextures, Vireo::Engine& engine) {
    Draw(tileTextures, engine, engine.display->camera);
}

void World::Draw(Vireo::TextureManager& tileTextures, Vireo::Engine& engine,
                 const Vireo::Rect& seen) {
    Vireo::Display& display = *engine.display;
    const Vireo::Rect& camera = display.camera;
    PrepareMapTexture(tileTextures, engine);
    // Without a map texture the tiles go straight onto the window.
    SDL_SetRenderTarget(display.renderer, mapTexture);
    SDL_RenderClear(display.renderer);
    // Only the tiles in the part that will be seen, and only that part copied: in the dark most
    // of the view is covered anyway, and every pixel drawn costs.
    const int left = std::max(seen.x, camera.x);
    const int top = std::max(seen.y, camera.y);
    const int right = std::min(seen.x + seen.w, camera.x + camera.w);
    const int bottom = std::min(seen.y + seen.h, camera.y + camera.h);
    if (left < right && top < bottom) {
        const TileRange range = VisibleRange(Vireo::Rect(left, top, right - left, bottom - top));
        DrawTiles(tileTextures, display, range);
    }
    SDL_SetRenderTarget(display.renderer, nullptr);
    if (left < right && top < bottom) {
        const SDL_Rect part{left - camera.x, top - camera.y, right - left, bottom - top};
        SDL_RenderCopy(display.renderer, mapTexture, &part, &part);
    }
}

void World::DrawTiles(Vireo::TextureManager& tileTextures, Vireo::Display& display,
                      const TileRange& range) const {
    for (int column = range.firstColumn; column < range.endColumn; ++column) {
        for (int row = range.firstRow; row < range.endRow; ++row) {
            const std::int32_t type = tiles.Type(column, row);
            if (type == TILE_EMPTY) {
                continue;
            }
            const bool known = type >= TILE_BLOCK && type <= TILE_YELLOW_PORTAL;
            const std::uint32_t key = known ? static_cast<std::uint32_t>(type) : MISSING_TEXTURE;
            display.DrawTexture(
                tileTextures.GetTexture(key),
                Vireo::Rect(column * TILE_SIZE, row * TILE_SIZE, TILE_SIZE, TILE_SIZE));
        }
    }
}

}  // namespace Tessaly
