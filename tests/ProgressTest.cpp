/*
 * Checks how the player's progress is read from text, ranked, merged, written back, and kept in a
 * folder that several running games may share. The first tests work in memory: RecordPass fills
 * the records, Serialize turns them into text and Parse reads that text or gives a reason for
 * refusing it. The file tests go through Load and Save in a temporary folder of their own, and
 * look at the files left there and at the log as well as at the result. Save takes in what the
 * file already holds, so several tests load two games before either one saves.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>  // Required for: waitpid()
#include <unistd.h>    // Required for: fork(), _exit()

#include <filesystem>
#include <string>
#include <vector>

#include "Tessaly/Files/Progress.h"
#include "tests/LogCapture.h"
#include "tests/TestSupport.h"

namespace {

using Tessaly::LevelRecord;
using Tessaly::Progress;
using TestSupport::FileExists;
using TestSupport::ReadFile;
using TestSupport::TemporaryDirectory;
using TestSupport::WriteFile;

// The first line of a version 1 file, the same that Serialize writes. Cases that are about the
// header itself spell it out instead.
const std::string HEADER = "Tessaly progress 1\n";

// A text that must parse, with the record expected for the one level it lists.
struct GoodFile {
    const char* name;
    std::string text;
    int finishedLevel;
    float light;
    int ticks;
};

TEST(ProgressParseTest, ReadsGoodFiles) {
    // A level line holds the level, 1 or 0 for finished, the light and the ticks, parted by blanks
    // or tabs. The third case also ends without a line break after "end". The largest values sit
    // right at the limits: one more level or one more tick is among the refused files below.
    const GoodFile cases[] = {
        {"plain", HEADER + "3 1 412.5 1820\nend\n", 3, 412.5f, 1820},
        {"CRLF line ends", "Tessaly progress 1\r\n3 1 412.5 1820\r\nend\r\n", 3, 412.5f, 1820},
        {"notes, blank lines, tabs", HEADER + "# a note\n\n3\t1  412.5\t1820\nend", 3, 412.5f,
         1820},
        {"fields a later version adds", HEADER + "3 1 412.5 1820 7 blue\nend\n", 3, 412.5f, 1820},
        {"blank lines after the end", HEADER + "3 1 0 0\nend\n\n\n", 3, 0.0f, 0},
        {"largest level and ticks", HEADER + "99999 1 1e30 2147483647\nend\n", 99999, 1e30f,
         2147483647},
        {"blanks after the header", "Tessaly progress 1 \t \n3 1 412.5 1820\nend\n", 3, 412.5f,
         1820},
    };
    for (const GoodFile& good : cases) {
        Progress progress;
        std::string reason;
        // An assertion rather than an expectation: after a refused text the record holds nothing
        // worth comparing.
        ASSERT_TRUE(progress.Parse(good.text, reason)) << good.name << ": " << reason;
        EXPECT_TRUE(progress.IsFinished(good.finishedLevel)) << good.name;
        EXPECT_EQ(good.light, progress.Record(good.finishedLevel).bestLight) << good.name;
        EXPECT_EQ(good.ticks, progress.Record(good.finishedLevel).fewestTicks) << good.name;
        // One level exactly, so that a note, a blank line or an added field taken for a level
        // shows.
        EXPECT_EQ(1u, progress.levels.size()) << good.name;
    }
}

// A header followed directly by the end line is a whole file, unlike an empty text or one that
// stops before "end".
TEST(ProgressParseTest, ANewPlayersFileHasNoLevels) {
    Progress progress;
    std::string reason;
    ASSERT_TRUE(progress.Parse(HEADER + "end\n", reason)) << reason;
    EXPECT_TRUE(progress.levels.empty());
}

// A text that must be refused. The reason is only a part of the message expected, as the message
// also names the line.
struct DamagedFile {
    const char* name;
    std::string text;
    const char* reason;
};

TEST(ProgressParseTest, RefusesDamagedFilesAndSaysWhy) {
    // The binary case gives its length, 16, because a string built from the bare literal would
    // stop at the first zero byte, after 8 bytes. In "cut off in a line" the last line has lost
    // its ticks, and the light 4 may be the start of a longer number, so the count of fields has
    // to give it away. 2147483648 is one more than a signed 32-bit integer holds, and 1e39 is
    // beyond the largest float, about 3.4e38.
    const DamagedFile cases[] = {
        {"empty", "", "the file is empty"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "the first line is not"},
        {"another format", "[display]\nfullscreen = true\n", "the first line is not"},
        {"no version", "Tessaly progress\nend\n", "the first line is not"},
        {"version before the first", "Tessaly progress 0\nend\n", "format version 0 is not known"},
        {"negative version", "Tessaly progress -1\nend\n", "format version -1 is not known"},
        {"huge version", "Tessaly progress 99999999999999999999\nend\n", "the first line is not"},
        {"cut off in a line", HEADER + "1 1 500 1200\n2 1 4", "needs 4 fields and has 3"},
        {"cut off after a line", HEADER + "1 1 500 1200\n", "ends before its last line"},
        {"huge level number", HEADER + "99999999999999999999 1 5 5\nend\n", "is not a level"},
        {"level beyond the last possible", HEADER + "100000 1 5 5\nend\n", "is not a level"},
        {"level 0", HEADER + "0 1 5 5\nend\n", "is not a level"},
        {"huge ticks", HEADER + "1 1 5 2147483648\nend\n", "is not a number of ticks"},
        {"negative ticks", HEADER + "1 1 5 -3\nend\n", "is not a number of ticks"},
        {"light too large for a float", HEADER + "1 1 1e39 5\nend\n", "is not an amount of light"},
        {"light not a number", HEADER + "1 1 nan 5\nend\n", "is not an amount of light"},
        {"negative light", HEADER + "1 1 -1 5\nend\n", "is not an amount of light"},
        {"finished neither 1 nor 0", HEADER + "1 yes 5 5\nend\n", "is not 1 or 0"},
        {"a level twice", HEADER + "1 1 5 5\n1 1 6 6\nend\n", "level 1 is listed twice"},
        {"text after the end", HEADER + "end\n1 1 5 5\n", "text after \"end\""},
        {"a number with trailing letters", HEADER + "1x 1 5 5\nend\n", "is not a level"},
    };
    for (const DamagedFile& damaged : cases) {
        Progress progress;
        // A level is there beforehand, so the empty list expected below shows that a refused text
        // also clears what the object held.
        progress.RecordPass(4, 1.0f, 1);
        std::string reason;
        EXPECT_FALSE(progress.Parse(damaged.text, reason)) << damaged.name;
        EXPECT_NE(std::string::npos, reason.find(damaged.reason))
            << damaged.name << ": \"" << reason << "\"";
        EXPECT_TRUE(progress.levels.empty()) << damaged.name << ": nothing half read is kept";
    }
}

// A later game may add fields, lines of its own and rules this one does not know; its own
// results still show, and nothing it wrote is taken for damage.
TEST(ProgressParseTest, ANewerVersionsFileIsReadAsFarAsItCanBe) {
    // Of these lines only "1 1 500 1200 gold" and the first of level 4 count. "[levels]" is passed
    // over, "maybe" is neither 1 nor 0 so level 2 is dropped, and the second line of level 4 is
    // ignored. In a version 1 file each of the last two would refuse the whole text.
    const std::string text =
        "Tessaly progress 3\n"
        "[levels]\n"
        "1 1 500 1200 gold\n"
        "2 maybe 5 5\n"
        "4 1 12.5 300\n"
        "4 1 99 1\n"
        "end\n";
    Progress progress;
    std::string reason;
    ASSERT_TRUE(progress.Parse(text, reason)) << reason;
    EXPECT_TRUE(progress.fromNewerVersion);
    EXPECT_EQ(3, progress.fileVersion);
    ASSERT_EQ(2u, progress.levels.size());
    EXPECT_EQ(500.0f, progress.Record(1).bestLight);
    EXPECT_EQ(12.5f, progress.Record(4).bestLight) << "the first of a level listed twice";
    EXPECT_FALSE(progress.IsFinished(2));

    // The same object is parsed into again, so the levels of the text before must go. A newer
    // version may also lack the end line, which version 1 must have.
    ASSERT_TRUE(progress.Parse("Tessaly progress 9", reason)) << "without its end: " << reason;
    EXPECT_TRUE(progress.levels.empty());
    ASSERT_TRUE(progress.Parse(HEADER + "end\n", reason)) << reason;
    EXPECT_FALSE(progress.fromNewerVersion) << "one file's version is not the next one's";
}

// A record is taken whole from one side, not field by field: 300 light in 900 ticks against 200 in
// 700 gives 200 in 700, never 300 in 700, which nobody played. Light decides only between equal
// ticks, and an unfinished record loses to a finished one though its 0 ticks are fewer.
TEST(ProgressMergeTest, KeepsTheBestOfEachLevelFromBoth) {
    const struct {
        const char* name;
        LevelRecord mine;
        LevelRecord theirs;
        LevelRecord kept;
    } cases[] = {
        {"more light here, fewer ticks there: the quicker pass, whole",
         {true, 300.0f, 900},
         {true, 200.0f, 700},
         {true, 200.0f, 700}},
        {"as quick, more light here",
         {true, 300.0f, 700},
         {true, 200.0f, 700},
         {true, 300.0f, 700}},
        {"finished only there", {false, 0.0f, 0}, {true, 50.0f, 4000}, {true, 50.0f, 4000}},
        {"finished only here", {true, 50.0f, 4000}, {false, 0.0f, 0}, {true, 50.0f, 4000}},
    };
    for (const auto& merge : cases) {
        Progress mine;
        mine.levels[2] = merge.mine;
        Progress theirs;
        theirs.levels[2] = merge.theirs;
        // Level 5 is on one side only, so merging has to add levels as well as compare those both
        // sides know.
        theirs.levels[5] = LevelRecord{true, 1.0f, 10};
        mine.Merge(theirs);
        EXPECT_EQ(merge.kept.finished, mine.Record(2).finished) << merge.name;
        EXPECT_EQ(merge.kept.bestLight, mine.Record(2).bestLight) << merge.name;
        EXPECT_EQ(merge.kept.fewestTicks, mine.Record(2).fewestTicks) << merge.name;
        EXPECT_TRUE(mine.IsFinished(5)) << merge.name << ": a level only there";
    }
}

TEST(ProgressParseTest, AReasonNamesTheLineItFoundTheFaultOn) {
    Progress progress;
    std::string reason;
    ASSERT_FALSE(progress.Parse(HEADER + "# note\n1 1 5 5\n2 1 5 five\nend\n", reason));
    EXPECT_EQ(0u, reason.find("line 4: ")) << reason;
}

TEST(ProgressSerializeTest, WhatIsWrittenReadsBackTheSame) {
    Progress written;
    // Light must come back as exactly the same float. 0.1 and a third have no exact binary form,
    // so writing too few digits would change them. 16777217 is one more than 2 to the 24th, where
    // floats begin to skip whole numbers, so the literal itself is already rounded to 16777216.
    // Level 7 is recorded after 12, and with 0 ticks, which is a valid count.
    written.RecordPass(1, 523.25f, 1234);
    written.RecordPass(2, 0.1f, 2);
    written.RecordPass(12, 1.0f / 3.0f, 77777);
    written.RecordPass(7, 16777217.0f, 0);
    const std::string text = written.Serialize();
    EXPECT_EQ(0u, text.find("Tessaly progress 1\n")) << text;
    Progress read;
    std::string reason;
    ASSERT_TRUE(read.Parse(text, reason)) << reason << "\n" << text;
    // With equal sizes, finding each written level in what was read also rules out extra ones.
    ASSERT_EQ(written.levels.size(), read.levels.size());
    for (const auto& [level, record] : written.levels) {
        EXPECT_EQ(record.bestLight, read.Record(level).bestLight) << "level " << level;
        EXPECT_EQ(record.fewestTicks, read.Record(level).fewestTicks) << "level " << level;
        EXPECT_TRUE(read.IsFinished(level));
    }
}

// The light and the ticks kept are those of one pass, so that the level's best run, replayed,
// shows both.
TEST(ProgressRecordTest, KeepsTheFewestTicksThenTheMostLightOfOnePass) {
    // The calls build on one another: 900 ticks stand against 1200, give way to 900 with more
    // light, then to 800 with less.
    Progress progress;
    progress.RecordPass(3, 100.0f, 900);
    progress.RecordPass(3, 150.0f, 1200);
    EXPECT_EQ(100.0f, progress.Record(3).bestLight) << "more light, but slower";
    EXPECT_EQ(900, progress.Record(3).fewestTicks);
    progress.RecordPass(3, 120.0f, 900);
    EXPECT_EQ(120.0f, progress.Record(3).bestLight) << "as quick, with more light";
    progress.RecordPass(3, 20.0f, 800);
    EXPECT_EQ(20.0f, progress.Record(3).bestLight) << "quicker, with less light";
    EXPECT_EQ(800, progress.Record(3).fewestTicks);
}

// A pass after a hint ranks below any pass without one, however quick; among its own kind the
// fewest ticks, then the most light, as ever. Merging two games' files ranks the same way.
TEST(ProgressRecordTest, APassAfterAHintNeverReplacesOneWithout) {
    // The light is 10 in both passes, so only the hint and the ticks decide. secondKept is also
    // what RecordPass must return for the second pass: whether it became the level's record.
    const struct {
        const char* what;
        bool firstHint;
        std::int32_t firstTicks;
        bool secondHint;
        std::int32_t secondTicks;
        bool secondKept;
    } cases[] = {
        {"a quicker pass after a hint stays behind one without", false, 900, true, 500, false},
        {"a slower pass without a hint replaces one after a hint", true, 500, false, 900, true},
        {"of two passes after a hint, the quicker", true, 900, true, 500, true},
        {"of two passes after a hint, not the slower", true, 500, true, 900, false},
    };
    for (const auto& pass : cases) {
        Progress progress;
        // The first pass of a level is kept whatever it is, after a hint or not.
        EXPECT_TRUE(progress.RecordPass(2, 10.0f, pass.firstTicks, pass.firstHint));
        EXPECT_EQ(pass.secondKept, progress.RecordPass(2, 10.0f, pass.secondTicks, pass.secondHint))
            << pass.what;
        const LevelRecord& kept = progress.Record(2);
        EXPECT_EQ(pass.secondKept ? pass.secondTicks : pass.firstTicks, kept.fewestTicks)
            << pass.what;
        EXPECT_EQ(pass.secondKept ? pass.secondHint : pass.firstHint, kept.withHint) << pass.what;

        // The same two passes, now each in a game of its own: Merge has to pick the one that
        // RecordPass picked, or the record would depend on which game saved first.
        Progress first;
        first.RecordPass(2, 10.0f, pass.firstTicks, pass.firstHint);
        Progress second;
        second.RecordPass(2, 10.0f, pass.secondTicks, pass.secondHint);
        first.Merge(second);
        EXPECT_EQ(kept.fewestTicks, first.Record(2).fewestTicks) << "merged: " << pass.what;
        EXPECT_EQ(kept.withHint, first.Record(2).withHint) << "merged: " << pass.what;
    }
}

// The mark is a fifth field, which this build reads back and a build that knows no hints reads
// past: that one sees the pass, and only loses the mark.
TEST(ProgressSerializeTest, TheHintMarkIsAFieldAtTheEndOfItsLevelLine) {
    Progress written;
    written.RecordPass(1, 300.5f, 640);
    written.RecordPass(2, 12.0f, 900, true);
    const std::string text = written.Serialize();
    // The line breaks on both sides make the search match a whole line, so level 1 is shown to end
    // after its ticks, with no mark.
    EXPECT_NE(std::string::npos, text.find("\n1 1 300.5 640\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\n2 1 12 900 hint\n")) << text;
    Progress read;
    std::string reason;
    ASSERT_TRUE(read.Parse(text, reason)) << reason;
    EXPECT_FALSE(read.Record(1).withHint);
    EXPECT_TRUE(read.Record(2).withHint);
    EXPECT_EQ(900, read.Record(2).fewestTicks);
    // Only the word "hint" sets the mark. The text is read into the same object, so this also
    // shows that the mark level 2 had before is gone.
    ASSERT_TRUE(read.Parse(HEADER + "2 1 12 900 another-field\nend\n", reason)) << reason;
    EXPECT_FALSE(read.Record(2).withHint) << "a later field that is not the mark";
}

TEST(ProgressRecordTest, LightDrainedBelowNothingAtTheFinishIsKeptAsNothing) {
    // Written as it came, it would make the player's own file unreadable on the next start.
    Progress progress;
    progress.RecordPass(1, -0.4f, 10);
    // Already 0 in the record, before anything is written. Parse refuses negative light, as the
    // damaged files above show.
    EXPECT_EQ(0.0f, progress.Record(1).bestLight);
    Progress read;
    std::string reason;
    EXPECT_TRUE(read.Parse(progress.Serialize(), reason)) << reason;
}

TEST(ProgressUnlockTest, LevelOneAndEachLevelAfterAFinishedOneAreOpen) {
    Progress progress;
    progress.RecordPass(1, 5.0f, 5);
    progress.RecordPass(2, 5.0f, 5);
    progress.RecordPass(6, 5.0f, 5);  // as a hand-edited file may have it
    // A level is open when it is 1, when it is finished itself, or when the one before it is.
    // Level 6 is open by its own pass although 5 is not finished, and 7 follows from 6, while 4
    // and 5 stay closed. 0 and -1 are no levels.
    const struct {
        int level;
        bool unlocked;
    } cases[] = {{1, true}, {2, true}, {3, true},  {4, false}, {5, false},
                 {6, true}, {7, true}, {8, false}, {0, false}, {-1, false}};
    for (const auto& expected : cases) {
        EXPECT_EQ(expected.unlocked, progress.IsUnlocked(expected.level))
            << "level " << expected.level;
    }
    EXPECT_TRUE(Progress().IsUnlocked(1)) << "a new player";
    EXPECT_FALSE(Progress().IsUnlocked(2)) << "a new player";
}

// The lowest unfinished level wins, not the one after the highest finished: with 1, 2 and 4 done
// the start is 3. With all of them done, or none shipped, it falls back to 1, so the result can be
// larger than levelCount when that is 0.
TEST(ProgressStartTest, StartsAtTheFirstLevelNotFinished) {
    const struct {
        const char* name;
        std::vector<int> finished;
        int levelCount;
        int start;
    } cases[] = {
        {"new player", {}, 12, 1},
        {"three done", {1, 2, 3}, 12, 4},
        {"a gap", {1, 2, 4}, 12, 3},
        {"all done", {1, 2, 3}, 3, 1},
        {"more levels shipped since", {1, 2, 3}, 5, 4},
        {"no levels at all", {}, 0, 1},
    };
    for (const auto& start : cases) {
        Progress progress;
        for (int level : start.finished) {
            progress.RecordPass(level, 1.0f, 1);
        }
        EXPECT_EQ(start.start, progress.StartLevel(start.levelCount)) << start.name;
    }
}

// Gives each test a new temporary folder and a log capture, so no test sees another's files. Load
// and Save take the folder, with a closing slash, and pick the file names in it themselves.
class ProgressFileTest : public ::testing::Test {
protected:
    std::string Folder() const { return data.Path() + "/"; }
    std::string ProgressFile() const { return data.File("progress.txt"); }
    std::string BadFile() const { return data.File("progress.bad"); }

    // Clears the log first, so that what a test counts comes from this Load or later. The result
    // says whether saving may go on, not whether a file was read: it is true for a missing file
    // and for a damaged one that was moved aside.
    bool Load(Progress& progress) {
        log.Clear();
        return progress.Load(Folder());
    }

    TemporaryDirectory data;
    // What the last Load logged, and anything after it.
    TestSupport::LogCapture log;
};

TEST_F(ProgressFileTest, AMissingFileIsANewPlayerAndNothingIsWritten) {
    Progress progress;
    EXPECT_TRUE(Load(progress));
    EXPECT_TRUE(progress.levels.empty());
    EXPECT_EQ(0, log.CountStarting("[ERROR]")) << log;
    // Loading must not create anything, not even an empty progress file.
    EXPECT_TRUE(TestSupport::ListDirectory(data.Path()).empty());
}

TEST_F(ProgressFileTest, SavedProgressIsReadBackWithoutATemporaryFileLeft) {
    Progress saved;
    saved.RecordPass(1, 300.5f, 640);
    ASSERT_TRUE(saved.Save(Folder()));
    // The whole folder is compared, so a leftover file of any name would show.
    EXPECT_EQ(std::vector<std::string>{"progress.txt"}, TestSupport::ListDirectory(data.Path()));
    Progress loaded;
    EXPECT_TRUE(Load(loaded));
    EXPECT_TRUE(loaded.IsFinished(1));
    EXPECT_EQ(640, loaded.Record(1).fewestTicks);
}

TEST_F(ProgressFileTest, ADamagedFileIsLoggedMovedAsideOverAnOlderOneAndTheGameStartsAnew) {
    const std::string damaged = HEADER + "1 1 500 1200\n2 1 4";
    WriteFile(ProgressFile(), damaged);
    WriteFile(BadFile(), "an older damaged file");
    Progress progress;
    EXPECT_TRUE(Load(progress));
    EXPECT_TRUE(progress.levels.empty());
    EXPECT_EQ(1, log.CountStarting("[ERROR] Couldn't read the progress file " + ProgressFile() +
                                   ": line 3: a level line needs 4"))
        << log;
    EXPECT_FALSE(FileExists(ProgressFile()));
    EXPECT_EQ(damaged, ReadFile(BadFile())) << "kept, never overwritten";
}

// Running an older build after a newer one: the newer file is the player's, whole, and a
// level passed meanwhile is kept for the run only.
TEST_F(ProgressFileTest, ANewerVersionsFileIsReadAndNeverWrittenOver) {
    // The two blanks after the version, the extra field and the "stars" line would not survive
    // being parsed and written again, so comparing the text below shows that the file was not
    // rewritten.
    const std::string newer = "Tessaly progress 2  \n1 1 500 1200 7\nstars 3\nend\n";
    WriteFile(ProgressFile(), newer);
    Progress progress;
    EXPECT_TRUE(Load(progress)) << "progress may still be kept in memory";
    EXPECT_TRUE(progress.IsFinished(1));
    EXPECT_EQ(0, log.CountStarting("[ERROR]")) << log;
    EXPECT_FALSE(FileExists(BadFile()));

    progress.RecordPass(2, 80.0f, 900);
    // Save refuses, but the records in memory stay as they are, which the last two lines check.
    EXPECT_FALSE(progress.Save(Folder()));
    EXPECT_EQ(newer, ReadFile(ProgressFile()));
    EXPECT_EQ(std::vector<std::string>{"progress.txt"}, TestSupport::ListDirectory(data.Path()));
    EXPECT_TRUE(log.AnyHolds("Progress is kept in memory only")) << log;
    EXPECT_TRUE(progress.IsFinished(1));
    EXPECT_TRUE(progress.IsFinished(2)) << "the pass is kept for this run";
}

// Two games running at once, each with the file as it was at its start: neither loses what the
// other saved.
TEST_F(ProgressFileTest, TwoGamesSavingInTurnKeepEachOthersResults) {
    Progress before;
    before.RecordPass(1, 100.0f, 1000);
    ASSERT_TRUE(before.Save(Folder()));
    Progress first;
    Progress second;
    // Both games load before either saves, so the second does not know of level 2 when it writes.
    // Its Save must merge the file's records with its own, or level 2 would be lost.
    ASSERT_TRUE(Load(first));
    ASSERT_TRUE(Load(second));
    first.RecordPass(2, 40.0f, 2000);
    ASSERT_TRUE(first.Save(Folder()));
    // Slower than the 1000 ticks on file, so its greater light must not get into the record.
    second.RecordPass(1, 300.0f, 1500);
    second.RecordPass(3, 20.0f, 3000);
    ASSERT_TRUE(second.Save(Folder()));

    Progress saved;
    ASSERT_TRUE(Load(saved));
    EXPECT_EQ(100.0f, saved.Record(1).bestLight) << "the quicker pass of level 1, whole";
    EXPECT_EQ(1000, saved.Record(1).fewestTicks);
    EXPECT_TRUE(saved.IsFinished(2)) << "the first game's pass";
    EXPECT_TRUE(saved.IsFinished(3));
}

// Two games with an endless run each: one that changed its run once and saved it takes up the
// other's newer run at its next save, whatever it saves then.
TEST_F(ProgressFileTest, AGamesEndlessRunSavedOnceGivesWayToTheOthersNewerOne) {
    // The first game saves a run of 1. The second loads that and passes four more levels, which
    // makes 5. The first still holds 1 in memory, but has not changed its run since its own save,
    // so its next save must take up the 5 instead of writing 1 over it.
    Progress first;
    ASSERT_TRUE(Load(first));
    first.generated.PassEndlessLevel();
    ASSERT_TRUE(first.Save(Folder()));
    Progress second;
    ASSERT_TRUE(Load(second));
    for (int pass = 0; pass < 4; ++pass) {
        second.generated.PassEndlessLevel();
    }
    ASSERT_TRUE(second.Save(Folder()));
    first.RecordPass(1, 10.0f, 500);
    ASSERT_TRUE(first.Save(Folder()));
    Progress saved;
    ASSERT_TRUE(Load(saved));
    EXPECT_EQ(5, saved.generated.endlessRun) << ReadFile(ProgressFile());
    EXPECT_EQ(5, saved.generated.endlessBest);
    EXPECT_TRUE(saved.IsFinished(1));
    // And a run changed after the save is the game's own again.
    first.generated.EndEndlessRun();
    ASSERT_TRUE(first.Save(Folder()));
    ASSERT_TRUE(Load(saved));
    EXPECT_EQ(0, saved.generated.endlessRun);
    EXPECT_EQ(5, saved.generated.endlessBest);
}

// The same at once: between one game's read and its write the other may save, unless they
// take turns.
TEST_F(ProgressFileTest, TwoGamesSavingAtOnceLoseNoLevel) {
    // The games record levels 1 to 15 and 101 to 115. As the two ranges share no level, any save
    // that overwrites the other's shows as fewer than 30 levels at the end.
    constexpr int PASSES = 15;
    std::vector<pid_t> games;
    for (int game = 0; game < 2; ++game) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int pass = 1; pass <= PASSES; ++pass) {
                // Each pass loads and saves anew, which gives the two processes many chances to
                // fall between each other's read and write. Results are not checked here, as a
                // failure noted in the child would not reach the parent's test report.
                Progress progress;
                progress.Load(Folder());
                progress.RecordPass(game * 100 + pass, 1.0f, pass);
                progress.Save(Folder());
            }
            // Ends the child on the spot. Going on would let it fork games of its own and run the
            // rest of the test and the fixture's cleanup on the folder the others still use.
            _exit(0);
        }
        games.push_back(pid);
    }
    // Both games must be done before the file is read. WIFEXITED tells a normal end from one by a
    // signal, where the exit status means nothing.
    for (const pid_t pid : games) {
        int status = 0;
        ASSERT_EQ(pid, waitpid(pid, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Progress saved;
    ASSERT_TRUE(Load(saved));
    EXPECT_EQ(2u * PASSES, saved.levels.size()) << ReadFile(ProgressFile());
    EXPECT_EQ(std::vector<std::string>{"progress.txt"}, TestSupport::ListDirectory(data.Path()));
}

TEST_F(ProgressFileTest, AFileThatCannotBeReadIsMovedAsideToo) {
    // A folder under the file's name stands for something that exists but cannot be read as text.
    // It is moved aside as it is, and loading goes on as for a new player.
    std::filesystem::create_directory(ProgressFile());
    Progress progress;
    EXPECT_TRUE(Load(progress));
    EXPECT_TRUE(log.AnyHolds("it is not a regular file")) << log;
    EXPECT_TRUE(std::filesystem::is_directory(BadFile()));
}

TEST_F(ProgressFileTest, ADamagedFileThatCannotBeMovedAsideStopsSaving) {
    WriteFile(ProgressFile(), "garbage");
    // With a folder holding a file in the way, the damaged file cannot take the name progress.bad.
    // It then stays where it is, and Load returns false because a save would destroy the only
    // copy.
    std::filesystem::create_directory(BadFile());
    WriteFile(BadFile() + "/inside", "a folder that is not empty cannot be replaced");
    Progress progress;
    EXPECT_FALSE(Load(progress)) << "the caller must not save over the damaged file";
    EXPECT_TRUE(log.AnyHolds("Couldn't move the progress file aside")) << log;
    EXPECT_EQ("garbage", ReadFile(ProgressFile()));
}

}  // namespace
