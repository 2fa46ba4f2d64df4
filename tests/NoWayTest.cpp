// "No way" only when there is none: the solver and the hint against a search over every state
// the rules of play allow, and the cases a player found where they said "no way" wrongly.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Tessaly/Rules/LevelRun.h"
#include "Tessaly/Solver/RouteProof.h"
#include "Tessaly/World/World.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

namespace {

using Tessaly::KeyHold;
using Tessaly::LevelRun;
using Tessaly::RouteProof;
using Tessaly::World;

constexpr unsigned EVERY_ACTION = 32;
constexpr int NO_PASS = -1;

std::unique_ptr<World> LoadRows(const std::vector<std::string>& rows, const std::string& settings,
                                const std::string& redDestination = "(0;0)") {
    TestSupport::TemporaryDirectory directory;
    const std::string path = directory.File("map.sav");
    TestSupport::WriteFile(path, TestSupport::MapFromRows(rows, settings, redDestination));
    auto world = std::make_unique<World>();
    EXPECT_TRUE(world->Load(Vireo::Utf8ToWide(path)));
    return world;
}

std::unique_ptr<World> LoadLevel(int level) {
    auto world = std::make_unique<World>();
    const std::string path =
        std::string(TESSALY_SOURCE_DIR) + "/resources/maps/world" + std::to_string(level) + ".sav";
    EXPECT_TRUE(world->Load(Vireo::Utf8ToWide(path))) << path;
    return world;
}

// The fewest ticks in which any play passes the level from start, or NO_PASS: breadth first
// over the rules' own states (the player's place, the pick-ups taken and the latch), each
// stepped by LevelRun with every set of keys and G. A run is kept for each set of pick-ups
// taken, its world with those tiles cleared, and put back after a step that takes one.
int FewestTicksToPass(const LevelRun& start) {
    struct State {
        Vireo::Rect player;
        unsigned taken;
        bool latch;
        float light;
    };
    std::map<unsigned, std::unique_ptr<LevelRun>> runs;
    std::map<unsigned, std::unique_ptr<LevelRun>> untouched;
    const auto keep = [&](unsigned taken, const LevelRun& from) {
        for (auto* kept : {&runs, &untouched}) {
            auto copy = std::make_unique<LevelRun>();
            EXPECT_TRUE(copy->StartFrom(from));
            (*kept)[taken] = std::move(copy);
        }
    };
    keep(0, start);
    std::set<std::tuple<int, int, unsigned, bool>> seen{{start.player.x, start.player.y, 0, false}};
    std::vector<State> layer{{start.player, 0, start.portalLatch, start.light}};
    for (int tick = 0; !layer.empty(); ++tick) {
        std::vector<State> next;
        for (const State& state : layer) {
            for (unsigned actions = 0; actions < EVERY_ACTION; ++actions) {
                LevelRun& run = *runs[state.taken];
                run.player = state.player;
                run.light = state.light;
                run.portalLatch = state.latch;
                run.finished = false;
                const Tessaly::TickEvents events = run.Step({actions});
                if (events.passed) {
                    return tick + 1;
                }
                State after{run.player, state.taken, run.portalLatch, run.light};
                for (int taken = 0; taken < events.lightsTaken; ++taken) {
                    for (size_t pickup = 0; pickup < start.pickups.size(); ++pickup) {
                        if (start.pickups[pickup].x == events.lightTaken[taken].x &&
                            start.pickups[pickup].y == events.lightTaken[taken].y) {
                            after.taken |= 1u << pickup;
                        }
                    }
                }
                if (after.taken != state.taken) {
                    if (runs.count(after.taken) == 0) {
                        keep(after.taken, run);
                    }
                    EXPECT_TRUE(run.StartFrom(*untouched[state.taken]));
                }
                if (events.outOfLight ||
                    !seen.insert({after.player.x, after.player.y, after.taken, after.latch})
                         .second) {
                    continue;
                }
                next.push_back(after);
            }
        }
        layer.swap(next);
    }
    return NO_PASS;
}

int FewestTicksToPass(const World& world) {
    LevelRun run;
    EXPECT_TRUE(run.StartCopy(world));
    return FewestTicksToPass(run);
}

void PlayHolds(LevelRun& run, const std::vector<KeyHold>& holds) {
    for (const KeyHold& hold : holds) {
        for (int tick = 0; tick < hold.ticks && !run.IsOver(); ++tick) {
            run.Step({tick == 0 ? hold.keys : hold.keys & ~unsigned{Tessaly::PLAY_PORTAL}});
        }
    }
}

// What solve and the hint say of a map, beside what every state of the rules says.
struct SmallMap {
    const char* name;
    std::vector<std::string> rows;
    std::string settings;
    std::string redDestination;
};

const SmallMap SMALL_MAPS[] = {
    // Corner to corner: the diagonal is the way, at half the ticks of the grid's.
    {"AnOpenRoom",
     {"##########", "#S.......#", "#........#", "#........#", "#........#", "#........#",
      "#........#", "#.......F#", "##########"},
     "1 10 0.1 10",
     ""},
    // Every turn of a winding corridor is a corner cut.
    {"AWindingCorridor",
     {"#########", "#S.#....#", "##.#.##.#", "##...#..#", "######.##", "#F.....##", "#########"},
     "1 10 0.1 10",
     ""},
    // Two rooms that touch at a corner only: the walls either side of it hold.
    {"ADiagonalOpening",
     {"########", "#S..####", "#...####", "#...####", "####...#", "####...#", "####..F#",
      "########"},
     "1 100 0.1 10",
     ""},
    // A pick-up in a pocket off the corridor, and the light short of the walk without it.
    {"APickUpInAPocket",
     {"##########", "###L######", "#S......F#", "##########"},
     "1 5 0.1 20",
     ""},
    {"APickUpTooFarForTheLight",
     {"##########", "#######L##", "#S......F#", "##########"},
     "1 3 0.1 20",
     ""},
    // The only way out of the start's room is the red portal; a pick-up waits beyond it.
    {"APortalThenAPickUp",
     {"#########", "#S.r#...#", "#...#.L.#", "#...#..F#", "#########"},
     "1 4 0.1 10",
     "(5;1)"},
    {"APortalAndTooLittleLight",
     {"#########", "#S.r#...#", "#...#...#", "#...#..F#", "#########"},
     "1 3 0.1 10",
     "(5;1)"},
    // Two pick-ups in a corridor: the light lasts to the near one behind the start, and from
    // there to the far one, but not straight to the far one.
    {"TwoPickUpsInOrder",
     {"#################", "#L..S......L...F#", "#################"},
     "1 5 0.1 12",
     ""},
};

void PrintTo(const SmallMap& map, std::ostream* out) {
    *out << map.name;
}

class SmallMapTest : public testing::TestWithParam<SmallMap> {};

// Whenever some play passes, solve proves a way and the hint shows one; solve says "cannot be
// finished" only where no play passes. On maps this small the solver never gives up.
TEST_P(SmallMapTest, SolveAndTheHintFindAWayExactlyWhenThereIsOne) {
    const SmallMap& map = GetParam();
    auto world = LoadRows(map.rows, map.settings, map.redDestination);
    const int fewest = FewestTicksToPass(*world);

    RouteProof solve;
    const RouteProof::Result solved = solve.Run(*world);
    LevelRun start;
    ASSERT_TRUE(start.StartCopy(*world));
    RouteProof hint;
    const RouteProof::Result hinted = hint.RunFrom(start);
    if (fewest == NO_PASS) {
        EXPECT_EQ(RouteProof::Result::NO_ROUTE, solved) << "no play passes";
        EXPECT_EQ(RouteProof::Result::NO_ROUTE, hinted);
        return;
    }
    ASSERT_EQ(RouteProof::Result::PROVED, solved) << "a play passes in " << fewest << " ticks";
    EXPECT_GE(solve.report.ticks, fewest);
    ASSERT_EQ(RouteProof::Result::PROVED, hinted);
    PlayHolds(start, hint.holds);
    EXPECT_TRUE(start.IsPassed());
}

INSTANTIATE_TEST_SUITE_P(Maps, SmallMapTest, testing::ValuesIn(SMALL_MAPS),
                         [](const testing::TestParamInfo<SmallMap>& tested) {
                             return tested.param.name;
                         });

// The same maps without their pick-ups' help, at the light that lasts their fewest ticks and
// at a hair less: the first passes, the second cannot be finished, and solve tells them apart.
class TightLightSmallMapTest : public testing::TestWithParam<SmallMap> {};

TEST_P(TightLightSmallMapTest, JustEnoughPassesAndAHairLessCannotBeFinished) {
    const SmallMap& map = GetParam();
    auto world = LoadRows(map.rows, map.settings, map.redDestination);
    world->lightSettings.defaultLightLevel = 1000.0f;
    const int fewest = FewestTicksToPass(*world);
    if (fewest == NO_PASS) {
        GTEST_SKIP() << "no play passes at any light";
    }
    const float decay = world->lightSettings.lightDecayRate;
    for (const float spare : {0.05f, -0.05f}) {
        world->lightSettings.defaultLightLevel = decay * static_cast<float>(fewest - 1) + spare;
        const bool passes = FewestTicksToPass(*world) != NO_PASS;
        if (spare > 0.0f) {
            ASSERT_TRUE(passes) << "the quickest play lasts on " << spare << " light to spare";
        } else if (world->lights.empty()) {
            ASSERT_FALSE(passes) << "nothing is quicker than the quickest play";
        }
        RouteProof proof;
        EXPECT_EQ(passes ? RouteProof::Result::PROVED : RouteProof::Result::NO_ROUTE,
                  proof.Run(*world))
            << "light " << world->lightSettings.defaultLightLevel << ", fewest ticks " << fewest;
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, TightLightSmallMapTest, testing::ValuesIn(SMALL_MAPS),
                         [](const testing::TestParamInfo<SmallMap>& tested) {
                             return tested.param.name;
                         });

// An open 100 x 100 room, corner to corner: Down and Right held pass it in 931 ticks.
TEST(NoWayTest, AnOpenRoomCornerToCornerIsWalkedDiagonally) {
    const int side = 100;
    std::vector<std::string> rows(side, std::string(side, '.'));
    for (int index = 0; index < side; ++index) {
        rows.front()[index] = rows.back()[index] = rows[index].front() = rows[index].back() = '#';
    }
    rows[1][1] = 'S';
    rows[side - 2][side - 2] = 'F';
    auto world = LoadRows(rows, "1 100 0.1 10");
    RouteProof proof;
    ASSERT_EQ(RouteProof::Result::PROVED, proof.Run(*world));
    EXPECT_LE(proof.report.ticks, 931);
}

// Level 6 waited on at its start: the way shown from there, followed, passes.
TEST(NoWayTest, AfterWaitingAtTheStartOfLevelSixAWayIsShownAndPasses) {
    for (const int waited : {15, 20}) {
        LevelRun state;
        ASSERT_TRUE(state.StartCopy(*LoadLevel(6)));
        for (int tick = 0; tick < waited; ++tick) {
            state.Step({0});
        }
        RouteProof hint;
        ASSERT_EQ(RouteProof::Result::PROVED, hint.RunFrom(state)) << waited << " ticks waited";
        PlayHolds(state, hint.holds);
        EXPECT_TRUE(state.IsPassed()) << waited << " ticks waited";
    }
}

// The first twelve levels at the light their routes needed before the solver walked diagonals
// (level 6 at 14): each still has a way.
TEST(NoWayTest, TheFirstLevelsAtTheLightTheirOldRoutesNeededAreSolved) {
    const float lights[] = {21.6f, 28.6f, 21.5f, 16.8f, 18.9f, 14.0f,
                            22.3f, 13.9f, 37.4f, 58.9f, 42.4f, 130.9f};
    for (int level = 1; level <= 12; ++level) {
        auto world = LoadLevel(level);
        world->lightSettings.defaultLightLevel = lights[level - 1];
        RouteProof proof;
        EXPECT_EQ(RouteProof::Result::PROVED, proof.Run(*world))
            << "level " << level << " at light " << lights[level - 1];
    }
}

}  // namespace
