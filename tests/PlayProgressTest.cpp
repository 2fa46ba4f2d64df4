// The play screen and the screens around it with the player's progress: where a run starts,
// what a passed level leaves in the progress file, the pause, the end of the last level, the
// level select and the main menu's new buttons. The whole game runs as the main loop runs it,
// with a private data folder.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Tessaly/Application.h"
#include "Tessaly/Files/MapDirectory.h"
#include "Tessaly/Files/Progress.h"
#include "Tessaly/UI/ScreenId.h"
#include "tests/GameSession.h"

namespace {

using Tessaly::GameScreen;
using Tessaly::Progress;
using TestSupport::FileExists;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

// Adds to the game session what progress tests need: writing and reading the progress file,
// restarting the game on the same data folder, and ending a level without walking through it.
class PlayProgressTest : public TestSupport::GameTest {
protected:
    GameScreen& Game() { return screens->game; }
    Tessaly::ScreenId Current() const { return engine->screens.back(); }
    std::string ProgressFile() const { return MapDirectory() + "progress.txt"; }

    // A progress file with levels 1 to last finished.
    void WriteFinishedUpTo(int last) {
        Progress progress;
        for (int level = 1; level <= last; ++level) {
            // The light and ticks are the same for each level, as these tests only ask which
            // levels are finished.
            progress.RecordPass(level, 100.0f, 1000);
        }
        // The private data folder may not have its map folder yet.
        std::filesystem::create_directories(MapDirectory());
        WriteFile(ProgressFile(), progress.Serialize());
    }

    // The game started again from scratch, as a new run of the program would; the log then
    // holds its start-up lines only.
    void StartAgain() {
        log.Clear();
        // The old screens go before the new ones are built. Assigning the new object directly
        // would construct it while the old one was still alive.
        screens.reset();
        screens = std::make_unique<Tessaly::ScreenManager>();
        screens->Init(*engine);
    }

    // Ticks until the condition holds and returns the number of ticks, 0 if it held from the
    // start. With a limit of 2000, a condition met after tick 2000 still passes; one never met
    // stops the loop at 2001, which fails the check. That failure is not fatal, so the caller
    // carries on.
    template <typename Condition>
    int TickUntil(Condition condition, int limit = 2000) {
        int ticks = 0;
        while (!condition() && ticks <= limit) {
            Tick();
            ++ticks;
        }
        EXPECT_LE(ticks, limit) << "condition not reached";
        return ticks;
    }

    // Puts the player on a finish tile and lets the level end and its panel come up.
    void Finish() {
        // The scan does not stop at the first match: with several finish tiles the player ends up
        // on the last one found.
        for (int column = 0; column < Game().run.world.width; ++column) {
            for (int row = 0; row < Game().run.world.height; ++row) {
                if (Game().run.world.GetTile(column, row).type == Tessaly::TILE_FINISH) {
                    // Tiles are 48 pixels wide and the player 32, so a margin of 8 centres it:
                    // column 5 gives x = 248, and the box ends at 280, inside the tile's 240 to
                    // 288.
                    Game().run.player.Set(column * 48 + 8, row * 48 + 8, 32, 32);
                }
            }
        }
        // One tick for the camera to follow, one for the finish, now in view, to act.
        Tick(2);
        // A failure here leaves Finish only; the test that called it goes on.
        ASSERT_TRUE(Game().run.finished);
        // The panel comes up after the fade has covered the level, hence one more tick once it
        // has.
        TickUntil([&] { return Game().fade.IsCovered(); });
        Tick();
    }

    // Parses the file on disk, not the game's copy in memory, so it shows what a later start would
    // read.
    Progress SavedProgress() {
        Progress saved;
        std::string reason;
        EXPECT_TRUE(saved.Parse(ReadFile(ProgressFile()), reason)) << reason;
        return saved;
    }

    void FocusLost() {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        // The event names the game's own window, as a real one from SDL would. SDL_PushEvent
        // returns 1 when the event was queued and 0 when a filter dropped it.
        event.window.windowID = SDL_GetWindowID(display->window);
        ASSERT_EQ(1, SDL_PushEvent(&event));
    }

