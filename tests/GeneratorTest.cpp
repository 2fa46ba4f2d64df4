// The generator in-process: its random sequence, the measures it judges levels by, and its
// levels, proved again from their saved files the way the map tool and the game load them.
#include <gtest/gtest.h>
#include <unistd.h>  // Required for: getpid()

#include <algorithm>  // Required for: std::replace()
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Tessaly/Generator/DailySeed.h"
#include "Tessaly/Generator/DifficultyBand.h"
#include "Tessaly/Generator/GeneratedLevel.h"
#include "Tessaly/Generator/LevelGenerator.h"
#include "Tessaly/Generator/LevelMaking.h"
#include "Tessaly/Generator/LevelMeasures.h"
#include "Tessaly/Generator/SplitMix64.h"
#include "Tessaly/Solver/RouteProof.h"
#include "Tessaly/World/World.h"
#include "Vireo/TextConversion.h"

namespace {

using Tessaly::Difficulty;
using Tessaly::DifficultyBand;
using Tessaly::LevelGenerator;
using Tessaly::LevelMeasures;
using Tessaly::RouteProof;
using Tessaly::World;

// A folder of its own under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    // Can only be made while a test is running, since current_test_info() is null otherwise. The
    // process id and the test's name keep apart the folders of tests that run at the same time.
    ScratchFolder() {
        // A parameterised test's name holds a slash: one folder, not two.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        path = std::filesystem::temp_directory_path() /
               ("tessaly-generator-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::create_directories(path);
    }
    // Also runs when a failed ASSERT leaves the test early, so the folder goes then too.
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    // Only joins the names; the file itself comes into being when something is saved there.
    std::string File(const std::string& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};

// Binary mode keeps the bytes as they are on disk, which the comparisons rely on. A file that
// cannot be opened reads as an empty string, so callers check that Save succeeded before
// comparing.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The values the sequence is defined by: any standard library, any build.
TEST(SplitMix64Test, GivesTheDefinedSequence) {
    // Levels are drawn from this sequence, so a change in it would give a known seed, such as a
    // day's, another level.
    Tessaly::SplitMix64 random(0);
    EXPECT_EQ(0xe220a8397b1dcdafull, random.Next());
    EXPECT_EQ(0x6e789e6aa1b965f4ull, random.Next());
    EXPECT_EQ(0x06c45d188009454full, random.Next());
}

// Between includes both of its ends, while Below leaves its bound out. The fixed seed makes the
// 1000 draws the same on every run, so the count check cannot fail by chance.
TEST(SplitMix64Test, DrawsStayInTheirRange) {
    Tessaly::SplitMix64 random(7);
    std::vector<int> seen(5, 0);
    for (int draw = 0; draw < 1000; ++draw) {
        const int value = random.Between(-2, 2);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 2);
        // Shifts -2..2 to the indexes 0..4.
        ++seen[value + 2];
    }
    for (const int count : seen) {
        // Half the expected count is the limit, which leaves room for ordinary unevenness but
        // catches a value that is hardly drawn.
        EXPECT_GT(count, 100) << "each of five values comes up about 200 times in 1000";
    }
    // With a bound of 1, zero is the only value left.
    EXPECT_EQ(0u, random.Below(1));
}

// A map drawn in rows: '#' wall, '.' floor, 'S' start, 'F' finish, 'L' light, 'B' blue portal,
// 'r' a red portal to the first 'B'.
void Draw(World& world, const std::vector<std::string>& rows, bool dark, float light) {
    // The width comes from the first row, so the rows must not be empty and must all be as long as
    // that one.
    world.tiles.Reset(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    world.width = static_cast<int>(rows.front().size());
    world.height = static_cast<int>(rows.size());
    world.lights.clear();
    int blueColumn = 0;
    int blueRow = 0;
    // The blue portal is looked up in a pass of its own, because a red one may be drawn before it:
    // in "#S..r#B.F#" the 'r' is in column 4 and the 'B' in column 6. The maps below have at most
    // one 'B'.
    for (int row = 0; row < world.height; ++row) {
        for (int column = 0; column < world.width; ++column) {
            if (rows[row][column] == 'B') {
                blueColumn = column;
                blueRow = row;
            }
        }
    }
    for (int row = 0; row < world.height; ++row) {
        for (int column = 0; column < world.width; ++column) {
            Tessaly::Tile tile;
            // The place of a character in codes is its index in types, so the two lists must keep
            // the same order: 'r' is at 5, and types[5] is TILE_RED_PORTAL. A map may hold only
            // these seven characters, as find gives no usable index for another.
            const std::string codes = "#.SFLrB";
            tile.type = static_cast<std::int32_t>(codes.find(rows[row][column]));
            const std::int32_t types[] = {Tessaly::TILE_BLOCK,      Tessaly::TILE_EMPTY,
                                          Tessaly::TILE_START,      Tessaly::TILE_FINISH,
                                          Tessaly::TILE_LIGHT,      Tessaly::TILE_RED_PORTAL,
                                          Tessaly::TILE_BLUE_PORTAL};
            tile.type = types[tile.type];
            tile.solid = tile.type == Tessaly::TILE_BLOCK;
            if (tile.type == Tessaly::TILE_RED_PORTAL) {
                // Portal destinations are counted in tiles, unlike the start and the lights, which
                // are in pixels.
                tile.destinationX = static_cast<float>(blueColumn);
                tile.destinationY = static_cast<float>(blueRow);
            }
            if (tile.type == Tessaly::TILE_START) {
                // The 8 centres a player 32 pixels wide in a tile of 48: (48 - 32) / 2. A start in
                // column 1 gives 48 + 8 = 56.
                world.startX = static_cast<float>(column * Tessaly::TILE_SIZE + 8);
                world.startY = static_cast<float>(row * Tessaly::TILE_SIZE + 8);
            }
            if (tile.type == Tessaly::TILE_LIGHT) {
                // A light is held twice, as a tile and as a rectangle in this list, and a drawn
                // map has to fill in both.
                world.lights.push_back(Vireo::Rect(column * Tessaly::TILE_SIZE,
                                                   row * Tessaly::TILE_SIZE, Tessaly::TILE_SIZE,
                                                   Tessaly::TILE_SIZE));
            }
            world.SetTile(column, row, tile);
        }
    }
    world.lightSettings.darknessEnabled = dark;
    world.lightSettings.defaultLightLevel = light;
    // At 0.1 a tick, a light of 12 lasts 120 ticks. The player walks 5 pixels a tick, so that is
    // 600 pixels or 12.5 tiles, too short for the 23 tiles from 'S' to 'F' in the long corridor.
    // The 'L' lies 6 tiles from the start, within reach, and its 40 is enough for the rest.
    world.lightSettings.lightDecayRate = 0.1f;
    world.lightSettings.lightWorth = 40.0f;
}

// A map with the light it starts with, and after them the three counts expected of it. With dark
// false, the light does not limit the route, so even 1 is enough.
struct MeasureCase {
    const char* name;
    std::vector<std::string> rows;
    bool dark;
    float light;
    int pickupsNeeded;
    int portalsNeeded;
    int deadEnds;
};

class MeasureTest : public testing::TestWithParam<MeasureCase> {};

// A pick-up or portal counts as needed only if the finish cannot be reached without it, not
// because the route could use it. In APortalIntoADeadEndIsNotNeeded the corridor leads to 'F' by
// itself, so portalsNeeded stays 0 although an 'r' lies on the way.
TEST_P(MeasureTest, CountsWhatTheRouteCannotDoWithout) {
    const MeasureCase& c = GetParam();
    World world{World::Blank{}};
    Draw(world, c.rows, c.dark, c.light);
    RouteProof proof;
    // Measure works from the finished proof, so there is nothing to measure unless the route was
    // proved.
    ASSERT_EQ(RouteProof::Result::PROVED, proof.Run(world));
    LevelMeasures measures;
    measures.Measure(world, proof);
    EXPECT_EQ(c.pickupsNeeded, measures.pickupsNeeded);
    EXPECT_EQ(c.portalsNeeded, measures.portalsNeeded);
    EXPECT_EQ(c.deadEnds, measures.deadEndsPassed);
    // The length is taken over from the proof's report and must agree with it to the tick.
    EXPECT_EQ(proof.report.ticks, measures.ticks);
}

// Walking the corridor costs about 10 light a tile at a tenth a tick: 24 tiles need about 23.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasureTest,
    testing::Values(MeasureCase{"LightEnoughNeedsNoPickup",
                                {"##########################", "#S.....L................F#",
                                 "##########################"},
                                true,
                                100.0f,
                                0,
                                0,
                                0},
                    MeasureCase{"ShortLightNeedsThePickup",
                                {"##########################", "#S.....L................F#",
                                 "##########################"},
                                true,
                                12.0f,
                                1,
                                0,
                                0},
                    MeasureCase{"InTheLightNoPickupIsNeeded",
                                {"##########################", "#S.....L................F#",
                                 "##########################"},
                                false,
                                1.0f,
                                0,
                                0,
                                0},
                    MeasureCase{
                        "ThePortalIsTheOnlyWay",
                        {"##########", "#S..r#B.F#", "##.#######", "##.#######", "##########"},
                        true,
                        100.0f,
                        0,
                        1,
                        1},
                    MeasureCase{"APortalIntoADeadEndIsNotNeeded",
                                {"###########", "#S.r.....F#", "####B######", "###########"},
                                true,
                                100.0f,
                                0,
                                0,
                                1},
                    MeasureCase{"ALoopIsNoDeadEnd",
                                {"#########", "#S.....F#", "#.#####.#", "#.......#", "#########"},
                                true,
                                100.0f,
                                0,
                                0,
                                0}),
    [](const testing::TestParamInfo<MeasureCase>& each) { return each.param.name; });

// A generated level saved and loaded again as the game loads it.
void GenerateAndReload(std::uint64_t seed, const std::string& path, World& loaded,
                       LevelGenerator& generator) {
    World level{World::Blank{}};
    // The seed is passed in for this message only; the generator already has its own. A failed
    // ASSERT leaves just this function, so the caller goes on with whatever loaded then holds.
    ASSERT_TRUE(generator.Generate(level)) << generator.error << " (seed " << seed << ")";
    ASSERT_TRUE(level.Save(Vireo::Utf8ToWide(path)));
    ASSERT_TRUE(loaded.Load(Vireo::Utf8ToWide(path)));
}

class GeneratedLevels : public testing::TestWithParam<Difficulty> {};

// Every level handed out finishes, and its measures, taken again from its file, are in its
// band: a level's difficulty does not drift between the generator's copy and the player's.
TEST_P(GeneratedLevels, HundredSeedsAreProvedInsideTheirBand) {
    const Difficulty difficulty = GetParam();
    ScratchFolder folder;
    const std::string path = folder.File("level.sav");
    // A fixed range of seeds, so a failure comes back on the next run and its message names the
    // seed to look at.
    for (std::uint64_t seed = 1000; seed < 1100; ++seed) {
        LevelGenerator generator(seed, 40, 30, difficulty);
        // A new world for each seed, so nothing of the level before can help this one through.
        World loaded{World::Blank{}};
        GenerateAndReload(seed, path, loaded, generator);
        ASSERT_EQ(40, loaded.width);
        ASSERT_EQ(30, loaded.height);
        RouteProof proof;
        // The proof runs on the loaded copy, so anything the file format lost or rounded would
        // show here or in the measures. It has to be an ASSERT because the measures below depend
        // on it.
        ASSERT_EQ(RouteProof::Result::PROVED, proof.Run(loaded)) << "seed " << seed;
        LevelMeasures measures;
        measures.Measure(loaded, proof);
        // EXPECT lets the loop go on, so one run lists every seed that falls outside the band.
        EXPECT_TRUE(DifficultyBand::Contains(difficulty, measures))
            << "seed " << seed << ": margin " << measures.Margin() << ", pick-ups needed "
            << measures.pickupsNeeded << ", portals needed " << measures.portalsNeeded
            << ", dead ends " << measures.deadEndsPassed;
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, GeneratedLevels,
                         testing::Values(Difficulty::EASY, Difficulty::NORMAL, Difficulty::HARD),
                         [](const testing::TestParamInfo<Difficulty>& each) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so DifficultyBand::Name must keep to them.
                             return std::string(DifficultyBand::Name(each.param));
                         });

TEST(LevelGeneratorTest, SameSeedSameBytesOtherSeedOtherLevel) {
    ScratchFolder folder;
    std::vector<std::string> files;
    // Two separate generators get seed 5, so the first two files can only match if the level
    // depends on nothing but the arguments. Seed 6 shows that the seed is really used.
    for (const std::uint64_t seed : {5u, 5u, 6u}) {
        LevelGenerator generator(seed, 40, 30, Difficulty::HARD);
        World level{World::Blank{}};
        ASSERT_TRUE(generator.Generate(level)) << generator.error;
        // The number of files so far names the next one: level0.sav, level1.sav, level2.sav.
        const std::string path = folder.File("level" + std::to_string(files.size()) + ".sav");
        ASSERT_TRUE(level.Save(Vireo::Utf8ToWide(path)));
        files.push_back(ReadBytes(path));
    }
    EXPECT_EQ(files[0], files[1]);
    EXPECT_NE(files[0], files[2]);
}

// When no candidate can be proved, Generate has to give up with false and a message rather than go
// on trying. The 60 in the text is MAX_CANDIDATES written out, so a change to that constant also
// changes the line expected here and in TheImpossibleFailsWithTheGeneratorsLine.
TEST(LevelGeneratorTest, TheImpossibleEndsWithAnErrorAfterItsCandidates) {
    LevelGenerator generator(1, 3, 3, Difficulty::HARD);
    World level{World::Blank{}};
    EXPECT_FALSE(generator.Generate(level));
    EXPECT_EQ("no hard level of 3 x 3 could be proved in 60 candidates", generator.error);
    EXPECT_EQ(LevelGenerator::MAX_CANDIDATES, generator.candidatesTried);
}

// The bytes of the level the generator makes for wanted, as its saved file holds them.
std::string MadeBytes(const Tessaly::GeneratedLevel& wanted, const ScratchFolder& folder) {
    LevelGenerator generator(wanted.seed, wanted.width, wanted.height, wanted.difficulty);
    World level{World::Blank{}};
    // EXPECT rather than ASSERT, since the function returns a value. A failure is still reported,
    // but the bytes returned then mean nothing.
    EXPECT_TRUE(generator.Generate(level)) << generator.error;
    // Calls with the same folder write over the same file, which is fine because its bytes are
    // returned before the next call.
    const std::string path = folder.File("made.sav");
    EXPECT_TRUE(level.Save(Vireo::Utf8ToWide(path)));
    return ReadBytes(path);
}

struct DateCase {
    std::time_t moment;
    const char* date;
};

// UTC whatever the machine's zone: the last second of a day and the first of the next.
TEST(DailySeedTest, TheDateIsUtcs) {
    // Besides the two sides of a midnight, the cases take in the epoch itself, noon on a 29
    // February in a year divisible by 400, and the last second of a year.
    const DateCase cases[] = {{0, "1970-01-01"},
                              {951825600, "2000-02-29"},
                              {1797465599, "2026-12-16"},
                              {1797465600, "2026-12-17"},
                              {1798761599, "2026-12-31"}};
    for (const DateCase& c : cases) {
        EXPECT_EQ(c.date, Tessaly::DateText(Tessaly::DateOf(c.moment))) << c.moment;
    }
}

TEST(DailySeedTest, TheSameDateGivesTheSameLevelAndAnotherDateAnother) {
    ScratchFolder folder;
    const Tessaly::CalendarDate day{2026, 12, 17};
    const Tessaly::GeneratedLevel today = Tessaly::GeneratedLevel::Daily(day);
    const Tessaly::GeneratedLevel again = Tessaly::GeneratedLevel::Daily({2026, 12, 17});
    const Tessaly::GeneratedLevel tomorrow = Tessaly::GeneratedLevel::Daily({2026, 12, 18});
    // The seed is the date read as one number: 2026 * 10000 + 12 * 100 + 17 = 20261217.
    EXPECT_EQ(20261217u, today.seed) << "the seed tessaly-map generate takes for the same level";
    EXPECT_EQ(today.seed, again.seed);
    EXPECT_NE(today.seed, tomorrow.seed);
    // The year has to count as well, or each day's level would come round again a year later.
    EXPECT_NE(Tessaly::DailySeed({2027, 1, 1}), Tessaly::DailySeed({2026, 1, 1}));
    // Equal seeds alone would not prove equal levels, so the saved bytes are compared too, each
    // made by a generator of its own.
    const std::string todayBytes = MadeBytes(today, folder);
    EXPECT_EQ(todayBytes, MadeBytes(again, folder));
    EXPECT_NE(todayBytes, MadeBytes(tomorrow, folder));
    EXPECT_EQ("daily-2026-12-17", today.KeepName());
}

struct LadderCase {
    int step;
    Difficulty difficulty;
    int width;
    int height;
};

// Each level passed leads to a harder one; sizes grow and stop growing.
TEST(EndlessLadderTest, EasyThenNormalThenHardAndLarger) {
    // Each step adds 4 to the width and 3 to the height, starting from 20 x 15: step 5 gives 20 +
    // 5 * 4 = 40 and 15 + 5 * 3 = 30. Difficulty changes at steps 3 and 6, and the cases stand on
    // both sides of those changes. Growth ends at step 9 with 56 x 42; step 100000 shows that a
    // very long run stays there.
    const LadderCase cases[] = {{0, Difficulty::EASY, 20, 15},     {2, Difficulty::EASY, 28, 21},
                                {3, Difficulty::NORMAL, 32, 24},   {5, Difficulty::NORMAL, 40, 30},
                                {6, Difficulty::HARD, 44, 33},     {9, Difficulty::HARD, 56, 42},
                                {100000, Difficulty::HARD, 56, 42}};
    for (const LadderCase& c : cases) {
        const Tessaly::GeneratedLevel level = Tessaly::GeneratedLevel::Endless(c.step, 7);
        EXPECT_EQ(c.difficulty, level.difficulty) << "step " << c.step;
        EXPECT_EQ(c.width, level.width) << "step " << c.step;
        EXPECT_EQ(c.height, level.height) << "step " << c.step;
        // The name is built from the seed, not the step, so it is the same for all these cases.
        EXPECT_EQ("endless-7", level.KeepName());
    }
}

// A rung the generator cannot make would end a run on an error line rather than a failure of
// the player's; the last rung is the one a long run stays on.
TEST(EndlessLadderTest, EveryRungIsMadeFromAnySeed) {
    // Step 9 is where size and difficulty stop changing, so later steps ask for the same kind of
    // level. Ten steps with 40 seeds each make 400 levels.
    for (int step = 0; step <= 9; ++step) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            const Tessaly::GeneratedLevel rung = Tessaly::GeneratedLevel::Endless(step, seed);
            LevelGenerator generator(rung.seed, rung.width, rung.height, rung.difficulty);
            World level{World::Blank{}};
            EXPECT_TRUE(generator.Generate(level))
                << generator.error << " (step " << step << ", seed " << seed << ")";
        }
    }
}

