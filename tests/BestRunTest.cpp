// A level played in the whole game with real key events, its run kept in the data folder, and
// every kept run replayed without a window to what the progress file holds; the kept run
// watched from the level select, and the way shown on asking, with the mark it leaves.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tessaly/Files/Progress.h"
#include "Tessaly/Play/RunViewer.h"
#include "Tessaly/Play/WayHint.h"
#include "Tessaly/Runs/BestRuns.h"
#include "Tessaly/Runs/RunFile.h"
#include "Tessaly/Solver/RouteProof.h"
#include "Tessaly/UI/ScreenId.h"
#include "tests/GameSession.h"

namespace {

using Tessaly::BestRuns;
using Tessaly::GameScreen;
using Tessaly::KeyHold;
using Tessaly::RunResult;

class BestRunTest : public TestSupport::GameTest {
protected:
    GameScreen& Game() { return screens->game; }

    // The solver's route through the level in play, one entry a tick.
    std::vector<unsigned> RouteTicks() {
        auto map = std::make_unique<Tessaly::LevelRun>();
        EXPECT_TRUE(map->Load(Vireo::Utf8ToWide(Game().levelPath)));
        Tessaly::RouteProof proof;
        EXPECT_EQ(Tessaly::RouteProof::Result::PROVED, proof.Run(map->world));
        return TicksOf(proof.holds);
    }

    // Walks the route with the default keys, as a player at the keyboard: a key goes down
    // when its action starts and up when it ends; G goes down on the tick of its press.
    // waitTicks idle ticks first make a slower pass.
    void Walk(const std::vector<unsigned>& route, int waitTicks = 0) {
        Tick(waitTicks);
        const struct {
            unsigned bit;
            SDL_Keycode key;
        } keys[] = {{Tessaly::PLAY_UP, SDLK_UP},
                    {Tessaly::PLAY_DOWN, SDLK_DOWN},
                    {Tessaly::PLAY_LEFT, SDLK_LEFT},
                    {Tessaly::PLAY_RIGHT, SDLK_RIGHT},
                    {Tessaly::PLAY_PORTAL, SDLK_g}};
        unsigned held = 0;
        for (std::size_t tick = 0; tick < route.size() && !Game().IsOver(); ++tick) {
            const unsigned wanted = route[tick];
            for (const auto& key : keys) {
                if ((wanted & key.bit) != (held & key.bit)) {
                    Key((wanted & key.bit) != 0, key.key);
                }
            }
            held = wanted;
            Tick();
        }
        for (const auto& key : keys) {
            if ((held & key.bit) != 0) {
                Key(false, key.key);
            }
        }
        Tick();
    }

    // The holds of a route as Walk takes them, one entry a tick.
    static std::vector<unsigned> TicksOf(const std::vector<KeyHold>& holds) {
        std::vector<unsigned> ticks;
        for (const KeyHold& hold : holds) {
            ticks.push_back(hold.keys);
            ticks.insert(ticks.end(), static_cast<std::size_t>(hold.ticks - 1),
                         hold.keys & ~unsigned{Tessaly::PLAY_PORTAL});
        }
        return ticks;
    }

    // Ticks until done() or limit ticks; whether done() came true.
    template <typename Done>
    bool TickUntil(Done done, int limit) {
        for (int tick = 0; tick < limit && !done(); ++tick) {
            Tick();
        }
        return done();
    }

    Tessaly::Progress SavedProgress() {
        Tessaly::Progress saved;
        std::string reason;
        EXPECT_TRUE(saved.Parse(TestSupport::ReadFile(MapDirectory() + "progress.txt"), reason))
            << reason;
        return saved;
    }

