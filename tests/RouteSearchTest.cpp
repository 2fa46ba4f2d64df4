#include <gtest/gtest.h>

#include <cstdint>

#include "Tessaly/Solver/RouteSearch.h"
#include "Tessaly/World/World.h"

namespace {

using Outcome = Tessaly::RouteSearch::Outcome;
using Tessaly::Tile;

constexpr double STEP_TICKS = 9.6;
constexpr double SLACK_TICKS = 3.0;

void Place(Tessaly::World& world, int column, int row, std::int32_t type) {
    Tile tile = world.GetTile(column, row);
    tile.type = type;
    world.SetTile(column, row, tile);
    if (type == Tessaly::TILE_LIGHT) {
        world.lights.emplace_back(column * Tessaly::TILE_SIZE, row * Tessaly::TILE_SIZE,
                                  Tessaly::TILE_SIZE, Tessaly::TILE_SIZE);
    }
}

// A dark corridor too long for the starting light, with flames scattered along it: the search
// has to weigh several ways through the pick-ups, so it examines a handful of states.
void MakeDarkCorridor(Tessaly::World& world) {
    world.Resize(20, 5);
    world.MakeWalledEmpty();
    world.lights.clear();
    Place(world, 1, 2, Tessaly::TILE_START);
    Place(world, 18, 2, Tessaly::TILE_FINISH);
    world.startX = 1 * Tessaly::TILE_SIZE + 8.0f;
    world.startY = 2 * Tessaly::TILE_SIZE + 8.0f;
    for (const int column : {4, 7, 10, 13, 16}) {
        Place(world, column, column % 2 == 0 ? 1 : 3, Tessaly::TILE_LIGHT);
    }
    world.lightSettings.darknessEnabled = true;
    world.lightSettings.defaultLightLevel = 60.0f;
    world.lightSettings.lightDecayRate = 1.0f;
    world.lightSettings.lightWorth = 45.0f;
}

std::int64_t StatesToFindTheWay(const Tessaly::World& world) {
    Tessaly::RouteSearch search(world, STEP_TICKS, SLACK_TICKS);
    EXPECT_EQ(Outcome::FOUND, search.Run());
    return search.statesExamined;
}

// The figure after giving up is what the designer reads ("gave up after N states"): it must be
// the states searched, the budget itself, and the budget that just suffices must still find it.
TEST(RouteSearchBudgetTest, GivingUpReportsTheStatesSearched) {
    Tessaly::World world;
    MakeDarkCorridor(world);
    const std::int64_t needed = StatesToFindTheWay(world);
    ASSERT_GE(needed, 3) << "the corridor no longer makes the search weigh its pick-ups";

    for (const std::int64_t budget : {std::int64_t{1}, needed - 1}) {
        Tessaly::RouteSearch search(world, STEP_TICKS, SLACK_TICKS);
        search.stateBudget = budget;
        EXPECT_EQ(Outcome::GAVE_UP, search.Run()) << "budget " << budget;
        EXPECT_EQ(budget, search.statesExamined) << "budget " << budget;
    }

    Tessaly::RouteSearch enough(world, STEP_TICKS, SLACK_TICKS);
    enough.stateBudget = needed;
    EXPECT_EQ(Outcome::FOUND, enough.Run()) << "budget " << needed;
    EXPECT_EQ(needed, enough.statesExamined);
}

}  // namespace
