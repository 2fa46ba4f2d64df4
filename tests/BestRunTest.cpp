// A level played in the whole game with real key events, its run kept in the data folder, and
// every kept run replayed without a window to what the progress file holds.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tessaly/Files/Progress.h"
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
        std::vector<unsigned> ticks;
        for (const KeyHold& hold : proof.holds) {
            ticks.push_back(hold.keys);
            ticks.insert(ticks.end(), static_cast<std::size_t>(hold.ticks - 1),
                         hold.keys & ~unsigned{Tessaly::PLAY_PORTAL});
        }
        return ticks;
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

}  // namespace
