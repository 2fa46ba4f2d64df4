#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Tessaly/Solver/RoutePlayer.h"
#include "Tessaly/World/World.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"
#include "tools/MapSolve.h"

namespace {

using TestSupport::MapFromRows;
using TestSupport::RunTool;
using TestSupport::ToolRun;

// Three tiles in a row: the player starts at x 56 and is wholly inside the finish at x 144
// after 18 steps right; the update after that sees it there.
const std::vector<std::string> SHORT_WALK = {"#####", "#S.F#", "#####"};

struct SolveCase {
    const char* name;
    std::vector<std::string> rows;
    std::string settings;
    std::string redDestination;
    int exitCode;
    // Lines the run must print.
    std::vector<std::string> expected;
};

class MapSolveToolTest : public testing::TestWithParam<SolveCase> {};

TEST_P(MapSolveToolTest, SolvesOrSaysWhyNot) {
    const SolveCase& c = GetParam();
    TestSupport::TemporaryDirectory directory;
    const std::string path = directory.File("map.sav");
    TestSupport::WriteFile(path, MapFromRows(c.rows, c.settings, c.redDestination));

    const ToolRun run = RunTool("solve " + path);
    EXPECT_EQ(c.exitCode, run.exitCode);
    for (const std::string& line : c.expected) {
        EXPECT_TRUE(run.Printed(line)) << "missing: " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapSolveToolTest,
    testing::Values(
        SolveCase{"WalkToTheFinish",
                  SHORT_WALK,
                  "1 300 0.5 10",
                  "",
                  0,
                  {"Solved in 19 ticks (0.3 s).", "Light left: 290.50 of 300 (96.8%).",
                   "Pick-ups taken: 0", "Portals used: 0", "Route (2 holds): Right 18 nothing"}},
        SolveCase{"WithoutDarknessTheLightDoesNotCount",
                  SHORT_WALK,
                  "0 1 5 10",
                  "",
                  0,
                  {"Solved in 19 ticks (0.3 s).", "Light left: no darkness in this map."}},
        // The only way out of the start's cell is the red portal.
        SolveCase{"ThroughAPortal",
                  {"#######", "#S#..F#", "#r#B..#", "#######"},
                  "1 300 0.08 10",
                  "(3;2)",
                  0,
                  {"Portals used: 1 (1, 2)->(3, 2)"}},
        // 5 light lasts 50 updates, not the 87 the corridor takes: the pick-up in the pocket
        // above it, 20 more, is needed.
        SolveCase{"ADetourForLight",
                  {"##########", "###L######", "#S......F#", "##########"},
                  "1 5 0.1 20",
                  "",
                  0,
                  {"Pick-ups taken: 1 (3, 1)"}},
        SolveCase{"NoStart",
                  {"#####", "#..F#", "#####"},
                  "1 300 0.08 10",
                  "",
                  1,
                  {"No route: the map has no start tile."}},
        SolveCase{"NoFinish",
                  {"#####", "#S..#", "#####"},
                  "1 300 0.08 10",
                  "",
                  1,
                  {"No route: the map has no finish tile."}},
        SolveCase{"FinishBehindWalls",
                  {"######", "#S.#F#", "######"},
                  "1 300 0.08 10",
                  "",
                  1,
                  {"No route: no finish can be reached from the start."}},
        // A portal whose landing is a closed cell does not help.
        SolveCase{"PortalIntoADeadEnd",
                  {"########", "#Sr#B#F#", "########"},
                  "1 300 0.08 10",
                  "(4;1)",
                  1,
                  {"No route: no finish can be reached from the start."}},
        SolveCase{"LightTooShort",
                  {"##########", "#S......F#", "##########"},
                  "1 5 0.1 20",
                  "",
                  1,
                  {"No route: the light is too short. The shortest route takes about 67 ticks "
                   "and needs a starting light above 6.6; the map starts with 5, and no order "
                   "of pick-ups makes up for it."}}),
    [](const testing::TestParamInfo<SolveCase>& tested) { return tested.param.name; });

TEST(MapSolveToolTest, OneMapWithoutARouteFailsTheRun) {
    TestSupport::TemporaryDirectory directory;
    const std::string good = directory.File("good.sav");
    const std::string bad = directory.File("bad.sav");
    TestSupport::WriteFile(good, MapFromRows(SHORT_WALK, "1 300 0.08 10"));
    TestSupport::WriteFile(bad, MapFromRows({"#####", "#S..#", "#####"}, "1 300 0.08 10"));

    const ToolRun run = RunTool("solve " + good + " " + bad + " /nonexistent/map.sav");
    EXPECT_EQ(1, run.exitCode);
    EXPECT_TRUE(run.Printed("Solved in 19 ticks (0.3 s)."));
    EXPECT_TRUE(run.Printed("No route: the map has no finish tile."));
    EXPECT_TRUE(run.Printed("Not loaded."));
}

TEST(MapSolveToolTest, RouteWritesAPictureOfTheMap) {
    TestSupport::TemporaryDirectory directory;
    const std::string path = directory.File("map.sav");
    const std::string picture = directory.File("route.png");
    TestSupport::WriteFile(path, MapFromRows(SHORT_WALK, "1 300 0.08 10"));

    const ToolRun run = RunTool("solve --route " + picture + " " + path);
    EXPECT_EQ(0, run.exitCode);
    EXPECT_TRUE(run.Printed("Route picture: " + picture));
    std::ifstream png(picture, std::ios::binary);
    char signature[8] = {};
    png.read(signature, sizeof signature);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), std::string(signature, 8));
    // Five tiles wide at 16 pixels a tile, three high.
    char header[16] = {};
    png.read(header, sizeof header);
    EXPECT_EQ(80, static_cast<unsigned char>(header[11]));
    EXPECT_EQ(48, static_cast<unsigned char>(header[15]));
}

