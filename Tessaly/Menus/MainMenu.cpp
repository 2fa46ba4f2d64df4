#include "Tessaly/Menus/MainMenu.h"

#include <SDL_events.h>  // Required for: SDL_PushEvent()
#include <SDL_mixer.h>   // Required for: Mix_FadeOutMusic(), Mix_HaltMusic()

#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/ButtonStyle.h"
#include "Tessaly/UI/Fade.h"
#include "Tessaly/Version.h"
#include "Vireo/CameraOff.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/JoinText.h"
#include "Vireo/Log.h"
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

using AssetKeys::BACKGROUND_TEXTURE;
using AssetKeys::LOGO_TEXTURE;
using AssetKeys::SMALL_FONT;

constexpr int LOGO_WIDTH = 1024;
constexpr int LOGO_HEIGHT = 250;
constexpr int LOGO_TOP = 20;
constexpr int PLAY_ROW = 250;
constexpr int ROW_SPACING = 90;
constexpr int FOOTER_MARGIN = 10;
constexpr int FOOTER_LIFT = 20;
constexpr int MUSIC_FADE_MS = 2500;
constexpr auto VERSION_LINE = Vireo::JoinText(u"Tessaly ", VERSION_U16, u" Pre-Alpha");
constexpr const char* NOTICE_LINE = Vireo::TrMark("Made by Kestrow");

void StyleMenuButton(Vireo::GUIButton& button, const Vireo::WideString& caption) {
    StyleCaptionButton(button, caption);
    button.autoSize = true;
}

// The same way out as closing the window: the main loop ends after this tick, and whatever
// listens for the quit (work to keep, files to close) hears it as it does then.
void RequestQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    if (SDL_PushEvent(&quit) < 0) {
        LOG_ERROR("Couldn't ask to quit! " + std::string(SDL_GetError()));
    }
}

}  // namespace

MainMenu::MainMenu() {
    StyleMenuButton(playButton, Vireo::Tr("Play"));
    StyleMenuButton(editorButton, Vireo::Tr("Level Editor"));
    StyleMenuButton(optionsButton, Vireo::Tr("Options"));
    StyleMenuButton(levelsButton, Vireo::Tr("Levels"));
    StyleMenuButton(quitButton, Vireo::Tr("Quit"));
    // The window is not known yet; Init and every Update place the buttons again.
    PlaceButtons(512);
}

std::vector<Vireo::GUIButton*> MainMenu::Buttons() {
    return {&playButton, &editorButton, &optionsButton, &levelsButton, &quitButton};
}

void MainMenu::PlaceButtons(int halfWindowWidth) {
    ButtonFocus::PlaceColumn(Buttons(), halfWindowWidth, PLAY_ROW, ROW_SPACING);
}

void MainMenu::UpdateButtons(Vireo::Engine& engine) {
    for (Vireo::GUIButton* button : Buttons()) {
        button->Update(engine);
    }
}

void MainMenu::SetButtonsEnabled(bool enabled) {
    for (Vireo::GUIButton* button : Buttons()) {
        button->enabled = enabled;
    }
}

void MainMenu::Init(Vireo::Engine& engine) {
    for (Vireo::GUIButton* button : Buttons()) {
        button->autoSize = true;
    }
    // Once to take each caption's size, once more so hit boxes follow the new positions.
    UpdateButtons(engine);
    PlaceButtons(engine.display->GetWindowWidth() / 2);
    UpdateButtons(engine);
}

void MainMenu::SwitchWhenCovered(Fade& fade, Vireo::Engine& engine) {
    // A fade the menu did not start (the one that brought it in) or one still covering: wait.
    if (target == SCREEN_MAIN_MENU || fade.rising) {
        return;
    }
    engine.screens.back() = target;
    Mix_HaltMusic();
    // The editor and the options are entered in silence.
    if (target == SCREEN_GAME) {
        engine.audio.PlayMusic(AssetKeys::GAME_MUSIC);
    }
    target = SCREEN_MAIN_MENU;
}

void MainMenu::Choose(ScreenId screen, Fade& fade) {
    fade.active = true;
    Mix_FadeOutMusic(MUSIC_FADE_MS);
    target = screen;
}

void MainMenu::Update(Fade& fade, Vireo::Engine& engine) {
    PlaceButtons(engine.display->GetWindowWidth() / 2);
    UpdateButtons(engine);
    if (fade.active) {
        // No hover and no click while a fade runs: one click makes exactly one switch.
        SetButtonsEnabled(false);
        SwitchWhenCovered(fade, engine);
        return;
    }
    SetButtonsEnabled(true);
    focus.Update(engine, Buttons());
    if (playButton.clicked) {
        Choose(SCREEN_GAME, fade);
    } else if (editorButton.clicked) {
        Choose(SCREEN_EDITOR, fade);
    } else if (optionsButton.clicked) {
        Choose(SCREEN_OPTIONS, fade);
    } else if (levelsButton.clicked) {
        Choose(SCREEN_LEVEL_SELECT, fade);
    } else if (quitButton.clicked && !quitRequested) {
        // A button held down reports a click on every tick: ask once.
        quitRequested = true;
        RequestQuit();
    }
}

void MainMenu::Draw(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const Vireo::CameraOff windowPixels(display);
    const int width = display.GetWindowWidth();
    const int height = display.GetWindowHeight();
    display.screenRect = Vireo::Rect(0, 0, width, height);
    display.DrawTexture(engine.textures.GetTexture(BACKGROUND_TEXTURE), display.screenRect);
    display.DrawTexture(engine.textures.GetTexture(LOGO_TEXTURE),
                        Vireo::Rect(width / 2 - LOGO_WIDTH / 2, LOGO_TOP, LOGO_WIDTH, LOGO_HEIGHT));
    Vireo::Font* small = engine.fonts.GetFont(SMALL_FONT);
    display.DrawText(small, VERSION_LINE.data(),
                     Vireo::Rect(FOOTER_MARGIN, height - FOOTER_LIFT, 0, 0), CAPTION_COLOR,
                     Vireo::ALIGN_LEFT);
    display.DrawText(small, Vireo::Tr(NOTICE_LINE),
                     Vireo::Rect(width - FOOTER_MARGIN, height - FOOTER_LIFT, 0, 0), CAPTION_COLOR,
                     Vireo::ALIGN_RIGHT);
    for (Vireo::GUIButton* button : Buttons()) {
        button->Draw(engine);
    }
}

}  // namespace Tessaly
