// "Show a way": the route the solver proves from where the player stands, and the stretch of it
// shown as dots. No window: the search and its replay are the rules' alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Tessaly/Play/WayHint.h"
#include "Tessaly/Solver/RouteProof.h"
#include "Tessaly/World/Tile.h"

namespace {

using Tessaly::GridCell;
using Tessaly::KeyHold;
using Tessaly::LevelRun;
using Tessaly::PLAY_PORTAL;
using Tessaly::RouteProof;
using Tessaly::WayHint;

std::unique_ptr<LevelRun> Started(int level) {
    auto run = std::make_unique<LevelRun>();
    const std::string path =
        std::string(TESSALY_SOURCE_DIR) + "/resources/maps/world" + std::to_string(level) + ".sav";
    EXPECT_TRUE(run->Load(Vireo::Utf8ToWide(path))) << path;
    return run;
}

// Plays holds on run as the game would be given them, up to maxTicks ticks or the level's end.
void Play(LevelRun& run, const std::vector<KeyHold>& holds, int maxTicks = 1 << 30) {
    int played = 0;
    for (const KeyHold& hold : holds) {
        for (int tick = 0; tick < hold.ticks && played < maxTicks && !run.IsOver(); ++tick) {
            run.Step({tick == 0 ? hold.keys : hold.keys & ~unsigned{PLAY_PORTAL}});
            ++played;
        }
    }
}

// The level part-way along the solver's own route from its start.
std::unique_ptr<LevelRun> AlongTheRoute(int level, int ticks) {
    auto run = Started(level);
    RouteProof proof;
    EXPECT_EQ(RouteProof::Result::PROVED, proof.Run(run->world)) << "level " << level;
    Play(*run, proof.holds, ticks);
    return run;
}

// Follows the hint's keys from state itself, the level in play, and tells whether they pass it.
::testing::AssertionResult FollowingPasses(LevelRun& state, const RouteProof& hint) {
    Play(state, hint.holds);
    if (!state.IsPassed()) {
        return ::testing::AssertionFailure()
               << "the hint's keys end at tick " << state.ticks << " with light " << state.light
               << ", not on the finish";
    }
    return ::testing::AssertionSuccess();
}

struct MidwayCase {
    int level;
    // Ticks of the solver's route played before asking; odd ones leave the player astride tiles.
    int ticks;
    const char* where;
};

class WayFromAStateTest : public testing::TestWithParam<MidwayCase> {};

TEST_P(WayFromAStateTest, AProvedWayFollowedFromThatStatePassesTheLevel) {
    const MidwayCase& midway = GetParam();
    auto state = AlongTheRoute(midway.level, midway.ticks);
    ASSERT_FALSE(state->IsOver());
    RouteProof hint;
    ASSERT_EQ(RouteProof::Result::PROVED, hint.RunFrom(*state)) << midway.where;
    EXPECT_TRUE(hint.report.passed);
    EXPECT_TRUE(FollowingPasses(*state, hint)) << midway.where;
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, WayFromAStateTest,
    testing::Values(MidwayCase{1, 0, "level 1 at its start"},
                    MidwayCase{1, 123, "level 1 astride two tiles"},
                    MidwayCase{4, 101, "level 4 after its first pick-up"},
                    MidwayCase{6, 19, "level 6 just through its first portal"},
                    MidwayCase{6, 400, "level 6 with two of its pick-ups taken"},
                    MidwayCase{11, 160, "level 11 past its portal"},
                    MidwayCase{12, 1203, "level 12 half-way, tight on light"}));

// Wherever a random walk leaves the player, a way shown is one that passes.
TEST(WayFromAStateTest, AfterRandomWalksEveryWayShownPasses) {
    int proved = 0;
    for (const int level : {4, 6, 10}) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            auto state = Started(level);
            std::mt19937 random(seed * 7919u + static_cast<unsigned>(level));
            for (int tick = 0; tick < 150 && !state->IsOver(); ++tick) {
                state->Step({static_cast<unsigned>(random() % 32u)});
            }
            RouteProof hint;
            const RouteProof::Result result = hint.RunFrom(*state);
            if (result != RouteProof::Result::PROVED) {
                EXPECT_EQ(RouteProof::Result::NO_ROUTE, result) << "level " << level;
                continue;
            }
            ++proved;
            EXPECT_TRUE(FollowingPasses(*state, hint)) << "level " << level << " seed " << seed;
        }
    }
    EXPECT_GT(proved, 0) << "no walk left a state with a way to show";
}

