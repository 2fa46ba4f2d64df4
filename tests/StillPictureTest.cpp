// An unchanged picture is left on the window instead of being drawn again, on every screen,
// while anything that changes what the player sees is drawn in the same tick.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "Tessaly/Play/Darkness.h"
#include "Tessaly/UI/ScreenId.h"
#include "Vireo/Timer.h"
#include "tests/GameSession.h"

namespace {

class StillPictureTest : public TestSupport::GameTest {
protected:
    void SetUp() override {
        // Read-back after a present shows the window's own pixels on the software renderer.
        environment.Set("SDL_RENDER_DRIVER", "software");
        GameTest::SetUp();
    }

    // Ticks until the events of the last input are behind, then covers the window in red
    // behind the game's back: a tick that draws paints over it, one that does not leaves it.
    void PaintTheWindowRed() {
        Tick(2);
        CoverInRed();
    }

    // Covers the window in red at once, without a tick.
    void CoverInRed() {
        SDL_SetRenderDrawColor(display->renderer, 255, 0, 0, 255);
        SDL_RenderClear(display->renderer);
        SDL_RenderPresent(display->renderer);
        display->SetRenderColor(255, 255, 255);
    }

    bool WindowIsRed() {
        const Vireo::Color shown = PixelAt(700, 700);
        return shown.r == 255 && shown.g == 0 && shown.b == 0;
    }

    // Whether the next tick draws.
    bool NextTickDraws() {
        return DrawsAfter([] {});
    }

    // Whether the tick right after change draws.
    template <typename Change>
    bool DrawsAfter(Change&& change) {
        PaintTheWindowRed();
        change();
        Tick();
        return !WindowIsRed();
    }

    Tessaly::GameScreen& Play() { return screens->game; }

    void PlayInTheLight() {
        Show(Tessaly::SCREEN_GAME);
        Play().run.settings.darknessEnabled = false;
    }

    void PushWindowEvent(Uint8 which) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = which;
        event.window.windowID = SDL_GetWindowID(display->window);
        ASSERT_EQ(1, SDL_PushEvent(&event));
    }
};

TEST_F(StillPictureTest, APlayerStandingStillInTheLightIsNotDrawnAgain) {
    PlayInTheLight();
    EXPECT_FALSE(NextTickDraws());
    EXPECT_FALSE(NextTickDraws());
}

TEST_F(StillPictureTest, AWalkingPlayerIsDrawnEveryTick) {
    PlayInTheLight();
    Key(true, SDLK_RIGHT);
    Tick(3);
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_TRUE(NextTickDraws()) << tick;
    }
    Key(false, SDLK_RIGHT);
}

TEST_F(StillPictureTest, TheDarkIsDrawnExactlyWhenTheLitSquareOrTheBarChanges) {
    Show(Tessaly::SCREEN_GAME);
    ASSERT_TRUE(Play().run.settings.darknessEnabled);
    Play().run.settings.lightDecayRate = 0.08f;
    Tick(3);
    int drawn = 0;
    int still = 0;
    for (int tick = 0; tick < 40; ++tick) {
        const Vireo::Rect& camera = display->camera;
        const Vireo::Rect square = Tessaly::Darkness::LitSquare(camera, Play().run.light);
        const int bar = Tessaly::Darkness::BarWidth(camera.w, Play().run.light);
        const bool draws = NextTickDraws();
        // NextTickDraws runs three ticks; the light moved through all of them.
        const bool changed = !(Tessaly::Darkness::LitSquare(camera, Play().run.light) == square) ||
                             Tessaly::Darkness::BarWidth(camera.w, Play().run.light) != bar;
        if (!changed) {
            EXPECT_FALSE(draws) << tick;
        }
        drawn += draws;
        still += !draws;
    }
    EXPECT_GT(drawn, 0);
    EXPECT_GT(still, 0);
}

TEST_F(StillPictureTest, TheLitSquareIsStillWhileNothingChangesIt) {
    Show(Tessaly::SCREEN_GAME);
    Play().run.settings.lightDecayRate = 0.0f;
    Tick();
    EXPECT_FALSE(NextTickDraws());
    EXPECT_TRUE(DrawsAfter([&] { Play().run.light -= 1.0f; }));
    EXPECT_FALSE(NextTickDraws());
}

TEST_F(StillPictureTest, AResultPanelIsStillOnceTheFadeHasCoveredTheView) {
    Show(Tessaly::SCREEN_GAME);
    Play().run.light = 0.0f;
    Tick(10);
    EXPECT_TRUE(NextTickDraws()) << "the fade is still covering the view";
    Tick(90);
    ASSERT_TRUE(Play().IsOutOfLight());
    EXPECT_FALSE(NextTickDraws());
    // Pointing at a button lights it up at once.
    PointerTo(Play().retryButton.box);
    Tick();
    EXPECT_TRUE(Play().retryButton.hovered);
    EXPECT_FALSE(WindowIsRed());
    EXPECT_FALSE(NextTickDraws());
}

TEST_F(StillPictureTest, AnUncoveredOrResizedWindowIsDrawnAtOnce) {
    PlayInTheLight();
    for (const Uint8 which : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        PaintTheWindowRed();
        Tick();
        ASSERT_TRUE(WindowIsRed());
        PushWindowEvent(which);
        Tick();
        EXPECT_FALSE(WindowIsRed()) << int(which);
    }
}

