// Runs recorded tick by tick and replayed from their holds, and the best run kept of a level.
// Linked without SDL, as the rules are.
#include <gtest/gtest.h>
#include <unistd.h>  // Required for: getpid()

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Tessaly/Runs/BestRuns.h"
#include "Tessaly/Runs/RunFile.h"
#include "Tessaly/Runs/RunRecord.h"
#include "Tessaly/Solver/RouteProof.h"

namespace {

using Tessaly::BestRuns;
using Tessaly::KeyHold;
using Tessaly::LevelRun;
using Tessaly::PLAY_DIRECTIONS;
using Tessaly::PLAY_PORTAL;
using Tessaly::RunRecord;
using Tessaly::RunResult;
using Tessaly::TickInput;

std::string LevelPath(int level) {
    return std::string(TESSALY_SOURCE_DIR) + "/resources/maps/world" + std::to_string(level) +
           ".sav";
}

std::string HashOf(const std::string& path) {
    std::string hash;
    std::string reason;
    EXPECT_TRUE(Tessaly::RunFile::HashFile(path, hash, reason)) << path << ": " << reason;
    return hash;
}

std::unique_ptr<LevelRun> Started(int level) {
    auto run = std::make_unique<LevelRun>();
    EXPECT_TRUE(run->Load(Vireo::Utf8ToWide(LevelPath(level))));
    return run;
}

// The actions of the solver's route, one entry a tick, G on the first tick of its hold.
std::vector<unsigned> SolverTicks(int level) {
    auto map = Started(level);
    Tessaly::RouteProof proof;
    EXPECT_EQ(Tessaly::RouteProof::Result::PROVED, proof.Run(map->world)) << "level " << level;
    std::vector<unsigned> ticks;
    for (const KeyHold& hold : proof.holds) {
        for (int tick = 0; tick < hold.ticks; ++tick) {
            ticks.push_back(tick == 0 ? hold.keys : hold.keys & ~unsigned{PLAY_PORTAL});
        }
    }
    return ticks;
}

// Where a run stands: everything a tick can change that a replay must reproduce.
struct RunState {
    Vireo::Rect player;
    float light;
    std::int32_t ticks;
    std::size_t pickupsLeft;
    bool finished;

