/*
 * Carries the player from a request for a generated level to playing it, or back to the level
 * select. Each tick, Update first takes up a waiting request, which resets the texts and the tick
 * count and starts the making, then sees to the button, and last polls the making unless the
 * player has just gone back. A finished level is handed to the play screen, which replaces this
 * one on the screen stack. A failure leaves its text in failure, and Draw goes by that text being
 * empty or not to choose between the moving dots and the error.
 */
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
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

using AssetKeys::BACKGROUND_TEXTURE;
using AssetKeys::LARGE_FONT;
using AssetKeys::SMALL_FONT;

constexpr int DOT_SIZE = 12;
constexpr int DOT_GAP = 14;
// Serves twice: TitleY lifts the title this far above the middle of the window, so title +
// MARK_BELOW_TITLE is the middle again, and the dots hang a little below that.
constexpr int MARK_BELOW_TITLE = 70;
constexpr int CAPTION_BELOW_TITLE = 44;
constexpr int BUTTON_BELOW_TITLE = 150;
const Vireo::Color UNLIT_DOT(80, 45, 0, 255);
// Translators: the generator's reason, in English, follows.
constexpr const char* FAILED_LINE = Vireo::TrMark("Could not make a level: %s.");

// Translators: the caption under "Making a level…": the date, then the width, the height and
// the difficulty ("Daily level of 2026-12-17 (40 x 30, normal)").
constexpr const char* DAILY_CAPTION = Vireo::TrMark("Daily level of %s (%s x %s, %s)");
// Translators: the level's number in the run, its width, height and difficulty.
constexpr const char* ENDLESS_CAPTION = Vireo::TrMark("Endless: level %s (%s x %s, %s)");

// The words the caption names a difficulty by on screen; the log keeps the generator's own.
const char* ShownDifficulty(Difficulty difficulty) {
    // There is no default case, so a compiler that checks switches over enums can point out a
    // difficulty added later without a word here. The return after the switch covers a value
    // outside the three named ones.
    switch (difficulty) {
        case Difficulty::EASY:
            return Vireo::TrMarkIn("difficulty", "easy");
        case Difficulty::NORMAL:
            return Vireo::TrMarkIn("difficulty", "normal");
        case Difficulty::HARD:
            return Vireo::TrMarkIn("difficulty", "hard");
    }
    return Vireo::TrMarkIn("difficulty", "normal");
}

// Both lines take the same four values in the same order, so Describe and DescribeShown can fill
// either one with a single argument list. A kind other than DAILY is captioned as endless.
const char* CaptionLine(const GeneratedLevel& level) {
    return level.kind == GeneratedLevel::Kind::DAILY ? DAILY_CAPTION : ENDLESS_CAPTION;
}

// The date of a daily level, the number of an endless one.
std::string CaptionOrdinal(const GeneratedLevel& level) {
    // step counts from 0 and the player from 1: step 2 is shown as level 3.
    return level.kind == GeneratedLevel::Kind::DAILY ? level.date : std::to_string(level.step + 1);
}

// The English caption for the log. An endless level with step 2, 40 wide and 30 high, gives
// "Endless: level 3 (40 x 30, ...)", ending in the generator's own name for the difficulty.
std::string Describe(const GeneratedLevel& level) {
    return Vireo::FillText(CaptionLine(level),
                           {CaptionOrdinal(level), std::to_string(level.width),
                            std::to_string(level.height), DifficultyBand::Name(level.difficulty)});
}

Vireo::WideString DescribeShown(const GeneratedLevel& level) {
    // The arguments are passed as UTF-8 strings, so the difficulty is translated on its own first
    // and turned back from wide text before it goes into the line.
    const std::string difficulty =
        Vireo::WideToUtf8(Vireo::TrIn("difficulty", ShownDifficulty(level.difficulty)));
    return Vireo::TrFill(CaptionLine(level), {CaptionOrdinal(level), std::to_string(level.width),
                                              std::to_string(level.height), difficulty});
}

// The middle of the window, where the title sits; the rest hangs below it.
int TitleY(const Vireo::Engine& engine) {
    // In a window 720 high the title is at 360 - 70 = 290, and the button, 150 below it, at 440.
    return engine.display->GetWindowHeight() / 2 - MARK_BELOW_TITLE;
}

}  // namespace

MakingScreen::MakingScreen() {
    StyleCaptionButton(cancelButton, Vireo::Tr("Cancel"));
    // With autoSize the button takes its size from its caption, which is why Update can give it a
    // rectangle of zero width and height.
    cancelButton.autoSize = true;
}

void MakingScreen::StartRequested(GameScreen& game) {
    // On a tick without a request nothing is touched, so a making under way, or a failure on show,
    // stays as it is.
    const std::optional<GeneratedLevel> wanted = game.generated.TakeRequest();
    if (!wanted) {
        return;
    }
    caption = Describe(*wanted);
    shownCaption = DescribeShown(*wanted);
    // Draw shows the error for as long as failure holds text, so a failure from an earlier making
    // has to go before the dots can show again.
    failure.clear();
    shownFailure.clear();
    ticks = 0;
    // An earlier failure may have left "Back" on the button.
    cancelButton.SetText(Vireo::Tr("Cancel"));
    focus.focused = 0;
    Vireo::Log::Write("Making a level: " + caption + ", seed " + std::to_string(wanted->seed));
    making.Start(*wanted);
}

