// The generated levels' records in the progress file: kept and read back, merged between two
// games, and read past by the game from before them, which must still find its level records
// and must never take the file for damaged.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Tessaly/Files/GeneratedRecords.h"
#include "Tessaly/Files/Progress.h"
#include "tests/ProgressV1Reader.h"

namespace {

using Tessaly::GeneratedRecords;
using Tessaly::Progress;

// Two days of the daily level, an endless run in play and a longer one before it.
Progress WithGeneratedRecords(std::initializer_list<int> finishedLevels) {
    Progress progress;
    for (const int level : finishedLevels) {
        progress.RecordPass(level, 100.0f + static_cast<float>(level), 1000 + level);
    }
    progress.generated.RecordDailyPass("2026-12-16", 12.25f, 2210);
    progress.generated.RecordDailyPass("2026-12-17", 0.1f, 1480);
    for (int passed = 0; passed < 7; ++passed) {
        progress.generated.PassEndlessLevel();
    }
    progress.generated.EndEndlessRun();
    for (int passed = 0; passed < 3; ++passed) {
        progress.generated.PassEndlessLevel();
    }
    return progress;
}

void ExpectSameGenerated(const GeneratedRecords& expected, const GeneratedRecords& read) {
    ASSERT_EQ(expected.daily.size(), read.daily.size());
    for (const auto& [date, record] : expected.daily) {
        const Tessaly::DailyRecord* found = read.Daily(date);
        ASSERT_NE(nullptr, found) << date;
        EXPECT_EQ(record.fewestTicks, found->fewestTicks) << date;
        EXPECT_EQ(record.bestLight, found->bestLight) << date;
    }
    EXPECT_EQ(expected.endlessRun, read.endlessRun);
    EXPECT_EQ(expected.endlessBest, read.endlessBest);
}

class GeneratedRecordsFileTest : public testing::TestWithParam<std::vector<int>> {};

TEST_P(GeneratedRecordsFileTest, ReadBackAsWritten) {
    const std::vector<int>& finished = GetParam();
    Progress written;
    for (const int level : finished) {
        written.RecordPass(level, 50.5f, 900 + level);
    }
    written.generated = WithGeneratedRecords({}).generated;
    Progress read;
    std::string reason;
    ASSERT_TRUE(read.Parse(written.Serialize(), reason)) << reason << "\n" << written.Serialize();
    ExpectSameGenerated(written.generated, read.generated);
    for (int level = 1; level <= 6; ++level) {
        EXPECT_EQ(written.IsFinished(level), read.IsFinished(level)) << "level " << level;
        EXPECT_EQ(written.Record(level).fewestTicks, read.Record(level).fewestTicks);
    }
    EXPECT_EQ(written.StartLevel(6), read.StartLevel(6));
}

// The older game reads each of these files without calling it damaged, and finds the same
// finished levels, with the same records, as this game does.
TEST_P(GeneratedRecordsFileTest, TheOlderGameReadsItsLevelsAsBefore) {
    const std::vector<int>& finished = GetParam();
    Progress written;
    for (const int level : finished) {
        written.RecordPass(level, 50.5f, 900 + level);
    }
    written.generated = WithGeneratedRecords({}).generated;
    const std::string text = written.Serialize();
    std::map<int, ProgressV1::LevelRecord> older;
    std::string reason;
    ASSERT_TRUE(ProgressV1::Parse(text, older, reason)) << reason << "\n" << text;
    for (int level = 1; level <= 6; ++level) {
        const auto found = older.find(level);
        const bool olderFinished = found != older.end() && found->second.finished;
        EXPECT_EQ(written.IsFinished(level), olderFinished) << "level " << level << "\n" << text;
        if (olderFinished) {
            EXPECT_EQ(written.Record(level).fewestTicks, found->second.fewestTicks);
            EXPECT_EQ(written.Record(level).bestLight, found->second.bestLight);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FinishedLevels, GeneratedRecordsFileTest,
                         testing::Values(std::vector<int>{}, std::vector<int>{1, 2},
                                         std::vector<int>{3, 5}),
                         [](const testing::TestParamInfo<std::vector<int>>& each) {
                             std::string name = "levels";
                             for (const int level : each.param) {
                                 name += "_" + std::to_string(level);
                             }
                             return each.param.empty() ? std::string("none") : name;
                         });

TEST(GeneratedRecordsTest, WithoutThemTheFileIsAsBefore) {
    Progress progress;
    progress.RecordPass(2, 40.0f, 2210);
    EXPECT_EQ(
        "Tessaly progress 1\n"
        "# level, finished (1 or 0), light left and ticks of the best pass (fewest ticks, then "
        "most light), and \"hint\" when it came after a hint\n"
        "2 1 40 2210\n"
        "end\n",
        progress.Serialize());
}

// A field that does not read is passed over, as an older game passes over every extra field:
// the file, its levels and the fields that do read all stand.
TEST(GeneratedRecordsTest, FieldsThatDoNotReadArePassedOver) {
    const std::string text =
        "Tessaly progress 1\n"
        "1 1 5 300 daily=2026-12-17/40/2.5 daily=2026-13/1/1 daily=2026-12-18/x/1 "
        "daily=2026-12-19/-4/1 endless-run=-1 endless-best=9 colour=blue\n"
        "end\n";
    Progress progress;
    std::string reason;
    ASSERT_TRUE(progress.Parse(text, reason)) << reason;
    EXPECT_TRUE(progress.IsFinished(1));
    ASSERT_EQ(1u, progress.generated.daily.size());
    EXPECT_EQ(40, progress.generated.Daily("2026-12-17")->fewestTicks);
    EXPECT_EQ(0, progress.generated.endlessRun);
    EXPECT_EQ(9, progress.generated.endlessBest);
}

// The largest value each field can hold reads, and counting on from it stays in range: the
// runs' counts are brought down to the most a run may reach.
TEST(GeneratedRecordsTest, TheLargestValueOfEachFieldReadsAndCountsOnSafely) {
    const std::string text =
        "Tessaly progress 1\n"
        "1 1 5 2147483647 daily=2026-12-17/2147483647/10000000 endless-run=2147483647 "
        "endless-best=2147483647\n"
        "end\n";
    Progress progress;
    std::string reason;
    ASSERT_TRUE(progress.Parse(text, reason)) << reason;
    EXPECT_EQ(2147483647, progress.Record(1).fewestTicks);
    ASSERT_NE(nullptr, progress.generated.Daily("2026-12-17"));
    EXPECT_EQ(2147483647, progress.generated.Daily("2026-12-17")->fewestTicks);
    EXPECT_EQ(GeneratedRecords::MAX_ENDLESS_LEVELS, progress.generated.endlessRun);
    EXPECT_EQ(GeneratedRecords::MAX_ENDLESS_LEVELS, progress.generated.endlessBest);
    progress.generated.PassEndlessLevel();
    EXPECT_EQ(GeneratedRecords::MAX_ENDLESS_LEVELS, progress.generated.endlessRun);
    EXPECT_EQ(GeneratedRecords::MAX_ENDLESS_LEVELS, progress.generated.endlessBest);
    progress.RecordPass(1, 1.0f, 100);
    EXPECT_EQ(100, progress.Record(1).fewestTicks);
}

TEST(GeneratedRecordsTest, ADayKeepsItsBestPass) {
    GeneratedRecords records;
    records.RecordDailyPass("2026-12-17", 10.0f, 1500);
    records.RecordDailyPass("2026-12-17", 90.0f, 1600);
    records.RecordDailyPass("2026-12-17", 20.0f, 1500);
    EXPECT_EQ(1500, records.Daily("2026-12-17")->fewestTicks);
    EXPECT_EQ(20.0f, records.Daily("2026-12-17")->bestLight);
    EXPECT_EQ(nullptr, records.Daily("2026-12-18"));
}

TEST(GeneratedRecordsTest, AFailureEndsTheRunButNotTheBest) {
    GeneratedRecords records;
    records.PassEndlessLevel();
    records.PassEndlessLevel();
    records.EndEndlessRun();
    records.PassEndlessLevel();
    EXPECT_EQ(1, records.endlessRun);
    EXPECT_EQ(2, records.endlessBest);
}

// Two games saving at once: each day's better pass and the longer best run stay, and the run in
// play is the one of the game that played it.
TEST(GeneratedRecordsTest, MergeKeepsTheBestOfBothAndTheRunOfTheGameThatPlayedIt) {
    GeneratedRecords onDisk;
    onDisk.RecordDailyPass("2026-12-16", 5.0f, 1000);
    onDisk.RecordDailyPass("2026-12-17", 5.0f, 3000);
    onDisk.endlessRun = 4;
    onDisk.endlessBest = 4;

    GeneratedRecords idle;
    idle.RecordDailyPass("2026-12-17", 9.0f, 2000);
    idle.Merge(onDisk);
    EXPECT_EQ(1000, idle.Daily("2026-12-16")->fewestTicks);
    EXPECT_EQ(2000, idle.Daily("2026-12-17")->fewestTicks);
    EXPECT_EQ(4, idle.endlessRun) << "a game that played no endless level keeps the other's run";

    GeneratedRecords playing;
    playing.PassEndlessLevel();
    playing.Merge(onDisk);
    EXPECT_EQ(1, playing.endlessRun);
    EXPECT_EQ(4, playing.endlessBest);
}

}  // namespace