    // The play screen on top, its level in play.
    void Play() {
        Show(Tessaly::SCREEN_GAME);
        ASSERT_FALSE(Game().IsOver());
    }
};

TEST_F(PlayProgressTest, ARunStartsAtTheFirstLevelNotFinished) {
    const int count = GameScreen::CountLevels();
    // The case with three finished levels needs a fourth one to start at.
    ASSERT_GE(count, 4) << "the shipped levels";
    const struct {
        const char* name;
        int finished;
        // With every level finished there is no next one, so the expected start is level 1, not
        // count + 1.
        int start;
    } cases[] = {{"new player", 0, 1}, {"three finished", 3, 4}, {"all finished", count, 1}};
    for (const auto& run : cases) {
        // A missing file is no error for remove, so this also works in the first case. It makes
        // each case independent of the one before.
        std::filesystem::remove(ProgressFile());
        if (run.finished > 0) {
            WriteFinishedUpTo(run.finished);
        }
        StartAgain();
        EXPECT_EQ(run.start, Game().level) << run.name;
        EXPECT_TRUE(
            Logged("Loading level: resources/maps/world" + std::to_string(run.start) + ".sav"))
            << run.name << "\n"
            << log;
        EXPECT_TRUE(Logged("Map Loaded!")) << run.name;
    }
}

TEST_F(PlayProgressTest, ADamagedProgressFileIsSetAsideAndTheRunStartsAtLevelOne) {
    std::filesystem::create_directories(MapDirectory());
    WriteFile(ProgressFile(), "Tessaly progress 0\nend\n");
    StartAgain();
    EXPECT_EQ(1, Game().level);
    EXPECT_THAT(log.Messages(),
                testing::Contains(testing::StartsWith("[ERROR] Couldn't read the progress file " +
                                                      ProgressFile() + ": its format version 0")));
    // The damaged text must survive unchanged under the other name, while the normal name becomes
    // free for the next save.
    EXPECT_EQ("Tessaly progress 0\nend\n", ReadFile(MapDirectory() + "progress.bad"));
    EXPECT_FALSE(FileExists(ProgressFile()));

    // The next pass writes a fresh file beside the one set aside.
    Play();
    Finish();
    EXPECT_TRUE(SavedProgress().IsFinished(1));
    EXPECT_EQ("Tessaly progress 0\nend\n", ReadFile(MapDirectory() + "progress.bad"));
}

TEST_F(PlayProgressTest, PassingALevelSavesItsLightAndTicksAndTheNextRunGoesOn) {
    Play();
    // Finish puts the player straight onto the finish, so these ticks are what lifts the saved
    // count above 30.
    Tick(30);
    Finish();
    const Progress saved = SavedProgress();
    ASSERT_TRUE(saved.IsFinished(1));
    // Finish ticks on through the fade after the level has ended. The two counts agree only if the
    // run's counter stopped at the pass.
    EXPECT_EQ(Game().run.ticks, saved.Record(1).fewestTicks);
    // The light may have dropped below zero by the end; the file then holds 0.
    EXPECT_EQ(std::max(Game().run.light, 0.0f), saved.Record(1).bestLight);
    EXPECT_GT(saved.Record(1).fewestTicks, 30);
    EXPECT_FALSE(saved.IsFinished(2));
    // Many ticks ran with the level in its finished state, so saving on each of them would show up
    // here.
    EXPECT_EQ(1, CountLines("Progress saved: " + ProgressFile())) << "saved once per pass";

    StartAgain();
    EXPECT_EQ(2, Game().level);
}

TEST_F(PlayProgressTest, AnOwnMapIsPlayedButNotRecorded) {
    std::filesystem::create_directories(MapDirectory());
    // A copy of level 1, so that a pass credited to a shipped level by mistake would show up as
    // level 1 finished.
    std::filesystem::copy_file("resources/maps/world1.sav", MapDirectory() + "mine.sav");
    Play();
    Game().PlayOwnMap(MapDirectory() + "mine.sav");
    Finish();
    EXPECT_FALSE(FileExists(ProgressFile()));
    EXPECT_FALSE(Game().progress.IsFinished(1));
}

TEST_F(PlayProgressTest, EscapeOrPPausesAndNothingMovesUntilTheKeyAgain) {
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_p}) {
        Play();
        // Starts the level afresh, because the first key's round has moved the player and used up
        // light.
        Game().PlayShippedLevel(1);
        // A level just started from the panel waits for its fade to uncover it; the pause holds
        // the fade too.
        Game().fade = Tessaly::Fade(200.0f, 3.0f, false, true);
        // Right stays down through the pause, so the player would move at once if the run were
        // still stepped.
        Key(true, SDLK_RIGHT);
        Tick(3);
        Press(key);
        ASSERT_TRUE(Game().paused);
        const Vireo::Rect rect = Game().run.player;
        const float light = Game().run.light;
        const float fadeAlpha = Game().fade.alpha;
        const int ticks = Game().run.ticks;
        Tick(60);
        EXPECT_EQ(rect, Game().run.player) << "the right arrow is still held";
        EXPECT_EQ(light, Game().run.light);
        EXPECT_EQ(fadeAlpha, Game().fade.alpha);
        EXPECT_EQ(ticks, Game().run.ticks);

        Press(key);
        EXPECT_FALSE(Game().paused);
        Tick(3);
        // After resuming, the fade moves first and the player waits for it: alpha falls while the
        // position is unchanged.
        EXPECT_LT(Game().fade.alpha, fadeAlpha);
        EXPECT_EQ(rect, Game().run.player) << "still uncovering";
        // The bound keeps a stuck fade from hanging the test; the assertion after the loop reports
        // it.
        for (int tick = 0; tick < 100 && Game().fade.active; ++tick) {
            Tick();
        }
        ASSERT_FALSE(Game().fade.active);
        Tick(3);
        EXPECT_GT(Game().run.player.x, rect.x);
        EXPECT_LT(Game().run.light, light);
        // Released, with a tick to deliver the event, so the second key's round does not start
        // with the arrow still down.
        Key(false, SDLK_RIGHT);
        Tick();
    }
}

