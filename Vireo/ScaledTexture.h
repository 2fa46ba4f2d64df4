#pragma once

#include "Vireo/Rect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Vireo {

class Display;
class Texture;

// A texture kept at the size it is drawn at. SDL's software renderer scales and blends in one
// pass at more than twice the cost of blending a copy already at size, so an image drawn at
// the same size frame after frame is scaled once and then only blended. It is scaled again
// when the size or the image changes. The pixels may differ from a scaled blend by a few
// colour levels along gradients: SDL rounds its two blitters differently.
class ScaledTexture {
public:
    // Larger copies cost more memory than they save time: such a size is drawn scaled, as
    // Display::DrawTexture does.
    static constexpr int LARGEST_SIDE = 2048;

    ScaledTexture() = default;
    ~ScaledTexture();
    ScaledTexture(const ScaledTexture&) = delete;
    ScaledTexture& operator=(const ScaledTexture&) = delete;

    // Draws source stretched over rect, through the display's camera like
    // Display::DrawTexture, with the source's blend mode. A null source draws nothing.
    void Draw(Display& display, Texture* source, Rect rect);

    // Frees the copy; the next draw scales again. Must run before the renderer goes.
    void Release();

private:
    bool Holds(SDL_Renderer* renderer, const Texture* source, int width, int height) const;
    bool Rescale(SDL_Renderer* renderer, Texture& source, int width, int height);

    SDL_Texture* scaled = nullptr;
    SDL_Renderer* scaledWith = nullptr;
    const Texture* scaledFrom = nullptr;
    int scaledWidth = 0;
    int scaledHeight = 0;
};

}  // namespace Vireo
