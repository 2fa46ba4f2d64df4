#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Tessaly/Editor/LevelCheck.h"
#include "Tessaly/Editor/MapCreator.h"
#include "Tessaly/Solver/RouteProof.h"
#include "Tessaly/Solver/RouteSearch.h"
#include "tests/GameSession.h"
#include "tests/LogCapture.h"

namespace {

using Tessaly::Tile;

class EditorCheckTest : public TestSupport::EditorTest {
protected:
    struct Settings {
        bool darkness = true;
        float light = 300.0f;
        float decay = 0.08f;
        float worth = 10.0f;
    };

    // The editor's map drawn in text, as a designer paints it: only the types change, so walls
    // are not solid and the world's start and pick-ups are not the painted ones. '#' wall, '.'
    // floor, 'S' start, 'F' finish, 'L' light, 'B' blue portal, 'r' a red portal leading to
    // (toColumn, toRow).
    void Paint(const std::vector<std::string>& rows, const Settings& settings, int toColumn = -1,
               int toRow = -1) {
        Tessaly::World& world = EditorWorld();
        world.Resize(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
        const std::string codes = ".#SFLrB";
        for (int row = 0; row < world.height; ++row) {
            for (int column = 0; column < world.width; ++column) {
                Tile tile = world.GetTile(column, row);
                tile.type = static_cast<std::int32_t>(codes.find(rows[row][column]));
                tile.solid = false;
                if (rows[row][column] == 'r') {
                    tile.destinationX = static_cast<float>(toColumn);
                    tile.destinationY = static_cast<float>(toRow);
                }
                world.SetTile(column, row, tile);
            }
        }
        world.SetDarknessEnabled(settings.darkness);
        world.SetDefaultLightLevel(settings.light);
        world.SetLightDecayRate(settings.decay);
        world.SetLightWorth(settings.worth);
    }

    // F6, then ticks until the verdict is in. The check runs beside the ticks, so their
    // number varies; the bound only keeps a hung check from hanging the test.
    void CheckAndWait() {
        Press(SDLK_F6);
        for (int tick = 0; tick < 100000 && Editor().check.Running(); ++tick) {
            Tick();
        }
        ASSERT_FALSE(Editor().check.Running());
    }
};

struct VerdictCase {
    const char* name;
    std::vector<std::string> rows;
    bool darkness;
    float light;
    float decay;
    float worth;
    int toColumn;
    int toRow;
    std::string verdict;
};

class EditorCheckVerdictTest : public EditorCheckTest,
                               public testing::WithParamInterface<VerdictCase> {};

TEST_P(EditorCheckVerdictTest, SaysWhetherTheMapCanBeFinishedAndWhyNot) {
    const VerdictCase& c = GetParam();
    Paint(c.rows, {c.darkness, c.light, c.decay, c.worth}, c.toColumn, c.toRow);
    CheckAndWait();
    EXPECT_EQ(c.verdict, Editor().StatusLine());
    EXPECT_TRUE(Logged(c.verdict)) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Maps, EditorCheckVerdictTest,
    testing::Values(
        VerdictCase{"WalkToTheFinish",
                    {"#####", "#S.F#", "#####"},
                    true,
                    300.0f,
                    0.5f,
                    10.0f,
                    -1,
                    -1,
                    "Check: can be finished in 19 ticks with 290.50 light left (96.8%)."},
        VerdictCase{"NoDarkness",
                    {"#####", "#S.F#", "#####"},
                    false,
                    1.0f,
                    5.0f,
                    10.0f,
                    -1,
                    -1,
                    "Check: can be finished in 19 ticks; the map has no darkness."},
        // 5 light lasts 50 updates, not the 87 the corridor takes; the pick-up above it helps,
        // and the share is of the starting light, as solve gives it.
        VerdictCase{"ADetourForLight",
                    {"##########", "###L######", "#S......F#", "##########"},
                    true,
                    5.0f,
                    0.1f,
                    20.0f,
                    -1,
                    -1,
                    "Check: can be finished in 77 ticks with 17.30 light left (346.0%)."},
        VerdictCase{"NoStart",
                    {"#####", "#..F#", "#####"},
                    true,
                    300.0f,
                    0.08f,
                    10.0f,
                    -1,
                    -1,
                    "Check: cannot be finished: the map has no start tile."},
        VerdictCase{"NoFinish",
                    {"#####", "#S..#", "#####"},
                    true,
                    300.0f,
                    0.08f,
                    10.0f,
                    -1,
                    -1,
                    "Check: cannot be finished: the map has no finish tile."},
        // The painted walls are walls, solid or not in the editor's own map.
        VerdictCase{"FinishBehindWalls",
                    {"######", "#S.#F#", "######"},
                    true,
                    300.0f,
                    0.08f,
                    10.0f,
                    -1,
                    -1,
                    "Check: cannot be finished: no finish can be reached from the start."},
        VerdictCase{"PortalIntoADeadEnd",
                    {"########", "#Sr#B#F#", "########"},
                    true,
                    300.0f,
                    0.08f,
                    10.0f,
                    4,
                    1,
                    "Check: cannot be finished: no finish can be reached from the start."},
        VerdictCase{"LightTooShort",
                    {"##########", "#S......F#", "##########"},
                    true,
                    5.0f,
                    0.1f,
                    20.0f,
                    -1,
                    -1,
                    "Check: cannot be finished: the light is too short. The shortest route "
                    "takes about 67 ticks and needs a starting light above 6.6; the map starts "
                    "with 5, and no order of pick-ups makes up for it."}),
    [](const testing::TestParamInfo<VerdictCase>& tested) {
        return std::string(tested.param.name);
    });

TEST_F(EditorCheckTest, TheRouteStaysUntilF6IsPressedAgain) {
    Paint({"#######", "#S#..F#", "#r#B..#", "#######"}, {}, 3, 2);
    CheckAndWait();
    ASSERT_TRUE(Editor().check.HasRoute()) << Editor().StatusLine();
    const Tessaly::RoutePlan& route = Editor().check.Route();
    EXPECT_EQ((Tessaly::GridCell{1, 1}), route.start);
    ASSERT_GE(route.steps.size(), 3u);
    EXPECT_EQ((Tessaly::GridCell{1, 2}), route.steps[0].cell);
    EXPECT_TRUE(route.steps[1].portal);
    EXPECT_EQ((Tessaly::GridCell{3, 2}), route.steps[1].cell);
    EXPECT_EQ((Tessaly::GridCell{5, 1}), route.steps.back().cell);
    Tick(30);
    EXPECT_TRUE(Editor().check.HasRoute());

    Press(SDLK_F6);
    EXPECT_FALSE(Editor().check.HasRoute());
    EXPECT_FALSE(Editor().check.Running());
    EXPECT_EQ("", Editor().StatusLine());
}

// A thin line from centre to centre, a dot where G is pressed, and no line across the jump.
TEST_F(EditorCheckTest, TheRouteIsDrawnThroughTheTileCentres) {
    Paint({"#######", "#S#..F#", "#r#B..#", "#######"}, {}, 3, 2);
    CheckAndWait();
    ASSERT_TRUE(Editor().check.HasRoute());
    UseFreshTarget(400, 200);
    Editor().check.DrawRoute(*engine);
    const Vireo::Color line = PixelAt(72, 96);
    EXPECT_GT(line.r, 200) << "between the start and the portal";
    EXPECT_GT(PixelAt(75, 123).a, 0) << "the G dot on the portal";
    EXPECT_EQ(0, PixelAt(120, 120).a) << "across the jump";
    EXPECT_EQ(0, PixelAt(72, 60).a) << "off the route";
}

// The check's answer belongs to the map it was asked about: an edit drops a running check and
// takes away a verdict already shown.
TEST_F(EditorCheckTest, AnEditCancelsTheCheck) {
    Paint({"#######", "#S....#", "#....F#", "#######"}, {});
    Key(true, SDLK_F6);
    Tick();
    ASSERT_TRUE(Editor().check.Running());
    Key(false, SDLK_F6);
    Editor().selectedTile = Tessaly::TILE_BLOCK;
    PointerOnCell(3, 1);
    Button(true);
    Tick();
    Button(false);
    Tick();
    EXPECT_FALSE(Editor().check.Running());
    EXPECT_EQ("Check: cancelled by an edit.", Editor().StatusLine());
    EXPECT_TRUE(Logged("Check: cancelled by an edit."));
    Tick(10);
    EXPECT_FALSE(Editor().check.HasRoute());
    EXPECT_FALSE(log.AnyHolds("Check: can be finished")) << log;

    // A verdict in, then an undo: gone with its route.
    CheckAndWait();
    ASSERT_TRUE(Editor().check.HasRoute()) << Editor().StatusLine();
    Key(true, SDLK_LCTRL);
    Press(SDLK_z);
    Key(false, SDLK_LCTRL);
    Tick();
    EXPECT_FALSE(Editor().check.HasRoute());
    EXPECT_EQ("", Editor().StatusLine());
}

// The search itself stops when told to, so that a cancelled check on a large map ends soon.
TEST(RouteProofCancelTest, ACancelledProofStopsWithoutAVerdict) {
    Tessaly::World world;
    world.Resize(40, 40);
    world.MakeWalledEmpty();
    Tile start = world.GetTile(1, 1);
    start.type = Tessaly::TILE_START;
    world.SetTile(1, 1, start);
    Tile finish = world.GetTile(38, 38);
    finish.type = Tessaly::TILE_FINISH;
    world.SetTile(38, 38, finish);
    world.startX = 56.0f;
    world.startY = 56.0f;
    const std::atomic<bool> cancel{true};
    Tessaly::RouteSearch search(world, 9.6, 3.0);
    search.cancel = &cancel;
    EXPECT_EQ(Tessaly::RouteSearch::Outcome::CANCELLED, search.Run());

    Tessaly::RouteProof proof;
    EXPECT_EQ(Tessaly::RouteProof::Result::CANCELLED, proof.Run(world, &cancel));
    EXPECT_EQ(Tessaly::RouteSearch::Outcome::CANCELLED, proof.outcome) << "stopped in the search";
}

// The editor's check on the largest map the editor is likely to be left busy with. Both maps are
// 1001 x 1001 tiles, walled around, started at (1, 1).
class LevelCheckCancelTest : public testing::Test {
protected:
    static constexpr int SIDE = 1001;