TEST_F(PlayProgressTest, LosingTheFocusPauses) {
    Play();
    // This only queues the event; the tick after it handles it.
    FocusLost();
    Tick();
    EXPECT_TRUE(Game().paused);
    Tick(10);
    EXPECT_TRUE(Game().paused) << "it stays paused when the focus comes back";
}

TEST_F(PlayProgressTest, ThePanelOfAFinishedLevelIsNotPaused) {
    Play();
    Finish();
    // Escape and the loss of focus both pause a level in play, so both are tried against the
    // finished one.
    Press(SDLK_ESCAPE);
    FocusLost();
    Tick();
    EXPECT_FALSE(Game().paused);
}

TEST_F(PlayProgressTest, RestartOnThePauseReadsTheLevelAgain) {
    Play();
    Key(true, SDLK_RIGHT);
    Tick(20);
    Key(false, SDLK_RIGHT);
    // Emptied by hand, so that the pickups can match the world's lights again only if the restart
    // refilled them.
    Game().run.pickups.clear();
    Press(SDLK_ESCAPE);
    Tick();
    log.Clear();
    PointerTo(Game().pausePanel.restartButton.box);
    Button(true);
    Tick();
    // The restart acts on the press. The release is queued without another tick, which could move
    // the fresh run on from the 0 ticks expected below.
    Button(false);
    EXPECT_FALSE(Game().paused);
    EXPECT_TRUE(Logged("Loading level: resources/maps/world1.sav")) << log;
    EXPECT_EQ(static_cast<int>(Game().run.world.startX), Game().run.player.x);
    EXPECT_EQ(Game().run.world.lightSettings.defaultLightLevel, Game().run.light);
    EXPECT_EQ(Game().run.world.lights, Game().run.pickups);
    EXPECT_EQ(0, Game().run.ticks);
}

TEST_F(PlayProgressTest, ThePauseLeadsToTheMenuAndToTheLevelsAndResumesFromThem) {
    const struct {
        // A pointer to member lets the table name a button of the pause panel, which is looked up
        // on the running game inside the loop.
        Vireo::GUIButton Tessaly::PausePanel::*button;
        Tessaly::ScreenId screen;
    } cases[] = {{&Tessaly::PausePanel::mainMenuButton, Tessaly::SCREEN_MAIN_MENU},
                 {&Tessaly::PausePanel::levelsButton, Tessaly::SCREEN_LEVEL_SELECT}};
    for (const auto& choice : cases) {
        Play();
        // The first case leaves the game paused, and Escape toggles: without this reset it would
        // resume the level in the second case.
        Game().paused = false;
        Press(SDLK_ESCAPE);
        Tick();
        Click((Game().pausePanel.*choice.button).box);
        EXPECT_EQ(choice.screen, Current());
        EXPECT_TRUE(screens->fade.IsCovered()) << "it comes out from black";
        EXPECT_TRUE(Game().paused) << "\"Play\" brings the level back where it was left";
    }
}

