// The "Generated" row of the level select in the whole game, as the main loop runs it: a level
// is made on a worker while "Making a level…" shows, played on the play screen, kept among the
// player's maps, and counted in the progress file as a generated level's, never a shipped one's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "Tessaly/Files/Progress.h"
#include "Tessaly/Generator/DailySeed.h"
#include "Tessaly/UI/ScreenId.h"
#include "tests/GameSession.h"

namespace {

using Tessaly::GameScreen;
using Tessaly::LevelMaking;
using Tessaly::Progress;
using TestSupport::FileExists;
using TestSupport::ReadFile;

class GeneratedLevelPlayTest : public TestSupport::GameTest {
protected:
    GameScreen& Game() { return screens->game; }
    Tessaly::ScreenId Current() const { return engine->screens.back(); }
    Tessaly::GeneratedRow& Row() { return screens->levelSelect.generatedRow; }

    void ShowLevelSelect() {
        Show(Tessaly::SCREEN_LEVEL_SELECT);
        Tick();
    }

    // Ticks while the worker proves the level: the window goes on being drawn meanwhile.
    template <typename Condition>
    void TickUntil(Condition condition) {
        // A deadline rather than a count of ticks: a sanitized build plays ticks and proves
        // levels at speeds of its own.
        // Within the test's own time limit, so that a wait that never ends says where it was.
        const Uint32 deadline = SDL_GetTicks() + 60000;
        int ticks = 0;
        while (!condition() && SDL_GetTicks() < deadline) {
            ++ticks;
            Tick();
            // The worker needs the processor more than the window does.
            if (Current() == Tessaly::SCREEN_MAKING) {
                SDL_Delay(1);
            }
        }
        ASSERT_TRUE(condition()) << "not reached in " << ticks << " ticks, on screen " << Current();
    }

    // Chooses a button of the row and sees the making screen come: by the line it logs as it
    // starts the worker, since a small level can be made and on the play screen in that very
    // tick, when the worker wins the race with the poll right after its start.
    void ChooseAndSeeMaking(const Vireo::GUIButton& button) {
        Click(button.box);
        TickUntil([&] { return log.CountStarting("Making a level: ") > 0; });
    }

    // On to the play screen, and on until the fade has uncovered the level, where its play
    // begins.
    void PlayWhenMade() {
        TickUntil([&] { return Current() == Tessaly::SCREEN_GAME; });
        ASSERT_EQ(Tessaly::LevelSource::GENERATED, Game().source);
        ASSERT_FALSE(Game().IsOver());
        TickUntil([&] { return !screens->fade.active; });
        EXPECT_EQ(0, Game().run.ticks) << "nothing played while the level was covered";
    }

    // Puts the player on the finish and lets the panel come up.
    void Finish() {
        for (int column = 0; column < Game().run.world.width; ++column) {
            for (int row = 0; row < Game().run.world.height; ++row) {
                if (Game().run.world.GetTile(column, row).type == Tessaly::TILE_FINISH) {
                    Game().run.player.Set(column * 48 + 8, row * 48 + 8, 32, 32);
                }
            }
        }
        Tick(2);
        ASSERT_TRUE(Game().IsPassed())
            << "paused " << Game().paused << ", over " << Game().IsOver() << ", light "
            << Game().run.light << " of " << Game().run.settings.defaultLightLevel << " after "
            << Game().run.ticks << " ticks, player at " << Game().run.player.x << ", "
            << Game().run.player.y << ", focus lost " << engine->focusLost << ", pad removed "
            << engine->padRemoved;
        TickUntil([&] { return Game().fade.IsCovered(); });
        Tick();
    }

