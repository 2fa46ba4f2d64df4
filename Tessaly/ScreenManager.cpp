/*
 * Routes each tick and each frame to the screen on top of the engine's stack, and carries requests
 * from one screen to another. Init has to run first: it loads the images, prepares the game, the
 * editor and the options, and starts the splash under the fade. Update goes through the screens in
 * a fixed order and steps the fade last, NeedsDrawing tells whether the frame can be skipped, and
 * Draw notes what it is about to show, for the next such question. Wherever SCREEN_GAME is
 * handled, PlayScreen picks the game's own level or the editor's test-play.
 */
#include "Tessaly/ScreenManager.h"

#include <SDL_video.h>  // Required for: SDL_SetWindowFullscreen(), SDL_GetWindowFlags()

#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/ScreenId.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

using AssetKeys::SPLASH_TEXTURE;

// The order sets the keys: the image at index i is registered under key i + 1, so inserting one in
// the middle shifts the keys of those after it.
constexpr const char* TILE_IMAGES[] = {
    "resources/textures/tiles/block.png",        "resources/textures/tiles/start.png",
    "resources/textures/tiles/finish.png",       "resources/textures/tiles/light.png",
    "resources/textures/tiles/redportal.png",    "resources/textures/tiles/blueportal.png",
    "resources/textures/tiles/yellowportal.png", "resources/textures/tiles/missingtexture.png",
};

// Here the index is the key itself, from 0 to 9, unlike the tile images.
constexpr const char* PLAYER_IMAGES[] = {
    "resources/textures/player/topleft.png",     "resources/textures/player/top.png",
    "resources/textures/player/topright.png",    "resources/textures/player/left.png",
    "resources/textures/player/standing.png",    "resources/textures/player/right.png",
    "resources/textures/player/bottomleft.png",  "resources/textures/player/bottom.png",
    "resources/textures/player/bottomright.png", "resources/textures/player/blink.png",
};

constexpr int SPLASH_WIDTH = 1024;
constexpr int SPLASH_HEIGHT = 768;

ScreenId Current(const Vireo::Engine& engine) {
    return engine.screens.back();
}

}  // namespace

void ScreenManager::Init(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    // Reserving first keeps the registrations from logging growth.
    tileTextures.Allocate(9);
    for (std::uint32_t key = 1; key <= 8; ++key) {
        tileTextures.AddTexture(display, TILE_IMAGES[key - 1], key);
    }
    playerTextures.Allocate(10);
    for (std::uint32_t key = 0; key <= 9; ++key) {
        playerTextures.AddTexture(display, PLAYER_IMAGES[key], key);
    }
    settings.controls.ApplyTo(engine.actions);
    game.Init(engine);
    editor.world.MakeWalledEmpty();
    // The window may have opened fullscreen; the option screen starts from what it shows.
    options.fullscreen = settings.fullscreen;
    options.startLanguage = settings.language;
    options.chosenLanguage = settings.language;
    engine.screens.back() = SCREEN_SPLASH;
    fade.active = true;
}

void ScreenManager::EndSplashWhenCovered(Vireo::Engine& engine) {
    // Update asks this before it steps the fade, so a fade that stops rising at the end of one
    // tick ends the splash at the start of the next.
    if (Current(engine) != SCREEN_SPLASH || fade.rising) {
        return;
    }
    mainMenu.Init(engine);
    engine.audio.PlayMusic(-1, AssetKeys::TITLE_MUSIC);
    engine.screens.back() = SCREEN_MAIN_MENU;
}

void ScreenManager::ToggleFullscreenOnAltEnter(Vireo::Engine& engine) {
    const Vireo::Keyboard& keys = engine.keyboard;
    const bool alt = keys.IsKeyHeld(SDLK_LALT) || keys.IsKeyHeld(SDLK_RALT);
    if (!alt || !keys.IsKeyPressed(SDLK_RETURN)) {
        return;
    }
    SDL_Window* window = engine.display->window;
    // Asked of the window, not of the settings, so the switch goes the right way even if the two
    // differ. The desktop fullscreen flag contains this bit, so the test holds for either kind of
    // fullscreen.
    const bool isFullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window, isFullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        LOG_ERROR(std::string("Couldn't switch fullscreen! Error: ") + SDL_GetError());
        return;
    }
    // Reached only once SDL has switched, so a failed switch leaves the stored setting as it was.
    // The option screen keeps its own copy, which has to follow.
    settings.fullscreen = !isFullscreen;
    options.fullscreen = settings.fullscreen;
    settings.Save();
}

