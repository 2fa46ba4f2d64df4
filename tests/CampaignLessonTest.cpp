// The campaign's later levels, each held to what it teaches: a level meant to need its
// pick-ups or portals has no route without them, a tight light has no route on less, and the
// traps a level sets are there and off its route. Every level is proved finishable by the map
// tool's tests; these say that each is the level it claims to be.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Tessaly/Generator/LevelMeasures.h"
#include "Tessaly/Solver/RouteProof.h"
#include "Tessaly/World/World.h"
#include "Vireo/TextConversion.h"

namespace {

using Tessaly::GridCell;
using Tessaly::LevelMeasures;
using Tessaly::RouteProof;
using Tessaly::World;

struct Lesson {
    int level;
    const char* teaches;
    // Pick-ups and portals the route cannot do without: a copy without any one has no route.
    int pickupsNeeded;
    int portalsNeeded;
    // The light left over the light at start, in percent, at most.
    int mostMarginPercent;
    int deadEndsPassed;
    // Pads the route lands on that are portals back to the start: one press of G is one jump.
    int latchPads;
    // Portals back to the start that the route leaves alone.
    int decoys;
};

// The margins are the light the solver's route leaves, which walks diagonals and cuts corners
// as a player does.
const Lesson LESSONS[] = {
    {13, "the long dark", 0, 0, 16, 0, 0, 0},
    {14, "detours that pay", 2, 0, 26, 0, 0, 0},
    {15, "a chain of portals", 0, 2, 16, 0, 0, 0},
    {16, "the latch", 0, 2, 18, 0, 2, 0},
    {17, "dead ends that look like the way", 1, 1, 20, 20, 0, 0},
    {18, "four detours", 4, 1, 21, 0, 0, 0},
    {19, "three regions", 3, 2, 16, 0, 0, 0},
    {20, "decoys", 2, 2, 30, 0, 0, 2},
    {21, "the longest walk", 4, 2, 35, 0, 0, 0},
    {22, "the latch again", 3, 2, 28, 0, 2, 0},
    {23, "decoys at every landing", 3, 2, 25, 0, 0, 3},
    {24, "everything at once", 2, 2, 13, 40, 2, 2},
};

bool LoadLevel(int level, World& world) {
    const std::string path =
        std::string(TESSALY_SOURCE_DIR) + "/resources/maps/world" + std::to_string(level) + ".sav";
    return world.Load(Vireo::Utf8ToWide(path));
}

void PrintTo(const Lesson& lesson, std::ostream* out) {
    *out << "level " << lesson.level << ", " << lesson.teaches;
}

class CampaignLessonTest : public testing::TestWithParam<Lesson> {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadLevel(GetParam().level, world));
        start = StartCell();
    }

    GridCell StartCell() const {
        for (int column = 0; column < world.width; ++column) {
            for (int row = 0; row < world.height; ++row) {
                if (world.tiles.Type(column, row) == Tessaly::TILE_START) {
                    return {column, row};
                }
            }
        }
        return {-1, -1};
    }

    bool LeadsToStart(const GridCell& cell) const {
        if (!Tessaly::CarriesDestination(world.tiles.Type(cell.column, cell.row))) {
            return false;
        }
        const Tessaly::Tile tile = world.tiles.Get(cell.column, cell.row);
        return static_cast<int>(tile.destinationX) == start.column &&
               static_cast<int>(tile.destinationY) == start.row;
    }

    World world{World::Blank{}};
    GridCell start;
};

TEST_P(CampaignLessonTest, NeedsWhatItTeaches) {
    const Lesson& lesson = GetParam();
    RouteProof proof;
    ASSERT_EQ(RouteProof::Result::PROVED, proof.Run(world));
    LevelMeasures measures;
    measures.Measure(world, proof);

    EXPECT_TRUE(measures.dark);
    EXPECT_GE(measures.pickupsNeeded, lesson.pickupsNeeded);
    EXPECT_GE(measures.portalsNeeded, lesson.portalsNeeded);
    EXPECT_LE(100.0 * measures.Margin(), lesson.mostMarginPercent);
    EXPECT_GE(measures.deadEndsPassed, lesson.deadEndsPassed);
    if (lesson.pickupsNeeded == 0 && lesson.portalsNeeded == 0) {
        // Nothing to find on the way: the light at start is all there is.
        EXPECT_TRUE(world.lights.empty());
    }
}

TEST_P(CampaignLessonTest, SetsItsTrapsOffTheRoute) {
    const Lesson& lesson = GetParam();
    RouteProof proof;
    ASSERT_EQ(RouteProof::Result::PROVED, proof.Run(world));
    int latchPads = 0;
    for (const auto& [from, to] : proof.report.portalsUsed) {
        EXPECT_FALSE(LeadsToStart(from))
            << "the route takes a trap at column " << from.column << ", row " << from.row;
        latchPads += LeadsToStart(to) ? 1 : 0;
    }
    EXPECT_EQ(lesson.latchPads, latchPads);
    int trapsToStart = 0;
    for (int column = 0; column < world.width; ++column) {
        for (int row = 0; row < world.height; ++row) {
            trapsToStart += LeadsToStart({column, row}) ? 1 : 0;
        }
    }
    EXPECT_EQ(lesson.latchPads + lesson.decoys, trapsToStart);
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignLessonTest, testing::ValuesIn(LESSONS),
                         [](const testing::TestParamInfo<Lesson>& tested) {
                             return "World" + std::to_string(tested.param.level);
                         });

// The levels whose lesson is the light itself: with a sixth less at the start, no route at all.
class TightLightTest : public testing::TestWithParam<int> {};

TEST_P(TightLightTest, HasNoRouteOnLess) {
    World world{World::Blank{}};
    ASSERT_TRUE(LoadLevel(GetParam(), world));
    world.lightSettings.defaultLightLevel *= 5.0f / 6.0f;
    RouteProof proof;
    EXPECT_EQ(RouteProof::Result::NO_ROUTE, proof.Run(world));
}

INSTANTIATE_TEST_SUITE_P(Levels, TightLightTest, testing::Values(13, 24),
                         [](const testing::TestParamInfo<int>& tested) {
                             return "World" + std::to_string(tested.param);
                         });

}  // namespace