    // Every kept run, replayed on its shipped level without a window, ends as the progress
    // file says the level's best pass did; returns how many were checked.
    int ExpectKeptRunsAgreeWithProgress() {
        const Tessaly::Progress saved = SavedProgress();
        int checked = 0;
        for (const auto& entry : std::filesystem::directory_iterator(MapDirectory() + "runs")) {
            Tessaly::RunRecord run;
            std::string reason;
            EXPECT_TRUE(Tessaly::RunFile::Read(entry.path().string(), run, reason)) << reason;
            RunResult result;
            EXPECT_TRUE(BestRuns::ReplayOn(GameScreen::LevelPath(run.level), run, result, reason))
                << reason;
            EXPECT_TRUE(result.passed) << entry.path();
            EXPECT_EQ(saved.Record(run.level).fewestTicks, result.ticks) << entry.path();
            EXPECT_EQ(saved.Record(run.level).bestLight, result.light) << entry.path();
            ++checked;
        }
        return checked;
    }
};

TEST_F(BestRunTest, APassPlayedWithKeysIsKeptAndReplaysToTheSameTickAndLight) {
    Show(Tessaly::SCREEN_GAME);
    ASSERT_EQ(1, Game().level);
    Walk(RouteTicks());
    ASSERT_TRUE(Game().IsPassed());
    const RunResult played = RunResult::Of(Game().run);

    Tessaly::RunRecord kept;
    ASSERT_EQ(BestRuns::Kept::READ, BestRuns::Read(MapDirectory(), 1, kept));
    RunResult replayed;
    std::string reason;
    ASSERT_TRUE(BestRuns::ReplayOn(GameScreen::LevelPath(1), kept, replayed, reason)) << reason;
    EXPECT_TRUE(replayed.passed);
    EXPECT_EQ(played.ticks, replayed.ticks);
    // Bit for bit: the same float, not a near one.
    EXPECT_EQ(played.light, replayed.light);
    EXPECT_EQ(1, ExpectKeptRunsAgreeWithProgress());
}

// A level chosen in a menu is played from the tick its fade has uncovered it: the keys held
// meanwhile move nothing, and the solver's route walked from then on passes it, however tight
// its light. The kept run replays to the same ticks and light.
TEST_F(BestRunTest, ALevelEnteredFromAMenuStartsWhenItCanBeSeen) {
    for (const int level : {1, 5, 13}) {
        for (int finished = 1; finished < level; ++finished) {
            Game().progress.RecordPass(finished, 1.0f, 10000, false);
        }
        if (level == 1) {
            Show(Tessaly::SCREEN_MAIN_MENU);
            Tick();
            Click(screens->mainMenu.playButton.box);
        } else {
            Show(Tessaly::SCREEN_LEVEL_SELECT);
            Tick(2);
            Click(screens->levelSelect.levelButtons[static_cast<std::size_t>(level - 1)].box);
        }
        ASSERT_TRUE(TickUntil([&] { return engine->screens.back() == Tessaly::SCREEN_GAME; }, 400));
        ASSERT_EQ(level, Game().level);
        Key(true, SDLK_DOWN);
        ASSERT_TRUE(TickUntil([&] { return !screens->fade.active; }, 400));
        Key(false, SDLK_DOWN);
        EXPECT_EQ(0, Game().run.ticks) << "level " << level;
        EXPECT_EQ(Game().run.settings.defaultLightLevel, Game().run.light) << "level " << level;
        EXPECT_EQ(0, Game().record.Ticks()) << "level " << level;
        Walk(RouteTicks());
        ASSERT_TRUE(Game().IsPassed()) << "level " << level << ", light " << Game().run.light;
        Tessaly::RunRecord kept;
        ASSERT_EQ(BestRuns::Kept::READ, BestRuns::Read(MapDirectory(), level, kept));
        RunResult replayed;
        std::string reason;
        ASSERT_TRUE(BestRuns::ReplayOn(GameScreen::LevelPath(level), kept, replayed, reason))
            << reason;
        EXPECT_EQ(Game().run.ticks, replayed.ticks) << "level " << level;
        EXPECT_EQ(Game().run.light, replayed.light) << "level " << level;
    }
}

// Level 3 takes a red portal; a slower pass after a quicker one leaves the quicker one kept.
TEST_F(BestRunTest, OnlyTheBestPassIsKeptAndProgressAgreesWithIt) {
    Show(Tessaly::SCREEN_GAME);
    Game().PlayShippedLevel(3);
    const std::vector<unsigned> route = RouteTicks();
    Walk(route);
    ASSERT_TRUE(Game().IsPassed());
    const std::string quick = TestSupport::ReadFile(BestRuns::PathFor(MapDirectory(), 3));
    Game().PlayShippedLevel(3);
    Walk(route, 40);
    ASSERT_TRUE(Game().IsPassed());
    EXPECT_EQ(quick, TestSupport::ReadFile(BestRuns::PathFor(MapDirectory(), 3)));
    EXPECT_EQ(1, ExpectKeptRunsAgreeWithProgress());
}

class RunWatchTest : public BestRunTest {
protected:
    Tessaly::RunViewer& Viewer() { return screens->replay; }
    int Screen() const { return engine->screens.back(); }
};

// Level 1 walked with keys, then "Watch best run" under its tile, chosen with keys: the
// replay pauses, steps a tick on and back, speeds up, ends on the pass the progress file
// holds, and leaves the progress file and the kept run as they were.
TEST_F(RunWatchTest, TheKeptRunPlaysToItsPassPausesStepsAndRecordsNothing) {
    Show(Tessaly::SCREEN_GAME);
    Walk(RouteTicks());
    ASSERT_TRUE(Game().IsPassed());
    const std::string progressFile = TestSupport::ReadFile(MapDirectory() + "progress.txt");
    const std::string runFile = TestSupport::ReadFile(BestRuns::PathFor(MapDirectory(), 1));

    Show(Tessaly::SCREEN_LEVEL_SELECT);
    Tick();
    Tessaly::LevelSelect& select = screens->levelSelect;
    ASSERT_EQ(1, select.watch.level) << "the focus starts on the finished tile 1";
    ASSERT_TRUE(select.watch.button.visible);
    Press(SDLK_DOWN);
    ASSERT_TRUE(select.watch.button.focused) << "Down goes from the tile to the button under it";
    Press(SDLK_RETURN);
    ASSERT_TRUE(TickUntil([&] { return Screen() == Tessaly::SCREEN_REPLAY; }, 400));
    ASSERT_TRUE(Viewer().CanPlay()) << Viewer().problem;
    ASSERT_TRUE(TickUntil([&] { return !screens->fade.active; }, 400));
    EXPECT_EQ(0, Viewer().run.ticks) << "the run waits for the fade that brings it in";

    Tick(20);
    Press(SDLK_SPACE);
    ASSERT_TRUE(Viewer().paused);
    const int pausedAt = Viewer().run.ticks;
    const Vireo::Rect there = Viewer().run.player;
    Tick(10);
    EXPECT_EQ(pausedAt, Viewer().run.ticks) << "nothing moves while paused";
    Press(SDLK_RIGHT);
    EXPECT_EQ(pausedAt + 1, Viewer().run.ticks);
    Press(SDLK_LEFT);
    EXPECT_EQ(pausedAt, Viewer().run.ticks);
    EXPECT_EQ(there, Viewer().run.player) << "a step back is where the run stood";

    Press(SDLK_4);
    Press(SDLK_SPACE);
    ASSERT_FALSE(Viewer().paused);
    const int before = Viewer().run.ticks;
    Tick(10);
    EXPECT_EQ(before + 40, Viewer().run.ticks) << "four ticks of the run a tick";

    ASSERT_TRUE(TickUntil([&] { return Viewer().IsOver(); }, 400));
    EXPECT_TRUE(Viewer().run.IsPassed());
    const Tessaly::LevelRecord best = SavedProgress().Record(1);
    EXPECT_EQ(best.fewestTicks, Viewer().run.ticks);
    EXPECT_EQ(best.bestLight, RunResult::Of(Viewer().run).light);

    Press(SDLK_ESCAPE);
    EXPECT_EQ(Tessaly::SCREEN_LEVEL_SELECT, Screen());
    EXPECT_EQ(progressFile, TestSupport::ReadFile(MapDirectory() + "progress.txt"));
    EXPECT_EQ(runFile, TestSupport::ReadFile(BestRuns::PathFor(MapDirectory(), 1)));
}

// A run that cannot be played says why on the screen, and Escape still leads back.
TEST_F(RunWatchTest, ARunThatCannotBePlayedSaysWhyInstead) {
    Show(Tessaly::SCREEN_GAME);
    Walk(RouteTicks());
    ASSERT_TRUE(Game().IsPassed());
    const std::string path = BestRuns::PathFor(MapDirectory(), 1);
    const std::string kept = TestSupport::ReadFile(path);
    const std::size_t hash = kept.find("map ") + 4;
    const struct {
        std::string file;
        std::string line;
    } cases[] = {
        {kept.substr(0, hash) + std::string(64, '0') + kept.substr(hash + 64),
         BestRuns::MISMATCH_LINE},
        {kept.substr(0, kept.size() / 2), "This run could not be read."},
        {"", "There is no kept run of this level."},
    };
    for (const auto& run : cases) {
        std::filesystem::remove(path);
        if (!run.file.empty()) {
            TestSupport::WriteFile(path, run.file);
        }
        Viewer().Open(1, MapDirectory());
        EXPECT_FALSE(Viewer().CanPlay());
        EXPECT_EQ(run.line, Viewer().problem);
        Show(Tessaly::SCREEN_REPLAY);
        Tick(5);
        EXPECT_EQ(0, Viewer().run.ticks);
        Press(SDLK_ESCAPE);
        EXPECT_EQ(Tessaly::SCREEN_LEVEL_SELECT, Screen());
    }
}

class ShowAWayTest : public BestRunTest {
protected:
    int Screen() const { return engine->screens.back(); }