    Progress SavedProgress() {
        Progress saved;
        std::string reason;
        EXPECT_TRUE(saved.Parse(ReadFile(MapDirectory() + "progress.txt"), reason)) << reason;
        return saved;
    }
};

TEST_F(GeneratedLevelPlayTest, TheDailyLevelIsMadePlayedRecordedAndKept) {
    const std::string today = Tessaly::DateText(Tessaly::DateOf(std::time(nullptr)));
    ShowLevelSelect();
    ChooseAndSeeMaking(Row().dailyButton);
    EXPECT_TRUE(Logged("Making a level: Daily level of " + today + " (40 x 30, normal), seed " +
                       std::to_string(Tessaly::DailySeed(Tessaly::DateOf(std::time(nullptr))))))
        << log;
    PlayWhenMade();
    EXPECT_EQ(40, Game().run.world.width);
    EXPECT_EQ(30, Game().run.world.height);

    Finish();
    EXPECT_EQ(u"Levels", Game().nextLevelButton.text);
    const Progress saved = SavedProgress();
    ASSERT_NE(nullptr, saved.generated.Daily(today)) << ReadFile(MapDirectory() + "progress.txt");
    EXPECT_EQ(Game().run.ticks, saved.generated.Daily(today)->fewestTicks);
    EXPECT_FALSE(saved.IsFinished(Game().level)) << "no shipped level is passed by it";

    // By keys, as a player without a mouse: Down from the way on reaches it under the row.
    Press(SDLK_DOWN);
    ASSERT_TRUE(Game().generated.keepButton.focused);
    Press(SDLK_RETURN);
    const std::string kept = MapDirectory() + "daily-" + today + ".sav";
    ASSERT_TRUE(FileExists(kept)) << log;
    EXPECT_EQ(u"Kept as daily-" + Vireo::Utf8ToWide(today) + u".sav",
              Game().generated.keepButton.text);
    Tessaly::World loaded{Tessaly::World::Blank{}};
    ASSERT_TRUE(loaded.Load(Vireo::Utf8ToWide(kept)));
    EXPECT_EQ(40, loaded.width);
    EXPECT_EQ(Game().run.world.lights.size(), loaded.lights.size());

    // It is among "My levels" now.
    Click(Game().nextLevelButton.box);
    TickUntil([&] { return Current() == Tessaly::SCREEN_LEVEL_SELECT; });
    Tick();
    EXPECT_EQ(std::vector<std::string>{"daily-" + today + ".sav"}, screens->levelSelect.mapNames);
}

// The game's own levels are made in a blink; this one, far larger, keeps the worker busy for
// seconds, while the window goes on with its moving mark.
TEST_F(GeneratedLevelPlayTest, TheMarkMovesWhileMakingAndEscapeCancelsAndGoesBack) {
    Tessaly::GeneratedLevel large = Tessaly::GeneratedLevel::Endless(1000, 5);
    large.width = 1000;
    large.height = 1000;
    Game().generated.Request(large);
    Show(Tessaly::SCREEN_MAKING);
    const int firstDot = screens->making.LitDot();
    Tick(Tessaly::MakingScreen::TICKS_PER_DOT);
    EXPECT_NE(firstDot, screens->making.LitDot());
    ASSERT_EQ(LevelMaking::State::MAKING, screens->making.making.Poll());
    Press(SDLK_ESCAPE);
    EXPECT_EQ(LevelMaking::State::IDLE, screens->making.making.Poll());
    EXPECT_TRUE(Logged("Making a level: cancelled"));
    TickUntil([&] { return Current() == Tessaly::SCREEN_LEVEL_SELECT; });
    EXPECT_NE(Tessaly::LevelSource::GENERATED, Game().source);
}

// A pass lengthens the run and leads to the run's next level; running out of light ends it.
TEST_F(GeneratedLevelPlayTest, EndlessGoesOnAfterAPassAndEndsAtAFailure) {
    ShowLevelSelect();
    ChooseAndSeeMaking(Row().endlessButton);
    PlayWhenMade();
    EXPECT_EQ(20, Game().run.world.width) << "a run starts with a small easy level";
    Finish();
    EXPECT_EQ(1, SavedProgress().generated.endlessRun);

    Click(Game().nextLevelButton.box);
    TickUntil([&] { return Game().generated.info.step == 1; });
    PlayWhenMade();
    EXPECT_EQ(24, Game().run.world.width) << "the run's second level is larger";
    EXPECT_EQ(1, log.Count("Making a level: Endless: level 2 (24 x 18, easy), seed " +
                           std::to_string(Game().generated.info.seed)));

    Game().run.settings.darknessEnabled = true;
    Game().run.light = 0.05f;
    Tick(2);
    ASSERT_TRUE(Game().IsOutOfLight());
    const Progress saved = SavedProgress();
    EXPECT_EQ(0, saved.generated.endlessRun);
    EXPECT_EQ(1, saved.generated.endlessBest);
    EXPECT_EQ(u"New run", Game().retryButton.text);
}

}  // namespace