    static RunState Of(const LevelRun& run) {
        return {run.player, run.light, run.ticks, run.pickups.size(), run.finished};
    }
    bool operator==(const RunState& other) const {
        return player.x == other.player.x && player.y == other.player.y && light == other.light &&
               ticks == other.ticks && pickupsLeft == other.pickupsLeft &&
               finished == other.finished;
    }
};

std::ostream& operator<<(std::ostream& out, const RunState& state) {
    return out << "player (" << state.player.x << ", " << state.player.y << ") light "
               << state.light << " ticks " << state.ticks << " pick-ups left " << state.pickupsLeft
               << (state.finished ? " finished" : "");
}

// Plays ticks on a fresh level as the play screen does, noting each, and replays the record,
// written and read back, on another fresh copy: the two must end bit for bit alike.
void ExpectReplayMatchesPlay(int level, const std::vector<TickInput>& inputs,
                             const std::string& name) {
    auto played = Started(level);
    RunRecord record;
    record.Start(level, HashOf(LevelPath(level)));
    for (const TickInput& input : inputs) {
        if (played->IsOver()) {
            break;
        }
        record.Note(input);
        played->Step(input);
    }
    RunRecord read;
    std::string reason;
    ASSERT_TRUE(Tessaly::RunFile::Parse(Tessaly::RunFile::Serialize(record), read, reason))
        << name << ": " << reason;
    auto replayed = Started(level);
    const RunResult result = read.Replay(*replayed);
    EXPECT_EQ(RunState::Of(*played), RunState::Of(*replayed)) << name;
    EXPECT_EQ(played->IsPassed(), result.passed) << name;
    EXPECT_EQ(played->ticks, result.ticks) << name;
}

std::vector<TickInput> AtView(const std::vector<unsigned>& actions, int width = 1024,
                              int height = 768) {
    std::vector<TickInput> inputs;
    for (const unsigned keys : actions) {
        inputs.push_back({keys, width, height});
    }
    return inputs;
}

// Level 6 goes through a red portal and back through another; level 12 takes three.
TEST(RunRecordTest, TheSolversRouteRecordedReplaysToTheSamePass) {
    for (const int level : {1, 6, 12}) {
        ExpectReplayMatchesPlay(level, AtView(SolverTicks(level)),
                                "level " + std::to_string(level));
    }
}

// The presses the play screen can make that a hold must not merge: G with a direction, G on
// two ticks running (G then Space, or the pad's A), and G pressed once while the keys held go on.
TEST(RunRecordTest, PortalPressesKeepTheirOwnTicks) {
    const std::vector<unsigned> route = SolverTicks(6);
    struct Variant {
        const char* name;
        unsigned extraOnPress;
        bool pressAgainNextTick;
    };
    for (const Variant& variant : {Variant{"G with the next direction", 0, false},
                                   Variant{"G on two ticks running", 0, true},
                                   Variant{"G with Down, twice", Tessaly::PLAY_DOWN, true}}) {
        std::vector<unsigned> ticks = route;
        for (std::size_t tick = 0; tick + 1 < ticks.size(); ++tick) {
            if ((ticks[tick] & PLAY_PORTAL) == 0) {
                continue;
            }
            ticks[tick] |= variant.extraOnPress != 0 ? variant.extraOnPress
                                                     : ticks[tick + 1] & PLAY_DIRECTIONS;
            if (variant.pressAgainNextTick) {
                ticks[tick + 1] |= PLAY_PORTAL;
                ++tick;
            }
        }
        ExpectReplayMatchesPlay(6, AtView(ticks), variant.name);
    }
}

TEST(RunRecordTest, ConsecutivePressesStaySeparateHolds) {
    RunRecord record;
    const unsigned left = Tessaly::PLAY_LEFT;
    for (const unsigned keys :
         {unsigned{PLAY_PORTAL}, unsigned{PLAY_PORTAL}, PLAY_PORTAL | left, left, left, 0u}) {
        record.Note({keys, 1024, 768});
    }
    const std::vector<std::pair<unsigned, int>> expected = {
        {PLAY_PORTAL, 1}, {PLAY_PORTAL, 1}, {PLAY_PORTAL | Tessaly::PLAY_LEFT, 3}, {0u, 1}};
    ASSERT_EQ(expected.size(), record.holds.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, record.holds[i].keys) << "hold " << i;
        EXPECT_EQ(expected[i].second, record.holds[i].ticks) << "hold " << i;
    }
}

// Random play, presses and all, in a window resized now and then: only the tiles in view act,
// so the replay must give the rules the view of each tick.
TEST(RunRecordTest, RandomPlayInAResizedWindowReplaysAlike) {
    std::mt19937 random(33);
    for (int game = 0; game < 12; ++game) {
        std::vector<TickInput> inputs;
        TickInput input;
        for (int tick = 0; tick < 600; ++tick) {
            if (random() % 8 == 0) {
                input.actions = random() % 16;
            }
            if (random() % 200 == 0) {
                input.viewWidth = 64 + static_cast<int>(random() % 2000);
                input.viewHeight = 64 + static_cast<int>(random() % 2000);
            }
            TickInput played = input;
            played.actions |= random() % 5 == 0 ? PLAY_PORTAL : 0u;
            inputs.push_back(played);
        }
        ExpectReplayMatchesPlay(3 + game % 4 * 3, inputs, "game " + std::to_string(game));
    }
}

// The solver's own replay plays the holds the same way: a run is a route.
TEST(RunRecordTest, TheSolversReplayAgreesWithTheRunsOwn) {
    auto played = Started(6);
    RunRecord record;
    for (const unsigned keys : SolverTicks(6)) {
        record.Note({keys, Tessaly::RoutePlayer::VIEW_WIDTH, Tessaly::RoutePlayer::VIEW_HEIGHT});
    }
    Tessaly::RoutePlayer player;
    ASSERT_TRUE(player.StartCopy(Started(6)->world));
    const Tessaly::RouteReport report = player.ReplayHolds(record.holds);
    const RunResult result = record.Replay(*played);
    EXPECT_TRUE(report.passed);
    EXPECT_TRUE(result.passed);
    EXPECT_EQ(report.ticks, result.ticks);
    EXPECT_EQ(report.lightLeft, result.light);
}

