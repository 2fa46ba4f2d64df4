// The rules of play on their own: no window, no SDL. This program links only the rules and
// the solver, so an SDL header creeping into them fails its build.
#include <gtest/gtest.h>

#include <cmath>  // Required for: std::nextafter()
#include <cstdio>
#include <cstdlib>  // Required for: std::abs()
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Tessaly/Rules/LevelRun.h"
#include "Tessaly/World/Tile.h"
#include "Tessaly/World/World.h"
#include "tests/rules/RunDigest.h"

namespace {

using Tessaly::LevelRun;
using Tessaly::LightSettings;
using Tessaly::PLAY_DOWN;
using Tessaly::PLAY_LEFT;
using Tessaly::PLAY_PORTAL;
using Tessaly::PLAY_RIGHT;
using Tessaly::PLAY_UP;
using Tessaly::TickEvents;
using Tessaly::Tile;
using Tessaly::World;
using Vireo::Rect;

constexpr int T = Tessaly::TILE_SIZE;

// Where the loader puts a player standing in the middle of tile (column, row).
constexpr int At(int cell) {
    return cell * T + 8;
}

LightSettings NoDarkness() {
    LightSettings settings;
    settings.darknessEnabled = false;
    return settings;
}

LightSettings Dark(float light, float decay, float worth) {
    LightSettings settings;
    settings.defaultLightLevel = light;
    settings.lightDecayRate = decay;
    settings.lightWorth = worth;
    return settings;
}

// A map drawn in text, painted as the editor paints it (types only): '#' wall, '.' floor,
// 'S' start, 'F' finish, 'L' light, 'b' blue portal, 'r' and 'y' red and yellow portals,
// which lead in reading order to the destinations given.
std::unique_ptr<World> Paint(const std::vector<std::string>& rows,
                             const std::vector<std::pair<int, int>>& destinations,
                             const LightSettings& settings) {
    auto world = std::make_unique<World>(World::Blank{});
    world->Resize(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    const std::string codes = ".#SFLrby";
    size_t portal = 0;
    for (int row = 0; row < world->height; ++row) {
        for (int column = 0; column < world->width; ++column) {
            const char drawn = rows[row][column];
            Tile tile;
            tile.type = static_cast<std::int32_t>(codes.find(drawn));
            if ((drawn == 'r' || drawn == 'y') && portal < destinations.size()) {
                tile.destinationX = static_cast<float>(destinations[portal].first);
                tile.destinationY = static_cast<float>(destinations[portal].second);
                ++portal;
            }
            world->SetTile(column, row, tile);
        }
    }
    world->SetLightSettings(settings);
    return world;
}

// A level started from a painted map, as its file would load, stepped a tick at a time.
class LevelRunTest : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& rows,
               const std::vector<std::pair<int, int>>& destinations = {},
               const LightSettings& settings = NoDarkness()) {
        map = Paint(rows, destinations, settings);
        ASSERT_TRUE(run.StartCopy(*map));
    }
    void Place(int x, int y) {
        run.player = Rect(x, y, LevelRun::PLAYER_SIZE, LevelRun::PLAYER_SIZE);
    }
    TickEvents Step(unsigned actions, int viewWidth = 1024, int viewHeight = 768) {
        return run.Step({actions, viewWidth, viewHeight});
    }

    std::unique_ptr<World> map;
    LevelRun run;
};

// A walled 10 x 10 room with a wall block at (5, 5), which covers x and y 240 to 287.
const std::vector<std::string> ROOM = {
    "##########", "#........#", "#........#", "#........#", "#........#",
    "#....#...#", "#........#", "#........#", "#........#", "##########",
};

struct MoveCase {
    const char* name;
    unsigned actions;
    int dx;
    int dy;
};

void PrintTo(const MoveCase& tested, std::ostream* out) {
    *out << tested.name;
}