    // A few steps right off level 1's start, astride two tiles, then the way from there.
    void AskForAWayAStepIn() {
        Key(true, SDLK_RIGHT);
        Tick(12);
        Key(false, SDLK_RIGHT);
        Tick();
        AskForAWay();
    }

    // Pauses, chooses "Show a way" and waits until play resumes with the dots or the panel
    // says why not.
    void AskForAWay() {
        Press(SDLK_ESCAPE);
        ASSERT_TRUE(Game().paused);
        Click(Game().pausePanel.showWayButton.box);
        // However busy the machine, the search ends before the tick that collects it.
        Game().hint.WaitForSearch();
        Tick();
        ASSERT_FALSE(Game().hint.Searching());
    }
};

// Once the way is shown the level stands still, dots up, until a play key is held; then the
// dots show for 300 ticks of play. Followed, the keys the way was proved with pass the level,
// which is then kept with the mark; a later pass made without a hint outranks it, slower as it
// is, in the progress file and the kept run alike.
TEST_F(ShowAWayTest, TheWayShownPassesIsMarkedAndGivesWayToAPassWithoutOne) {
    Show(Tessaly::SCREEN_GAME);
    AskForAWayAStepIn();
    ASSERT_FALSE(Game().paused) << Game().pausePanel.note;
    ASSERT_TRUE(Game().hint.Showing());
    EXPECT_GT(Game().hint.Stretch().size(), 1u);
    EXPECT_TRUE(Game().pausePanel.note.empty());
    const Vireo::Rect player = Game().run.player;
    const float light = Game().run.light;
    const int ticks = Game().run.ticks;
    Tick(120);
    EXPECT_EQ(Tessaly::WayHint::SHOW_TICKS, Game().hint.TicksLeft()) << "no play yet";
    EXPECT_EQ(player, Game().run.player);
    EXPECT_EQ(light, Game().run.light);
    EXPECT_EQ(ticks, Game().run.ticks);
    // The way's own keys, from where it was asked: the first of them starts the clock.
    Walk(TicksOf(Game().hint.Proof().holds));
    ASSERT_TRUE(Game().IsPassed());
    EXPECT_FALSE(Game().hint.Showing()) << "five seconds of play";
    EXPECT_TRUE(SavedProgress().Record(1).withHint);

    Game().PlayShippedLevel(1);
    AskForAWayAStepIn();
    ASSERT_TRUE(Game().hint.Showing());
    Key(true, SDLK_DOWN);
    Tick(Tessaly::WayHint::SHOW_TICKS - 1);
    EXPECT_TRUE(Game().hint.Showing());
    Tick();
    EXPECT_FALSE(Game().hint.Showing()) << "five seconds of play";
    Key(false, SDLK_DOWN);
    Tick();

    Game().PlayShippedLevel(1);
    AskForAWayAStepIn();
    Walk(TicksOf(Game().hint.Proof().holds));
    ASSERT_TRUE(Game().IsPassed());
    EXPECT_TRUE(SavedProgress().Record(1).withHint);
    EXPECT_EQ(1, ExpectKeptRunsAgreeWithProgress());

    Game().PlayShippedLevel(1);
    Walk(RouteTicks(), 400);
    ASSERT_TRUE(Game().IsPassed());
    EXPECT_FALSE(SavedProgress().Record(1).withHint);
    EXPECT_EQ(1, ExpectKeptRunsAgreeWithProgress());

    // And a quicker pass after a hint never replaces it.
    Game().PlayShippedLevel(1);
    AskForAWay();
    ASSERT_TRUE(Game().hint.Showing());
    Walk(TicksOf(Game().hint.Proof().holds));
    ASSERT_TRUE(Game().IsPassed());
    EXPECT_FALSE(SavedProgress().Record(1).withHint);
    EXPECT_EQ(1, ExpectKeptRunsAgreeWithProgress());
}

// Leaving from the pause panel while a way is looked for stops the search: a map whose
// search runs long, 40 x 40 with a pick-up on every other tile, each worth a tile's walk.
TEST_F(ShowAWayTest, LeavingWhileAWayIsLookedForStopsTheSearch) {
    for (const bool toMainMenu : {false, true}) {
        std::string rows = "0 0 2\n40 40\n1 8 0.1 1\n";
        for (int row = 0; row < 40; ++row) {
            for (int column = 0; column < 40; ++column) {
                const bool border = row == 0 || column == 0 || row == 39 || column == 39;
                const char* tile = border                      ? "1"
                                   : row == 1 && column == 1   ? "2"
                                   : row == 38 && column == 38 ? "3"
                                   : (row + column) % 2 == 0   ? "4"
                                                               : "0";
                rows += std::string(tile) + (column < 39 ? " " : "\n");
            }
        }
        TestSupport::WriteFile(MapDirectory() + "slow.sav", rows);
        Show(Tessaly::SCREEN_GAME);
        Game().PlayOwnMap(MapDirectory() + "slow.sav");
        Tick();
        Press(SDLK_ESCAPE);
        ASSERT_TRUE(Game().paused);
        Click(Game().pausePanel.showWayButton.box);
        ASSERT_TRUE(Game().hint.Searching());
        Click(toMainMenu ? Game().pausePanel.mainMenuButton.box
                         : Game().pausePanel.levelsButton.box);
        EXPECT_NE(Tessaly::SCREEN_GAME, engine->screens.back());
        EXPECT_FALSE(Game().hint.Searching()) << "the worker runs on";
    }
}

TEST_F(ShowAWayTest, WithTooLittleLightThePauseSaysThereIsNoWay) {
    Show(Tessaly::SCREEN_GAME);
    Game().PlayShippedLevel(5);
    Tick();
    Game().run.light = 1.0f;
    AskForAWay();
    EXPECT_TRUE(Game().paused);
    EXPECT_EQ(Tessaly::WayHint::NO_WAY_LINE, Game().pausePanel.note);
    EXPECT_FALSE(Game().hint.Showing());
}

// The failed panel offers a way from the second failure of the same level on, from its start.
TEST_F(ShowAWayTest, TheFailedPanelOffersAWayAfterTheSecondFailure) {
    Show(Tessaly::SCREEN_GAME);
    for (int failure = 1; failure <= 2; ++failure) {
        Game().run.light = 0.01f;
        Tick();
        ASSERT_TRUE(Game().IsOutOfLight());
        Tick(200);
        EXPECT_EQ(failure == 2, Game().showWayButton.visible) << "failure " << failure;
        if (failure == 1) {
            Click(Game().retryButton.box);
            ASSERT_FALSE(Game().IsOver());
            ASSERT_TRUE(TickUntil([&] { return !Game().fade.active; }, 100));
        }
    }
    Click(Game().showWayButton.box);
    ASSERT_FALSE(Game().IsOver());
    Game().hint.WaitForSearch();
    Tick();
    ASSERT_TRUE(Game().hint.Showing()) << Game().pausePanel.note;
    EXPECT_FALSE(Game().paused);
    EXPECT_EQ(Game().hint.Proof().plan.start,
              (Tessaly::GridCell{static_cast<int>(Game().run.world.startX) / Tessaly::TILE_SIZE,
                                 static_cast<int>(Game().run.world.startY) / Tessaly::TILE_SIZE}));
}

}  // namespace