void MakingScreen::PlayWhenMade(Vireo::Engine& engine, Fade& fade, GameScreen& game) {
    switch (making.Poll()) {
        case LevelMaking::State::MADE:
            Vireo::Log::Write("Level made: " + making.Wanted().KeepName());
            // The level and the request are read from making, so they are handed over before
            // Cancel is called on it.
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
            // The fixed words of the line keep failure from being empty even when the generator
            // gives no reason, and Draw depends on that. The error is read before Cancel, like the
            // level above.
            failure = Vireo::FillText(FAILED_LINE, {making.Error()});
            shownFailure = Vireo::TrFill(FAILED_LINE, {making.Error()});
            LOG_ERROR(failure);
            making.Cancel();
            // Only the caption changes: a press still ends in GoBack.
            cancelButton.SetText(Vireo::Tr("Back"));
            break;
        case LevelMaking::State::MAKING:
        case LevelMaking::State::IDLE:
            break;
    }
}

void MakingScreen::GoBack(Vireo::Engine& engine, Fade& fade) {
    // Also reached after a failure, when there is no running making to call off and no
    // cancellation to log.
    if (making.Poll() == LevelMaking::State::MAKING) {
        making.Cancel();
        Vireo::Log::Write("Making a level: cancelled");
    }
    engine.screens.back() = SCREEN_LEVEL_SELECT;
    engine.audio.PlayMusic(-1, AssetKeys::TITLE_MUSIC);
    // Full cover that is no longer rising: the level select comes out of black, as the level does
    // in PlayWhenMade.
    fade.alpha = 255.0f;
    fade.rising = false;
    fade.active = true;
}

void MakingScreen::Update(Vireo::Engine& engine, Fade& fade, GameScreen& game) {
    // Comes before the poll in PlayWhenMade, so that a new request has replaced the old making by
    // the time a result is looked for.
    StartRequested(game);
    ++ticks;
    const Vireo::Font* font = engine.fonts.PeekFont(LARGE_FONT);
    // Centres the caption by its measured width: 120 pixels in a window 1280 wide puts the left
    // edge at 640 - 60 = 580. While the font can't be had the width counts as 0, and the button
    // starts at the middle.
    const int captionWidth = font != nullptr ? font->GetTextSize(cancelButton.text).w : 0;
    cancelButton.SetRect(Vireo::Rect(engine.display->GetWindowWidth() / 2 - captionWidth / 2,
                                     TitleY(engine) + BUTTON_BELOW_TITLE, 0, 0));
    cancelButton.enabled = !fade.active;
    cancelButton.Update(engine);
    focus.Update(engine, {&cancelButton});
    // Returns without polling. A level finished in this same tick would otherwise put the play
    // screen on top, over the player's choice to leave.
    if (cancelButton.clicked || engine.actions.IsPressed(ACTION_BACK)) {
        GoBack(engine, fade);
        return;
    }
    PlayWhenMade(engine, fade, game);
}

void MakingScreen::Draw(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    // Has to live until the end of the function, since everything below is placed in window
    // pixels.
    const Vireo::CameraOff windowPixels(display);
    const int width = display.GetWindowWidth();
    display.DrawTexture(engine.textures.GetTexture(BACKGROUND_TEXTURE),
                        Vireo::Rect(0, 0, width, display.GetWindowHeight()));
    const int title = TitleY(engine);
    Vireo::Font* small = engine.fonts.GetFont(SMALL_FONT);
    if (!failure.empty()) {
        display.DrawText(small, shownFailure, Vireo::Rect(width / 2, title, 0, 0), CAPTION_COLOR,
                         Vireo::ALIGN_CENTER);
        cancelButton.Draw(engine);
        return;
    }
    display.DrawText(engine.fonts.GetFont(LARGE_FONT), Vireo::Tr("Making a level…"),
                     Vireo::Rect(width / 2, title, 0, 0), CAPTION_COLOR, Vireo::ALIGN_CENTER);
    display.DrawText(small, shownCaption, Vireo::Rect(width / 2, title + CAPTION_BELOW_TITLE, 0, 0),
                     CAPTION_COLOR, Vireo::ALIGN_CENTER);
    // Five dots and the four gaps between them: 5 * 12 + 4 * 14 = 116. In a window 1280 wide the
    // row starts at 640 - 58 = 582, and each dot is 26 further right, the last one ending at 698.
    const int rowWidth = DOTS * DOT_SIZE + (DOTS - 1) * DOT_GAP;
    for (int dot = 0; dot < DOTS; ++dot) {
        const Vireo::Rect box(width / 2 - rowWidth / 2 + dot * (DOT_SIZE + DOT_GAP),
                              title + MARK_BELOW_TITLE + CAPTION_BELOW_TITLE / 2, DOT_SIZE,
                              DOT_SIZE);
        // LitDot follows ticks: 0 to 7 light the first dot, 8 to 15 the second, and 40 starts
        // again at the first.
        display.FillRect(box, dot == LitDot() ? CAPTION_COLOR : UNLIT_DOT);
    }
    cancelButton.Draw(engine);
}

}  // namespace Tessaly
