#include <gtest/gtest.h>

#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

namespace {

using TestSupport::FixturePath;

using TestSupport::RunTool;
using TestSupport::ToolRun;

TEST(MapCheckToolTest, ExampleMapPrintsItsSummaryAndPasses) {
    const ToolRun run = RunTool("check " + FixturePath("maps/example.sav"));
    EXPECT_EQ(0, run.exitCode);
    const std::vector<std::string> expected = {
        "== " + FixturePath("maps/example.sav") + " ==",
        "Loading map...",
        "Map Loaded!",
        "Format version: 0 0 2",
        "Size: 4 x 3",
        "Darkness: on",
        "Default light level: 300",
        "Light decay rate: 0.08",
        "Light worth: 10",
        "Start: tile (1, 1), pixel (56, 56)",
        "Finish tiles: 1",
        "Red portal at (2, 1) -> (1, 2)",
        "Light pick-ups: 0",
    };
    EXPECT_EQ(expected, run.lines);
}

TEST(MapCheckToolTest, BadDestinationFailsWithOneLinePerItem) {
    TestSupport::TemporaryDirectory directory;
    std::string text = "0 0 2\n10 10\n1 300 0.08 10\n";
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            text += row == 5 && column == 4 ? "5 (3;;2)" : "0";
            text += column == 9 ? "\n" : " ";
        }
    }
    const std::string path = directory.File("portal.sav");
    TestSupport::WriteFile(path, text);

    const ToolRun run = RunTool("check " + path);
    EXPECT_EQ(1, run.exitCode);
    std::vector<std::string> errors;
    for (const std::string& line : run.lines) {
        if (line.rfind("[ERROR] ", 0) == 0) {
            errors.push_back(
                line.substr(0, line.find(" World::Load() Tessaly/World/World.cpp line ")));
        }
    }
    const std::vector<std::string> expected = {
        "[ERROR] Too much coordinates! Coordinates: ", "[ERROR] 3", "[ERROR] ", "[ERROR] 2"};
    EXPECT_EQ(expected, errors);
    EXPECT_NE(run.lines.end(),
              std::find(run.lines.begin(), run.lines.end(), "Red portal at (4, 5) -> none"));
}

TEST(MapCheckToolTest, OneUnreadableFileAmongGoodOnesFailsTheRun) {
    const ToolRun run = RunTool("check " + FixturePath("maps/example.sav") +
                                " /nonexistent/map.sav " + FixturePath("maps/no-start.sav"));
    EXPECT_EQ(1, run.exitCode);
    EXPECT_NE(run.lines.end(), std::find(run.lines.begin(), run.lines.end(), "Not loaded."));
    EXPECT_NE(run.lines.end(),
              std::find(run.lines.begin(), run.lines.end(),
                        "Start: none (the player keeps the previous level's start)"));
}

TEST(MapCheckToolTest, WithoutFilesItPrintsUsage) {
    const ToolRun run = RunTool("check");
    EXPECT_EQ(2, run.exitCode);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ("Usage: tessaly-map check [--strict] FILE...", run.lines[0]);
}

// A map the loader takes without complaint but that no one can play: the tool warns, and
// --strict makes the warnings fail the run.
struct WarningCase {
    const char* name;
    std::string text;
    std::vector<std::string> warnings;
};

class MapCheckWarningTest : public testing::TestWithParam<WarningCase> {};

TEST_P(MapCheckWarningTest, WarnsAndFailsOnlyWhenStrict) {
    TestSupport::TemporaryDirectory directory;
    const std::string path = directory.File("map.sav");
    TestSupport::WriteFile(path, GetParam().text);

    const ToolRun run = RunTool("check " + path);
    std::vector<std::string> warnings;
    for (const std::string& line : run.lines) {
        if (line.rfind("Warning: ", 0) == 0) {
            warnings.push_back(line);
        }
    }
    EXPECT_EQ(GetParam().warnings, warnings);
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ(GetParam().warnings.empty() ? 0 : 1, RunTool("check --strict " + path).exitCode);
}

const std::string SETTINGS = "1 300 0.08 10";

INSTANTIATE_TEST_SUITE_P(
    Cases, MapCheckWarningTest,
    testing::Values(
        WarningCase{"Playable", TestSupport::MapFromRows({"####", "#SF#", "####"}, SETTINGS), {}},
        WarningCase{"NoStart",
                    TestSupport::MapFromRows({"####", "#.F#", "####"}, SETTINGS),
                    {"Warning: no start tile."}},
        WarningCase{"TwoStarts",
                    TestSupport::MapFromRows({"#####", "#SFS#", "#####"}, SETTINGS),
                    {"Warning: 2 start tiles; the player starts on the last one."}},
        WarningCase{"NoFinishAndNoStart",
                    TestSupport::MapFromRows({"####", "#..#", "####"}, SETTINGS),
                    {"Warning: no start tile.", "Warning: no finish tile."}},
        WarningCase{"EndsBeforeItsGrid",
                    "0 0 2\n4 3\n" + SETTINGS + "\n1 1 1 1\n1 2 3 1\n1 1",
                    {"Warning: the file ends before its grid does: 10 of 12 tiles read, the "
                     "rest are empty floor."}},
        WarningCase{"PortalDestinationsDoNotCountAsTiles",
                    TestSupport::MapFromRows({"#####", "#SrF#", "#####"}, SETTINGS, "(3;1)"),
                    {}}),
    [](const testing::TestParamInfo<WarningCase>& tested) { return tested.param.name; });

// Help that was asked for is no usage error: it succeeds, and a later argument is no file.
TEST(MapCheckToolTest, HelpPrintsUsageAndSucceeds) {
    for (const std::string arguments : {"--help", "-h"}) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(0, run.exitCode) << arguments;
        ASSERT_FALSE(run.lines.empty()) << arguments;
        EXPECT_EQ("Usage: tessaly-map check [--strict] FILE...", run.lines[0]) << arguments;
    }
    EXPECT_EQ(2, RunTool("--help extra").exitCode);
}

}  // namespace