// Polls every 5 milliseconds and returns the first state other than MAKING, so callers can tell
// MADE from FAILED. It sets no time limit and waits as long as the worker takes.
Tessaly::LevelMaking::State WaitWhileMaking(Tessaly::LevelMaking& making) {
    Tessaly::LevelMaking::State state = making.Poll();
    while (state == Tessaly::LevelMaking::State::MAKING) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state = making.Poll();
    }
    return state;
}

// The worker makes the very level the generator makes on the calling thread.
TEST(LevelMakingTest, MakesTheGeneratorsLevel) {
    ScratchFolder folder;
    const Tessaly::GeneratedLevel wanted = Tessaly::GeneratedLevel::Endless(4, 99);
    Tessaly::LevelMaking making;
    making.Start(wanted);
    // Level() is read only after MADE has been seen, when the worker has finished with it.
    ASSERT_EQ(Tessaly::LevelMaking::State::MADE, WaitWhileMaking(making)) << making.Error();
    const std::string path = folder.File("worker.sav");
    ASSERT_TRUE(making.Level().Save(Vireo::Utf8ToWide(path)));
    // MadeBytes makes the same level again on this thread; equal bytes show that running on a
    // worker changes nothing in the result.
    EXPECT_EQ(MadeBytes(wanted, folder), ReadBytes(path));
    EXPECT_EQ(99u, making.Wanted().seed);
}

