// Menus driven with keys only: one focused button on each screen, moved by the menu
// directions, pressed by Confirm, with Back as the way out.
#include <gtest/gtest.h>

#include "tests/GameSession.h"

namespace {

using Tessaly::SCREEN_GAME;
using Tessaly::SCREEN_LEVEL_SELECT;
using Tessaly::SCREEN_MAIN_MENU;
using Tessaly::SCREEN_OPTIONS;

// The tests read the focused flags of the screens' own buttons, and mostly the target a screen has
// set, rather than anything drawn.
class MenuFocusTest : public TestSupport::GameTest {};

TEST_F(MenuFocusTest, MainMenuMovesDownAndUpAndConfirmChoosesTheFocusedButton) {
    Show(SCREEN_MAIN_MENU);
    Tessaly::MainMenu& menu = screens->mainMenu;
    EXPECT_TRUE(menu.playButton.focused);
    // The arrow and S both mean down. From the top the buttons run Play, Editor, Options, Levels,
    // Quit, so two steps from Play reach Options.
    Press(SDLK_DOWN);
    Press(SDLK_s);
    EXPECT_TRUE(menu.optionsButton.focused);
    EXPECT_FALSE(menu.playButton.focused) << "one focused button at a time";
    Press(SDLK_UP);
    EXPECT_TRUE(menu.editorButton.focused);
    Press(SDLK_DOWN);
    // More presses than needed: from Options, Quit is two steps down. If the focus wrapped round,
    // four steps would end on Editor instead.
    for (int i = 0; i < 4; ++i) {
        Press(SDLK_DOWN);
    }
    EXPECT_TRUE(menu.quitButton.focused) << "the focus stops at the last button";
    // One step up leaves Quit at once, so the extra presses were not saved up. It lands on Levels,
    // which Return then opens.
    Press(SDLK_UP);
    Press(SDLK_RETURN);
    EXPECT_EQ(SCREEN_LEVEL_SELECT, menu.target);
}

TEST_F(MenuFocusTest, ArrowsAndReturnWorkInMenusWhateverTheBindings) {
    // Down and Confirm lose their usual keys here, so the arrow and Return can work only because
    // menus accept them regardless. ApplyTo is needed to carry the changed settings over to the
    // engine's actions.
    screens->settings.controls.keys[Tessaly::ACTION_DOWN] = {SDLK_k, SDLK_UNKNOWN};
    screens->settings.controls.keys[Tessaly::ACTION_CONFIRM] = {SDLK_e, SDLK_UNKNOWN};
    screens->settings.controls.ApplyTo(engine->actions);
    Show(SCREEN_MAIN_MENU);
    // The bound key and the arrow each move one step: Play to Editor, then Editor to Options.
    Press(SDLK_k);
    Press(SDLK_DOWN);
    EXPECT_TRUE(screens->mainMenu.optionsButton.focused);
    Press(SDLK_RETURN);
    EXPECT_EQ(SCREEN_OPTIONS, screens->mainMenu.target);
}

TEST_F(MenuFocusTest, MovingThePointerOntoAButtonTakesTheFocusButARestingOneDoesNot) {
    Show(SCREEN_MAIN_MENU);
    Tessaly::MainMenu& menu = screens->mainMenu;
    PointerTo(menu.levelsButton.box);
    Tick();
    EXPECT_TRUE(menu.levelsButton.focused);
    Press(SDLK_UP);
    // The extra tick gives a resting pointer the chance to take the focus back. A menu that
    // followed the pointer's place rather than its movement would return to Levels here.
    Tick();
    EXPECT_TRUE(menu.optionsButton.focused) << "the pointer still rests on Levels";
}

TEST_F(MenuFocusTest, PausePanelFocusStartsOnResumeAndBackResumes) {
    Show(SCREEN_GAME);
    Tessaly::GameScreen& game = screens->game;
    Press(SDLK_ESCAPE);
    ASSERT_TRUE(game.paused);
    EXPECT_TRUE(game.pausePanel.resumeButton.focused);
    Press(SDLK_DOWN);
    Press(SDLK_DOWN);
    EXPECT_TRUE(game.pausePanel.levelsButton.focused);
    // The panel runs Resume, Restart, Levels, so one step up from Levels is Restart.
    Press(SDLK_UP);
    Press(SDLK_RETURN);
    EXPECT_FALSE(game.paused) << "Restart starts the level again, unpaused";
    Press(SDLK_p);
    ASSERT_TRUE(game.paused);
    EXPECT_TRUE(game.pausePanel.resumeButton.focused) << "each pause starts on Resume";
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(game.paused);
}

TEST_F(MenuFocusTest, ResultPanelButtonsSitSideBySide) {
    Show(SCREEN_GAME);
    Tessaly::GameScreen& game = screens->game;
    // The level is marked as finished by hand instead of being played, and the ticks let the
    // screen react to it.
    game.run.finished = true;
    Tick(2);
    EXPECT_TRUE(game.nextLevelButton.focused);
    Press(SDLK_LEFT);
    EXPECT_TRUE(game.mainMenuButton.focused);
    Press(SDLK_RIGHT);
    EXPECT_TRUE(game.nextLevelButton.focused);
    Press(SDLK_RETURN);
    EXPECT_EQ(2, game.level) << "Next Level pressed with Return";
    // Level 2 is now running, so it has to be marked finished again before Back can be tried on
    // its result panel.
    game.run.finished = true;
    Tick(2);
    Press(SDLK_ESCAPE);
    EXPECT_EQ(SCREEN_MAIN_MENU, engine->screens.back()) << "Back leaves for the menu";
}

TEST_F(MenuFocusTest, LevelSelectSkipsLockedTilesAndBackReturns) {
    Show(SCREEN_LEVEL_SELECT);
    Tick();
    Tessaly::LevelSelect& select = screens->levelSelect;
    ASSERT_FALSE(select.levelButtons.empty());
    EXPECT_TRUE(select.levelButtons[0].focused);
    // No unlocked level lies to the right of level 1, and the loop makes sure the focus did not
    // land on a locked one. Index 0 is level 1, hence the + 1 in the message.
    Press(SDLK_RIGHT);
    for (std::size_t index = 1; index < select.levelButtons.size(); ++index) {
        EXPECT_FALSE(select.levelButtons[index].focused) << "level " << index + 1 << " is locked";
    }
    Press(SDLK_DOWN);
    EXPECT_TRUE(select.backButton.focused);
    Press(SDLK_ESCAPE);
    EXPECT_EQ(SCREEN_MAIN_MENU, select.target);
}

TEST_F(MenuFocusTest, OptionScreenRowsThenTheBottomRowSideBySide) {
    Show(SCREEN_OPTIONS);
    Tessaly::OptionScreen& options = screens->options;
    EXPECT_TRUE(options.fullscreenButton.focused);
    const bool fullscreen = options.fullscreen;
    Press(SDLK_RETURN);
    EXPECT_NE(fullscreen, options.fullscreen) << "Return on the mode button switches it";
    // A second press switches the mode back, so the rest of the test runs in the mode it began
    // with.
    Press(SDLK_RETURN);
    Press(SDLK_DOWN);
    EXPECT_TRUE(options.resolutionButton.focused);
    Press(SDLK_DOWN);
    EXPECT_TRUE(options.musicRow.downButton.focused);
    Press(SDLK_RIGHT);
    EXPECT_TRUE(options.musicRow.upButton.focused);
    // The volume is read just before the press, because the check is for a step of 10 and not for
    // a fixed value.
    const int music = screens->settings.musicVolume;
    Press(SDLK_LEFT);
    Press(SDLK_RETURN);
    EXPECT_EQ(music - 10, screens->settings.musicVolume) << "Return on \"-\" steps it down";
    // Down keeps to the same side of the row: from the music's "-" it reaches the sounds' "-", so
    // Right is needed to get to "+".
    Press(SDLK_DOWN);
    EXPECT_TRUE(options.soundsRow.downButton.focused);
    const int sounds = screens->settings.soundVolume;
    Press(SDLK_RIGHT);
    Press(SDLK_RETURN);
    EXPECT_EQ(sounds + 10, screens->settings.soundVolume) << "Return on \"+\" steps it up";
    Press(SDLK_DOWN);
    EXPECT_TRUE(options.languageButton.focused);
    Press(SDLK_DOWN);
    EXPECT_TRUE(options.backButton.focused) << "the bottom button nearest below";
    // The bottom row runs Controls, Apply, Back from left to right. The focus walks to its far end
    // and returns, so that Return presses Back.
    Press(SDLK_LEFT);
    EXPECT_TRUE(options.applyButton.focused);
    Press(SDLK_LEFT);
    EXPECT_TRUE(options.controlsButton.focused);
    Press(SDLK_RIGHT);
    Press(SDLK_RIGHT);
    EXPECT_TRUE(options.backButton.focused);
    Press(SDLK_RETURN);
    EXPECT_EQ(SCREEN_MAIN_MENU, options.target);
}

}  // namespace