// A press or a tap lasts one tick and ends without an event, so the tick after any input is
// drawn too.
TEST_F(StillPictureTest, TheTickAfterInputIsDrawnToo) {
    PlayInTheLight();
    Wheel(1);
    Tick();
    SDL_SetRenderDrawColor(display->renderer, 255, 0, 0, 255);
    SDL_RenderClear(display->renderer);
    SDL_RenderPresent(display->renderer);
    display->SetRenderColor(255, 255, 255);
    Tick();
    EXPECT_FALSE(WindowIsRed());
    EXPECT_FALSE(NextTickDraws());
}

TEST_F(StillPictureTest, AnIdleEditorIsNotDrawnAgainButItsScrollingIs) {
    Show(Tessaly::SCREEN_EDITOR);
    EXPECT_FALSE(NextTickDraws());
    Key(true, SDLK_RIGHT);
    Tick(3);
    EXPECT_TRUE(NextTickDraws());
    Key(false, SDLK_RIGHT);
    Tick(2);
    EXPECT_FALSE(NextTickDraws());
}

TEST_F(StillPictureTest, TheEditorIsDrawnWhenTheCaretBlinks) {
    Show(Tessaly::SCREEN_EDITOR);
    Click(screens->editor.newButton.box);
    ASSERT_TRUE(screens->editor.IsShown(Tessaly::EditorDialog::NEW_MAP));
    Click(screens->editor.newDialog.widthBox.position);
    Vireo::GUITextBox& box = screens->editor.newDialog.widthBox;
    ASSERT_TRUE(box.IsFocused());
    // Long halves, so that only the test moves the blink on.
    box.blinkInterval = 100.0;
    box.lastBlink = Vireo::GetTime();
    Tick(2);
    EXPECT_FALSE(NextTickDraws()) << "hidden half";
    EXPECT_TRUE(DrawsAfter([&] { box.lastBlink -= 1.5 * box.blinkInterval; })) << "the caret shows";
    EXPECT_FALSE(NextTickDraws()) << "shown half";
    EXPECT_TRUE(DrawsAfter([&] { box.lastBlink -= box.blinkInterval; }))
        << "the cycle starts again";
    EXPECT_FALSE(NextTickDraws()) << "hidden half of the new cycle";
}

TEST_F(StillPictureTest, TheIdleMenuAndOptionScreenAreStill) {
    screens->mainMenu.Init(*engine);
    Show(Tessaly::SCREEN_MAIN_MENU);
    EXPECT_FALSE(NextTickDraws());
    Show(Tessaly::SCREEN_OPTIONS);
    EXPECT_FALSE(NextTickDraws());
}

TEST_F(StillPictureTest, TheIdleLevelSelectIsStillAndATileLightsUpUnderThePointer) {
    Show(Tessaly::SCREEN_LEVEL_SELECT);
    Tick();
    EXPECT_FALSE(NextTickDraws());
    Tessaly::LevelSelect& select = screens->levelSelect;
    ASSERT_FALSE(select.levelButtons.empty());
    PointerTo(select.levelButtons.front().box);
    Tick();
    EXPECT_TRUE(select.levelButtons.front().hovered);
    EXPECT_FALSE(NextTickDraws());
}

// The tiles are off while the screen fade runs, so a tile under a resting pointer lights up in
// the tick after the fade has ended, with no event to draw it.
TEST_F(StillPictureTest, TheLevelSelectIsDrawnWhenTheEndOfTheFadeLightsATile) {
    Show(Tessaly::SCREEN_LEVEL_SELECT);
    Tessaly::LevelSelect& select = screens->levelSelect;
    Tick();
    ASSERT_FALSE(select.levelButtons.empty());
    PointerTo(select.levelButtons.front().box);
    Tick(3);
    // The fade's last step, uncovering.
    screens->fade.active = true;
    screens->fade.rising = false;
    screens->fade.alpha = 1.0f;
    Tick();
    ASSERT_FALSE(screens->fade.active);
    ASSERT_FALSE(select.levelButtons.front().hovered);
    CoverInRed();
    Tick();
    EXPECT_TRUE(select.levelButtons.front().hovered);
    EXPECT_FALSE(WindowIsRed());
    EXPECT_FALSE(NextTickDraws());
}

// The frame drawn in the fade's last step still shows some of the overlay; the tick that ends
// the fade draws the screen without it.
TEST_F(StillPictureTest, TheTickThatEndsTheFadeDrawsTheScreenWithoutIt) {
    screens->mainMenu.Init(*engine);
    Show(Tessaly::SCREEN_MAIN_MENU);
    Tick(2);
    screens->fade = Tessaly::Fade(150.0f, 100.0f, false, true);
    Tick();
    ASSERT_TRUE(screens->fade.active) << "drawn under an overlay at 50 of 255";
    CoverInRed();
    Tick();
    ASSERT_FALSE(screens->fade.active);
    EXPECT_FALSE(WindowIsRed()) << "the last frame drawn still showed the overlay";
    EXPECT_FALSE(NextTickDraws());
}

// A screen that cannot say whether its picture changed is drawn every tick.
TEST_F(StillPictureTest, AScreenThatDoesNotAnswerIsDrawnEveryTick) {
    Show(99);
    EXPECT_TRUE(NextTickDraws());
    EXPECT_TRUE(NextTickDraws());
}

TEST_F(StillPictureTest, ARunningScreenFadeIsDrawnEveryTick) {
    PlayInTheLight();
    screens->fade.active = true;
    EXPECT_TRUE(NextTickDraws());
    EXPECT_TRUE(NextTickDraws());
}

}  // namespace