TEST(MapSolveToolTest, RouteTakesOneMapOnly) {
    EXPECT_EQ(2, RunTool("solve --route out.png a.sav b.sav").exitCode);
}

// The tool is one program: a copy of it alone in a folder solves, with nothing beside it.
TEST(MapSolveToolTest, ALoneCopyOfTheToolSolves) {
    TestSupport::TemporaryDirectory directory;
    const std::string tool = directory.File("tessaly-map");
    std::filesystem::copy_file(TESSALY_MAP_TOOL, tool);
    const std::string map = directory.File("map.sav");
    TestSupport::WriteFile(map, MapFromRows(SHORT_WALK, "1 300 0.08 10"));

    const ToolRun run = TestSupport::RunToolAt(tool, "solve " + map);
    EXPECT_EQ(0, run.exitCode);
    EXPECT_TRUE(run.Printed("Solved in 19 ticks (0.3 s).")) << testing::PrintToString(run.lines);
}

// What solve prints for each shipped level, route and all, is kept beside the tests: a change
// to the rules or the solver that alters any of it shows here.
class ShippedLevelSolveTest : public testing::TestWithParam<int> {};

TEST_P(ShippedLevelSolveTest, PrintsTheKeptSummary) {
    const std::string level = std::to_string(GetParam());
    std::ifstream kept(std::string(TESSALY_TEST_FIXTURES) + "/solved/world" + level + ".txt");
    ASSERT_TRUE(kept.is_open());
    const std::string expected((std::istreambuf_iterator<char>(kept)),
                               std::istreambuf_iterator<char>());
    std::ostringstream printed;
    EXPECT_TRUE(Tools::SolveMap(
        std::string(TESSALY_SOURCE_DIR) + "/resources/maps/world" + level + ".sav", "", printed));
    EXPECT_EQ(expected, printed.str());
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelSolveTest, testing::Range(1, 25),
                         [](const testing::TestParamInfo<int>& tested) {
                             return "World" + std::to_string(tested.param);
                         });

// The proof is the play screen's own verdict: a replay passes only when the level is passed
// with light left, however close the route comes.
class RouteReplayTest : public testing::Test {
protected:
    // Replays holds on the short walk saved with settings and loaded again, keeping the trail.
    Tessaly::RouteReport Replay(const std::string& settings,
                                const std::vector<Tessaly::KeyHold>& holds) {
        const std::string path = directory.File("map.sav");
        TestSupport::WriteFile(path, MapFromRows(SHORT_WALK, settings));
        Tessaly::World world;
        EXPECT_TRUE(world.Load(Vireo::Utf8ToWide(path)));
        Tessaly::RoutePlayer player;
        EXPECT_TRUE(player.StartCopy(world));
        return player.ReplayHolds(holds, true);
    }
    TestSupport::TemporaryDirectory directory;
};

TEST_F(RouteReplayTest, ARouteThatPassesIsProved) {
    const Tessaly::RouteReport report = Replay("1 300 0.5 10", {{Tessaly::PLAY_RIGHT, 18}, {0, 1}});
    EXPECT_TRUE(report.passed);
    EXPECT_EQ(19, report.ticks);
    EXPECT_FLOAT_EQ(290.5f, report.lightLeft);
    EXPECT_EQ(20u, report.trail.size());
}

TEST_F(RouteReplayTest, ARouteOneStepShortIsNot) {
    const Tessaly::RouteReport report = Replay("1 300 0.5 10", {{Tessaly::PLAY_RIGHT, 17}, {0, 5}});
    EXPECT_FALSE(report.passed);
}

TEST_F(RouteReplayTest, ARouteWhoseLightRunsOutOnTheWayIsNot) {
    // 2 light at 0.25 a tick is gone after 8 updates; the play screen stops there.
    const Tessaly::RouteReport report = Replay("1 2 0.25 10", {{Tessaly::PLAY_RIGHT, 18}, {0, 1}});
    EXPECT_FALSE(report.passed);
    EXPECT_EQ(8, report.ticks);
}

}  // namespace