// The finish reached in the tick the light runs out is a pass in the game, so a run's replay
// (the map tool's, the viewer's) counts it as one too. The solver's proof asks for light left
// over: a route it shows passes by either count.
TEST(RunRecordTest, AFinishInTheTickTheLightRunsOutIsAPassAsInTheGame) {
    RunRecord record;
    for (const unsigned keys : SolverTicks(1)) {
        record.Note({keys, Tessaly::RoutePlayer::VIEW_WIDTH, Tessaly::RoutePlayer::VIEW_HEIGHT});
    }
    const std::int64_t ticks = record.Ticks();
    auto played = Started(1);
    // Half a tick's drain is left for the finish's own tick to take below nothing.
    const float light = played->settings.lightDecayRate * (static_cast<float>(ticks) - 0.5f);
    played->light = light;
    const RunResult result = record.Replay(*played);
    EXPECT_TRUE(played->IsOutOfLight()) << "light " << played->light;
    EXPECT_TRUE(result.passed);
    EXPECT_FALSE(result.outOfLight);
    EXPECT_EQ(ticks, result.ticks);
    EXPECT_EQ(0.0f, result.light);

    // The solver's replay counts it the same way, so that no pass the game allows is missed.
    Tessaly::RoutePlayer player;
    ASSERT_TRUE(player.StartCopy(Started(1)->world));
    player.run.light = light;
    EXPECT_TRUE(player.ReplayHolds(record.holds).passed);
}

TEST(RunResultTest, APassIsBetterForFewerTicksThenMoreLight) {
    const RunResult quick{true, false, 400, 10.0f};
    const RunResult slowBright{true, false, 500, 300.0f};
    const RunResult quickBright{true, false, 400, 20.0f};
    const RunResult failed{false, true, 100, 0.0f};
    EXPECT_TRUE(quick.IsBetterThan(slowBright));
    EXPECT_FALSE(slowBright.IsBetterThan(quick));
    EXPECT_TRUE(quickBright.IsBetterThan(quick));
    EXPECT_FALSE(quick.IsBetterThan(quick)) << "a pass as good as the kept one does not replace it";
    EXPECT_TRUE(slowBright.IsBetterThan(failed));
}

// A data folder of its own for each test.
class BestRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tessaly-runs-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        data = folder.string() + "/";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A pass of level 1 along the solver's route, slowed by waiting extra ticks at the start.
    RunRecord Pass(int waitTicks, RunResult& result) {
        RunRecord record;
        record.Start(1, HashOf(LevelPath(1)));
        auto run = Started(1);
        std::vector<unsigned> ticks(static_cast<std::size_t>(waitTicks), 0u);
        const std::vector<unsigned> route = SolverTicks(1);
        ticks.insert(ticks.end(), route.begin(), route.end());
        for (const unsigned keys : ticks) {
            if (!run->IsOver()) {
                record.Note({keys, 1024, 768});
                run->Step({keys, 1024, 768});
            }
        }
        result = RunResult::Of(*run);
        EXPECT_TRUE(result.passed);
        return record;
    }

    std::string Kept() const {
        std::ifstream file(BestRuns::PathFor(data, 1));
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::string data;
};

TEST_F(BestRunsTest, KeepsTheQuickerPassAndRefusesASlowerOne) {
    RunResult slowResult;
    const RunRecord slow = Pass(30, slowResult);
    EXPECT_TRUE(BestRuns::Keep(data, LevelPath(1), slow, slowResult)) << "the runs folder is made";
    RunResult quickResult;
    const RunRecord quick = Pass(0, quickResult);
    EXPECT_TRUE(BestRuns::Keep(data, LevelPath(1), quick, quickResult));
    EXPECT_EQ(Tessaly::RunFile::Serialize(quick), Kept());
    EXPECT_FALSE(BestRuns::Keep(data, LevelPath(1), slow, slowResult));
    EXPECT_FALSE(BestRuns::Keep(data, LevelPath(1), quick, quickResult)) << "no better";
    EXPECT_EQ(Tessaly::RunFile::Serialize(quick), Kept());
}

