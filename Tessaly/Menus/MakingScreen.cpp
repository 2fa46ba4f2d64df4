#include "Tessaly/Menus/MakingScreen.h"

#include <optional>

#include "Tessaly/Files/Controls.h"
#include "Tessaly/Play/GameScreen.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/ButtonStyle.h"
#include "Tessaly/UI/Fade.h"
#include "Tessaly/UI/ScreenId.h"
#include "Vireo/CameraOff.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/TextConversion.h"

namespace Tessaly {

namespace {

using AssetKeys::BACKGROUND_TEXTURE;
using AssetKeys::LARGE_FONT;
using AssetKeys::SMALL_FONT;

constexpr int DOT_SIZE = 12;
constexpr int DOT_GAP = 14;
constexpr int MARK_BELOW_TITLE = 70;
constexpr int CAPTION_BELOW_TITLE = 44;
constexpr int BUTTON_BELOW_TITLE = 150;
const Vireo::Color UNLIT_DOT(80, 45, 0, 255);

std::string Describe(const GeneratedLevel& level) {
    const std::string size = std::to_string(level.width) + " x " + std::to_string(level.height) +
                             ", " + DifficultyBand::Name(level.difficulty);
    if (level.kind == GeneratedLevel::Kind::DAILY) {
        return "Daily level of " + level.date + " (" + size + ")";
    }
    return "Endless: level " + std::to_string(level.step + 1) + " (" + size + ")";
}

// The middle of the window, where the title sits; the rest hangs below it.
int TitleY(const Vireo::Engine& engine) {
    return engine.display->GetWindowHeight() / 2 - MARK_BELOW_TITLE;
}

}  // namespace

MakingScreen::MakingScreen() {
    StyleCaptionButton(cancelButton, u"Cancel");
    cancelButton.autoSize = true;
}

void MakingScreen::StartRequested(GameScreen& game) {
    const std::optional<GeneratedLevel> wanted = game.generated.TakeRequest();
    if (!wanted) {
        return;
    }
    caption = Describe(*wanted);
    failure.clear();
    ticks = 0;
    cancelButton.SetText(u"Cancel");
    focus.focused = 0;
    Vireo::Log::Write("Making a level: " + caption + ", seed " + std::to_string(wanted->seed));
    making.Start(*wanted);
}

void MakingScreen::PlayWhenMade(Vireo::Engine& engine, Fade& fade, GameScreen& game) {
    switch (making.Poll()) {
        case LevelMaking::State::MADE:
            Vireo::Log::Write("Level made: " + making.Wanted().KeepName());
            game.PlayGenerated(making.Level(), making.Wanted());
            making.Cancel();
            engine.screens.back() = SCREEN_GAME;
            engine.audio.PlayMusic(AssetKeys::GAME_MUSIC);
            // The level comes out of black, as one does after another.
            fade.alpha = 255.0f;
            fade.rising = false;
            fade.active = true;
            break;
        case LevelMaking::State::FAILED:
            failure = "Could not make a level: " + making.Error() + ".";
            LOG_ERROR(failure);
            making.Cancel();
            cancelButton.SetText(u"Back");
            break;
        case LevelMaking::State::MAKING:
        case LevelMaking::State::IDLE:
            break;
    }
}

void MakingScreen::GoBack(Vireo::Engine& engine, Fade& fade) {
    if (making.Poll() == LevelMaking::State::MAKING) {
        making.Cancel();
        Vireo::Log::Write("Making a level: cancelled");
    }
    engine.screens.back() = SCREEN_LEVEL_SELECT;
    engine.audio.PlayMusic(-1, AssetKeys::TITLE_MUSIC);
    fade.alpha = 255.0f;
    fade.rising = false;
    fade.active = true;
}

void MakingScreen::Update(Vireo::Engine& engine, Fade& fade, GameScreen& game) {
    StartRequested(game);
    ++ticks;
    const Vireo::Font* font = engine.fonts.PeekFont(LARGE_FONT);
    const int captionWidth = font != nullptr ? font->GetTextSize(cancelButton.text).w : 0;
    cancelButton.SetRect(Vireo::Rect(engine.display->GetWindowWidth() / 2 - captionWidth / 2,
                                     TitleY(engine) + BUTTON_BELOW_TITLE, 0, 0));
    cancelButton.enabled = !fade.active;
    cancelButton.Update(engine);
    focus.Update(engine, {&cancelButton});
    if (cancelButton.clicked || engine.actions.IsPressed(ACTION_BACK)) {
        GoBack(engine, fade);
        return;
    }
    PlayWhenMade(engine, fade, game);
}

void MakingScreen::Draw(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const Vireo::CameraOff windowPixels(display);
    const int width = display.GetWindowWidth();
    display.DrawTexture(engine.textures.GetTexture(BACKGROUND_TEXTURE),
                        Vireo::Rect(0, 0, width, display.GetWindowHeight()));
    const int title = TitleY(engine);
    Vireo::Font* small = engine.fonts.GetFont(SMALL_FONT);
    if (!failure.empty()) {
        display.DrawText(small, Vireo::Utf8ToWide(failure), Vireo::Rect(width / 2, title, 0, 0),
                         CAPTION_COLOR, Vireo::ALIGN_CENTER);
        cancelButton.Draw(engine);
        return;
    }
    display.DrawText(engine.fonts.GetFont(LARGE_FONT), u"Making a level\u2026",
                     Vireo::Rect(width / 2, title, 0, 0), CAPTION_COLOR, Vireo::ALIGN_CENTER);
    display.DrawText(small, Vireo::Utf8ToWide(caption),
                     Vireo::Rect(width / 2, title + CAPTION_BELOW_TITLE, 0, 0), CAPTION_COLOR,
                     Vireo::ALIGN_CENTER);
    const int rowWidth = DOTS * DOT_SIZE + (DOTS - 1) * DOT_GAP;
    for (int dot = 0; dot < DOTS; ++dot) {
        const Vireo::Rect box(width / 2 - rowWidth / 2 + dot * (DOT_SIZE + DOT_GAP),
                              title + MARK_BELOW_TITLE + CAPTION_BELOW_TITLE / 2, DOT_SIZE,
                              DOT_SIZE);
        display.FillRect(box, dot == LitDot() ? CAPTION_COLOR : UNLIT_DOT);
    }
    cancelButton.Draw(engine);
}

}  // namespace Tessaly
