// The yardstick of the performance table's walking rows, in a process of its own:
//   same_picture opengl|software paced|unpaced RECORDING REPORT
// draws every frame that walking_game recorded, with SDL alone and no game code: clear, the
// non-empty tiles inside the lit square straight onto the window, the player, the four dark
// bands, a vignette kept at its drawn size, the light bar, present. The least work any program
// can do for this picture with SDL's 2D renderer. It writes "CPU-SECONDS TICKS" to REPORT: the
// CPU time of the whole process over those frames, every thread's. Paced, it draws 60 frames a
// second, as the game runs its ticks.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "Tessaly/Application.h"  // Required for: TICK_LENGTH, a constant and no game code
#include "bench/ProcessClock.h"
#include "bench/TickPace.h"
#include "bench/WalkRecording.h"

namespace {

constexpr int WINDOW_WIDTH = 1024;
constexpr int WINDOW_HEIGHT = 768;
constexpr int TILE = 48;
constexpr int WARM_UP_FRAMES = 60;

// The images the game draws the walk with, by tile code and by the player's direction.
constexpr const char* TILE_IMAGES[] = {
    nullptr,
    "resources/textures/tiles/block.png",
    "resources/textures/tiles/start.png",
    "resources/textures/tiles/finish.png",
    "resources/textures/tiles/light.png",
    "resources/textures/tiles/redportal.png",
    "resources/textures/tiles/blueportal.png",
    "resources/textures/tiles/yellowportal.png",
};
constexpr int TILE_CODES = 8;
constexpr const char* PLAYER_IMAGES[] = {
    "resources/textures/player/topleft.png",     "resources/textures/player/top.png",
    "resources/textures/player/topright.png",    "resources/textures/player/left.png",
    "resources/textures/player/standing.png",    "resources/textures/player/right.png",
    "resources/textures/player/bottomleft.png",  "resources/textures/player/bottom.png",
    "resources/textures/player/bottomright.png", "resources/textures/player/blink.png",
};
constexpr int DIRECTIONS = 10;
constexpr const char* OVERLAY_IMAGE = "resources/textures/overlay.png";
constexpr const char* BAR_IMAGE = "resources/textures/darknesslevel.png";

class SamePicture {
public:
    SamePicture(SDL_Renderer* target, const Bench::WalkRecording& recording)
        : renderer(target), walk(recording) {}
    ~SamePicture() {
        SDL_DestroyTexture(vignette);
        SDL_DestroyTexture(overlay);
        SDL_DestroyTexture(bar);
        for (SDL_Texture* image : players) {
            SDL_DestroyTexture(image);
        }
        for (SDL_Texture* image : tiles) {
            SDL_DestroyTexture(image);
        }
    }

    // False when an image is missing.
    bool Load() {
        bool loaded = true;
        auto load = [&](const char* path) {
            SDL_Texture* texture = IMG_LoadTexture(renderer, path);
            loaded = loaded && texture != nullptr;
            return texture;
        };
        for (int code = 1; code < TILE_CODES; ++code) {
            tiles[code] = load(TILE_IMAGES[code]);
        }
        for (int direction = 0; direction < DIRECTIONS; ++direction) {
            players[direction] = load(PLAYER_IMAGES[direction]);
        }
        overlay = load(OVERLAY_IMAGE);
        bar = load(BAR_IMAGE);
        return loaded;
    }

