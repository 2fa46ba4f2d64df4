#include "Tessaly/Play/GameScreen.h"

#include <SDL_mixer.h>  // Required for: Mix_FadeOutMusic()

#include "Tessaly/Menus/ButtonStyle.h"
#include "Tessaly/ScreenId.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/TextureManager.h"

namespace Tessaly {

namespace {

constexpr std::uint32_t LARGE_FONT = 0;
constexpr int MUSIC_FADE_MS = 1500;
// The panel's buttons sit on a row three quarters down the window, around its centre.
constexpr int NEXT_LEVEL_OFFSET = 150;
constexpr int RETRY_OFFSET = 120;
constexpr int MAIN_MENU_GAP = 100;

int PanelRow(Vireo::Engine& engine) {
    return (engine.display->GetWindowHeight() / 4) * 3;
}

}  // namespace

GameScreen::GameScreen() {
    StyleCaptionButton(nextLevelButton, u"Next Level");
    StyleCaptionButton(retryButton, u"Retry");
    StyleCaptionButton(mainMenuButton, u"Main Menu");
}

std::string GameScreen::LevelPath(int number) {
    return "resources/maps/world" + std::to_string(number) + ".sav";
}

void GameScreen::LoadLevel(const std::string& path) {
    Vireo::Log::Write("Loading level: " + path);
    world.Load(Vireo::Utf8ToWide(path));
    player.spawnX = world.startX;
    player.spawnY = world.startY;
    lights.lights = world.lights;
    lights.lightLevel = world.defaultLightLevel;
    lights.lightDecayRate = world.lightDecayRate;
    lights.lightWorth = world.lightWorth;
    lights.darknessEnabled = world.darknessEnabled;
    player.finished = false;
    player.rect.x = static_cast<int>(player.spawnX);
    player.rect.y = static_cast<int>(player.spawnY);
}

int GameScreen::MainMenuButtonX(Vireo::Engine& engine) const {
    // Without the font the caption cannot be measured; 0 keeps the button on screen.
    const Vireo::Font* font = engine.fonts.PeekFont(LARGE_FONT);
    const int captionWidth = font != nullptr ? font->GetTextSize(mainMenuButton.text).w : 0;
    return engine.display->GetWindowWidth() / 2 - captionWidth - MAIN_MENU_GAP;
}

void GameScreen::PlacePanelButton(Vireo::GUIButton& button, int x, Vireo::Engine& engine) {
    button.SetRect(Vireo::Rect(x, PanelRow(engine), 0, 0));
}

void GameScreen::Init(Vireo::Engine& engine) {
    LoadLevel(LevelPath(1));
    const int center = engine.display->GetWindowWidth() / 2;
    PlacePanelButton(nextLevelButton, center + 100, engine);
    PlacePanelButton(retryButton, center + RETRY_OFFSET, engine);
    PlacePanelButton(mainMenuButton, MainMenuButtonX(engine), engine);
    nextLevelButton.autoSize = true;
    retryButton.autoSize = true;
    mainMenuButton.autoSize = true;
}

void GameScreen::UpdatePanel(Vireo::Engine& engine, Fade& screenFade) {
    PlacePanelButton(mainMenuButton, MainMenuButtonX(engine), engine);
    mainMenuButton.Update(engine);
    if (mainMenuButton.clicked) {
        engine.screens.back() = SCREEN_MAIN_MENU;
        screenFade.alpha = 255.0f;
        screenFade.rising = false;
        screenFade.active = true;
    }
    // Asked on every update while the panel shows; the mixer ignores it while a fade runs.
    Mix_FadeOutMusic(MUSIC_FADE_MS);
}

void GameScreen::CoverView() {
    fade.active = true;
    if (fade.rising) {
        fade.Update();
    }
}

void GameScreen::StartLevel(Vireo::Engine& engine, int number) {
    LoadLevel(LevelPath(number));
    engine.audio.PlayMusic("GAME_MUSIC");
}

void GameScreen::Play(Vireo::Engine& engine) {
    world.UpdateTiles(engine, player);
    player.Update(engine, world);
    lights.Update(player.rect, world);
}

void GameScreen::Update(Vireo::Engine& engine, Fade& screenFade) {
    // Both decisions use the state found at the start of the update: a finish reached while
    // playing takes effect on the next one.
    const bool over = IsOver();
    const bool passed = IsPassed();
    if (over) {
        UpdatePanel(engine, screenFade);
    } else if (fade.active && !fade.rising) {
        fade.Update();
    }
    const int center = engine.display->GetWindowWidth() / 2;
    if (passed) {
        CoverView();
        PlacePanelButton(nextLevelButton, center + NEXT_LEVEL_OFFSET, engine);
        nextLevelButton.Update(engine);
        if (nextLevelButton.clicked) {
            ++level;
            StartLevel(engine, level);
        }
    } else if (!over) {
        Play(engine);
    } else {
        CoverView();
        PlacePanelButton(retryButton, center + RETRY_OFFSET, engine);
        retryButton.Update(engine);
        if (retryButton.clicked) {
            StartLevel(engine, level);
        }
    }
}

namespace {

void AddButton(Vireo::PictureKey& key, const Vireo::GUIButton& button) {
    key.Add(button.box).Add(button.hovered).Add(button.clicked);
}

}  // namespace

Vireo::PictureKey GameScreen::Picture(const Vireo::Engine& engine) const {
    const Vireo::Rect& camera = engine.display->camera;
    Vireo::PictureKey key;
    key.Add(camera).Add(player.rect).Add(player.direction);
    // Pick-ups taken and levels loaded change the tiles.
    key.Add(level).Add(static_cast<std::int64_t>(lights.lights.size()));
    key.Add(world.width).Add(world.height);
    key.Add(lights.darknessEnabled);
    if (lights.darknessEnabled) {
        key.Add(lights.LitSquare(camera)).Add(lights.BarWidth(camera.w));
    }
    key.Add(fade.active).Add(fade.rising).Add(static_cast<std::int64_t>(fade.alpha));
    key.Add(IsOver()).Add(IsPassed()).Add(IsOutOfLight());
    AddButton(key, nextLevelButton);
    AddButton(key, retryButton);
    AddButton(key, mainMenuButton);
    return key;
}

bool GameScreen::PictureIsStill(const Vireo::Engine& engine) const {
    return Picture(engine) == drawnPicture;
}

void GameScreen::DrawPanelText(Vireo::Engine& engine, const Vireo::WideString& text) {
    Vireo::Display& display = *engine.display;
    const Vireo::Rect& camera = display.camera;
    const Vireo::Rect middle(camera.x + camera.w / 2, camera.y + camera.h / 2, 0, 0);
    display.DrawText(engine.fonts.GetFont(LARGE_FONT), text, middle, CAPTION_COLOR,
                     Vireo::ALIGN_CENTER);
}

void GameScreen::Draw(Vireo::TextureManager& tileTextures, Vireo::TextureManager& playerTextures,
                      Vireo::Engine& engine) {
    // In the dark only the lit square shows; the darkness covers the rest of the view.
    if (lights.darknessEnabled) {
        world.Draw(tileTextures, engine, lights.LitSquare(engine.display->camera));
    } else {
        world.Draw(tileTextures, engine);
    }
    engine.display->DrawTexture(playerTextures.GetTexture(player.direction), player.rect);
    lights.Draw(engine);
    fade.Draw(engine);
    const bool covered = !fade.rising;
    if (IsOver() && covered) {
        mainMenuButton.Draw(engine);
    }
    if (IsPassed() && covered) {
        DrawPanelText(engine, u"Level passed!");
        nextLevelButton.Draw(engine);
    }
    if (IsOutOfLight() && covered) {
        DrawPanelText(engine, u"Level failed!");
        retryButton.Draw(engine);
    }
}

}  // namespace Tessaly