class LevelRunMoveTest : public LevelRunTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(LevelRunMoveTest, MovesFiveAlongEachNetAxis) {
    Start(ROOM);
    Place(200, 200);
    const TickEvents events = Step(GetParam().actions);
    EXPECT_EQ(Rect(200 + GetParam().dx, 200 + GetParam().dy, 32, 32), run.player);
    EXPECT_EQ(std::abs(GetParam().dx) + std::abs(GetParam().dy), events.walked);
    EXPECT_FALSE(events.blocked);
    EXPECT_FALSE(events.teleported);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, LevelRunMoveTest,
    ::testing::Values(MoveCase{"None", 0, 0, 0}, MoveCase{"Up", PLAY_UP, 0, -5},
                      MoveCase{"Down", PLAY_DOWN, 0, 5}, MoveCase{"Left", PLAY_LEFT, -5, 0},
                      MoveCase{"Right", PLAY_RIGHT, 5, 0},
                      MoveCase{"UpLeft", PLAY_UP | PLAY_LEFT, -5, -5},
                      MoveCase{"DownRight", PLAY_DOWN | PLAY_RIGHT, 5, 5},
                      MoveCase{"UpDown", PLAY_UP | PLAY_DOWN, 0, 0},
                      MoveCase{"UpDownRight", PLAY_UP | PLAY_DOWN | PLAY_RIGHT, 5, 0},
                      MoveCase{"LeftRightDown", PLAY_LEFT | PLAY_RIGHT | PLAY_DOWN, 0, 5},
                      MoveCase{"All", PLAY_UP | PLAY_DOWN | PLAY_LEFT | PLAY_RIGHT, 0, 0},
                      MoveCase{"PortalOffAPortal", PLAY_PORTAL | PLAY_RIGHT, 5, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct WallCase {
    const char* name;
    unsigned actions;
    int x;
    int y;
    int expectedX;
    int expectedY;
};

void PrintTo(const WallCase& tested, std::ostream* out) {
    *out << tested.name;
}

class LevelRunWallTest : public LevelRunTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(LevelRunWallTest, StopsFlushAgainstTheWall) {
    const WallCase& c = GetParam();
    Start(ROOM);
    Place(c.x, c.y);
    const TickEvents first = Step(c.actions);
    EXPECT_EQ(c.expectedX, run.player.x);
    EXPECT_EQ(c.expectedY, run.player.y);
    const int moved = std::abs(c.expectedX - c.x) + std::abs(c.expectedY - c.y);
    EXPECT_EQ(moved, first.walked);
    EXPECT_EQ(moved < LevelRun::PLAYER_SPEED, first.blocked) << "cut short, or a full step";

    const TickEvents second = Step(c.actions);
    EXPECT_EQ(c.expectedX, run.player.x) << "flush against it, nothing moves";
    EXPECT_EQ(c.expectedY, run.player.y);
    EXPECT_EQ(0, second.walked);
    EXPECT_TRUE(second.blocked);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, LevelRunWallTest,
    ::testing::Values(WallCase{"UpThreeBelow", PLAY_UP, 248, 291, 248, 288},
                      WallCase{"DownThreeAbove", PLAY_DOWN, 248, 205, 248, 208},
                      WallCase{"LeftThreeRight", PLAY_LEFT, 291, 248, 288, 248},
                      WallCase{"RightThreeLeft", PLAY_RIGHT, 205, 248, 208, 248},
                      WallCase{"UpExactlyFive", PLAY_UP, 248, 293, 248, 288},
                      WallCase{"UpWithOneColumnUnderTheWall", PLAY_UP, 209, 291, 209, 288},
                      WallCase{"BorderOnTheLeft", PLAY_LEFT, 50, 100, 48, 100}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(LevelRunTest, SlidesPastAWallItOnlyTouches) {
    Start(ROOM);
    // Flush under the wall block's left neighbour column: moving right along the wall's bottom.
    Place(200, 288);
    const TickEvents events = Step(PLAY_RIGHT);
    EXPECT_EQ(Rect(205, 288, 32, 32), run.player);
    EXPECT_FALSE(events.blocked);
}

// The probes' one-pixel inset lets a walk beside a wall slip the player's left or top edge a
// pixel into it; that slip is kept, but no step takes the player deeper, so the wall holds.
TEST_F(LevelRunTest, AWallThePlayerHasSlippedAPixelIntoStillHolds) {
    // A wall one tile thick at (2, 2), open on every side of it.
    const std::vector<std::string> pillar = {"#####", "#...#", "#.#.#", "#...#", "#####"};
    Start(pillar);
    // Down past the pillar's right side with the left edge one pixel over its column.
    Place(2 * T + 47, T + 8);
    for (int tick = 0; tick < 25; ++tick) {
        Step(PLAY_DOWN);
    }
    EXPECT_EQ(Rect(2 * T + 47, 3 * T + 16, 32, 32), run.player) << "the slip slides on";
    Place(2 * T + 47, 2 * T + 8);
    TickEvents events = Step(PLAY_LEFT);
    EXPECT_EQ(2 * T + 47, run.player.x) << "not into the pillar";
    EXPECT_TRUE(events.blocked);
    // The same from below, with the top edge a pixel over the pillar's row.
    Place(2 * T + 8, 2 * T + 47);
    events = Step(PLAY_UP);
    EXPECT_EQ(2 * T + 47, run.player.y) << "not into the pillar";
    EXPECT_TRUE(events.blocked);
    // Away from the wall the slip is no hindrance.
    Place(2 * T + 47, 2 * T + 8);
    Step(PLAY_RIGHT);
    EXPECT_EQ(2 * T + 52, run.player.x);
}

TEST_F(LevelRunTest, WalksOffAMapWithoutABorderWall) {
    Start({"...", "...", "..."});
    Place(2, 60);
    Step(PLAY_LEFT);
    EXPECT_EQ(-3, run.player.x);
    Step(PLAY_LEFT);
    EXPECT_EQ(-8, run.player.x) << "outside the grid nothing is solid";
}

TEST_F(LevelRunTest, TheViewIsCentredOnThePlayerAfterTheTick) {
    Start(ROOM);
    for (const auto& [width, height] : {std::pair{1024, 768}, {801, 601}}) {
        Place(200, 100);
        const TickEvents events = Step(PLAY_DOWN, width, height);
        const Rect expected(200 + 16 - width / 2, 105 + 16 - height / 2, width, height);
        EXPECT_EQ(expected, events.view) << width << " x " << height;
        EXPECT_EQ(expected, run.View(width, height));
    }
}

// What tiles do to a player wholly inside them, tick by tick: portals, the latch, the finish,
// and which tiles may act at all, from the camera's view before the tick.
struct TickCase {
    unsigned actions;
    // The player's corner after the tick.
    int x;
    int y;
    bool teleported;
    bool passed;
};

struct TileCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> destinations;
    int startX;
    int startY;
    int viewWidth;
    int viewHeight;
    std::vector<TickCase> ticks;
};

void PrintTo(const TileCase& tested, std::ostream* out) {
    *out << tested.name;
}

class LevelRunTileTest : public LevelRunTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(LevelRunTileTest, ActsOnAPlayerWhollyInsideTheTilesInView) {
    const TileCase& c = GetParam();
    Start(c.rows, c.destinations);
    Place(c.startX, c.startY);
    for (size_t tick = 0; tick < c.ticks.size(); ++tick) {
        const TickCase& expected = c.ticks[tick];
        const TickEvents events = Step(expected.actions, c.viewWidth, c.viewHeight);
        EXPECT_EQ(Rect(expected.x, expected.y, 32, 32), run.player) << "tick " << tick + 1;
        EXPECT_EQ(expected.teleported, events.teleported) << "tick " << tick + 1;
        EXPECT_EQ(expected.passed, events.passed) << "tick " << tick + 1;
    }
}

const std::vector<std::string> PORTAL_ROOM = {
    "##########", "#........#", "#.r....F.#", "#........#", "#........#",
    "#........#", "#........#", "#........#", "#........#", "##########",
};

// Portals lead to (column, row) and land the player centred there.
INSTANTIATE_TEST_SUITE_P(
    Maps, LevelRunTileTest,
    ::testing::Values(
        TileCase{"APressInsideARedPortalJumps",
                 PORTAL_ROOM,
                 {{5, 7}},
                 At(2),
                 At(2),
                 1024,
                 768,
                 {{PLAY_PORTAL, At(5), At(7), true, false}}},
        TileCase{"NoPressNoJump",
                 PORTAL_ROOM,
                 {{5, 7}},
                 At(2),
                 At(2),
                 1024,
                 768,
                 {{0, At(2), At(2), false, false}}},
        TileCase{"HalfOnThePortalNoJump",
                 PORTAL_ROOM,
                 {{5, 7}},
                 2 * T + 20,
                 2 * T,
                 1024,
                 768,
                 {{PLAY_PORTAL, 2 * T + 20, 2 * T, false, false}}},
        // The edges count as inside.
        TileCase{"FlushInTheCornerJumps",
                 PORTAL_ROOM,
                 {{5, 7}},
                 2 * T + 16,
                 2 * T + 16,
                 1024,
                 768,
                 {{PLAY_PORTAL, At(5), At(7), true, false}}},
        TileCase{"ARedPortalWithoutDestinationStays",
                 PORTAL_ROOM,
                 {{-1, -1}},
                 At(2),
                 At(2),
                 1024,
                 768,
                 {{PLAY_PORTAL, At(2), At(2), false, false}}},
        TileCase{"ABluePortalIsOnlyALandingPlace",
                 {"#####", "#b.F#", "#####"},
                 {},
                 At(1),
                 At(1),
                 1024,
                 768,
                 {{PLAY_PORTAL, At(1), At(1), false, false}}},
        // Nothing checks that the destination is free: the player lands inside the wall.
        TileCase{"ThePortalLandsInAWall",
                 {"#####", "#y#.#", "#####"},
                 {{2, 1}},
                 At(1),
                 At(1),
                 1024,
                 768,
                 {{PLAY_PORTAL, At(2), At(1), true, false}}},
        // The walk comes after the jump, from where it landed.
        TileCase{"AJumpThenAStep",
                 PORTAL_ROOM,
                 {{5, 7}},
                 At(2),
                 At(2),
                 1024,
                 768,
                 {{PLAY_PORTAL | PLAY_RIGHT, At(5) + 5, At(7), true, false}}},
        // Landing inside a second portal later in the sweep: the latch allows one jump a tick,
        // and a press given again acts again.
        TileCase{
            "OneJumpPerTickThroughTwoPortals",
            {"###########", "#r...y...F#", "###########"},
            {{5, 1}, {8, 1}},
            At(1),
            At(1),
            1024,
            768,
            {{PLAY_PORTAL, At(5), At(1), true, false}, {PLAY_PORTAL, At(8), At(1), true, false}}},
        TileCase{"APortalPressHeldJumpsEveryTick",
                 {"#######", "#r...y#", "#######"},
                 {{5, 1}, {1, 1}},
                 At(1),
                 At(1),
                 1024,
                 768,
                 {{PLAY_PORTAL, At(5), At(1), true, false},
                  {PLAY_PORTAL, At(1), At(1), true, false},
                  {0, At(1), At(1), false, false},
                  {PLAY_PORTAL, At(5), At(1), true, false}}},
        TileCase{"PartlyOnTheFinishIsNotThere",
                 PORTAL_ROOM,
                 {},
                 7 * T + 20,
                 2 * T,
                 1024,
                 768,
                 {{0, 7 * T + 20, 2 * T, false, false}}},
        // The finish acts before the walk, which still takes its step in that tick; after it
        // nothing moves.
        TileCase{"WhollyOnTheFinishPasses",
                 PORTAL_ROOM,
                 {},
                 7 * T + 16,
                 2 * T + 16,
                 1024,
                 768,
                 {{PLAY_LEFT, 7 * T + 11, 2 * T + 16, false, true},
                  {PLAY_LEFT, 7 * T + 11, 2 * T + 16, false, false}}},
        // The landing tile acts in the jump's tick only when the camera, where it was before the
        // jump, covers it and the column-major sweep had yet to reach it.
        TileCase{
            "LandingOnAFinishOutOfViewPassesOnTheNextTick",
            {"########################################", "#r....................................F#",
             "########################################"},
            {{38, 1}},
            At(1),
            At(1),
            1024,
            768,
            {{PLAY_PORTAL, At(38), At(1), true, false}, {0, At(38), At(1), false, true}}},
        TileCase{"LandingOnAFinishInViewLaterInTheSweepPassesAtOnce",
                 {"########", "#r...F.#", "########"},
                 {{5, 1}},
                 At(1),
                 At(1),
                 1024,
                 768,
                 {{PLAY_PORTAL, At(5), At(1), true, true}}},
        TileCase{"LandingOnAFinishEarlierInTheSweepPassesOnTheNextTick",
                 {"########", "#F...r.#", "########"},
                 {{1, 1}},
                 At(5),
                 At(1),
                 1024,
                 768,
                 {{PLAY_PORTAL, At(1), At(1), true, false}, {0, At(1), At(1), false, true}}},
        TileCase{"LandingLowerInTheSameColumnPassesAtOnce",
                 {"###", "#r#", "#.#", "#F#", "###"},
                 {{1, 3}},
                 At(1),
                 At(1),
                 1024,
                 768,
                 {{PLAY_PORTAL, At(1), At(3), true, true}}},
        TileCase{"LandingHigherInTheSameColumnPassesOnTheNextTick",
                 {"###", "#F#", "#.#", "#r#", "###"},
                 {{1, 1}},
                 At(1),
                 At(3),
                 1024,
                 768,
                 {{PLAY_PORTAL, At(1), At(1), true, false}, {0, At(1), At(1), false, true}}},
        // A small view sees only the next column or two: the same near finish is out of it.
        TileCase{"ASmallViewMissesANearFinish",
                 {"########", "#r...F.#", "########"},
                 {{5, 1}},
                 At(1),
                 At(1),
                 96,
                 96,
                 {{PLAY_PORTAL, At(5), At(1), true, false}, {0, At(5), At(1), false, true}}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(LevelRunTest, AJumpReportsWhereItLeftAndLandedAndIsNoWalk) {
    Start(PORTAL_ROOM, {{5, 7}});
    Place(2 * T + 10, 2 * T + 12);
    const TickEvents events = Step(PLAY_PORTAL);
    ASSERT_TRUE(events.teleported);
    EXPECT_EQ(Rect(2 * T + 10, 2 * T + 12, 32, 32), events.teleportFrom);
    EXPECT_EQ(Rect(At(5), At(7), 32, 32), events.teleportTo);
    EXPECT_EQ(0, events.walked);
    EXPECT_EQ(run.View(1024, 768), events.view) << "the view follows the jump";
}

// A dark room with three pick-ups: two side by side at (2, 2) and (3, 2), one at (5, 5).
const std::vector<std::string> LIT_ROOM = {
    "########", "#......#", "#.LL...#", "#......#", "#......#", "#....L.#", "#......#", "########",
};

TEST_F(LevelRunTest, TwoOverlappedPickUpsAreBothTakenInOneTick) {
    Start(LIT_ROOM, {}, Dark(100.0f, 0.0f, 10.0f));
    Place(2 * T + 30, 2 * T + 8);
    const TickEvents events = Step(0);
    ASSERT_EQ(2, events.lightsTaken);
    EXPECT_EQ(2 * T, events.lightTaken[0].x);
    EXPECT_EQ(2 * T, events.lightTaken[0].y);
    EXPECT_EQ(3 * T, events.lightTaken[1].x);
    EXPECT_EQ(2 * T, events.lightTaken[1].y);
    EXPECT_EQ(120.0f, run.light);
    EXPECT_EQ(std::vector<Rect>{Rect(5 * T, 5 * T, T, T)}, run.pickups);
    EXPECT_EQ(Tessaly::TILE_EMPTY, run.world.GetTile(2, 2).type);
    EXPECT_EQ(Tessaly::TILE_EMPTY, run.world.GetTile(3, 2).type);
    EXPECT_EQ(Tessaly::TILE_LIGHT, run.world.GetTile(5, 5).type);
    EXPECT_EQ(Tessaly::TILE_LIGHT, map->GetTile(2, 2).type) << "the map played stays whole";
}

TEST_F(LevelRunTest, StandingStillOnAPickUpTakesItOnce) {
    Start(LIT_ROOM, {}, Dark(300.0f, 0.0f, 10.0f));
    Place(At(5), At(5));
    EXPECT_EQ(1, Step(0).lightsTaken);
    EXPECT_EQ(0, Step(0).lightsTaken);
    EXPECT_EQ(310.0f, run.light);
}

TEST_F(LevelRunTest, TouchingEdgesTakeNothing) {
    Start(LIT_ROOM, {}, Dark(300.0f, 0.0f, 10.0f));
    Place(5 * T - 32, 5 * T);
    EXPECT_EQ(0, Step(0).lightsTaken);
    EXPECT_EQ(3u, run.pickups.size());
}

// A pick-up adds the whole number of its worth, cut toward zero; without darkness it only
// vanishes.
struct WorthCase {
    const char* name;
    bool darkness;
    float worth;
    float expectedLight;
};

void PrintTo(const WorthCase& tested, std::ostream* out) {
    *out << tested.name;
}

class LevelRunWorthTest : public LevelRunTest, public ::testing::WithParamInterface<WorthCase> {};

TEST_P(LevelRunWorthTest, AddsTheWholeNumberOfTheWorth) {
    LightSettings settings = Dark(100.0f, 0.0f, GetParam().worth);
    settings.darknessEnabled = GetParam().darkness;
    Start(LIT_ROOM, {}, settings);
    Place(At(5), At(5));
    const TickEvents events = Step(0);
    EXPECT_EQ(1, events.lightsTaken);
    EXPECT_EQ(GetParam().expectedLight, run.light);
    EXPECT_EQ(Tessaly::TILE_EMPTY, run.world.GetTile(5, 5).type);
}

INSTANTIATE_TEST_SUITE_P(
    Worths, LevelRunWorthTest,
    ::testing::Values(WorthCase{"TenPointNineAddsTen", true, 10.9f, 110.0f},
                      WorthCase{"JustUnderOneAddsNothing", true, 0.99f, 100.0f},
                      WorthCase{"MinusTwoAndAHalfTakesTwo", true, -2.5f, 98.0f},
                      WorthCase{"NoDarknessNoChange", false, 10.5f, 100.0f}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(LevelRunTest, PickUpsCannotCarryTheLightPastTheLimit) {
    Start(LIT_ROOM, {}, Dark(World::LIGHT_LIMIT, 0.0f, World::LIGHT_LIMIT));
    Place(2 * T + 30, 2 * T + 8);
    EXPECT_EQ(2, Step(0).lightsTaken);
    EXPECT_EQ(World::LIGHT_LIMIT, run.light);
}

TEST_F(LevelRunTest, TheDefaultLightRunsOutOnThe3751stTickAndThenNothingMoves) {
    Start(ROOM, {}, LightSettings());
    Place(At(1), At(1));
    int outOfLightTick = 0;
    for (int tick = 1; tick <= 5000 && !run.IsOver(); ++tick) {
        if (Step(0).outOfLight) {
            EXPECT_EQ(0, outOfLightTick) << "reported once";
            outOfLightTick = tick;
        }
    }
    EXPECT_EQ(3751, outOfLightTick);
    EXPECT_TRUE(run.IsOutOfLight());
    EXPECT_FALSE(run.IsPassed());
    EXPECT_LE(run.light, 0.0f);

    const float light = run.light;
    const TickEvents after = Step(PLAY_RIGHT);
    EXPECT_EQ(At(1), run.player.x);
    EXPECT_EQ(light, run.light);
    EXPECT_EQ(3751, run.ticks);
    EXPECT_FALSE(after.outOfLight);
}

TEST_F(LevelRunTest, PassingOutranksRunningOutInTheSameTick) {
    Start({"#####", "#.F.#", "#####"}, {}, Dark(0.5f, 0.5f, 10.0f));
    Place(At(2), At(1));
    const TickEvents events = Step(0);
    EXPECT_TRUE(events.passed);
    EXPECT_FALSE(events.outOfLight);
    EXPECT_EQ(0.0f, run.light);
    EXPECT_TRUE(run.IsPassed());
    EXPECT_TRUE(run.IsOver());
}

TEST_F(LevelRunTest, WithoutDarknessTheLightNeverDrains) {
    LightSettings settings = Dark(1.0f, 5.0f, 10.0f);
    settings.darknessEnabled = false;
    Start(ROOM, {}, settings);
    for (int tick = 0; tick < 10; ++tick) {
        EXPECT_FALSE(Step(0).outOfLight);
    }
    EXPECT_EQ(1.0f, run.light);
    EXPECT_FALSE(run.IsOver());
    EXPECT_FALSE(run.IsDark());
}

// Starting again puts back what the last run used up, from the world as it stands.
TEST_F(LevelRunTest, StartPutsThePlayerTheLightAndThePickUpsBack) {
    Start({"#######", "#S.L.F#", "#######"}, {}, Dark(50.0f, 1.0f, 10.0f));
    for (int tick = 0; tick < 20; ++tick) {
        Step(PLAY_RIGHT);
    }
    ASSERT_TRUE(run.pickups.empty());
    ASSERT_GT(run.ticks, 0);
    run.StartCopy(*map);
    EXPECT_EQ(Rect(At(1), At(1), 32, 32), run.player);
    EXPECT_EQ(50.0f, run.light);
    EXPECT_EQ(1u, run.pickups.size());
    EXPECT_EQ(0, run.ticks);
    EXPECT_FALSE(run.IsOver());
}

// Bit for bit the same: a run is only a function of its map and its actions.
class LevelRunDeterminismTest : public LevelRunTest {
protected:
    // Walks a dark map with pick-ups and portals along a fixed, busy pattern of actions.
    std::string PlayPattern() {
        Start(
            {
                "############",
                "#S...L.....#",
                "#.##...r...#",
                "#...L..#.L.#",
                "#.y....#...#",
                "#......#..F#",
                "############",
            },
            {{9, 1}, {3, 1}}, Dark(40.0f, 0.13f, 7.7f));
        const unsigned pattern[] = {
            PLAY_RIGHT, PLAY_RIGHT | PLAY_DOWN,  PLAY_DOWN, PLAY_PORTAL, PLAY_LEFT | PLAY_UP,
            PLAY_RIGHT, PLAY_DOWN | PLAY_PORTAL, 0};
        for (unsigned tick = 0; tick < 400; ++tick) {
            Step(pattern[(tick / 7) % 8]);
        }
        return TestSupport::RunDigest(run);
    }
};

TEST_F(LevelRunDeterminismTest, TheSameMapAndActionsEndTheSameTwiceInOneProcess) {
    const std::string first = PlayPattern();
    const std::string second = PlayPattern();
    EXPECT_EQ(first, second);
    ASSERT_GT(run.ticks, 0);
    run.light = std::nextafter(run.light, 0.0f);
    EXPECT_NE(second, TestSupport::RunDigest(run)) << "the digest sees the last bit of the light";
}

// The helper program plays a shipped level along its solved route in processes of its own.
TEST(LevelRunAcrossProcessesTest, AShippedLevelPlayedInTwoProcessesEndsAsInThisOne) {
    const std::string level = std::string(TESSALY_SOURCE_DIR) + "/resources/maps/world12.sav";
    std::ifstream solved(std::string(TESSALY_TEST_FIXTURES) + "/solved/world12.txt");
    std::string line;
    std::string route;
    while (std::getline(solved, line)) {
        if (line.rfind("Route (", 0) == 0) {
            route = line.substr(line.find(':') + 1);
        }
    }
    const std::vector<Tessaly::KeyHold> holds = TestSupport::ParseHolds(route);
    ASSERT_FALSE(holds.empty()) << route;

    const std::string here = TestSupport::PlayAndDigest(level, holds);
    ASSERT_FALSE(here.empty());
    EXPECT_EQ(here, TestSupport::PlayAndDigest(level, holds));
    for (int process = 0; process < 2; ++process) {
        const std::string command =
            std::string(TESSALY_RUN_DIGEST) + " '" + level + "' '" + route + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(nullptr, pipe);
        std::string digest;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            const std::string printed(buffer);
            if (printed.rfind("digest ", 0) == 0) {
                digest = printed.substr(7, printed.find_last_not_of('\n') - 6);
            }
        }
        EXPECT_EQ(0, pclose(pipe));
        EXPECT_EQ(here, digest) << "process " << process + 1;
    }
}

}  // namespace