    void Frame(const Bench::WalkScene& scene) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        const SDL_Rect& camera = scene.camera;
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        DrawTiles(scene);
        SDL_Rect player = scene.player;
        player.x -= camera.x;
        player.y -= camera.y;
        if (scene.direction >= 0 && scene.direction < DIRECTIONS) {
            SDL_RenderCopy(renderer, players[scene.direction], nullptr, &player);
        }
        const int top = scene.hole.y - camera.y;
        const int left = scene.hole.x - camera.x;
        const int side = scene.hole.w;
        const SDL_Rect bands[] = {{0, 0, camera.w, top},
                                  {0, top + side, camera.w, camera.h - top - side},
                                  {0, top, left, side},
                                  {left + side, top, camera.w - left - side, side}};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        for (const SDL_Rect& band : bands) {
            if (band.w > 0 && band.h > 0) {
                SDL_RenderFillRect(renderer, &band);
            }
        }
        const SDL_Rect hole{left, top, side, side};
        SDL_RenderCopy(renderer, VignetteAt(side), nullptr, &hole);
        const SDL_Rect barArea{10, 10, scene.barWidth, 10};
        SDL_RenderCopy(renderer, bar, nullptr, &barArea);
        SDL_RenderPresent(renderer);
    }

private:
    void DrawTiles(const Bench::WalkScene& scene) {
        const SDL_Rect& camera = scene.camera;
        const int left = std::max(scene.hole.x, camera.x);
        const int top = std::max(scene.hole.y, camera.y);
        const int right = std::min(scene.hole.x + scene.hole.w, camera.x + camera.w);
        const int bottom = std::min(scene.hole.y + scene.hole.h, camera.y + camera.h);
        const int endColumn = std::min(walk.width, (right - 1) / TILE + 1);
        const int endRow = std::min(walk.height, (bottom - 1) / TILE + 1);
        for (int column = std::max(0, left / TILE); column < endColumn; ++column) {
            for (int row = std::max(0, top / TILE); row < endRow; ++row) {
                const std::int32_t code = walk.codes[walk.Index(column, row)];
                if (code <= 0 || code >= TILE_CODES) {
                    continue;
                }
                const SDL_Rect to{column * TILE - camera.x, row * TILE - camera.y, TILE, TILE};
                SDL_RenderCopy(renderer, tiles[code], nullptr, &to);
            }
        }
    }

    SDL_Texture* VignetteAt(int side) {
        if (vignette != nullptr && vignetteSide == side) {
            return vignette;
        }
        SDL_DestroyTexture(vignette);
        vignette = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     side, side);
        SDL_SetTextureBlendMode(overlay, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(renderer, vignette);
        SDL_RenderCopy(renderer, overlay, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetTextureBlendMode(vignette, SDL_BLENDMODE_BLEND);
        vignetteSide = side;
        return vignette;
    }

    SDL_Renderer* renderer;
    const Bench::WalkRecording& walk;
    SDL_Texture* tiles[TILE_CODES] = {};
    SDL_Texture* players[DIRECTIONS] = {};
    SDL_Texture* overlay = nullptr;
    SDL_Texture* bar = nullptr;
    SDL_Texture* vignette = nullptr;
    int vignetteSide = 0;
};

// Draws the recording's frames and returns the process's CPU seconds over them; negative when
// the window or an image could not be had.
double DrawWalk(SDL_Window* window, bool software, bool paced, const Bench::WalkRecording& walk) {
    const Uint32 kind = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, kind | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        return -1.0;
    }
    double spent = -1.0;
    {
        SamePicture picture(renderer, walk);
        if (picture.Load()) {
            Bench::TickPace pace(paced ? Tessaly::TICK_LENGTH : 0.0);
            // As the game stands at the start before its walk.
            for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
                pace.Wait();
                picture.Frame(walk.scenes.front());
            }
            const double start = Bench::ProcessCpuSeconds();
            for (const Bench::WalkScene& scene : walk.scenes) {
                pace.Wait();
                picture.Frame(scene);
            }
            spent = Bench::ProcessCpuSeconds() - start;
        }
    }
    SDL_DestroyRenderer(renderer);
    return spent;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string driver = argc == 5 ? argv[1] : "";
    const std::string pacing = argc == 5 ? argv[2] : "";
    if ((driver != "opengl" && driver != "software") ||
        (pacing != "paced" && pacing != "unpaced")) {
        std::cerr << "usage: same_picture opengl|software paced|unpaced RECORDING REPORT"
                  << std::endl;
        return 2;
    }
    Bench::WalkRecording walk;
    if (!walk.Load(argv[3]) || walk.scenes.empty()) {
        std::cerr << "cannot read the recording " << argv[3] << std::endl;
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    // The game's software renderer reaches the window without OpenGL; so does this one.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::cerr << "SDL did not start: " << SDL_GetError() << std::endl;
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("same picture", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         WINDOW_WIDTH, WINDOW_HEIGHT, SDL_WINDOW_SHOWN);
    const double spent =
        window != nullptr ? DrawWalk(window, driver == "software", pacing == "paced", walk) : -1.0;
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    if (spent < 0.0) {
        std::cerr << "no window, renderer or image" << std::endl;
        return 1;
    }
    std::ofstream report(argv[4]);
    report << spent << ' ' << walk.scenes.size() << '\n';
    return report.flush() ? 0 : 1;
}