TEST_F(PlayProgressTest, AfterTheLastLevelAllLevelsFinishedLeadsToTheLevelSelect) {
    const int last = GameScreen::CountLevels();
    Play();
    // Jumps straight to the last level, so the ones before it remain unfinished in the progress
    // file.
    Game().PlayShippedLevel(last);
    Finish();
    log.Clear();
    Click(Game().nextLevelButton.box);
    EXPECT_TRUE(Game().allFinished);
    EXPECT_EQ(last, Game().level);
    // The log was cleared before the click, so such a line would mean an attempt to open a level
    // beyond the last.
    EXPECT_FALSE(log.AnyHolds("Couldn't open map!")) << log;
    // The click has already used some of the message's time, so the change is only pinned to a
    // span: not yet three ticks before the full count, and done by the full count.
    Tick(GameScreen::ALL_FINISHED_TICKS - 3);
    EXPECT_EQ(Tessaly::SCREEN_GAME, Current());
    Tick(3);
    EXPECT_EQ(Tessaly::SCREEN_LEVEL_SELECT, Current());
    EXPECT_FALSE(Game().allFinished);
    EXPECT_EQ(Game().progress.StartLevel(last), Game().level)
        << "\"Play\" in the menu starts where a new run would";
    EXPECT_FALSE(Game().IsOver());
}

TEST_F(PlayProgressTest, QuitInTheMainMenuEndsTheLoopAsClosingTheWindowDoes) {
    screens->mainMenu.Init(*engine);
    Show(Tessaly::SCREEN_MAIN_MENU);
    PointerTo(screens->mainMenu.quitButton.box);
    Button(true);
    // Calls the main loop's step directly for its result, where false ends the loop. The click
    // only asks to quit, so this step still returns true and the next one, which handles the
    // request, returns false.
    EXPECT_TRUE(Tessaly::RunTick(*display, *engine, *screens)) << "the click itself";
    Button(false);
    EXPECT_FALSE(Tessaly::RunTick(*display, *engine, *screens)) << "the quit it asked for";
    EXPECT_EQ(Tessaly::SCREEN_MAIN_MENU, Current());
}

TEST_F(PlayProgressTest, TheMenuButtonsSitOnTheirRows) {
    screens->mainMenu.Init(*engine);
    Show(Tessaly::SCREEN_MAIN_MENU);
    Tessaly::MainMenu& menu = screens->mainMenu;
    const struct {
        const Vireo::GUIButton* button;
        // Expected vertical centre of the button; the rows are 90 pixels apart. Halving an odd
        // width or height rounds down, hence the tolerance of 1 in the checks. Horizontally, 512
        // is the middle of the 1024 pixel window.
        int row;
    } cases[] = {{&menu.playButton, 250},
                 {&menu.editorButton, 340},
                 {&menu.optionsButton, 430},
                 {&menu.levelsButton, 520},
                 {&menu.quitButton, 610}};
    for (const auto& placed : cases) {
        const Vireo::Rect& box = placed.button->box;
        EXPECT_NEAR(placed.row, box.y + box.h / 2, 1) << Vireo::WideToUtf8(placed.button->text);
        EXPECT_NEAR(512, box.x + box.w / 2, 1) << Vireo::WideToUtf8(placed.button->text);
    }
    Click(menu.levelsButton.box);
    TickUntil([&] { return Current() == Tessaly::SCREEN_LEVEL_SELECT; });
}

