/*
 * Covers a dark level's view with four black bands around a square hole, then draws the overlay
 * texture over the hole and the light bar last. The hole and the bar's width are computed from
 * camera and light alone, so callers can get the same geometry without drawing.
 */
#include "Tessaly/Play/Darkness.h"

#include <SDL_render.h>  // Required for: SDL_RenderFillRect()

#include "Tessaly/UI/AssetKeys.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"

namespace Tessaly {

namespace {

using AssetKeys::LIGHT_BAR_TEXTURE;
using AssetKeys::OVERLAY_TEXTURE;

// The light at which the bar is full.
constexpr float FULL_BAR_LIGHT = 300.0f;
constexpr int BAR_MARGIN = 10;
constexpr int BAR_HEIGHT = 10;

void FillBand(SDL_Renderer* renderer, int x, int y, int w, int h) {
    // A band with no area (the lit square reaches past that edge of the view) covers nothing.
    if (w <= 0 || h <= 0) {
        return;
    }
    const SDL_Rect band{x, y, w, h};
    SDL_RenderFillRect(renderer, &band);
}

}  // namespace

Vireo::Rect Darkness::LitSquare(const Vireo::Rect& camera, float lightLevel) {
    // Each sum is formed in float from the integer halves and then truncated.
    const float shrink = 100.0f - lightLevel;
    // At light 40 shrink is 60: the corner lies 90 pixels left of and above the view's centre, and
    // the side is 180.
    const int x = static_cast<int>(static_cast<float>(camera.w / 2 + camera.x - 150) + shrink);
    const int y = static_cast<int>(static_cast<float>(camera.h / 2 + camera.y - 150) + shrink);
    const int side = static_cast<int>(300.0f - 2.0f * shrink);
    return Vireo::Rect(x, y, side, side);
}

int Darkness::BarWidth(int viewWidth, float lightLevel) {
    float fill = lightLevel / FULL_BAR_LIGHT;
    // Light 150 in a view 800 wide fills half of 780, so 390 pixels; light above 300 stays at 780.
    fill = fill > 1.0f ? 1.0f : fill < 0.0f ? 0.0f : fill;
    return static_cast<int>(static_cast<float>(viewWidth - 2 * BAR_MARGIN) * fill);
}

void Darkness::Draw(Vireo::Engine& engine, float lightLevel) {
    Vireo::Display& display = *engine.display;
    const Vireo::Rect camera = display.camera;
    const Vireo::Rect hole = LitSquare(camera, lightLevel);
    // The bands go straight to the renderer in view pixels, so the camera's position is taken off
    // here; the textures below are placed with it included.
    const int top = hole.y - camera.y;
    const int left = hole.x - camera.x;
    const int side = hole.w;

    display.PushRenderColor();
    display.SetRenderColor(0, 0, 0, 255);
    // The side bands span only the hole's height, so no band overlaps another.
    FillBand(display.renderer, 0, 0, camera.w, top);
    FillBand(display.renderer, 0, top + side, camera.w, camera.h - top - side);
    FillBand(display.renderer, 0, top, left, side);
    FillBand(display.renderer, left + side, top, camera.w - left - side, side);
    display.PopRenderColor();

    vignette.Draw(display, engine.textures.GetTexture(OVERLAY_TEXTURE), hole);

    display.DrawTexture(engine.textures.GetTexture(LIGHT_BAR_TEXTURE),
                        Vireo::Rect(camera.x + BAR_MARGIN, camera.y + BAR_MARGIN,
                                    BarWidth(camera.w, lightLevel), BAR_HEIGHT));
}

}  // namespace Tessaly
