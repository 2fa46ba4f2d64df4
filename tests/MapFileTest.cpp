/*
 * Checks how World reads map text into its grid and writes it back, by comparing fields, log lines
 * and files on disk. Most tests load through LoadCapturing, which returns what was logged, and
 * many hand those lines to ErrorMessages to compare the bare messages. Two parameterized suites
 * write one small map per case, for portal tokens and for files that a load turns down. Later
 * tests cap the file size or the memory so that a save or a load fails, then check that the old
 * file or the old world is still there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "Tessaly/World/World.h"
#include "Vireo/Log.h"
#include "tests/LogCapture.h"
#include "tests/MemoryCappedChild.h"
#include "tests/TestSupport.h"

namespace {

using testing::StartsWith;

using Tessaly::Tile;
using Tessaly::World;
using TestSupport::FixturePath;
using Vireo::Utf8ToWide;

// Loads a map while capturing the loader's log lines.
std::vector<std::string> LoadCapturing(World& world, const std::string& path,
                                       bool* loaded = nullptr) {
    // The capture has to exist before Load runs, or the "Loading map..." line would be missing
    // from the result.
    TestSupport::LogCapture log;
    const bool result = world.Load(Utf8ToWide(path));
    // Callers that leave the pointer out don't see whether the load worked, so a failure there
    // shows up in their later expectations.
    if (loaded != nullptr) {
        *loaded = result;
    }
    return log.Messages();
}

// Tells a good save from a failed one by its log: the last line is "Map Saved!" or an [ERROR]
// line.
std::vector<std::string> SaveCapturing(const World& world, const std::string& path) {
    TestSupport::LogCapture log;
    world.Save(Utf8ToWide(path));
    return log.Messages();
}

// Error lines end in the function and the source location; keep the message only.
std::string ErrorMessage(const std::string& line) {
    const std::string prefix = "[ERROR] ";
    // Names World::Load(), so an error logged by Save doesn't match. The save tests compare the
    // start of the line instead.
    const std::string suffix = " World::Load() Tessaly/World/World.cpp line ";
    const size_t at = line.rfind(suffix);
    // A line of another shape comes back with a marker in front, which makes the caller's
    // comparison fail and print the line.
    if (line.compare(0, prefix.size(), prefix) != 0 || at == std::string::npos) {
        return "not an error line: " + line;
    }
    // The prefix is 8 characters long: with the suffix found at 30, the 22 characters between them
    // are kept.
    return line.substr(prefix.size(), at - prefix.size());
}

// Keeps the order of the log and drops progress lines and warnings, so an empty result means that
// no error was logged.
std::vector<std::string> ErrorMessages(const std::vector<std::string>& lines) {
    std::vector<std::string> errors;
    for (const std::string& line : lines) {
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // starts-with test.
        if (line.rfind("[ERROR] ", 0) == 0) {
            errors.push_back(ErrorMessage(line));
        }
    }
    return errors;
}

TEST(MapFileTest, ExampleMapLoadsEveryField) {
    World world;
    bool loaded = false;
    const auto lines = LoadCapturing(world, FixturePath("maps/example.sav"), &loaded);
    EXPECT_TRUE(loaded);
    // Compares the whole log, so an extra warning or error fails the test too.
    EXPECT_EQ((std::vector<std::string>{"Loading map...", "Map Loaded!"}), lines);
    EXPECT_EQ(4, world.width);
    EXPECT_EQ(3, world.height);
    EXPECT_EQ(0, world.formatVersion[0]);
    EXPECT_EQ(2, world.formatVersion[2]);
    EXPECT_TRUE(world.lightSettings.darknessEnabled);
    // The start is a position, not a tile index: tiles are 48 wide, so 56 lies 8 past the left
    // edge of column 1.
    EXPECT_EQ(56.0f, world.startX);
    EXPECT_EQ(56.0f, world.startY);
    const Tile portal = world.GetTile(2, 1);
    EXPECT_EQ(Tessaly::TILE_RED_PORTAL, portal.type);
    EXPECT_FALSE(portal.solid);
    // A destination is a tile index, column first. Here it is column 1, row 2, where the blue
    // portal stands.
    EXPECT_EQ(1.0f, portal.destinationX);
    EXPECT_EQ(2.0f, portal.destinationY);
    EXPECT_EQ(Tessaly::TILE_BLUE_PORTAL, world.GetTile(1, 2).type);
    EXPECT_EQ(Tessaly::TILE_FINISH, world.GetTile(2, 2).type);
    EXPECT_TRUE(world.GetTile(3, 1).solid);
    EXPECT_FALSE(world.GetTile(1, 2).HasDestination());
    // A tile's rect follows from its place in the grid: 3 * 48 = 144 and 2 * 48 = 96.
    EXPECT_EQ(Vireo::Rect(144, 96, 48, 48), world.GetTile(3, 2).rect);
}

TEST(MapFileTest, VersionOneFileKeepsDefaultSettings) {
    World world;
    // Set to something other than the default first, so that the 10 expected below shows that the
    // load put the default back.
    world.SetLightWorth(99.0f);
    LoadCapturing(world, FixturePath("maps/version-0-0-1.sav"));
    EXPECT_TRUE(world.lightSettings.darknessEnabled);
    EXPECT_EQ(300.0f, world.lightSettings.defaultLightLevel);
    EXPECT_FLOAT_EQ(0.08f, world.lightSettings.lightDecayRate);
    EXPECT_EQ(10.0f, world.lightSettings.lightWorth);
    EXPECT_EQ(Tessaly::TILE_START, world.GetTile(1, 1).type);
    EXPECT_EQ(Tessaly::TILE_FINISH, world.GetTile(2, 2).type);
    EXPECT_EQ(1u, world.lights.size());
}

TEST(MapFileTest, VersionTwoWithoutSettingsReadsTheFirstRowAsSettings) {
    World world;
    LoadCapturing(world, FixturePath("maps/version-0-0-2-without-settings.sav"));
    // The settings are read in the order darkness, default level, decay rate, light worth. Each
    // takes a 1 that was meant as a tile code.
    EXPECT_TRUE(world.lightSettings.darknessEnabled);
    EXPECT_EQ(1.0f, world.lightSettings.defaultLightLevel);
    EXPECT_EQ(1.0f, world.lightSettings.lightDecayRate);
    EXPECT_EQ(1.0f, world.lightSettings.lightWorth);
    // Everything after is read four tokens early and the grid runs out: the rest is floor.
    EXPECT_EQ(Tessaly::TILE_START, world.GetTile(0, 0).type);
    // Tiles are read row by row, so four missing tokens move a tile four places back. In a grid 3
    // wide, tile (2,2) has index 8 and lands on index 4, which is (1,1).
    EXPECT_EQ(Tessaly::TILE_FINISH, world.GetTile(1, 1).type);
    EXPECT_EQ(Tessaly::TILE_EMPTY, world.GetTile(2, 2).type);
}

TEST(MapFileTest, TruncatedFileLoadsTheRestAsEmptyFloor) {
    World world;
    bool loaded = false;
    const auto lines = LoadCapturing(world, FixturePath("maps/truncated.sav"), &loaded);
    // Missing tiles are no error: the load succeeds and logs nothing beyond its two usual lines.
    EXPECT_TRUE(loaded);
    EXPECT_EQ((std::vector<std::string>{"Loading map...", "Map Loaded!"}), lines);
    EXPECT_FALSE(world.lightSettings.darknessEnabled);
    EXPECT_EQ(150.0f, world.lightSettings.defaultLightLevel);
    EXPECT_EQ(Tessaly::TILE_START, world.GetTile(1, 1).type);
    // Naming std::pair in the first element lets the type of the list be deduced; the other
    // elements then convert to it. The tiles checked begin right after the start at (1,1).
    for (auto [column, row] : {std::pair{2, 1}, {3, 1}, {0, 2}, {3, 2}}) {
        EXPECT_EQ(Tessaly::TILE_EMPTY, world.GetTile(column, row).type) << column << "," << row;
        EXPECT_FALSE(world.GetTile(column, row).solid);
    }
}

TEST(MapFileTest, FileEndingRightAfterAPortalCodeLeadsToTileZero) {
    World world;
    const auto lines = LoadCapturing(world, FixturePath("maps/ends-after-portal.sav"));
    // Messages are compared byte for byte, so the wording here and in the loader has to change
    // together.
    EXPECT_EQ(std::vector<std::string>{"No destination is set for the teleprot (Setting 0,0)"},
              ErrorMessages(lines));
    // A bad portal is logged, but it doesn't stop the load.
    EXPECT_EQ("Map Loaded!", lines.back());
    const Tile portal = world.GetTile(1, 1);
    EXPECT_EQ(Tessaly::TILE_RED_PORTAL, portal.type);
    // A missing token gives 0,0, which is a real tile. A token that is present but rejected gives
    // -1,-1 instead, as the cases of DestinationTokenTest show.
    EXPECT_EQ(0.0f, portal.destinationX);
    EXPECT_EQ(0.0f, portal.destinationY);
    EXPECT_EQ(Tessaly::TILE_EMPTY, world.GetTile(2, 1).type);
}

TEST(MapFileTest, MapWithoutStartKeepsThePreviousStart) {
    World world;
    LoadCapturing(world, FixturePath("maps/no-start.sav"));
    // 200 is the start of a World for which no map has set one yet.
    EXPECT_EQ(200.0f, world.startX);
    EXPECT_EQ(200.0f, world.startY);
    // Moves the start to 56, so that the next load shows whether a map without a start resets it
    // to 200 or leaves it alone.
    LoadCapturing(world, FixturePath("maps/example.sav"));
    LoadCapturing(world, FixturePath("maps/no-start.sav"));
    EXPECT_EQ(56.0f, world.startX);
    EXPECT_EQ(56.0f, world.startY);
}

TEST(MapFileTest, LoadingTwiceKeepsOnePickUpPerLightTile) {
    World world;
    LoadCapturing(world, FixturePath("maps/lights-and-yellow.sav"));
    LoadCapturing(world, FixturePath("maps/lights-and-yellow.sav"));
    // One rect for each light in row 0, at columns 1 to 3. If a load added to the old list instead
    // of replacing it, there would be six.
    const std::vector<Vireo::Rect> expected = {{48, 0, 48, 48}, {96, 0, 48, 48}, {144, 0, 48, 48}};
    EXPECT_EQ(expected, world.lights);
}

TEST(MapFileTest, SaveThenLoadGivesTheSameMap) {
    TestSupport::TemporaryDirectory directory;
    World original;
    LoadCapturing(original, FixturePath("maps/lights-and-yellow.sav"));
    // This is a copy, so the change takes effect only once SetTile puts it back. The tile has no
    // destination, which is stored as -1,-1.
    Tile unlinked = original.GetTile(3, 1);
    unlinked.type = Tessaly::TILE_RED_PORTAL;
    original.SetTile(3, 1, unlinked);

    const std::string path = directory.File("copy.sav");
    const auto saveLines = SaveCapturing(original, path);
    EXPECT_EQ((std::vector<std::string>{"Saving map...", "Map Saved!"}), saveLines);
    // The layout of a saved map: version, width and height, the four light settings, then one line
    // per row with no newline at the end. A portal code is followed by its destination as
    // (column;row).
    EXPECT_EQ("0 0 2\n5 3\n0 80 0.25 12.5\n1 4 4 4 1\n1 2 7 (0;0) 5 (-1;-1) 1\n1 1 1 1 3",
              TestSupport::ReadFile(path));

    World copy;
    const auto loadLines = LoadCapturing(copy, path);
    // The unlinked portal is written as (-1;-1) and read back without destination, as it was.
    EXPECT_EQ(std::vector<std::string>{"The first coordinate contains non-digit characters!"},
              ErrorMessages(loadLines));
    // These must stop the test when they fail, because the loop below reads both worlds by the
    // size of the original.
    ASSERT_EQ(original.width, copy.width);
    ASSERT_EQ(original.height, copy.height);
    for (int column = 0; column < original.width; ++column) {
        for (int row = 0; row < original.height; ++row) {
            const Tile a = original.GetTile(column, row);
            const Tile b = copy.GetTile(column, row);
            EXPECT_EQ(a.type, b.type) << column << "," << row;
            EXPECT_EQ(a.solid, b.solid) << column << "," << row;
            // Holds for the unlinked portal as well: the loader rejects the minus sign in (-1;-1),
            // and a rejected token leaves -1,-1.
            EXPECT_EQ(a.destinationX, b.destinationX) << column << "," << row;
            EXPECT_EQ(a.destinationY, b.destinationY) << column << "," << row;
            EXPECT_EQ(a.rect, b.rect) << column << "," << row;
        }
    }
    EXPECT_EQ(original.lightSettings.darknessEnabled, copy.lightSettings.darknessEnabled);
    EXPECT_EQ(original.lightSettings.defaultLightLevel, copy.lightSettings.defaultLightLevel);
    EXPECT_EQ(original.lightSettings.lightDecayRate, copy.lightSettings.lightDecayRate);
    EXPECT_EQ(original.lightSettings.lightWorth, copy.lightSettings.lightWorth);
    EXPECT_EQ(original.lights, copy.lights);
    EXPECT_EQ(original.startX, copy.startX);
}

TEST(MapFileTest, VersionOneMapIsSavedAsVersionTwoWithItsSettings) {
    TestSupport::TemporaryDirectory directory;
    World world;
    LoadCapturing(world, FixturePath("maps/version-0-0-1.sav"));
    SaveCapturing(world, directory.File("upgraded.sav"));
    // The third line holds the defaults, which the version one file doesn't carry. In the rows, 2
    // is the start, 4 the light and 3 the finish.
    EXPECT_EQ("0 0 2\n3 3\n1 300 0.08 10\n1 1 1\n1 2 0\n1 4 3",
              TestSupport::ReadFile(directory.File("upgraded.sav")));
}

// A portal token on a 10 x 10 map, and what the loader must make of it.
struct DestinationCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Written right after the portal code 5, so "(3;2)" gives "5 (3;2)" in the file.
    const char* token;
    // The expected error lines in order, or empty for an accepted token. One rejection can log
    // several lines.
    std::vector<std::string> errors;
    // -1 in both fields stands for a portal without a destination.
    float destinationX;
    float destinationY;
};

// Adds nothing to the base class; it exists to give the suite its name and its parameter type.
class DestinationTokenTest : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(DestinationTokenTest, SetsOrRejectsTheDestination) {
    const DestinationCase& c = GetParam();
    TestSupport::TemporaryDirectory directory;
    std::string text = "0 0 2\n10 10\n1 300 0.08 10\n";
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            // The conditional is worked out before the +=, so one tile is added per pass: the
            // portal at column 2, row 3, and floor elsewhere.
            text += row == 3 && column == 2 ? std::string("5 ") + c.token : "0";
            text += column == 9 ? "\n" : " ";
        }
    }
    // A tile after the portal shows that the rest of the file is still read in step.
    text.replace(text.size() - 2, 1, "3");
    const std::string path = directory.File("token.sav");
    TestSupport::WriteFile(path, text);

    World world;
    const auto lines = LoadCapturing(world, path);
    EXPECT_EQ(c.errors, ErrorMessages(lines));
    // Holds for rejected tokens too: the portal loses its destination, but the map still loads.
    EXPECT_EQ("Map Loaded!", lines.back());
    const Tile portal = world.GetTile(2, 3);
    EXPECT_EQ(Tessaly::TILE_RED_PORTAL, portal.type);
    EXPECT_EQ(c.destinationX, portal.destinationX);
    EXPECT_EQ(c.destinationY, portal.destinationY);
    // The text ended in "0\n", so replacing the character at size - 2 turned the last tile, (9,9),
    // into a finish. A loader that took one token too many or too few at the portal would put the
    // finish elsewhere or lose it.
    EXPECT_EQ(Tessaly::TILE_FINISH, world.GetTile(9, 9).type);
}

// Stands for "no errors" in the cases below. Defined ahead of them, so it is built before they
// copy it.
const std::vector<std::string> NONE;

// Columns and rows run from 0 to 9 here, so (9;9) is accepted while 10 is out of bounds on either
// side. A separator at the end adds no item: "(3;2;)" has two and "(;)" has one, which is empty.
// "(3;;2)" has three, so the error is a heading followed by one line per item. 4294967297 is 2^32
// + 1: cut down to 32 bits it would become 1, a valid row, so the case would catch a loader that
// lets it wrap.
INSTANTIATE_TEST_SUITE_P(
    Cases, DestinationTokenTest,
    ::testing::Values(
        DestinationCase{"Plain", "(3;2)", NONE, 3, 2},
        DestinationCase{"TrailingSeparator", "(3;2;)", NONE, 3, 2},
        DestinationCase{"EmptyMiddleItem",
                        "(3;;2)",
                        {"Too much coordinates! Coordinates: ", "3", "", "2"},
                        -1,
                        -1},
        DestinationCase{
            "OneItem", "(3)", {"Not enough teleport coordinates! Only one coordinate: 3"}, -1, -1},
        DestinationCase{"OneItemAndSeparator",
                        "(3;)",
                        {"Not enough teleport coordinates! Only one coordinate: 3"},
                        -1,
                        -1},
        DestinationCase{
            "NoItems", "()", {"Not enough teleport coordinates! No coordinates!"}, -1, -1},
        DestinationCase{"SeparatorAlone",
                        "(;)",
                        {"Not enough teleport coordinates! Only one coordinate: "},
                        -1,
                        -1},
        DestinationCase{
            "Negative", "(-1;2)", {"The first coordinate contains non-digit characters!"}, -1, -1},
        DestinationCase{"LetterInRow",
                        "(1;2a)",
                        {"The second coordinate contains non-digit characters!"},
                        -1,
                        -1},
        DestinationCase{"ColumnOutOfBounds",
                        "(10;2)",
                        {"The teleport's destination is out of world bounds!"},
                        -1,
                        -1},
        DestinationCase{"RowOutOfBounds",
                        "(2;10)",
                        {"The teleport's destination is out of world bounds!"},
                        -1,
                        -1},
        DestinationCase{"LastTile", "(9;9)", NONE, 9, 9},
        DestinationCase{"NoFirstBracket",
                        "3;2)",
                        {"Invalid teleport destination! First bracket missing!"},
                        -1,
                        -1},
        DestinationCase{"NoSecondBracket",
                        "(3;2",
                        {"Invalid teleport destination! Second bracket missing!"},
                        -1,
                        -1},
        DestinationCase{"EmptyFirstItem", "(;2)", {"The first coordinate is empty!"}, -1, -1},
        DestinationCase{"TooLongForAnInt",
                        "(1;4294967297)",
                        {"The second coordinate is too large! Coordinate: 4294967297"},
                        -1,
                        -1}),
    [](const auto& tested) { return std::string(tested.param.name); });

// What the loader refuses leaves the world exactly as it was, as for a missing file.
struct RefusedCase {
    const char* name;
    // A std::string rather than a char pointer, because the Binary case holds zero bytes that have
    // to reach the file.
    std::string contents;
    // The message up to the path, which the test appends, so it has to end in "Map: ".
    std::string error;
};

class RefusedMapTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedMapTest, LeavesTheWorldUnchanged) {
    TestSupport::TemporaryDirectory directory;
    const std::string path = directory.File("refused.sav");
    TestSupport::WriteFile(path, GetParam().contents);

    World world;
    // Fills the world with values that differ from the defaults, such as darkness off and a light
    // level of 80. A refused load that reset the world would show just as one that half filled it.
    LoadCapturing(world, FixturePath("maps/lights-and-yellow.sav"));
    // Starts as the opposite of what is expected, so the false has to come from the load.
    bool loaded = true;
    const auto lines = LoadCapturing(world, path, &loaded);
    EXPECT_FALSE(loaded);
    // Stops the test before lines[1] is read if there is no second line.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("Loading map...", lines[0]);
    EXPECT_EQ(GetParam().error + path, ErrorMessage(lines[1]));
    EXPECT_EQ(5, world.width);
    EXPECT_EQ(3, world.height);
    EXPECT_FALSE(world.lightSettings.darknessEnabled);
    EXPECT_EQ(80.0f, world.lightSettings.defaultLightLevel);
    EXPECT_EQ(3u, world.lights.size());
    EXPECT_EQ(Tessaly::TILE_YELLOW_PORTAL, world.GetTile(2, 1).type);
}

// The middle of each size message. The cases start from a std::string because two char pointers
// can't be joined with +.
const char* const BAD_SIZE = " is not allowed. ";

// Numbers that can't be read count as 0, so both the empty and the binary file end up as size 0 x
// 0. 5000 x 5000 is 25000000 tiles, above the limit of 16777216, which is 4096 x 4096. The Binary
// case passes its length, 11, because a string built from the pointer alone would end at the first
// zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedMapTest,
    ::testing::Values(RefusedCase{"EmptyFile", "",
                                  std::string("Couldn't load map! Its size 0 x 0") + BAD_SIZE +
                                      "A map needs at least one column and one row. Map: "},
                      RefusedCase{"ZeroWidth", "0 0 2\n0 4\n1 300 0.08 10\n",
                                  std::string("Couldn't load map! Its size 0 x 4") + BAD_SIZE +
                                      "A map needs at least one column and one row. Map: "},
                      RefusedCase{"NegativeHeight", "0 0 2\n4 -2\n",
                                  std::string("Couldn't load map! Its size 4 x -2") + BAD_SIZE +
                                      "A map needs at least one column and one row. Map: "},
                      RefusedCase{"TooManyTiles", "0 0 2\n5000 5000\n1 300 0.08 10\n1",
                                  std::string("Couldn't load map! Its size 5000 x 5000") +
                                      BAD_SIZE + "A map may have at most 16777216 tiles. Map: "},
                      RefusedCase{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11),
                                  std::string("Couldn't load map! Its size 0 x 0") + BAD_SIZE +
                                      "A map needs at least one column and one row. Map: "}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(MapFileTest, MissingFileOrDirectoryIsLoggedAndChangesNothing) {
    TestSupport::TemporaryDirectory directory;
    // The directory exists but can't be read as a map, so it has to give the same message as the
    // missing file.
    for (const std::string& path : {directory.File("missing.sav"), directory.Path()}) {
        World world;
        LoadCapturing(world, FixturePath("maps/example.sav"));
        bool loaded = true;
        const auto lines = LoadCapturing(world, path, &loaded);
        EXPECT_FALSE(loaded);
        ASSERT_EQ(2u, lines.size());
        EXPECT_EQ("Couldn't open map! " + path, ErrorMessage(lines[1]));
        EXPECT_EQ(4, world.width);
        EXPECT_EQ(Tessaly::TILE_RED_PORTAL, world.GetTile(2, 1).type);
    }
}

TEST(MapFileTest, SaveIntoAMissingDirectoryLogsAnErrorNotSuccess) {
    TestSupport::TemporaryDirectory directory;
    World world;
    // None of the three folders exists, and Save is expected to report that rather than create
    // them.
    const std::string path = directory.File("no/such/folder/map.sav");
    const auto lines = SaveCapturing(world, path);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("Saving map...", lines[0]);
    // Only the start is compared, since the line goes on with a source location that changes with
    // the code.
    EXPECT_THAT(lines[1], StartsWith("[ERROR] Couldn't save map! " + path + " World::Save() "));
}

// Makes every write past a few bytes fail, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Must come before the limit is set. A write past the limit raises SIGXFSZ, which by
        // default ends the process; when it is ignored, the write fails with an error that Save
        // can report.
        previousHandler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        // Starts from the current values, so the hard limit stays as it was. An unprivileged
        // process can raise its soft limit back up to the hard one, but can't raise a lowered hard
        // limit again.
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse, so the signal is still ignored while the limit is in
    // force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, previousHandler);
    }

private:
    // The limit and the signal handler belong to the whole process, so other files written during
    // this object's life are capped too. Keep that time short.
    rlimit previous{};
    sighandler_t previousHandler;
};

TEST(MapFileTest, FailedSaveKeepsThePreviousFileWhole) {
    TestSupport::TemporaryDirectory directory;
    const std::string path = directory.File("level.sav");
    const std::string previous = TestSupport::ReadFile(FixturePath("maps/example.sav"));
    TestSupport::WriteFile(path, previous);

    World world;
    // 40000 tiles take at least one character each, far more than the 1024 bytes allowed below.
    world.Resize(200, 200);
    std::vector<std::string> lines;
    {
        // Lives in its own block so that the limit is lifted before the expectations run and
        // anything else is written.
        FileSizeLimit limit(1024);
        lines = SaveCapturing(world, path);
    }
    ASSERT_EQ(2u, lines.size());
    EXPECT_THAT(lines[1], StartsWith("[ERROR] Couldn't save map! " + path + " Error: "));
    EXPECT_EQ(previous, TestSupport::ReadFile(path));
    // The failed save must not leave a partly written file beside the old one either.
    EXPECT_EQ(std::vector<std::string>{"level.sav"}, TestSupport::ListDirectory(directory.Path()));
}

// Destinations

TEST(MapFileTest, FarDestinationsAreWrittenAsWholeNumbersAndLoadBackUnchanged) {
    TestSupport::TemporaryDirectory directory;
    const std::string path = directory.File("wide.sav");
    // One row of 1000001 columns, so 1000000 is the last valid column. The first two tiles are the
    // portals, which is why the loop fills in from column 2.
    std::string text = "0 0 2\n1000001 1\n1 300 0.08 10\n5 (1000000;0) 7 (999999;0)";
    for (int column = 2; column < 1000001; ++column) {
        text += " 0";
    }
    TestSupport::WriteFile(path, text);
    World world;
    LoadCapturing(world, path);
    SaveCapturing(world, path);
    const std::string saved = TestSupport::ReadFile(path);
    // A stream's default six digits would turn 1000000 into 1e+06, which is not all digits and
    // could not be read back. 999999 is the largest whole number that still fits in six. The
    // failure message is cut to 80 characters because the file is about 2 MB.
    EXPECT_NE(std::string::npos, saved.find("5 (1000000;0) 7 (999999;0) 0")) << saved.substr(0, 80);
    World reloaded;
    EXPECT_TRUE(ErrorMessages(LoadCapturing(reloaded, path)).empty());
    EXPECT_EQ(1000000.0f, reloaded.GetTile(0, 0).destinationX);
    EXPECT_EQ(999999.0f, reloaded.GetTile(1, 0).destinationX);

    // The largest coordinate a map can have, written as a whole number too.
    World small;
    small.Resize(2, 2);
    Tile portal = small.GetTile(1, 1);
    portal.type = Tessaly::TILE_RED_PORTAL;
    // A map of 16777216 tiles in a single row has 16777215 as its last column, and a float still
    // holds that number exactly. The file isn't loaded back, since the column lies outside this 2
    // x 2 map.
    portal.destinationX = 16777215.0f;
    portal.destinationY = 0.0f;
    small.SetTile(1, 1, portal);
    SaveCapturing(small, path);
    EXPECT_NE(std::string::npos, TestSupport::ReadFile(path).find("5 (16777215;0)"));
}

// Light settings

TEST(MapFileTest, LightSettingsBeyondTheLimitAreClampedWithAWarning) {
    TestSupport::TemporaryDirectory directory;
    const std::string path = directory.File("bright.sav");
    // 3e38 still fits in a float, whose largest value is about 3.4e38, so these are finite numbers
    // that get clamped. In file order they are the default level, the decay rate and the light
    // worth.
    TestSupport::WriteFile(path, "0 0 2\n1 1\n1 3e38 0.08 -3e38\n4");
    World world;
    bool loaded = false;
    const std::vector<std::string> lines = LoadCapturing(world, path, &loaded);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(World::LIGHT_LIMIT, world.lightSettings.defaultLightLevel);
    EXPECT_EQ(0.08f, world.lightSettings.lightDecayRate) << "an ordinary value is left alone";
    EXPECT_EQ(-World::LIGHT_LIMIT, world.lightSettings.lightWorth);
    // In the order of the file, with nothing for the decay rate between them, as it is in range.
    const std::vector<std::string> expected = {
        "[WARNING] Default light level 3e+38 is out of range! Using 10000000 instead.",
        "[WARNING] Light worth -3e+38 is out of range! Using -10000000 instead."};
    std::vector<std::string> warnings;
    for (const std::string& line : lines) {
        if (line.rfind("[WARNING] ", 0) == 0) {
            warnings.push_back(line);
        }
    }
    EXPECT_EQ(expected, warnings);

    // The configure dialog stores through the same setters.
    TestSupport::LogCapture log;
    world.SetLightDecayRate(5e9f);
    // One below the limit and exact as a float, so it has to be stored as it is.
    world.SetLightWorth(9999999.0f);
    EXPECT_EQ(World::LIGHT_LIMIT, world.lightSettings.lightDecayRate);
    EXPECT_EQ(9999999.0f, world.lightSettings.lightWorth);
    // The single line is the decay rate's warning. This capture began after the load, so the
    // earlier warnings aren't counted.
    EXPECT_EQ(1u, log.Lines().size()) << log;
}

// Memory

#if !defined(__SANITIZE_ADDRESS__)
// In a child process whose address space is capped just above what it uses, so that the grid
// of the largest map cannot be had. Not under AddressSanitizer, which reserves its shadow
// memory up front and reports an allocation it cannot make instead of failing it.
TEST(MapFileTest, AGridThereIsNoMemoryForIsRefusedAndTheWorldKept) {
    TestSupport::TemporaryDirectory directory;
    const std::string path = directory.File("huge.sav");
    // Exactly the largest number of tiles allowed, so the size check lets it through and the
    // failure has to come from the allocation. The file needs no tiles, as missing ones are no
    // error.
    TestSupport::WriteFile(path, "0 0 2\n4096 4096\n1 300 0.08 10\n");
    World world;
    // The cap leaves room for what the child has and a little more, short of the 16 MB grid.
    const int failures = TestSupport::RunWithMemoryCap(
        [&] { world.Resize(20, 10); },
        [&] {
            bool loaded = true;
            const std::vector<std::string> lines = LoadCapturing(world, path, &loaded);
            // Resize is tried directly as well, since it has to refuse in the same way and leave
            // the 20 x 10 grid in place.
            const bool resized = world.Resize(4096, 4096);
            // Reading the last tile shows that the old grid itself survived, not just the two
            // numbers that describe it.
            const bool kept = !loaded && !resized && world.width == 20 && world.height == 10 &&
                              world.GetTile(19, 9).rect == Vireo::Rect(19 * 48, 9 * 48, 48, 48);
            const bool logged =
                lines.size() == 2 &&
                lines[1].find("There is not enough memory for its size 4096 x 4096") !=
                    std::string::npos;
            // Expectations that fail in a child process wouldn't reach this one, so the outcome
            // travels as a number: 0 for success, 3 if both checks failed.
            return (kept ? 0 : 1) | (logged ? 0 : 2);
        });
    EXPECT_EQ(0, failures) << "1 the map or the world changed, 2 not logged as it should be";
}
#endif

// Saves

TEST(MapFileTest, ATemporaryFileLeftByAKilledSaveIsReusedAndGone) {
    TestSupport::TemporaryDirectory directory;
    const std::string path = directory.File("level.sav");
    // Far longer than a saved 5 x 5 map, and placed where the directory listing below would show
    // it if it stayed.
    TestSupport::WriteFile(path + ".tmp", std::string(100000, 'x'));
    World world;
    world.Resize(5, 5);
    SaveCapturing(world, path);
    EXPECT_EQ(std::vector<std::string>{"level.sav"}, TestSupport::ListDirectory(directory.Path()));
    World reloaded;
    // The reload shows that level.sav holds the new map and not the leftover text.
    EXPECT_TRUE(ErrorMessages(LoadCapturing(reloaded, path)).empty());
    EXPECT_EQ(5, reloaded.width);
}

}  // namespace
