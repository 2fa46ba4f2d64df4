// Two games passing level 1 at once, one of them after a hint: whichever saves first, the
// progress file shows the pass without a hint, and the kept run is that pass's run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tessaly/Files/Progress.h"
#include "Tessaly/Play/PassKeeping.h"
#include "Tessaly/Runs/BestRuns.h"
#include "Tessaly/Runs/RunFile.h"
#include "Tessaly/Solver/RouteProof.h"
#include "tests/TestSupport.h"

namespace {

using Tessaly::BestRuns;
using Tessaly::PassKeeping;
using Tessaly::Progress;
using Tessaly::RunRecord;
using Tessaly::RunResult;

const std::string LEVEL_ONE = std::string(TESSALY_SOURCE_DIR) + "/resources/maps/world1.sav";

// A pass of level 1 along the solver's route, after waiting some ticks at its start.
struct Pass {
    RunRecord record;
    RunResult result;
};

// Plays the level with a list of key states, one per tick, handing each to the record and to the
// run alike. The record therefore holds exactly the input that led to the result.
Pass Played(int waitTicks) {
    auto run = std::make_unique<Tessaly::LevelRun>();
    EXPECT_TRUE(run->Load(Vireo::Utf8ToWide(LEVEL_ONE)));
    Tessaly::RouteProof proof;
    EXPECT_EQ(Tessaly::RouteProof::Result::PROVED, proof.Run(run->world));
    std::string hash;
    std::string reason;
    EXPECT_TRUE(Tessaly::RunFile::HashFile(LEVEL_ONE, hash, reason)) << reason;
    Pass pass;
    pass.record.Start(1, hash);
    // Zero means no key is down, so each waiting tick makes the pass one tick longer.
    std::vector<unsigned> ticks(static_cast<std::size_t>(waitTicks), 0u);
    for (const Tessaly::KeyHold& hold : proof.holds) {
        // A hold becomes hold.ticks entries, the portal key being down in the first only: five
        // ticks with it give one entry with the key and four without. A hold must last at least
        // one tick, or the count below would turn negative before its cast.
        ticks.push_back(hold.keys);
        ticks.insert(ticks.end(), static_cast<std::size_t>(hold.ticks - 1),
                     hold.keys & ~unsigned{Tessaly::PLAY_PORTAL});
    }
    for (const unsigned keys : ticks) {
        // Input left over once the run has ended is not recorded.
        if (!run->IsOver()) {
            pass.record.Note({keys, 1024, 768});
            run->Step({keys, 1024, 768});
        }
    }
    pass.result = RunResult::Of(*run);
    EXPECT_TRUE(pass.result.passed);
    return pass;
}

class PassKeepingTest : public testing::TestWithParam<bool> {
protected:
    std::string Folder() const { return data.Path() + "/"; }
    TestSupport::TemporaryDirectory data;
};

TEST_P(PassKeepingTest, TheKeptRunIsThePassTheProgressFileShows) {
    const bool hintedFirst = GetParam();
    // The same route with fifty more ticks of waiting, so the hinted pass is the faster one.
    // Choosing by ticks alone would keep the wrong run.
    const Pass withoutHint = Played(62);
    const Pass afterHint = Played(12);
    ASSERT_LT(afterHint.result.ticks, withoutHint.result.ticks);
    // Both games read the folder before either saved.
    Progress first;
    // This copy is out of date as soon as the first game saves, so its own save has to take the
    // file's newer content into account.
    Progress second;
    ASSERT_TRUE(first.Load(Folder()));
    ASSERT_TRUE(second.Load(Folder()));
    const auto keep = [&](Progress& game, const Pass& pass, bool hint) {
        PassKeeping::Keep(game, Folder(), 1, LEVEL_ONE, pass.record, pass.result, hint, true);
    };
    if (hintedFirst) {
        keep(first, afterHint, true);
        keep(second, withoutHint, false);
    } else {
        keep(first, withoutHint, false);
        keep(second, afterHint, true);
    }
    // Read afresh from disk, since neither game's copy in memory proves what was stored.
    Progress saved;
    ASSERT_TRUE(saved.Load(Folder()));
    EXPECT_FALSE(saved.Record(1).withHint);
    EXPECT_EQ(withoutHint.result.ticks, saved.Record(1).fewestTicks);
    RunRecord kept;
    ASSERT_EQ(BestRuns::Kept::READ, BestRuns::Read(Folder(), 1, kept));
    EXPECT_EQ(Tessaly::RunFile::Serialize(withoutHint.record), Tessaly::RunFile::Serialize(kept));
}

INSTANTIATE_TEST_SUITE_P(Orders, PassKeepingTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& order) {
                             // GoogleTest puts these into the test names, where they must be
                             // unique and free of spaces.
                             return order.param ? std::string("HintedPassSavedFirst")
                                                : std::string("HintedPassSavedSecond");
                         });

}  // namespace