// The order of the tests matters: a switch to a screen tested further down is acted on in this
// tick, while a switch to one tested further up waits for the next. Level select going to the
// game, for example, gets its first game update a tick later.
void ScreenManager::Update(Vireo::Engine& engine) {
    ToggleFullscreenOnAltEnter(engine);
    EndSplashWhenCovered(engine);
    if (Current(engine) == SCREEN_MAIN_MENU) {
        mainMenu.Update(fade, engine);
        // "Play" always starts a level, whatever the play screen was left showing.
        if (Current(engine) == SCREEN_GAME) {
            game.PlayFirstUnfinished();
        }
    }
    if (Current(engine) == SCREEN_GAME) {
        PlayScreen().Update(engine, fade);
        // Done before the editor's test below, so an editor that is back on top is updated in this
        // same tick.
        ResumeEditorAfterTest(engine);
    }
    if (Current(engine) == SCREEN_EDITOR) {
        editor.Update(engine, fade);
        // The game's test is already behind, so a test-play started here is first updated on the
        // next tick.
        StartTestWhenAsked(engine);
    }
    if (Current(engine) == SCREEN_OPTIONS) {
        options.Update(engine, fade, settings);
    }
    if (Current(engine) == SCREEN_LEVEL_SELECT) {
        levelSelect.Update(fade, engine, game);
        // Taking the request and opening the run come before the SCREEN_REPLAY test, so the viewer
        // has its run by the time it is updated.
        if (const int watched = levelSelect.TakeWatchedLevel(); watched > 0) {
            replay.Open(watched, game.dataFolder);
        }
    }
    if (Current(engine) == SCREEN_CONTROLS) {
        controls.Update(engine, fade, settings);
    }
    if (Current(engine) == SCREEN_REPLAY) {
        replay.Update(engine, fade);
    }
    if (Current(engine) == SCREEN_MAKING) {
        making.Update(engine, fade, game);
    }
    fade.Update();
}

// Ask once a tick, since each call overwrites eventsLastTick. With events on tick 5 only, ticks 5
// and 6 are drawn and tick 7 is left to PictureIsStill. The flag starts true, so the first call
// asks for a frame.
bool ScreenManager::NeedsDrawing(const Vireo::Engine& engine, bool eventsCame) {
    const bool inputLastTick = eventsLastTick;
    eventsLastTick = eventsCame;
    return eventsCame || inputLastTick || !PictureIsStill(engine);
}

bool ScreenManager::PictureIsStill(const Vireo::Engine& engine) const {
    const ScreenId current = Current(engine);
    if (current != drawnScreen || fade.active || drawnWithFade) {
        return false;
    }
    switch (current) {
        case SCREEN_MAIN_MENU:
            return mainMenu.PictureIsStill();
        case SCREEN_GAME:
            return PlayScreen().PictureIsStill(engine);
        case SCREEN_EDITOR:
            return editor.PictureIsStill(engine);
        case SCREEN_OPTIONS:
            return options.PictureIsStill();
        case SCREEN_LEVEL_SELECT:
            return levelSelect.PictureIsStill();
        // Changes only with input, which is drawn anyway.
        case SCREEN_CONTROLS:
            return true;
        // Its mark moves on every tick.
        case SCREEN_MAKING:
            return false;
        // The splash and the replay have no case of their own and end here, so they are drawn on
        // every tick.
        default:
            return false;
    }
}