// A copy of the game's folder in which shipped level number is a broken file: the rest of
// resources/ links to the real files.
void LayOutBrokenLevel(const std::string& folder, int number) {
    // Taken from the working directory, so this must run before a test switches into the copy. The
    // path is absolute, and so the links work from any folder.
    const std::filesystem::path real = std::filesystem::current_path() / "resources";
    const std::filesystem::path copy = std::filesystem::path(folder) / "resources";
    std::filesystem::create_directories(copy / "maps");
    for (const auto& entry : std::filesystem::directory_iterator(real)) {
        // The maps folder is created for real instead of linked, so that one entry in it can be
        // replaced.
        if (entry.path().filename() != "maps") {
            std::filesystem::create_symlink(entry.path(), copy / entry.path().filename());
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(real / "maps")) {
        std::filesystem::create_symlink(entry.path(), copy / "maps" / entry.path().filename());
    }
    const std::filesystem::path broken =
        copy / "maps" / ("world" + std::to_string(number) + ".sav");
    // The link has to go first: writing through it would overwrite the real level file.
    std::filesystem::remove(broken);
    WriteFile(broken.string(), "not a map\n");
}

// What a level that does not load leaves in the world is the map played before it: it must be
// neither played nor passed in the broken level's name.
TEST_F(PlayProgressTest, ALevelThatCannotBeLoadedShowsAPanelWithBackAndRecordsNothing) {
    std::filesystem::create_directories(MapDirectory());
    WriteFile(MapDirectory() + "broken.sav", "not a map\n");
    TestSupport::TemporaryDirectory game;
    LayOutBrokenLevel(game.Path(), 3);
    const struct {
        const char* name;
        bool shipped;
    } cases[] = {{"a broken map in My levels", false}, {"broken shipped level 3", true}};
    for (const auto& broken : cases) {
        Play();
        // Loads a good level first, so that the failed load has an earlier map to leave behind.
        Game().PlayShippedLevel(2);
        log.Clear();
        {
            // Shipped levels are opened by a relative path, so the broken level 3 is found only
            // while this object lives. The block ends right after the load, which brings the
            // former directory back.
            TestSupport::WorkingDirectory inCopy(game.Path());
            if (broken.shipped) {
                Game().PlayShippedLevel(3);
            } else {
                Game().PlayOwnMap(MapDirectory() + "broken.sav");
            }
        }
        EXPECT_TRUE(Game().loadFailed) << broken.name;
        // Exactly one such line means the load was tried once and not repeated.
        EXPECT_EQ(1, log.CountStarting("[ERROR] Couldn't load map! Its size 0 x 0"))
            << broken.name << "\n"
            << log;
        // Level 2's finish, still in the world, is walked onto.
        for (int column = 0; column < Game().run.world.width; ++column) {
            for (int row = 0; row < Game().run.world.height; ++row) {
                if (Game().run.world.GetTile(column, row).type == Tessaly::TILE_FINISH) {
                    Game().run.player.Set(column * 48 + 8, row * 48 + 8, 32, 32);
                }
            }
        }
        // More than the two ticks that Finish needs for a finish tile to act, so a run still being
        // stepped would have passed by now.
        Tick(10);
        EXPECT_FALSE(Game().run.finished) << broken.name << ": the previous map was played";
        EXPECT_FALSE(Game().progress.IsFinished(3)) << broken.name;
        EXPECT_FALSE(FileExists(ProgressFile())) << broken.name;

        Click(Game().backButton.box);
        EXPECT_EQ(Tessaly::SCREEN_LEVEL_SELECT, Current()) << broken.name;
    }
}

class LevelSelectTest : public PlayProgressTest {
protected:
    Tessaly::LevelSelect& Select() { return screens->levelSelect; }

    // The file must be in place before StartAgain, because progress is read when the screens are
    // set up. With 0 it holds no finished level.
    void ShowWithFinished(int last) {
        WriteFinishedUpTo(last);
        StartAgain();
        Show(Tessaly::SCREEN_LEVEL_SELECT);
        Tick();
    }
};

TEST_F(LevelSelectTest, ATileForEveryShippedLevelOpenUpToTheOneAfterTheLastFinished) {
    ShowWithFinished(2);
    ASSERT_EQ(static_cast<std::size_t>(GameScreen::CountLevels()), Select().levelButtons.size());
    for (std::size_t index = 0; index < Select().levelButtons.size(); ++index) {
        // With levels 1 and 2 finished, indices 0, 1 and 2 are open, and index 3, which is level
        // 4, is the first locked one.
        EXPECT_EQ(index < 3, Select().levelButtons[index].enabled) << "level " << index + 1;
        EXPECT_EQ(Vireo::Utf8ToWide(std::to_string(index + 1)), Select().levelButtons[index].text);
    }
}

TEST_F(LevelSelectTest, ALockedTileDoesNothingAndAnOpenOnePlaysItsLevel) {
    ShowWithFinished(1);
    // Only level 1 is finished, so level 2 is open and index 2, level 3, is locked.
    Click(Select().levelButtons[2].box);
    Tick(3);
    EXPECT_FALSE(screens->fade.active);
    EXPECT_EQ(Tessaly::SCREEN_LEVEL_SELECT, Current());

    Click(Select().levelButtons[1].box);
    EXPECT_TRUE(screens->fade.active);
    TickUntil([&] { return Current() == Tessaly::SCREEN_GAME; });
    EXPECT_EQ(2, Game().level);
    EXPECT_TRUE(Logged("Loading level: resources/maps/world2.sav"));
    EXPECT_EQ("GAME_MUSIC", engine->audio.lastPlayedKey);
}

TEST_F(LevelSelectTest, MyLevelsListsTheMapFolderAsTheEditorDoesAndPlaysTheChosenOne) {
    std::filesystem::create_directories(MapDirectory());
    // The text file holds a real map too, so it can be left out only because of its name.
    for (const char* name : {"zeta.sav", "Alpha.sav", "beta.sav", "notes.txt"}) {
        std::filesystem::copy_file("resources/maps/world2.sav", MapDirectory() + name);
    }
    ShowWithFinished(0);
    EXPECT_EQ(Tessaly::MapFilesOf(Tessaly::ListDirectory(MapDirectory())), Select().mapNames);
    EXPECT_EQ((std::vector<std::string>{"Alpha.sav", "beta.sav", "zeta.sav"}), Select().mapNames);
    ASSERT_EQ(3u, Select().mapButtons.size());
    // The button shows the file name without its ending.
    EXPECT_EQ(u"beta", Select().mapButtons[1].text);

    Click(Select().mapButtons[1].box);
    TickUntil([&] { return Current() == Tessaly::SCREEN_GAME; });
    EXPECT_EQ(Tessaly::LevelSource::OWN_MAP, Game().source);
    EXPECT_EQ(MapDirectory() + "beta.sav", Game().levelPath);
    // The width shows that the map was really loaded, beyond the path being set.
    EXPECT_EQ(22, Game().run.world.width) << "the copy of level 2";
}

// More own maps than rows fit: the keys scroll the list rather than leave maps out of reach.
TEST_F(LevelSelectTest, KeysReachOwnMapsBelowTheShownRowsAndComeBackUp) {
    std::filesystem::create_directories(MapDirectory());
    // Numbers from 10 to 89 give eighty maps, all with two digits, so the names have equal length
    // and sort in numeric order.
    for (int index = 10; index < 90; ++index) {
        std::filesystem::copy_file(
            "resources/maps/world2.sav",
            MapDirectory() + "a maze of many turns " + std::to_string(index) + ".sav");
    }
    ShowWithFinished(0);
    ASSERT_FALSE(Select().mapButtons.back().visible) << "the list must not fit the window";
    // Also true when no map button has the focus, so it can be checked after each press on the way
    // through the other buttons.
    const auto focusedIsShown = [&] {
        for (const Vireo::GUIButton& button : Select().mapButtons) {
            if (button.focused && !button.visible) {
                return false;
            }
        }
        return true;
    };
    int presses = 0;
    // The limit of 100 leaves room for eighty maps and the buttons around them. Counting in the
    // condition makes the first press number 1 in the messages.
    while (!Select().backButton.focused && presses++ < 100) {
        Press(SDLK_DOWN);
        ASSERT_TRUE(focusedIsShown()) << "after " << presses << " presses of Down";
    }
    EXPECT_TRUE(Select().backButton.focused);
    EXPECT_TRUE(Select().mapButtons.back().visible) << "Down went through the last row";
    // The first shown row has moved on, so the last map came into view by scrolling.
    EXPECT_GT(Select().firstMapRow, 0);
    presses = 0;
    while (!Select().levelButtons[0].focused && presses++ < 100) {
        Press(SDLK_UP);
        ASSERT_TRUE(focusedIsShown()) << "after " << presses << " presses of Up";
    }
    EXPECT_TRUE(Select().levelButtons[0].focused);
    // On the way to the first level tile the focus crosses the whole list upwards, which has to
    // scroll it back to its start.
    EXPECT_EQ(0, Select().firstMapRow) << "Up went back through the first row";
}

TEST_F(LevelSelectTest, BackAndEscapeReturnToTheMenu) {
    ShowWithFinished(0);
    Press(SDLK_ESCAPE);
    TickUntil([&] { return Current() == Tessaly::SCREEN_MAIN_MENU; });

    // Shown directly, without the menu's own fade, to try the button as the second way back.
    Show(Tessaly::SCREEN_LEVEL_SELECT);
    Tick();
    Click(Select().backButton.box);
    TickUntil([&] { return Current() == Tessaly::SCREEN_MAIN_MENU; });
}

}  // namespace