TEST_F(BestRunsTest, APassItsReplayDoesNotReachIsNotKept) {
    RunResult result;
    const RunRecord pass = Pass(0, result);
    RunResult claimed = result;
    claimed.ticks -= 1;
    EXPECT_FALSE(BestRuns::Keep(data, LevelPath(1), pass, claimed));
    EXPECT_FALSE(std::filesystem::exists(BestRuns::PathFor(data, 1)));
    claimed = result;
    claimed.light += 1.0f;
    EXPECT_FALSE(BestRuns::Keep(data, LevelPath(1), pass, claimed));
    EXPECT_TRUE(BestRuns::Keep(data, LevelPath(1), pass, result));
}

// A run the reader would refuse as damaged is not written at all: here a pass of a lit
// corridor, which never fails, made after waiting longer than a run file holds.
TEST_F(BestRunsTest, ARunLongerThanARunFileHoldsIsNotKept) {
    const std::string map = data + "corridor.sav";
    std::ofstream(map) << "0 0 2\n5 3\n0 300 0.5 10\n1 1 1 1 1\n1 2 0 3 1\n1 1 1 1 1\n";
    RunRecord pass;
    pass.Start(1, HashOf(map));
    pass.views.push_back({0, 1024, 768});
    pass.holds = {{0, static_cast<int>(RunRecord::MAX_TICKS)}, {Tessaly::PLAY_RIGHT, 18}, {0, 1}};
    Tessaly::LevelRun run;
    ASSERT_TRUE(run.Load(Vireo::Utf8ToWide(map)));
    const RunResult result = pass.Replay(run);
    ASSERT_TRUE(result.passed);
    RunRecord readBack;
    std::string reason;
    ASSERT_FALSE(Tessaly::RunFile::Parse(Tessaly::RunFile::Serialize(pass), readBack, reason));
    EXPECT_FALSE(BestRuns::Keep(data, map, pass, result));
    EXPECT_FALSE(std::filesystem::exists(BestRuns::PathFor(data, 1)));
}

TEST_F(BestRunsTest, ADamagedRunIsSetAsideAndTheNewPassKept) {
    std::filesystem::create_directories(data + "runs");
    { std::ofstream(BestRuns::PathFor(data, 1)) << "Tessaly run 1\nlevel 1\n"; }
    RunRecord kept;
    EXPECT_EQ(BestRuns::Kept::DAMAGED, BestRuns::Read(data, 1, kept));
    EXPECT_TRUE(std::filesystem::exists(BestRuns::AsidePathFor(data, 1)));
    EXPECT_EQ(BestRuns::Kept::MISSING, BestRuns::Read(data, 1, kept));
    { std::ofstream(BestRuns::PathFor(data, 1)) << "not a run\n"; }
    RunResult result;
    const RunRecord pass = Pass(0, result);
    EXPECT_TRUE(BestRuns::Keep(data, LevelPath(1), pass, result));
    EXPECT_EQ(Tessaly::RunFile::Serialize(pass), Kept());
    std::ifstream aside(BestRuns::AsidePathFor(data, 1));
    std::string first;
    std::getline(aside, first);
    EXPECT_EQ("not a run", first) << "the newer damaged file replaces the older";
}

TEST_F(BestRunsTest, ARunOfAnotherVersionOfTheLevelGivesWay) {
    RunResult result;
    RunRecord other = Pass(0, result);
    other.mapHash = std::string(64, '0');
    std::filesystem::create_directories(data + "runs");
    { std::ofstream(BestRuns::PathFor(data, 1)) << Tessaly::RunFile::Serialize(other); }
    RunResult replayed;
    std::string reason;
    EXPECT_FALSE(BestRuns::ReplayOn(LevelPath(1), other, replayed, reason));
    EXPECT_EQ("This run was recorded on another version of the level.", reason);
    RunResult slowResult;
    const RunRecord slow = Pass(30, slowResult);
    EXPECT_TRUE(BestRuns::Keep(data, LevelPath(1), slow, slowResult));
    EXPECT_EQ(Tessaly::RunFile::Serialize(slow), Kept());
}

}  // namespace
