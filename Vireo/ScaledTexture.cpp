/*
 * Keeps a copy of a texture at the size it is drawn, so that repeated draws need no scaling. Draw
 * asks Holds whether the copy matches the renderer, source and size, has Rescale make a new one if
 * not, and falls back to the display's own drawing when there is no copy.
 */
#include "Vireo/ScaledTexture.h"

#include <SDL_render.h>

#include "Vireo/Display.h"
#include "Vireo/Log.h"
#include "Vireo/SdlRect.h"
#include "Vireo/Texture.h"

namespace Vireo {

ScaledTexture::~ScaledTexture() {
    Release();
}

void ScaledTexture::Release() {
    if (scaled != nullptr) {
        SDL_DestroyTexture(scaled);
        scaled = nullptr;
    }
    // Clearing the key as well makes Holds fail, so the next draw that fits builds a new copy.
    scaledWith = nullptr;
    scaledFrom = nullptr;
    scaledWidth = 0;
    scaledHeight = 0;
}

// Compares the source by address, not by its pixels. True also for a size whose copy failed, so
// Draw must still test scaled.
bool ScaledTexture::Holds(SDL_Renderer* renderer, const Texture* source, int width,
                          int height) const {
    return scaledWith == renderer && scaledFrom == source && scaledWidth == width &&
           scaledHeight == height;
}

bool ScaledTexture::Rescale(SDL_Renderer* renderer, Texture& source, int width, int height) {
    Release();
    // A size that fails is not tried again every frame: it is drawn scaled until it changes.
    scaledWith = renderer;
    scaledFrom = &source;
    scaledWidth = width;
    scaledHeight = height;
    scaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                               height);
    if (scaled == nullptr) {
        LOG_ERROR("Couldn't create a scaled texture! Error: " + std::string(SDL_GetError()));
        return false;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source.texture, &blend);
    // The copy takes the source's pixels as they are, alpha included; blending waits for the
    // draw.
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
    SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
    const bool copied = SDL_SetRenderTarget(renderer, scaled) == 0 &&
                        SDL_RenderCopy(renderer, source.texture, nullptr, nullptr) == 0;
    // Both settings are put back whether or not the copy worked, as later draws use the same
    // source and renderer.
    SDL_SetTextureBlendMode(source.texture, blend);
    SDL_SetRenderTarget(renderer, previousTarget);
    if (!copied) {
        LOG_ERROR("Couldn't scale a texture! Error: " + std::string(SDL_GetError()));
        SDL_DestroyTexture(scaled);
        scaled = nullptr;
        return false;
    }
    // The copy blends as its source does, so both ways of drawing treat alpha alike.
    SDL_SetTextureBlendMode(scaled, blend);
    return true;
}

void ScaledTexture::Draw(Display& display, Texture* source, Rect rect) {
    if (source == nullptr || source->texture == nullptr) {
        return;
    }
    const bool fits = rect.w > 0 && rect.h > 0 && rect.w <= LARGEST_SIDE && rect.h <= LARGEST_SIDE;
    if (fits && !Holds(display.renderer, source, rect.w, rect.h)) {
        Rescale(display.renderer, *source, rect.w, rect.h);
    }
    if (!fits || scaled == nullptr) {
        display.DrawTexture(source, rect);
        return;
    }
    // Only the direct copy needs this shift; DrawTexture above is given the rectangle as it came.
    // rect is a copy, so the caller's stays as it was.
    if (display.useCamera) {
        rect.x -= display.camera.x;
        rect.y -= display.camera.y;
    }
    const SDL_Rect destination = ToSDLRect(rect);
    SDL_RenderCopy(display.renderer, scaled, nullptr, &destination);
}

}  // namespace Vireo