    LevelCheckCancelTest() : world(Tessaly::World::Blank{}) {
        world.Resize(SIDE, SIDE);
        world.MakeWalledEmpty();
        Set(1, 1, Tessaly::TILE_START);
    }
    void Set(int column, int row, std::int32_t type) {
        Tile tile = world.GetTile(column, row);
        tile.type = type;
        tile.solid = type == Tessaly::TILE_BLOCK;
        world.SetTile(column, row, tile);
    }
    // A corridor that winds across every other row: about five million ticks of walking.
    void MakeSerpentine() {
        for (int row = 2; row < SIDE - 1; row += 2) {
            const int gap = row % 4 == 2 ? SIDE - 2 : 1;
            for (int column = 1; column < SIDE - 1; ++column) {
                Set(column, row, column == gap ? Tessaly::TILE_EMPTY : Tessaly::TILE_BLOCK);
            }
        }
        Set(1, SIDE - 2, Tessaly::TILE_FINISH);
        // Dark, with light for far more than the walk.
        world.SetLightSettings({100000.0f, 0.001f, 10.0f, true});
    }
    // An open dark hall whose light lasts only with pick-ups: the search plans their order
    // over shortest-way tables of the whole grid.
    void MakeDarkHallWithPickUps() {
        Set(SIDE - 2, SIDE - 2, Tessaly::TILE_FINISH);
        for (int pickup = 1; pickup <= 20; ++pickup) {
            Set(pickup * 45, pickup * 45 + 20, Tessaly::TILE_LIGHT);
        }
        world.SetLightSettings({50.0f, 0.1f, 100.0f, true});
    }

