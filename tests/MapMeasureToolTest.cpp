// tessaly-map measure: what a level's proved route needs, as a level maker sets a level by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

namespace {

using TestSupport::MapFromRows;
using TestSupport::RunTool;
using TestSupport::ToolRun;

// One map and what measure must say of it. The settings are darkness on or off, starting light,
// light lost per tick and light per pick-up; redDestination is the (column;row) the red portal
// leads to, left empty for maps without one.
struct MeasureCase {
    const char* name;
    std::vector<std::string> rows;
    std::string settings;
    std::string redDestination;
    int exitCode;
    std::vector<std::string> expected;
};

class MapMeasureToolTest : public testing::TestWithParam<MeasureCase> {};

TEST_P(MapMeasureToolTest, PrintsWhatTheRouteNeeds) {
    const MeasureCase& c = GetParam();
    TestSupport::TemporaryDirectory directory;
    const std::string path = directory.File("map.sav");
    TestSupport::WriteFile(path, MapFromRows(c.rows, c.settings, c.redDestination));

    const ToolRun run = RunTool("measure " + path);
    EXPECT_EQ(c.exitCode, run.exitCode);
    // EXPECT rather than ASSERT, so one run reports every missing line, each with the whole output
    // beside it.
    for (const std::string& line : c.expected) {
        EXPECT_TRUE(run.Printed(line)) << "missing: " << line << "\n"
                                       << testing::PrintToString(run.lines);
    }
}

// Shared by two cases that differ only in starting light. At 0.1 a tick, 5 light lasts 50 ticks
// and the pick-up's 10 adds 100 more; 300 lasts 3000, so the same pick-up is taken but not needed.
const std::vector<std::string> PICKUP_ON_THE_WAY = {"###########", "#S...L...F#", "###########"};

// In the portal case (5;1) is the finish tile itself, behind the wall at column 4, so the portal
// is the only way in. The last case expects exit code 1, as there is no route to measure. Each
// name becomes part of a test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapMeasureToolTest,
    testing::Values(
        // Five light lasts fifty ticks, two thirds of the walk: without the flame there is no route.
        MeasureCase{"APickUpTheLightCannotDoWithout",
                    PICKUP_ON_THE_WAY,
                    "1 5 0.1 10",
                    "",
                    0,
                    {"Pick-ups needed: 1 of 1 taken. Portals needed: 0 of 0 used. Dead ends "
                     "passed: 0."}},
        MeasureCase{"APickUpTakenOnTheWayButNotNeeded",
                    PICKUP_ON_THE_WAY,
                    "1 300 0.1 10",
                    "",
                    0,
                    {"Pick-ups needed: 0 of 1 taken. Portals needed: 0 of 0 used. Dead ends "
                     "passed: 0."}},
        MeasureCase{"APortalToAWalledOffFinish",
                    {"#######", "#S.r#F#", "#######"},
                    "1 300 0.1 10",
                    "(5;1)",
                    0,
                    {"Pick-ups needed: 0 of 0 taken. Portals needed: 1 of 1 used. Dead ends "
                     "passed: 0."}},
        MeasureCase{"NoRouteNothingToMeasure",
                    {"#######", "#S.#.F#", "#######"},
                    "1 300 0.1 10",
                    "",
                    1,
                    {"No route proved: nothing to measure; solve says why."}}),
    [](const testing::TestParamInfo<MeasureCase>& tested) { return tested.param.name; });

}  // namespace
