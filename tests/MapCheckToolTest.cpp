#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "tests/TestSupport.h"

namespace {

using TestSupport::FixturePath;

struct ToolRun {
    int exitCode = -1;
    std::vector<std::string> lines;
};

ToolRun RunTool(const std::string& arguments) {
    ToolRun run;
    const std::string command = std::string(TESSALY_MAP_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return run;
    }
    std::string output;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, count);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.lines = TestSupport::LogMessages(output);
    return run;
}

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
            errors.push_back(line.substr(0, line.find(" World::Load() Tessaly/World.cpp line ")));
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
    EXPECT_EQ("Usage: tessaly-map check FILE...", run.lines[0]);
}

// Help that was asked for is no usage error: it succeeds, and a later argument is no file.
TEST(MapCheckToolTest, HelpPrintsUsageAndSucceeds) {
    for (const std::string arguments : {"--help", "-h"}) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(0, run.exitCode) << arguments;
        ASSERT_FALSE(run.lines.empty()) << arguments;
        EXPECT_EQ("Usage: tessaly-map check FILE...", run.lines[0]) << arguments;
    }
    EXPECT_EQ(2, RunTool("--help extra").exitCode);
}

}  // namespace
