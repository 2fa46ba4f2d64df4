/*
 * Checks where the player's maps are kept, which names are accepted, and how a folder's listing
 * becomes the sorted lists of maps and recovery files. The filters and the ordering take plain
 * strings, so their tests pass in made-up listings and touch no disk. Only the tests of the data
 * folder and of ListDirectory work on real temporary directories. The rules lean on each other:
 * MapFilesOf has to leave out what MapNameProblem refuses, and sorts in the order NaturalLess
 * defines.
 */
#include <gtest/gtest.h>
#include <unistd.h>  // Required for: getpid()

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Tessaly/Files/MapDirectory.h"
#include "tests/LogCapture.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"

namespace {

using TestSupport::TemporaryDirectory;
using TestSupport::WriteFile;

// Takes its own copy to sort, for results whose order is not what the test is about.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// A relative XDG_DATA_HOME would put the player's maps and progress under whatever folder the
// game was started from; the XDG rules say to ignore it.
TEST(MapDirectoryTest, TheDataFolderFollowsAnAbsoluteXdgDataHomeOnly) {
    TemporaryDirectory home;
    // The working directory during the test, so a folder made from a relative path would turn up
    // here.
    TemporaryDirectory started;
    TestSupport::WorkingDirectory startedHere(started.Path());
    const std::string byDefault = home.Path() + "/.local/share/Kestrow/Tessaly/";
    // Whether the variable is set is kept apart from its value, because an empty variable and an
    // unset one are different states that must both lead to the default folder.
    const struct {
        const char* name;
        bool set;
        std::string value;
        std::string folder;
    } cases[] = {
        {"absolute", true, home.Path() + "/data", home.Path() + "/data/Kestrow/Tessaly/"},
        {"relative", true, "data", byDefault},
        {"relative with ./", true, "./data", byDefault},
        {"empty", true, "", byDefault},
        {"unset", false, "", byDefault},
    };
    for (const auto& data : cases) {
        TestSupport::ScopedEnvironment environment;
        environment.Set("HOME", home.Path());
        if (data.set) {
            environment.Set("XDG_DATA_HOME", data.value);
        } else {
            environment.Unset("XDG_DATA_HOME");
        }
        // With no folder returned, "none" matches none of the expected paths, so the case fails
        // with a readable message.
        EXPECT_EQ(data.folder, Tessaly::GetMapDirectory().value_or("none")) << data.name;
        // Asking for the folder must also create it, with the parents it needs.
        EXPECT_TRUE(std::filesystem::is_directory(data.folder)) << data.name;
        EXPECT_TRUE(TestSupport::ListDirectory(started.Path()).empty())
            << data.name << ": made in the folder it started from";
    }
}

TEST(MapDirectoryTest, MapNameProblemRefusesNamesThatAreNotAPlainVisibleFileName) {
    // Covers the empty name, both kinds of slash, a leading dot and control characters. The last
    // literal is split because a hex escape takes in every hex digit that follows: written in one
    // piece, "\x85b" would be read as a single escape.
    const std::string refused[] = {
        "",
        "../../x",
        "a/b",
        "a\\b",
        ".",
        "..",
        ".hidden",
        "a\tb",
        "a\nb",
        "a\xC2\x85"
        "b",  // U+0085, a C1 control character
    };
    for (const std::string& name : refused) {
        // A null result means that the name is fine; anything else is a problem to report.
        EXPECT_NE(nullptr, Tessaly::MapNameProblem(name)) << '"' << name << '"';
    }
}

TEST(MapDirectoryTest, MapNameProblemAcceptsOrdinaryNames) {
    // Spaces, letters outside ASCII and dots after the first character are all allowed.
    const std::string accepted[] = {"level", "my level", "\xC3\x89lan", "niveau-2_b", "a.b"};
    for (const std::string& name : accepted) {
        EXPECT_EQ(nullptr, Tessaly::MapNameProblem(name)) << '"' << name << '"';
    }
}

TEST(MapDirectoryTest, MapFilesOfKeepsVisibleValidUtf8NamesEndingExactlyInDotSav) {
    // The ending is matched with its case, so "c.SAV" and "e.Sav" drop out. Two names are not
    // valid UTF-8: the bytes FF and FE never occur in it, and C3 must be followed by a
    // continuation byte but meets a dot.
    const std::vector<std::string> listing = {
        "a.sav",        "b.txt",     "c.SAV",           ".sav",
        "sav",          "x",         "d.sav.bak",       "e.Sav",
        "\xff\xfe.sav", "f\xC3.sav", "\xC3\x89lan.sav", ".recovery.sav",
    };
    EXPECT_EQ((std::vector<std::string>{"a.sav", "\xC3\x89lan.sav"}), Tessaly::MapFilesOf(listing));
}

TEST(MapDirectoryTest, RecoveryFilesOfFindsTheEarlierNameAndEachGamesOwn) {
    // Given out of order, so the result also shows the sorting: "-" comes before "." in ASCII,
    // which puts the plain ".recovery.sav" last. Unfinished ".tmp" files, other endings and a name
    // without the leading dot are left out.
    const std::vector<std::string> listing = {
        ".recovery-77-0badcafe.sav", "a.sav",          ".recovery.sav", ".recovery.bad",
        ".recovery-5-12345678.sav",  ".recovery-.tmp", "recovery.sav",  ".recovery-9-1.sav.tmp",
    };
    EXPECT_EQ((std::vector<std::string>{".recovery-5-12345678.sav", ".recovery-77-0badcafe.sav",
                                        ".recovery.sav"}),
              Tessaly::RecoveryFilesOf(listing));
}

TEST(MapDirectoryTest, ARunsOwnRecoveryNameHoldsItsProcessAndStaysTheSame) {
    const std::string& name = Tessaly::OwnRecoveryFileName();
    EXPECT_EQ(0u, name.find(".recovery-" + std::to_string(getpid()) + "-")) << name;
    // The name a run makes for itself must pass the filter that looks for recovery files, or what
    // it saved would not be found again.
    EXPECT_EQ(std::vector<std::string>{name}, Tessaly::RecoveryFilesOf({name}));
    EXPECT_EQ(name, Tessaly::OwnRecoveryFileName());
}

// Opened, such a file would get a name that Save cannot write to: ".sav" gives an empty one.
TEST(MapDirectoryTest, MapFilesOfLeavesOutNamesTheSaveDialogWouldRefuse) {
    // What counts is the name without its ending: "..sav" leaves "." and ".hidden.sav" leaves
    // ".hidden", both of which MapNameProblem refuses.
    const std::vector<std::string> listing = {".sav",     "..sav",    ".hidden.sav",
                                              "a\tb.sav", "a\\b.sav", "ok.sav"};
    EXPECT_EQ(std::vector<std::string>{"ok.sav"}, Tessaly::MapFilesOf(listing));
}

TEST(MapDirectoryTest, MapFilesOfSortsByLetterWhateverTheCase) {
    // Plain byte order would put "A1.sav" and "B.sav" before "a.sav", as capitals have the lower
    // codes. With case ignored, "a.sav" precedes "A1.sav" because "." sorts before "1".
    const std::vector<std::string> listing = {"c.sav", "B.sav", "a.sav", "b2.sav", "A1.sav"};
    EXPECT_EQ((std::vector<std::string>{"a.sav", "A1.sav", "B.sav", "b2.sav", "c.sav"}),
              Tessaly::MapFilesOf(listing));
    // Names that differ only in case still come out in one fixed order.
    EXPECT_EQ(Tessaly::MapFilesOf({"a.sav", "A.sav"}), Tessaly::MapFilesOf({"A.sav", "a.sav"}));
}

TEST(MapDirectoryTest, NaturalLessCountsDigitRunsByValueAndIgnoresCase) {
    struct Case {
        const char* before;
        const char* after;
    };
    // The first difference decides: in "a2b" and "a10a" the 2 is less than the 10, so the letters
    // after them no longer matter. Leading zeros add nothing to a value, so "map007" comes before
    // "map8", and a name that is the start of another comes first.
    const Case cases[] = {
        {"world2.sav", "world10.sav"},
        {"world9", "world10"},
        {"level", "level1"},
        {"a2b", "a10a"},
        {"map7", "map8"},
        {"map007", "map8"},
        {"apple", "Banana"},
        {"Apple", "banana"},
        {"x99999999999999999999998", "x99999999999999999999999"},  // beyond 64 bits
        {"x2y3", "x2y10"},
        {"map.sav", "map1.sav"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Tessaly::NaturalLess(c.before, c.after)) << c.before << " < " << c.after;
        // Checked the other way round too, since a comparison that holds in both directions is no
        // valid order for sorting.
        EXPECT_FALSE(Tessaly::NaturalLess(c.after, c.before)) << c.after << " < " << c.before;
    }
    // Equal as people count, yet in one fixed order either way round.
    for (const Case& tie : {Case{"map7", "map007"}, Case{"Level", "level"}}) {
        // Exactly one direction must hold. If neither did, a sort would treat the two names as
        // equal, and their order could depend on how the folder was listed.
        EXPECT_NE(Tessaly::NaturalLess(tie.before, tie.after),
                  Tessaly::NaturalLess(tie.after, tie.before))
            << tie.before << " and " << tie.after;
    }
    // Sorting needs a strict order, in which nothing comes before itself.
    EXPECT_FALSE(Tessaly::NaturalLess("same", "same"));
}

TEST(MapDirectoryTest, MapFilesOfListsNumberedWorldsInCountingOrder) {
    const std::vector<std::string> listing = {"world10.sav", "World2.sav", "world1.sav",
                                              "world11.sav", "world3.sav"};
    EXPECT_EQ((std::vector<std::string>{"world1.sav", "World2.sav", "world3.sav", "world10.sav",
                                        "world11.sav"}),
              Tessaly::MapFilesOf(listing));
}

TEST(MapDirectoryTest, ListDirectoryListsEverythingButDirectories) {
    TemporaryDirectory directory;
    WriteFile(directory.File("plain.sav"), "");
    WriteFile(directory.File("notes"), "");
    // Named like a map, so only its being a directory can keep it out of the list.
    std::filesystem::create_directory(directory.File("folder.sav"));
    // Links are judged by what they lead to: this one is dropped as a directory, while the link to
    // a file below is listed under its own name.
    std::filesystem::create_directory_symlink(directory.File("folder.sav"),
                                              directory.File("link-to-folder.sav"));
    std::filesystem::create_symlink(directory.File("plain.sav"),
                                    directory.File("link-to-file.sav"));
    EXPECT_EQ((std::vector<std::string>{"link-to-file.sav", "notes", "plain.sav"}),
              Sorted(Tessaly::ListDirectory(directory.Path() + "/")));
}

TEST(MapDirectoryTest, ListDirectoryOfAMissingDirectoryPrintsALineAndListsNothing) {
    TemporaryDirectory directory;
    TestSupport::LogCapture log;
    const std::vector<std::string> names = Tessaly::ListDirectory(directory.File("missing/"));
    EXPECT_TRUE(names.empty());
    // The raw lines are compared, so the message must be the only one and carry no time stamp.
    EXPECT_EQ(std::vector<std::string>{"Couldn't open the directory"}, log.Lines());
}

}  // namespace
