/*
 * Drives the game tick by tick from the splash screen through the menu, the levels, their result
 * panel, the editor and the options, and checks which screen, fade, music and level each tick
 * leaves. The fixture starts audio, engine and screens, and its helpers build on one another: Tick
 * runs the main loop's step, TickUntil repeats it, and ToMenu, ToGame and Finish bring the game to
 * a known point. Two fades matter: the screen manager's covers a change of screen, the game
 * screen's covers a level and its panel. Buttons answer only once the manager's fade has ended.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "Tessaly/Application.h"
#include "Tessaly/ScreenManager.h"
#include "Tessaly/UI/ScreenId.h"
#include "Vireo/Engine.h"
#include "tests/LogCapture.h"
#include "tests/SdlTestSession.h"
#include "tests/TestSupport.h"
#include "tests/support/SdlEvents.h"

namespace {

using Tessaly::ScreenManager;

// The whole game as the main loop runs it, from the repository root with the real assets, on
// the offscreen video driver and the dummy audio driver. Input arrives as real SDL events. The
// player's folders are private ones: a passed level writes progress there, never in a real
// user's.
class ScreenFlowTest : public TestSupport::RendererTest {
protected:
    void SetUp() override {
        // Set ahead of the base set-up and of the screens' Init, so that whatever looks up these
        // folders at start-up already finds the private ones.
        environment.Set("HOME", userData.Path());
        environment.Set("XDG_DATA_HOME", userData.File("data"));
        environment.Set("XDG_CONFIG_HOME", userData.File("config"));
        RendererTest::SetUp();
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_AUDIO)) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(0, Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096)) << Mix_GetError();
        previous = std::filesystem::current_path();
        // Maps are named by paths relative to the root, such as resources/maps/world2.sav, so the
        // directory has to change before the assets and level 1 are loaded.
        std::filesystem::current_path(TESSALY_SOURCE_DIR);
        engine = std::make_unique<Vireo::Engine>(display.get());
        screens = std::make_unique<ScreenManager>();
        Tessaly::LoadEngineAssets(*display, *engine);
        display->SetRenderColor(255, 255, 255);
        screens->Init(*engine);
    }
    void TearDown() override {
        Mix_CloseAudio();
        // The screens were initialised with the engine, so they go before it.
        screens.reset();
        engine.reset();
        // Still empty when an assertion in SetUp returned before the directory was changed; there
        // is then nothing to go back to.
        if (!previous.empty()) {
            std::filesystem::current_path(previous);
        }
        Mix_Quit();
        RendererTest::TearDown();
    }

    Tessaly::ScreenId Current() const { return engine->screens.back(); }

    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Tessaly::RunTick(*display, *engine, *screens);
        }
    }

    // Ticks until the condition holds; the number of ticks it took.
    template <typename Condition>
    int TickUntil(Condition condition, int limit = 2000) {
        // The condition is tested before each tick, so one that already holds costs none and gives
        // 0. Running past the limit records a failure and leaves the loop, but does not end the
        // test that called.
        int ticks = 0;
        while (!condition()) {
            Tick();
            ++ticks;
            if (ticks > limit) {
                ADD_FAILURE() << "condition not reached in " << limit << " ticks";
                break;
            }
        }
        return ticks;
    }

    // Moves the pointer as a real mouse would (SDL records the position) and presses or
    // releases the left button.
    void PointerTo(const Vireo::Rect& box) {
        SDL_WarpMouseInWindow(display->window, box.x + box.w / 2, box.y + box.h / 2);
    }
    static void LeftButton(bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        // The event's own coordinates stay zero, so callers move the pointer with PointerTo first.
        event.button.button = SDL_BUTTON_LEFT;
        SDL_PushEvent(&event);
    }
    void Click(const Vireo::Rect& box) {
        PointerTo(box);
        LeftButton(true);
        Tick();
        // The release is only queued here; it reaches the game in whichever tick comes next.
        LeftButton(false);
    }

    // A press and a release in the same tick, as a touchpad tap or a quick click sends them.
    void Tap(const Vireo::Rect& box) {
        PointerTo(box);
        LeftButton(true);
        LeftButton(false);
        Tick();
    }

    void ToMenu() {
        TickUntil([&] { return Current() == Tessaly::SCREEN_MAIN_MENU; });
        // The screen changes while still covered, so the fade is waited for separately. The extra
        // tick is needed because the buttons are enabled again only in the tick after the fade
        // ends.
        TickUntil([&] { return !screens->fade.active; });
        Tick();
    }
    // Into the game by "Play", and on until the fade has uncovered the level, where its play
    // begins.
    void ToGame() {
        ToMenu();
        Click(screens->mainMenu.playButton.box);
        TickUntil([&] { return Current() == Tessaly::SCREEN_GAME; });
        // No further tick follows, so the caller gets the level before its first played tick.
        TickUntil([&] { return !screens->fade.active; });
    }
    // Puts the player on the finish tile and lets the level end and its panel come up.
    void Finish() {
        Tessaly::GameScreen& game = screens->game;
        // A level started from the panel is played once its own fade has uncovered it.
        TickUntil([&] { return !game.fade.active; });
        for (int column = 0; column < game.run.world.width; ++column) {
            for (int row = 0; row < game.run.world.height; ++row) {
                if (game.run.world.GetTile(column, row).type == Tessaly::TILE_FINISH) {
                    // A tile is 48 wide and the player 32, so an offset of 8 centres the player:
                    // column 3 gives x = 152, which lies within the tile's 144 to 192.
                    game.run.player.Set(column * 48 + 8, row * 48 + 8, 32, 32);
                }
            }
        }
        // One tick for the camera to follow, one for the finish, now in view, to act.
        Tick(2);
        // A failed assertion returns from this helper only; the calling test carries on.
        ASSERT_TRUE(game.run.finished);
        TickUntil([&] { return game.fade.IsCovered(); });
    }

    TestSupport::TemporaryDirectory userData;
    std::filesystem::path previous;
    std::unique_ptr<Vireo::Engine> engine;
    std::unique_ptr<ScreenManager> screens;
    TestSupport::LogCapture log;
};

TEST_F(ScreenFlowTest, SplashIsCoveredIn183TicksAndTheMenuUpdatesOnThe184th) {
    EXPECT_EQ(Tessaly::SCREEN_SPLASH, Current());
    EXPECT_EQ(20, screens->game.run.world.width) << "level 1 is loaded at start-up";
    // The count runs on through the whole test: 182 ticks here, covered on the 183rd, switched on
    // the 184th, which also takes the first step of uncovering. Then 181 and 1 more make 366, and
    // the buttons come back on the 367th.
    Tick(182);
    EXPECT_EQ(Tessaly::SCREEN_SPLASH, Current());
    EXPECT_TRUE(screens->fade.rising);
    Tick();
    EXPECT_FALSE(screens->fade.rising) << "fully covered on the 183rd tick";
    EXPECT_EQ(Tessaly::SCREEN_SPLASH, Current());
    // The button stays enabled until the menu's update first runs and finds the fade active, so
    // this flag shows whether that update has run.
    EXPECT_TRUE(screens->mainMenu.playButton.enabled);
    Tick();
    EXPECT_EQ(Tessaly::SCREEN_MAIN_MENU, Current());
    EXPECT_EQ("TITLE_MUSIC", engine->audio.lastPlayedKey);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(screens->mainMenu.playButton.enabled) << "the menu's update ran in that tick";
    Tick(181);
    EXPECT_TRUE(screens->fade.active);
    Tick();
    EXPECT_FALSE(screens->fade.active) << "the fade ends in the 366th tick";
    EXPECT_FALSE(screens->mainMenu.playButton.enabled);
    Tick();
    EXPECT_TRUE(screens->mainMenu.playButton.enabled);
}

TEST_F(ScreenFlowTest, MenuButtonsIgnoreClicksWhileTheFadeRuns) {
    TickUntil([&] { return Current() == Tessaly::SCREEN_MAIN_MENU; });
    PointerTo(screens->mainMenu.playButton.box);
    LeftButton(true);
    // Fifty ticks stay well inside the uncovering, which has 182 ticks left after the switch. A
    // target still equal to the menu itself means that nothing was chosen.
    Tick(50);
    EXPECT_EQ(Tessaly::SCREEN_MAIN_MENU, screens->mainMenu.target);
    LeftButton(false);
    Tick();
}

TEST_F(ScreenFlowTest, PlayCoversSwitchesWithGameMusicAndTheLevelWaitsUntilItIsUncovered) {
    ToMenu();
    PointerTo(screens->mainMenu.playButton.box);
    LeftButton(true);
    Tick();
    EXPECT_EQ(Tessaly::SCREEN_GAME, screens->mainMenu.target);
    EXPECT_EQ(MIX_FADING_OUT, Mix_FadingMusic());
    // Held for many frames: still one fade and one switch. Covered at the end of the 183rd
    // tick, so the 184th switches.
    Tick(182);
    EXPECT_EQ(Tessaly::SCREEN_MAIN_MENU, Current());
    EXPECT_TRUE(screens->fade.IsCovered());
    // Taken before the switch, so the later comparison covers the change of screen as well as the
    // fade.
    const Vireo::Rect before = screens->game.run.player;
    engine->keyboard.held.clear();
    ASSERT_TRUE(TestSupport::PushKey(true, SDLK_RIGHT)) << SDL_GetError();
    Tick();
    EXPECT_EQ(Tessaly::SCREEN_GAME, Current());
    EXPECT_EQ("GAME_MUSIC", engine->audio.lastPlayedKey);
    // The switch puts the choice back to the menu's own value, so the button still held down has
    // not chosen again.
    EXPECT_EQ(Tessaly::SCREEN_MAIN_MENU, screens->mainMenu.target);
    LeftButton(false);
    // Right held all the while: the level's clock waits for the level to be seen.
    const Tessaly::LevelRun& run = screens->game.run;
    const float light = run.light;
    const int uncover = TickUntil([&] { return !screens->fade.active; });
    // Uncovering takes 183 steps, and the tick that switched screens already took the first.
    EXPECT_EQ(182, uncover);
    EXPECT_EQ(before, run.player);
    EXPECT_EQ(light, run.light);
    EXPECT_EQ(0, run.ticks);
    EXPECT_EQ(0, screens->game.record.Ticks());
    Tick();
    EXPECT_EQ(before.x + 5, run.player.x) << "the first tick after the fade plays";
    EXPECT_EQ(1, run.ticks);
    ASSERT_TRUE(TestSupport::PushKey(false, SDLK_RIGHT)) << SDL_GetError();
    Tick();
}

TEST_F(ScreenFlowTest, NextLevelLoadsLevelTwoAndUncoversIt) {
    ToGame();
    Finish();
    Tessaly::GameScreen& game = screens->game;
    EXPECT_EQ(1, game.level);
    Tick();
    Click(game.nextLevelButton.box);
    EXPECT_EQ(2, game.level);
    // Level 1 is 20 tiles wide, so the width alone tells the two maps apart.
    EXPECT_EQ(22, game.run.world.width) << "level 2's hall";
    EXPECT_TRUE(log.Logged("Loading level: resources/maps/world2.sav")) << log;
    EXPECT_FALSE(game.run.finished);
    EXPECT_EQ(static_cast<int>(game.run.world.startX), game.run.player.x);
    EXPECT_EQ(game.run.world.lightSettings.defaultLightLevel, game.run.light);
    EXPECT_EQ("GAME_MUSIC", engine->audio.lastPlayedKey);
    EXPECT_TRUE(game.fade.IsCovered());
    // This is the level's own fade, still fully covered after the click's tick and quicker than
    // the manager's: 86 ticks against 183.
    const int uncover = TickUntil([&] { return !game.fade.active; });
    EXPECT_EQ(86, uncover);
}

TEST_F(ScreenFlowTest, RunningOutOfLightThenRetryReadsTheLevelAgain) {
    ToGame();
    Tessaly::GameScreen& game = screens->game;
    // Less light than one tick drains, and no pick-up left to add any, so the next tick ends the
    // level.
    game.run.light = 0.05f;
    game.run.pickups.clear();
    Tick();
    EXPECT_TRUE(game.IsOutOfLight());
    EXPECT_FALSE(game.IsPassed());
    TickUntil([&] { return game.fade.IsCovered(); });
    Tick();
    const int levelBefore = game.level;
    Click(game.retryButton.box);
    EXPECT_EQ(levelBefore, game.level);
    EXPECT_EQ(game.run.world.lightSettings.defaultLightLevel, game.run.light);
    // Play works on the run's own list, emptied above, while the world keeps the full one; equal
    // lists show that the retry filled it again.
    EXPECT_EQ(game.run.world.lights, game.run.pickups);
    EXPECT_FALSE(game.IsOver());
}

TEST_F(ScreenFlowTest, MainMenuFromThePanelAndPlayAgainStartsTheFirstLevelNotFinished) {
    ToGame();
    Finish();
    Tessaly::GameScreen& game = screens->game;
    Tick();
    Click(game.mainMenuButton.box);
    // The panel has already covered the level, so the menu comes up in the click's own tick
    // without a covering fade first.
    EXPECT_EQ(Tessaly::SCREEN_MAIN_MENU, Current());
    // Jumped to covered, and already one step into uncovering by the end of the tick.
    EXPECT_EQ(255.0f - ScreenManager::FADE_SPEED, screens->fade.alpha);
    EXPECT_FALSE(screens->fade.rising);
    EXPECT_TRUE(screens->fade.active);
    TickUntil([&] { return !screens->fade.active; });
    Tick();
    Click(screens->mainMenu.playButton.box);
    TickUntil([&] { return Current() == Tessaly::SCREEN_GAME; });
    EXPECT_FALSE(game.IsOver()) << "a level, not the panel left behind";
    EXPECT_EQ(2, game.level) << "level 1 was passed";
    EXPECT_EQ(0, game.run.ticks);
    EXPECT_FALSE(game.fade.active);

    // With every level finished, "Play" starts level 1.
    for (int level = 1; level <= Tessaly::GameScreen::CountLevels(); ++level) {
        game.progress.RecordPass(level, 1.0f, 100, false);
    }
    TickUntil([&] { return !screens->fade.active; });
    // Puts the menu on top directly instead of finishing a level to reach it. The fade has to be
    // over by now, or the menu would ignore the click below.
    engine->screens.back() = Tessaly::SCREEN_MAIN_MENU;
    Tick();
    Click(screens->mainMenu.playButton.box);
    TickUntil([&] { return Current() == Tessaly::SCREEN_GAME; });
    EXPECT_EQ(1, game.level);
    EXPECT_FALSE(game.IsOver());
}

TEST_F(ScreenFlowTest, PastTheLastLevelNoMapIsLoadedAndTheLevelSelectFollows) {
    ToGame();
    Tessaly::GameScreen& game = screens->game;
    const int last = Tessaly::GameScreen::CountLevels();
    game.PlayShippedLevel(last);
    Finish();
    Tick();
    // Drops the lines logged while the last level was loaded, so the checks below see only what
    // follows the click.
    log.Clear();
    Click(game.nextLevelButton.box);
    EXPECT_EQ(last, game.level);
    EXPECT_TRUE(game.allFinished);
    TickUntil([&] { return Current() == Tessaly::SCREEN_LEVEL_SELECT; });
    EXPECT_FALSE(log.AnyHolds("Couldn't open map!")) << log;
    EXPECT_FALSE(log.AnyHolds("Loading level: resources/maps/world" + std::to_string(last + 1)))
        << log;
}

TEST_F(ScreenFlowTest, ATapOnAMenuButtonChoosesIt) {
    ToMenu();
    for (const auto& [button, screen] :
         {std::pair{&screens->mainMenu.playButton, Tessaly::SCREEN_GAME},
          {&screens->mainMenu.editorButton, Tessaly::SCREEN_EDITOR},
          {&screens->mainMenu.optionsButton, Tessaly::SCREEN_OPTIONS}}) {
        // Each tap leaves a choice made and a fade running, under which the menu would ignore the
        // next button. Both are reset here, before the fade can cover and switch screens, so the
        // menu stays up for all three taps.
        screens->mainMenu.target = Tessaly::SCREEN_MAIN_MENU;
        screens->fade = Tessaly::Fade(0.0f, ScreenManager::FADE_SPEED, true, false);
        Tick();
        Tap(button->box);
        EXPECT_EQ(screen, screens->mainMenu.target);
        EXPECT_TRUE(screens->fade.active);
    }
}

TEST_F(ScreenFlowTest, ATapOnAResultPanelButtonAnswersIt) {
    ToGame();
    Tessaly::GameScreen& game = screens->game;
    Finish();
    Tick();
    Tap(game.nextLevelButton.box);
    EXPECT_EQ(2, game.level);

    // The level's fade must be over before its light drains, since a covered level does not play.
    TickUntil([&] { return !game.fade.active; });
    game.run.light = 0.05f;
    game.run.pickups.clear();
    TickUntil([&] { return game.fade.IsCovered(); });
    Tick();
    Tap(game.retryButton.box);
    EXPECT_FALSE(game.IsOver());

    Finish();
    Tick();
    Tap(game.mainMenuButton.box);
    EXPECT_EQ(Tessaly::SCREEN_MAIN_MENU, Current());
}

TEST_F(ScreenFlowTest, EditorAndOptionsAreEnteredInSilence) {
    for (const auto& [button, screen] :
         {std::pair{&screens->mainMenu.editorButton, Tessaly::SCREEN_EDITOR},
          {&screens->mainMenu.optionsButton, Tessaly::SCREEN_OPTIONS}}) {
        engine->screens.back() = Tessaly::SCREEN_MAIN_MENU;
        screens->fade = Tessaly::Fade(0.0f, ScreenManager::FADE_SPEED, true, false);
        Tick();
        Click(button->box);
        // The init-capture copies the structured binding, which a lambda could not capture by name
        // before C++20.
        TickUntil([&, screen = screen] { return Current() == screen; });
        EXPECT_FALSE(Mix_PlayingMusic());
        // Longer than the 182 ticks of uncovering that remain after a switch, so a screen that
        // fell back to the menu once its fade ended would be noticed.
        Tick(200);
        EXPECT_EQ(screen, Current());
    }
}

}  // namespace
