/*
 * Runs the tessaly-map program with a string of arguments and judges it by its exit code and
 * printed lines. Maps come from the fixtures or are written into a temporary directory just before
 * the run. The tests hold the tool to three exit codes: 0 for success, warnings included, 1 for a
 * map that fails, and 2 for a mistake on the command line. Most expected lines are compared word
 * for word, so rewording the tool's output means changing them here as well.
 */
#include <gtest/gtest.h>

#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

namespace {

using TestSupport::FixturePath;

using TestSupport::RunTool;
using TestSupport::ToolRun;

// The whole output is compared, so a stray warning or loader line fails this test just as a wrong
// value does.
TEST(MapCheckToolTest, ExampleMapPrintsItsSummaryAndPasses) {
    const ToolRun run = RunTool("check " + FixturePath("maps/example.sav"));
    EXPECT_EQ(0, run.exitCode);
    const std::vector<std::string> expected = {
        "== " + FixturePath("maps/example.sav") + " ==",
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

// The destination "(3;;2)" splits at its semicolons into "3", an empty item and "2". That is one
// too many, so the loader logs a headline and then one line for each of the three items, the empty
// one included.
TEST(MapCheckToolTest, BadDestinationFailsWithOneLinePerItem) {
    TestSupport::TemporaryDirectory directory;
    std::string text = "0 0 2\n10 10\n1 300 0.08 10\n";
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            // One tile in the hundred is the bad portal, at row 5 and column 4. The tool prints
            // the column first, hence "(4, 5)" below.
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
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        if (line.rfind("[ERROR] ", 0) == 0) {
            // Cuts off the function and source line, whose number shifts with edits to the loader.
            // A line without that ending is kept whole, because find then gives npos. The space
            // before "World" belongs to the ending, so the empty item leaves exactly "[ERROR] ".
            errors.push_back(
                line.substr(0, line.find(" World::Load() Tessaly/World/World.cpp line ")));
        }
    }
    const std::vector<std::string> expected = {
        "[ERROR] Too much coordinates! Coordinates: ", "[ERROR] 3", "[ERROR] ", "[ERROR] 2"};
    EXPECT_EQ(expected, errors);
    // The portal is still listed, only without a destination.
    EXPECT_NE(run.lines.end(),
              std::find(run.lines.begin(), run.lines.end(), "Red portal at (4, 5) -> none"));
}

TEST(MapCheckToolTest, OneUnreadableFileAmongGoodOnesFailsTheRun) {
    // The unreadable file stands in the middle on purpose: the start line expected from the third
    // file shows that the run goes on after a failure, and the exit code shows that a later file
    // which loads doesn't hide it.
    const ToolRun run = RunTool("check " + FixturePath("maps/example.sav") +
                                " /nonexistent/map.sav " + FixturePath("maps/no-start.sav"));
    EXPECT_EQ(1, run.exitCode);
    EXPECT_NE(run.lines.end(), std::find(run.lines.begin(), run.lines.end(), "Not loaded."));
    EXPECT_NE(run.lines.end(),
              std::find(run.lines.begin(), run.lines.end(),
                        "Start: none (the player keeps the previous level's start)"));
}

// Each mistake is named in one line, with where to read more, and exits 2.
TEST(MapCheckToolTest, EveryMistakeIsNamedInOneLine) {
    // Arguments, the mistake as printed, and the help command to point to. Mistakes made before a
    // command is known lead to the general help, the others to the help of their own command.
    const struct {
        const char* arguments;
        const char* mistake;
        const char* help;
    } cases[] = {
        {"", "tessaly-map: no command given", "tessaly-map --help"},
        {"frobnicate a.sav", "tessaly-map: unknown command \"frobnicate\"", "tessaly-map --help"},
        {"check", "tessaly-map: check: no map file given", "tessaly-map check --help"},
        {"check --bogus a.sav", "tessaly-map: check: unknown option --bogus",
         "tessaly-map check --help"},
        {"solve --route r.png a.sav b.sav",
         "tessaly-map: solve: --route draws one map, but 2 were given", "tessaly-map solve --help"},
        {"solve --route", "tessaly-map: solve: --route needs the picture's file name",
         "tessaly-map solve --help"},
        {"measure", "tessaly-map: measure: no map file given", "tessaly-map measure --help"},
        {"replay a.sav", "tessaly-map: replay: a MAP and a RUN expected, 1 given",
         "tessaly-map replay --help"},
        {"help frobnicate", "tessaly-map: help takes one command, as in \"tessaly-map help solve\"",
         "tessaly-map --help"},
    };
    for (const auto& mistake : cases) {
        const ToolRun run = RunTool(mistake.arguments);
        EXPECT_EQ(2, run.exitCode) << mistake.arguments;
        // Stops the test here unless there are exactly two lines, since both are indexed next.
        ASSERT_EQ(2u, run.lines.size()) << mistake.arguments;
        EXPECT_EQ(mistake.mistake, run.lines[0]);
        EXPECT_EQ(std::string("Run \"") + mistake.help + "\" for how to use it.", run.lines[1]);
    }
}

// The loader's log lines show only when asked for; its errors show always, without the time
// or the source line they were logged at.
TEST(MapCheckToolTest, TheLoadersLinesShowWithVerbose) {
    // The same map is checked with and without the option, so the loader's line can only come from
    // --verbose.
    const ToolRun quiet = RunTool("check " + FixturePath("maps/example.sav"));
    EXPECT_FALSE(quiet.Printed("Map Loaded!"));
    const ToolRun verbose = RunTool("check --verbose " + FixturePath("maps/example.sav"));
    EXPECT_TRUE(verbose.Printed("Map Loaded!"));
    EXPECT_EQ(0, verbose.exitCode);
    const ToolRun missing = RunTool("check /nonexistent/map.sav");
    for (const std::string& line : missing.lines) {
        EXPECT_EQ(std::string::npos, line.find(".cpp line ")) << line;
    }
}

// A map the loader takes without complaint but that no one can play: the tool warns, and
// --strict makes the warnings fail the run.
struct WarningCase {
    const char* name;
    // The complete map file, header included.
    std::string text;
    // In the order the tool prints them. An empty list means that the strict run must succeed too.
    std::vector<std::string> warnings;
};

class MapCheckWarningTest : public testing::TestWithParam<WarningCase> {};

// Checks the same file twice. The plain run must exit with 0 whatever it warns about; the strict
// run gives 1 exactly when warnings are expected.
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

// The third header line of a map file, after the format version and the size.
const std::string SETTINGS = "1 300 0.08 10";

// In EndsBeforeItsGrid the size 4 x 3 asks for 12 tiles, while the rows give 4 + 4 + 2 = 10; a
// start (2) and a finish (3) are among them, so no other warning joins in. The last case puts the
// destination "(3;1)" into the text of a 5 x 3 map, and it must not upset the count of 15 tiles.
// With both start and finish absent, the start is reported first.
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

// Help that was asked for is no usage error: it succeeds. The overview lists the commands; a
// command's help is its usage alone, even with files beside it.
TEST(MapCheckToolTest, HelpPrintsUsageAndSucceeds) {
    // Three ways to ask for the general help. Giving no arguments at all is a mistake instead and
    // exits with 2.
    for (const std::string arguments : {"--help", "-h", "help"}) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(0, run.exitCode) << arguments;
        ASSERT_FALSE(run.lines.empty()) << arguments;
        EXPECT_EQ("Usage: tessaly-map COMMAND [ARGUMENTS]", run.lines[0]) << arguments;
    }
    // Help wins wherever it stands among the arguments: "check a.sav -h" succeeds without a map of
    // that name having been made.
    for (const std::string arguments : {"check --help", "check a.sav -h", "help check"}) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(0, run.exitCode) << arguments;
        ASSERT_FALSE(run.lines.empty()) << arguments;
        EXPECT_EQ("Usage: tessaly-map check [--strict] [--verbose] FILE...", run.lines[0])
            << arguments;
    }
    const ToolRun version = RunTool("--version");
    EXPECT_EQ(0, version.exitCode);
    ASSERT_EQ(1u, version.lines.size());
    // A result of 0 means the line starts with "Tessaly "; what follows is left open, so a new
    // version number doesn't break the test.
    EXPECT_EQ(0u, version.lines[0].rfind("Tessaly ", 0)) << version.lines[0];
}

}  // namespace
