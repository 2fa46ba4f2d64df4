/*
 * Steps an overlay's opacity up and back down, and draws it while the fade is active.
 */
#include "Tessaly/UI/Fade.h"

#include <SDL_render.h>

#include "Tessaly/UI/AssetKeys.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"

namespace Tessaly {

namespace {

using AssetKeys::TRANSITION_TEXTURE;
constexpr float OPAQUE = 255.0f;
}  // namespace

void Fade::Update() {
    if (!active) {
        return;
    }
    const float next = rising ? alpha + speed : alpha - speed;
    alpha = next;
    // Strictly above: from 250 at speed 5, one step reaches 255 still rising, and the next gives
    // 260, clamps and turns.
    if (next > OPAQUE) {
        alpha = OPAQUE;
        rising = false;
    } else if (next < 0.0f) {
        // Restores the idle state, so setting active again runs a whole cycle.
        alpha = 0.0f;
        rising = true;
        active = false;
    }
}

void Fade::Draw(Vireo::Engine& engine) {
    if (!active) {
        return;
    }
    Vireo::Texture* overlay = engine.textures.GetTexture(TRANSITION_TEXTURE);
    if (overlay == nullptr) {
        return;
    }
    SDL_SetTextureBlendMode(overlay->texture, SDL_BLENDMODE_BLEND);
    // The clamps in Update keep alpha within what a byte can hold.
    SDL_SetTextureAlphaMod(overlay->texture, static_cast<Uint8>(alpha));
    // With the camera on, its own rectangle maps onto the whole window, whatever its size.
    engine.display->DrawTexture(overlay, engine.display->camera);
}

}  // namespace Tessaly