// Runs only from Draw, so on skipped ticks the notes go on describing the last frame really drawn.
// Noting on a skipped tick would make a changed picture pass for a still one.
void ScreenManager::NoteDrawnPicture(const Vireo::Engine& engine) {
    drawnScreen = Current(engine);
    drawnWithFade = fade.active;
    if (drawnScreen == SCREEN_GAME) {
        PlayScreen().NoteDrawnPicture(engine);
    }
    if (drawnScreen == SCREEN_EDITOR) {
        editor.NoteDrawnPicture(engine);
    }
    if (drawnScreen == SCREEN_LEVEL_SELECT) {
        levelSelect.NoteDrawnPicture();
    }
}

void ScreenManager::Draw(Vireo::Engine& engine) {
    NoteDrawnPicture(engine);
    if (Current(engine) == SCREEN_SPLASH) {
        DrawSplash(engine);
    }
    if (Current(engine) == SCREEN_MAIN_MENU) {
        mainMenu.Draw(engine);
    }
    if (Current(engine) == SCREEN_GAME) {
        PlayScreen().Draw(tileTextures, playerTextures, engine);
    }
    if (Current(engine) == SCREEN_EDITOR) {
        editor.Draw(tileTextures, engine);
    }
    if (Current(engine) == SCREEN_OPTIONS) {
        options.Draw(engine);
    }
    if (Current(engine) == SCREEN_LEVEL_SELECT) {
        levelSelect.Draw(engine, game);
    }
    if (Current(engine) == SCREEN_CONTROLS) {
        controls.Draw(engine);
    }
    if (Current(engine) == SCREEN_REPLAY) {
        replay.Draw(tileTextures, playerTextures, engine);
    }
    if (Current(engine) == SCREEN_MAKING) {
        making.Draw(engine);
    }
    fade.Draw(engine);
}

GameScreen& ScreenManager::PlayScreen() {
    // The test-play object outlives its test, so the pointer alone is not enough: testing decides.
    return testPlay != nullptr && testPlay->testing ? *testPlay : game;
}

// Must choose as the overload above does, or stillness would be judged on one play screen and the
// picture drawn from the other.
const GameScreen& ScreenManager::PlayScreen() const {
    return testPlay != nullptr && testPlay->testing ? *testPlay : game;
}

void ScreenManager::StartTestWhenAsked(Vireo::Engine& engine) {
    if (!editor.TakeTestRequest()) {
        return;
    }
    if (testPlay == nullptr) {
        testPlay = std::make_unique<GameScreen>();
    }
    // When the test cannot start, the editor simply stays on top.
    if (testPlay->StartTest(editor.world)) {
        engine.screens.back() = SCREEN_GAME;
    }
}

void ScreenManager::ResumeEditorAfterTest(Vireo::Engine& engine) {
    if (testPlay != nullptr && testPlay->TakeTestEnded()) {
        editor.ResumeAfterTest(engine);
    }
}

void ScreenManager::HoldQuitForLostWork(Vireo::Engine& engine) {
    if (testPlay != nullptr && testPlay->testing) {
        // Cleared first, so that PlayScreen is back to the game's own level before the editor
        // takes over.
        testPlay->testing = false;
        editor.ResumeAfterTest(engine);
    }
    // A fade half way to another screen would switch away from the question when it covers.
    fade = Fade{0.0f, FADE_SPEED, true, false};
    editor.HoldQuitForLostWork(engine);
}

void ScreenManager::DrawSplash(Vireo::Engine& engine) {
    // In a 1280 x 720 window the card's left edge is at 640 - 512 = 128 and its top at 360 - 384 =
    // -24, so a window lower than the card cuts it equally at top and bottom.
    const Vireo::Rect& camera = engine.display->camera;
    // The camera offset is on here; it cancels out, and the card lands centred in the window.
    const Vireo::Rect card(camera.x + camera.w / 2 - SPLASH_WIDTH / 2,
                           camera.y + camera.h / 2 - SPLASH_HEIGHT / 2, SPLASH_WIDTH,
                           SPLASH_HEIGHT);
    engine.display->DrawTexture(engine.textures.GetTexture(SPLASH_TEXTURE), card);
}

}  // namespace Tessaly
