/*
 * Runs the replay command on level 1 with run files written for each case, and checks the exit
 * code and what is printed. A case builds its file from Head, ROUTE and an end line, or spells it
 * out to break one part of it. The map's hash is filled in only when the test runs, so the good
 * cases keep matching the level's file as it is now. A last test covers the command line itself:
 * wrong arguments, files that cannot be read, and the help text.
 */
#include <gtest/gtest.h>

#include <string>

#include "Tessaly/Runs/RunFile.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

namespace {

using TestSupport::RunTool;
using TestSupport::ToolRun;

const std::string LEVEL_ONE = std::string(TESSALY_SOURCE_DIR) + "/resources/maps/world1.sav";

// Reports a failed read through EXPECT_TRUE, so it has to be called from a running test and not
// while the case list is being built. That is why the cases carry a marker instead of the hash.
std::string LevelOneHash() {
    std::string hash;
    std::string reason;
    EXPECT_TRUE(Tessaly::RunFile::HashFile(LEVEL_ONE, hash, reason)) << reason;
    return hash;
}

// The solver's route through level 1.
const std::string ROUTE =
    "Right 18\nDown 18\nLeft 17\nDown 58\nRight 151\nDown 19\nLeft 151\nnothing 1\n";
// The ticks are the sum of ROUTE's holds: 18 + 18 + 17 + 58 + 151 + 19 + 151 + 1 = 433. A change
// to the route, the level or the rules of play can alter this line.
const std::string PASSED = "Passed in 433 ticks with 378.36 light left.";

// "@" stands for the SHA-256 of level 1's file.
std::string Head(const std::string& hash = "@") {
    return "Tessaly run 1\nlevel 1\nmap " + hash + "\nview 1024 768\n";
}

struct ReplayCase {
    const char* name;
    std::string file;
    int exitCode;
    // Found in one of the lines printed.
    std::string said;
};

class MapReplayToolTest : public testing::TestWithParam<ReplayCase> {};

TEST_P(MapReplayToolTest, PassesOnlyAWholeRunThatReachesTheFinish) {
    const ReplayCase& c = GetParam();
    TestSupport::TemporaryDirectory directory;
    std::string file = c.file;
    // Each search starts again from the front, which ends because a hash in hex digits never
    // contains the marker. Files without a marker are written as they are.
    for (std::size_t at = file.find('@'); at != std::string::npos; at = file.find('@')) {
        file.replace(at, 1, LevelOneHash());
    }
    const std::string path = directory.File("world1.run");
    TestSupport::WriteFile(path, file);

    const ToolRun run = RunTool("replay " + LEVEL_ONE + " " + path);
    EXPECT_EQ(c.exitCode, run.exitCode);
    bool said = false;
    for (const std::string& line : run.lines) {
        // A part of a line is enough here, so a case can leave out the line number or the rest of
        // a message.
        said |= line.find(c.said) != std::string::npos;
    }
    EXPECT_TRUE(said) << "missing: " << c.said << "\nin:\n" << testing::PrintToString(run.lines);
}

// The upper limit is the largest 32-bit int. The cases try one more than that, a number far too
// long for any integer type, zero, a negative number, a word and a fraction.
const std::string TICKS_REFUSED = "a hold's ticks must be a whole number from 1 to 2147483647";

INSTANTIATE_TEST_SUITE_P(
    Cases, MapReplayToolTest,
    testing::Values(
        ReplayCase{"Good", Head() + ROUTE + "end\n", 0, PASSED},
        ReplayCase{"WrittenWithCarriageReturns",
                   "Tessaly run 1\r\nlevel 1\r\nmap @\r\n"
                   "view 1024 768\r\nRight 18\r\nDown 18\r\nLeft 17\r\nDown 58\r\nRight 151\r\n"
                   "Down 19\r\nLeft 151\r\nnothing 1\r\nend\r\n",
                   0, PASSED},
        // The level is over at the finish: what was held after it is never played.
        ReplayCase{"HoldsPastTheFinish", Head() + ROUTE + "Up+G 1\nLeft 100000\nend\n", 0, PASSED},
        ReplayCase{"CutShort", Head() + ROUTE, 1, "ends before its \"end\" line"},
        ReplayCase{"CutInsideTheHead", "Tessaly run 1\nlevel 1\n", 1, "before its \"end\" line"},
        ReplayCase{"Empty", "", 1, "it is empty"},
        ReplayCase{"WrongVersion",
                   "Tessaly run 2\nlevel 1\nmap @\nview 1024 768\n" + ROUTE + "end\n", 1,
                   "line 1: it is not a run file of this version"},
        ReplayCase{"AnotherVersionOfTheLevel", Head(std::string(64, 'a')) + ROUTE + "end\n", 1,
                   "This run was recorded on another version of the level. It is a run of "
                   "level 1, played on the map whose SHA-256 is " +
                       std::string(64, 'a') + "."},
        ReplayCase{"HashCutShort", Head("6fb04696") + ROUTE + "end\n", 1,
                   "line 3: the map's SHA-256 expected"},
        ReplayCase{"TicksPastInt", Head() + "Right 2147483648\nend\n", 1,
                   "line 5: " + TICKS_REFUSED},
        ReplayCase{"TicksFarPastInt", Head() + "Right 99999999999999999999999\nend\n", 1,
                   TICKS_REFUSED},
        ReplayCase{"NegativeTicks", Head() + "Right -18\nend\n", 1, TICKS_REFUSED},
        ReplayCase{"NoTicks", Head() + "Right 0\nend\n", 1, TICKS_REFUSED},
        ReplayCase{"TicksNotANumber", Head() + "Right eighteen\nend\n", 1, TICKS_REFUSED},
        ReplayCase{"TicksAFraction", Head() + "Right 1.5\nend\n", 1, TICKS_REFUSED},
        ReplayCase{"LongerThanADay", Head() + "Right 5000000\nLeft 200000\nend\n", 1,
                   "line 6: the run is longer than 5184000 ticks"},
        ReplayCase{"LevelPastAnyList", "Tessaly run 1\nlevel 4294967297\nmap @\nend\n", 1,
                   "line 2: a level number expected"},
        ReplayCase{"NegativeView", "Tessaly run 1\nlevel 1\nmap @\nview 1024 -768\nend\n", 1,
                   "line 4: a view's width and height expected"},
        ReplayCase{"KeyUnknown", Head() + "Jump 3\nend\n", 1,
                   "line 5: a hold (keys and ticks) expected"},
        ReplayCase{"KeyTwice", Head() + "Up+Up 3\nend\n", 1, "a hold (keys and ticks) expected"},
        ReplayCase{"HoldBeforeTheView", "Tessaly run 1\nlevel 1\nmap @\nRight 18\nend\n", 1,
                   "line 4: a hold before the first view"},
        ReplayCase{"LineAfterTheEnd", Head() + ROUTE + "end\nRight 5\n", 1, "a line after the end"},
        ReplayCase{"EndsBeforeTheFinish", Head() + "Right 18\nDown 18\nend\n", 1,
                   "Failed: the run ended after 36 ticks, before the finish."},
        ReplayCase{"LightRunsOut", Head() + "nothing 100000\nend\n", 1,
                   "Failed at tick 8001: the light ran out."}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Exit code 2 means the command line was wrong, 1 that a file could not be read.
TEST(MapReplayToolUsageTest, WrongArgumentsExitTwoAndAMissingFileOne) {
    EXPECT_EQ(2, RunTool("replay " + LEVEL_ONE).exitCode);
    EXPECT_EQ(2, RunTool("replay " + LEVEL_ONE + " a.run b.run").exitCode);
    TestSupport::TemporaryDirectory directory;
    const ToolRun missingRun = RunTool("replay " + LEVEL_ONE + " " + directory.File("no.run"));
    EXPECT_EQ(1, missingRun.exitCode);
    EXPECT_NE("", missingRun.LineStartingWith("Couldn't read the run "));
    // The run file is a good one, so that the map is the only thing missing. The hash is passed in
    // directly, since only the parameterized test replaces the marker.
    const std::string path = directory.File("world1.run");
    TestSupport::WriteFile(path, Head(LevelOneHash()) + ROUTE + "end\n");
    const ToolRun missingMap = RunTool("replay " + directory.File("no.sav") + " " + path);
    EXPECT_EQ(1, missingMap.exitCode);
    EXPECT_NE("", missingMap.LineStartingWith("Couldn't read the map "));
    const ToolRun help = RunTool("replay --help");
    EXPECT_TRUE(help.Printed("Usage: tessaly-map replay [--verbose] MAP RUN"));
}

}  // namespace
