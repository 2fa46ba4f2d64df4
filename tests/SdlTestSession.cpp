/*
 * Starts SDL, its image and font libraries and a window for each renderer test, and shuts them
 * down in the opposite order. The target texture is shared by the helpers: UseFreshTarget replaces
 * and binds it, and TearDown frees it.
 */
#include "tests/SdlTestSession.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "tests/LogCapture.h"

namespace TestSupport {

void RendererTest::SetUp() {
    // SDL reads the driver names while it starts, so both must be set before SDL_Init.
    environment.SetDefault("SDL_VIDEODRIVER", "offscreen");
    // Test machines have no sound card; suites that listen to the mix choose the disk driver.
    environment.SetDefault("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) << SDL_GetError();
    // IMG_Init returns the formats that are ready, not zero for success.
    ASSERT_EQ(IMG_INIT_PNG, IMG_Init(IMG_INIT_PNG)) << SDL_GetError();
    ASSERT_EQ(0, TTF_Init()) << SDL_GetError();
    display = std::make_unique<Vireo::Display>();
    LogCapture log;
    const bool created = display->Create2D("Tessaly test");
    // Copied to the fixture because log ends with this function.
    report = log.Messages();
    ASSERT_TRUE(created) << log;
}

void RendererTest::TearDown() {
    // The texture belongs to the display's renderer, so it is unbound and destroyed while that
    // renderer still exists.
    if (target != nullptr) {
        SDL_SetRenderTarget(display->renderer, nullptr);
        SDL_DestroyTexture(target);
        target = nullptr;
    }
    display.reset();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

Vireo::Color RendererTest::PixelAt(int x, int y) {
    Uint32 pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    EXPECT_EQ(0, SDL_RenderReadPixels(display->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel,
                                      sizeof pixel))
        << SDL_GetError();
    // ARGB8888 keeps alpha in the top byte: 0xFF007ACC gives red 0, green 122, blue 204 and alpha
    // 255.
    return Vireo::Color((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF,
                        (pixel >> 24) & 0xFF);
}

SDL_Texture* RendererTest::UseFreshTarget(int width, int height) {
    if (target != nullptr) {
        SDL_SetRenderTarget(display->renderer, nullptr);
        SDL_DestroyTexture(target);
    }
    target = SDL_CreateTexture(display->renderer, SDL_PIXELFORMAT_ARGB8888,
                               SDL_TEXTUREACCESS_TARGET, width, height);
    EXPECT_NE(nullptr, target) << SDL_GetError();
    SDL_SetRenderTarget(display->renderer, target);
    SDL_SetRenderDrawColor(display->renderer, 0, 0, 0, 0);
    SDL_RenderClear(display->renderer);
    // The fixture keeps ownership; callers must not destroy the texture.
    return target;
}

void RendererTest::WritePng(const std::string& path, int width, int height,
                            const Vireo::Color& color) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(nullptr, surface);
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    ASSERT_EQ(0, IMG_SavePNG(surface, path.c_str())) << SDL_GetError();
    SDL_FreeSurface(surface);
}

}  // namespace TestSupport