// The search and its verdict as the play screen gets them, from its worker thread.
WayHint::Verdict HintFor(const LevelRun& state, WayHint& hint) {
    EXPECT_TRUE(hint.Start(state));
    EXPECT_TRUE(hint.Searching());
    hint.WaitForSearch();
    return hint.Poll();
}

TEST(WayHintTest, TooLittleLightLeftIsRefusedWithTheLineAndNoDots) {
    struct {
        int level;
        int ticks;
        float light;
    } cases[] = {{10, 300, 2.0f}, {12, 1203, 5.0f}, {5, 40, 1.0f}};
    for (const auto& low : cases) {
        auto state = AlongTheRoute(low.level, low.ticks);
        state->light = low.light;
        WayHint hint;
        ASSERT_EQ(WayHint::Verdict::REFUSED, HintFor(*state, hint)) << "level " << low.level;
        EXPECT_EQ(WayHint::NO_WAY_LINE, hint.Line());
        EXPECT_FALSE(hint.Showing());
        EXPECT_TRUE(hint.Stretch().empty());
    }
}

TEST(WayHintTest, ALevelAlreadyLostHasNoWay) {
    auto state = Started(5);
    state->light = 0.05f;
    state->Step({});
    ASSERT_TRUE(state->IsOutOfLight());
    WayHint hint;
    EXPECT_EQ(WayHint::Verdict::REFUSED, HintFor(*state, hint));
    EXPECT_EQ(WayHint::NO_WAY_LINE, hint.Line());
}

// The dots: from the player's tile along the route, at most 12 tiles on, ending early on a
// pick-up or where G is pressed; they show for 300 ticks of play.
TEST(WayHintTest, TheStretchShownEndsAtTwelveTilesAPickUpOrAPortal) {
    for (const auto& [level, ticks] : {std::pair{1, 0}, std::pair{4, 0}, std::pair{6, 0},
                                       std::pair{10, 0}, std::pair{12, 700}}) {
        auto state = AlongTheRoute(level, ticks);
        WayHint hint;
        ASSERT_EQ(WayHint::Verdict::SHOWN, HintFor(*state, hint)) << "level " << level;
        const Tessaly::RoutePlan& plan = hint.Proof().plan;
        const std::vector<GridCell>& stretch = hint.Stretch();
        ASSERT_FALSE(stretch.empty());
        ASSERT_LE(stretch.size(), 1u + WayHint::STRETCH_TILES);
        EXPECT_EQ(plan.start, stretch.front());
        for (std::size_t index = 1; index < stretch.size(); ++index) {
            EXPECT_EQ(plan.steps[index - 1].cell, stretch[index]) << "level " << level;
            EXPECT_FALSE(plan.steps[index - 1].portal);
        }
        const std::size_t shown = stretch.size() - 1;
        if (shown < WayHint::STRETCH_TILES && shown < plan.steps.size()) {
            const GridCell& last = stretch.back();
            const bool onPickUp =
                state->world.tiles.Type(last.column, last.row) == Tessaly::TILE_LIGHT;
            EXPECT_TRUE(onPickUp || plan.steps[shown].portal)
                << "level " << level << ": the stretch stops after " << shown << " tiles";
        }
        EXPECT_EQ(WayHint::SHOW_TICKS, hint.TicksLeft());
        for (int tick = 0; tick < WayHint::SHOW_TICKS; ++tick) {
            ASSERT_TRUE(hint.Showing()) << "tick " << tick;
            hint.Tick();
        }
        EXPECT_FALSE(hint.Showing());
    }
}

TEST(WayHintTest, ClearingDropsARunningSearch) {
    auto state = Started(12);
    WayHint hint;
    ASSERT_TRUE(hint.Start(*state));
    hint.Clear();
    EXPECT_FALSE(hint.Searching());
    EXPECT_EQ(WayHint::Verdict::NONE, hint.Poll());
    EXPECT_TRUE(hint.Line().empty());
}

}  // namespace