TEST(LevelMakingTest, TheImpossibleFailsWithTheGeneratorsLine) {
    // Step 6 is the first hard one, which is why the expected message says "hard". The size is set
    // afterwards, as the ladder itself gives nothing smaller than 20 x 15.
    Tessaly::GeneratedLevel impossible = Tessaly::GeneratedLevel::Endless(6, 1);
    impossible.width = 3;
    impossible.height = 3;
    Tessaly::LevelMaking making;
    making.Start(impossible);
    ASSERT_EQ(Tessaly::LevelMaking::State::FAILED, WaitWhileMaking(making));
    // The worker's failure must carry the generator's own text across to the caller unchanged.
    EXPECT_EQ("no hard level of 3 x 3 could be proved in 60 candidates", making.Error());
}

// Cancel stops a worker in the middle of a large level and leaves nothing behind; a level
// started after it is made as if the first had never been.
TEST(LevelMakingTest, CancelStopsTheWorkerAndTheNextLevelIsUntouched) {
    ScratchFolder folder;
    // Far larger than any the game asks for: many seconds of proofs.
    Tessaly::GeneratedLevel large = Tessaly::GeneratedLevel::Endless(1000, 5);
    // Set by hand because the ladder stops at 56 x 42, even for step 1000.
    large.width = 1000;
    large.height = 1000;
    Tessaly::LevelMaking making;
    making.Start(large);
    // Makes sure the worker is still busy; otherwise Cancel would have nothing to stop and the
    // test would prove nothing.
    EXPECT_EQ(Tessaly::LevelMaking::State::MAKING, making.Poll());
    making.Cancel();
    // IDLE has to be seen at once, without waiting, so the same object can be started again on the
    // next lines.
    EXPECT_EQ(Tessaly::LevelMaking::State::IDLE, making.Poll());
    const Tessaly::GeneratedLevel next = Tessaly::GeneratedLevel::Endless(0, 8);
    // The cancelled LevelMaking is used again on purpose: a stop request or a piece of the large
    // level left in it would keep this one from being made or change its bytes.
    making.Start(next);
    ASSERT_EQ(Tessaly::LevelMaking::State::MADE, WaitWhileMaking(making)) << making.Error();
    const std::string path = folder.File("after-cancel.sav");
    ASSERT_TRUE(making.Level().Save(Vireo::Utf8ToWide(path)));
    EXPECT_EQ(MadeBytes(next, folder), ReadBytes(path));
}

}  // namespace