    Tessaly::World world;
    Tessaly::LevelCheck check;
};

// Nothing here waits on the clock: the worker counts the ticks it plays, and the flag is looked
// at before every one, so the count after the cancel tells whether it stopped within a tick.
TEST_F(LevelCheckCancelTest, ACancelInTheReplayStopsWithinOneTick) {
    MakeSerpentine();
    TestSupport::LogCapture log;
    ASSERT_TRUE(check.Start(world));
    while (check.TicksPlayed() == 0) {
        std::this_thread::yield();
    }
    check.CancelForEdit();
    EXPECT_FALSE(check.Running());
    check.WaitForDropped();
    EXPECT_LE(check.TicksPlayedAfterCancel(), 1);
    EXPECT_EQ(Tessaly::RouteSearch::Outcome::FOUND, check.Proof().outcome) << "past the search";
    EXPECT_TRUE(check.Proof().holds.empty()) << "cancelled, not finished";
    EXPECT_EQ("Check: cancelled by an edit.", check.Line());
    EXPECT_FALSE(check.Poll());
    EXPECT_FALSE(check.HasRoute());
}

TEST_F(LevelCheckCancelTest, ACancelInTheSearchStopsTheSearch) {
    MakeDarkHallWithPickUps();
    TestSupport::LogCapture log;
    ASSERT_TRUE(check.Start(world));
    ASSERT_TRUE(check.Running());
    check.CancelForEdit();
    EXPECT_FALSE(check.Running());
    check.WaitForDropped();
    EXPECT_EQ(Tessaly::RouteSearch::Outcome::CANCELLED, check.Proof().outcome);
    EXPECT_EQ(0, check.TicksPlayed()) << "no replay was started";
    EXPECT_EQ("Check: cancelled by an edit.", check.Line());
}

}  // namespace
