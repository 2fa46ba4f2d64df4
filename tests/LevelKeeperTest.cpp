// "Keep this level": the name a kept level takes among the player's maps, and that keeping it
// never writes over a map already there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tessaly/Files/LevelKeeper.h"
#include "Tessaly/World/World.h"
#include "tests/TestSupport.h"

namespace {

using Tessaly::LevelKeeper;
using TestSupport::FileExists;
using TestSupport::ReadFile;
using TestSupport::TemporaryDirectory;
using TestSupport::WriteFile;

// One folder before keeping, and the file name expected afterwards; name becomes the test's
// suffix, so it may hold only letters, digits and underscores.
struct NamingCase {
    const char* name;
    std::vector<std::string> present;
    std::string kept;
};

class LevelKeeperNaming : public testing::TestWithParam<NamingCase> {};

TEST_P(LevelKeeperNaming, TakesTheFirstFreeNameAndLeavesTheOthersAsTheyWere) {
    const NamingCase& c = GetParam();
    TemporaryDirectory folder;
    // The slash matters: the folder and the file name are simply joined, here and in the checks
    // below.
    const std::string path = folder.Path() + "/";
    for (const std::string& name : c.present) {
        // Each file's text holds its own name, so both an overwritten and a swapped file would
        // show in the comparison below.
        WriteFile(path + name, "someone's map " + name);
    }
    Tessaly::World level;
    level.MakeWalledEmpty();
    std::string kept;
    std::string reason;
    ASSERT_TRUE(LevelKeeper::Keep(path, "daily-2026-12-17", level, kept, reason)) << reason;
    EXPECT_EQ(c.kept, kept);
    for (const std::string& name : c.present) {
        EXPECT_EQ("someone's map " + name, ReadFile(path + name)) << name;
    }
    // Reading the file back shows that it is a loadable map of the same size; the contents of its
    // cells are not compared.
    Tessaly::World loaded{Tessaly::World::Blank{}};
    ASSERT_TRUE(loaded.Load(Vireo::Utf8ToWide(path + kept)));
    EXPECT_EQ(level.width, loaded.width);
    EXPECT_EQ(level.height, loaded.height);
}

// The bare name comes first, then -2, then -3. No -1 is used: with only the bare name taken, the
// result is -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelKeeperNaming,
    testing::Values(NamingCase{"FreeName", {"other.sav"}, "daily-2026-12-17.sav"},
                    NamingCase{"Taken", {"daily-2026-12-17.sav"}, "daily-2026-12-17-2.sav"},
                    NamingCase{"TakenTwice",
                               {"daily-2026-12-17.sav", "daily-2026-12-17-2.sav"},
                               "daily-2026-12-17-3.sav"},
                    // A gap is filled: the numbers are names, not a count.
                    NamingCase{"Gap",
                               {"daily-2026-12-17.sav", "daily-2026-12-17-3.sav"},
                               "daily-2026-12-17-2.sav"}),
    [](const testing::TestParamInfo<NamingCase>& each) { return each.param.name; });

// Nothing but the folder links the two calls: the second finds the first one's file there and
// moves on to -2, though the level is the same.
TEST(LevelKeeperTest, KeepingTwiceMakesTwoMaps) {
    TemporaryDirectory folder;
    const std::string path = folder.Path() + "/";
    Tessaly::World level;
    level.MakeWalledEmpty();
    std::string first;
    std::string second;
    std::string reason;
    ASSERT_TRUE(LevelKeeper::Keep(path, "endless-42", level, first, reason)) << reason;
    ASSERT_TRUE(LevelKeeper::Keep(path, "endless-42", level, second, reason)) << reason;
    EXPECT_EQ("endless-42.sav", first);
    EXPECT_EQ("endless-42-2.sav", second);
    EXPECT_TRUE(FileExists(path + first));
    EXPECT_TRUE(FileExists(path + second));
}

TEST(LevelKeeperTest, AFolderThatCannotBeWrittenKeepsNothingAndSaysWhy) {
    TemporaryDirectory folder;
    Tessaly::World level;
    level.MakeWalledEmpty();
    std::string kept;
    std::string reason;
    // The subfolder was never created, and Keep does not create it. A missing folder fails for
    // every user, whereas a write-protected one would still let root write.
    EXPECT_FALSE(
        LevelKeeper::Keep(folder.Path() + "/missing/", "daily-2026-12-17", level, kept, reason));
    // On failure the name stays empty, so a caller cannot take it for a kept map.
    EXPECT_TRUE(kept.empty());
    EXPECT_FALSE(reason.empty());
}

}  // namespace
