/*
 * Drives the log through its static calls and checks what reaches standard output and what reaches
 * the day's file. Each LogTest case works in its own temporary directory, fills it with old logs
 * where needed, opens the log, writes lines, then compares the file's text with the lines a
 * LogCapture recorded. The log is one object shared by the whole process, so the fixture closes it
 * before and after each case; otherwise a file opened by one case would still be open in the next.
 * The function name cases at the end only turn strings into strings and need neither directory nor
 * file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "Vireo/Log.h"
#include "tests/LogCapture.h"
#include "tests/TestSupport.h"

using TestSupport::LogMessages;
using TestSupport::ReadFile;
using Vireo::Log;

namespace {

// Runs each test in an empty directory with a "logs" folder, as the game runs in its root.
class LogTest : public ::testing::Test {
protected:
    // Runs after both directory members are built, so the folder lies in the directory the test
    // works in. Closing first lets the test's own Open choose a new file even if something earlier
    // in the process left the log open.
    void SetUp() override {
        std::filesystem::create_directory(directory.File("logs"));
        Log::Close();
    }
    void TearDown() override { Log::Close(); }

    // The path is relative and resolves only while inDirectory holds the working directory; number
    // 2 gives "logs/log-<date>-2.txt".
    std::string DayLog(int n) const {
        return "logs/log-" + Vireo::GetDateString() + "-" + std::to_string(n) + ".txt";
    }
    // Makes number n count as taken. The contents matter only where a test checks whether an old
    // log was overwritten.
    void Touch(int n, const std::string& contents = "old") const {
        TestSupport::WriteFile(directory.File(DayLog(n)), contents);
    }

    // Must stay declared before inDirectory, whose initializer reads its path. Destruction runs
    // the other way round, so inDirectory goes before the directory does.
    TestSupport::TemporaryDirectory directory;
    TestSupport::WorkingDirectory inDirectory{directory.Path()};
};

// The log numbers already on disk for today and the number the search should choose.
struct NameCase {
    const char* name;
    std::vector<int> existing;
    int expected;
};

class LogNameTest : public LogTest, public ::testing::WithParamInterface<NameCase> {};

// The search announces its choice itself, in one line without a time stamp, so the raw lines are
// compared and a second line would fail the test.
TEST_P(LogNameTest, PicksTheFirstFreeNumberOfTheDay) {
    for (int n : GetParam().existing) {
        Touch(n);
    }
    TestSupport::LogCapture log;
    const std::string name = Log::FindAvailableLogName();
    EXPECT_EQ(DayLog(GetParam().expected), name);
    EXPECT_EQ(std::vector<std::string>{"Available Log Name: " + name}, log.Lines());
}

// Both ends are included, so Range(1, 500) holds 500 numbers; a first above last gives an empty
// list.
std::vector<int> Range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

// The lowest free number wins, not the one after the highest: with only 2 taken the answer is 1.
// Numbers stop at 501, so 500 taken logs still leave one free and 501 send the search back to 1.
INSTANTIATE_TEST_SUITE_P(Cases, LogNameTest,
                         ::testing::Values(NameCase{"EmptyDirectory", {}, 1},
                                           NameCase{"OneAndTwoTaken", {1, 2}, 3},
                                           NameCase{"GapAtOne", {2}, 1},
                                           NameCase{"FiveHundredTaken", Range(1, 500), 501},
                                           NameCase{"DayFullStartsOver", Range(1, 501), 1}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// With all 501 numbers taken, Open falls back to number 1 and must replace its text, not append to
// it. The file is read while the log is still open, so a line has to be readable there as soon as
// Write returns.
TEST_F(LogTest, FullDayOverwritesTheFirstLog) {
    for (int n = 1; n <= 501; ++n) {
        Touch(n, "previous run");
    }
    Log::Open();
    Log::Write("fresh");
    const std::string contents = ReadFile(DayLog(1));
    EXPECT_EQ(std::string::npos, contents.find("previous run")) << contents;
    EXPECT_NE(std::string::npos, contents.find("fresh")) << contents;
}

TEST_F(LogTest, LevelsAreFormattedTheSameOnStandardOutputAndInTheFile) {
    TestSupport::LogCapture log;
    Log::Open();
    Log::Write("Map Loaded!");
    Log::WriteDebug("Can't pop back render color because no render color is pushed to stack");
    Log::WriteRaw("raw report line");
    Log::WriteRaw("");
    // LOG_ERROR puts its own source line into the message, so this must stay directly above the
    // call; anything inserted between the two makes the expected number wrong.
    const int line = __LINE__ + 1;
    LOG_ERROR("Couldn't open map! x.sav");

    const std::vector<std::string> expected = {
        "Map Loaded!",
        "[DEBUG] Can't pop back render color because no render color is pushed to stack",
        "raw report line",
        "",
        "[ERROR] Couldn't open map! x.sav "
        "LogTest_LevelsAreFormattedTheSameOnStandardOutputAndInTheFile_Test::TestBody() "
        "tests/LogTest.cpp line " +
            std::to_string(line),
    };
    // The file is compared without its time stamps. An empty raw line has to survive as an entry
    // of its own, which is why expected holds an empty string.
    const std::vector<std::string> file = LogMessages(ReadFile(DayLog(1)));
    EXPECT_EQ(expected, file);
    std::vector<std::string> console = log.Messages();
    // Standard output also carries the log's own opening notes, which never reach the file.
    ASSERT_GE(console.size(), 3u);
    EXPECT_EQ("Available Log Name: " + DayLog(1), console[0]);
    EXPECT_EQ("Logging Started!", console[1]);
    EXPECT_EQ("", console[2]);
    // Once the three opening notes are gone, the rest must equal the file's lines one for one.
    console.erase(console.begin(), console.begin() + 3);
    EXPECT_EQ(expected, console);
}

TEST_F(LogTest, TimedLinesCarryTheClockAndRawLinesDoNot) {
    Log::Open();
    Log::Write("timed");
    Log::WriteRaw("raw");
    const std::string contents = ReadFile(DayLog(1));
    const size_t timed = contents.find("] timed\n");
    ASSERT_NE(std::string::npos, timed) << contents;
    // The match starts at the closing bracket. Eight characters of hh:mm:ss and the opening
    // bracket come before it, so the opening bracket is 9 places back.
    EXPECT_EQ('[', contents[timed - 9]) << contents;
    // The line end in front of "raw" proves that nothing precedes it on its line; the timed line
    // written first supplies that line end.
    EXPECT_NE(std::string::npos, contents.find("\nraw\n")) << contents;
}

TEST_F(LogTest, OpeningTwiceOpensOneFileAndPrintsNothingTheSecondTime) {
    TestSupport::LogCapture log;
    Log::Open();
    EXPECT_THAT(log.Lines(), testing::Contains("Logging Started!"));
    // Drops the first Open's notes so that the empty check below covers the second Open alone.
    log.Clear();
    Log::Open();
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
    // Number 1 exists by now, so a second Open that searched again would have created number 2.
    EXPECT_FALSE(TestSupport::FileExists(DayLog(2)));
}

TEST_F(LogTest, MissingLogsFolderStillWritesToStandardOutput) {
    // This remove deletes a directory only when it is empty, which holds because SetUp has just
    // made it and nothing has been logged.
    std::filesystem::remove(directory.File("logs"));
    TestSupport::LogCapture log;
    Log::Open();
    Log::Write("still here");
    EXPECT_THAT(log.Lines(), testing::Contains("Couldn't Open Log!"));
    EXPECT_THAT(log.Lines(), testing::Contains(testing::EndsWith("] still here")));
    EXPECT_FALSE(Log::Get().IsOpen());
}

TEST_F(LogTest, LinesAfterCloseReachOnlyStandardOutput) {
    TestSupport::LogCapture log;
    Log::Open();
    Log::Close();
    Log::Write("after close");
    EXPECT_THAT(log.Messages(), testing::Contains("after close"));
    EXPECT_EQ(std::string::npos, ReadFile(DayLog(1)).find("after close"));
}

// Frame counts, pick-ups and shutdown reports are no part of the file, yet a sink sees them as
// standard output gets them.
TEST_F(LogTest, OutputOnlyLinesReachTheSinkWholeAndNeverTheFile) {
    TestSupport::LogCapture log;
    Log::Open();
    // Forgets the opening notes, so the list below can be matched whole and in order.
    log.Clear();
    Log::WriteOutputOnly("FPS 60");
    Log::WriteOutputOnly("");
    Log::Write("logged");
    EXPECT_THAT(log.Lines(), testing::ElementsAre("FPS 60", "", testing::EndsWith("] logged")));
    const std::string contents = ReadFile(DayLog(1));
    EXPECT_EQ(std::string::npos, contents.find("FPS 60")) << contents;
    // A count of one also shows that the empty output-only line stayed out of the file, which
    // searching for "FPS 60" can't tell.
    EXPECT_EQ(1u, LogMessages(contents).size()) << contents;
}

// A capture hands each line on to the sink it replaced and puts that sink back when it goes.
TEST_F(LogTest, ASinkInstalledOverAnotherHandsItBackAfterwards) {
    std::vector<std::string> seen;
    // The sink holds a reference to the local seen, so the one it replaced has to be put back
    // before this test returns; a later line would otherwise write to a destroyed vector.
    const Log::Sink before =
        Log::SetSink([&seen](const std::string& line) { seen.push_back(line); });
    {
        // While inner lives, "inside" reaches both it and seen. After the block "after" reaches
        // seen directly, and "gone" is written once the first sink is back, so seen ends with two
        // lines.
        TestSupport::LogCapture inner;
        Log::WriteRaw("inside");
        EXPECT_EQ(std::vector<std::string>{"inside"}, inner.Lines());
    }
    Log::WriteRaw("after");
    Log::SetSink(before);
    Log::WriteRaw("gone");
    EXPECT_EQ((std::vector<std::string>{"inside", "after"}), seen);
}

TEST_F(LogTest, ErrorLinesAreCounted) {
    // The count runs on for the whole process and other tests log errors too, so only the
    // difference is checked: two errors and one debug line add 2.
    const long before = Log::ErrorCount();
    LOG_ERROR("one");
    Log::WriteDebug("not an error");
    LOG_ERROR("two");
    EXPECT_EQ(before + 2, Log::ErrorCount());
}

// A function signature as the compiler spells it, and the short name an error line should show.
struct FunctionNameCase {
    const char* pretty;
    const char* expected;
};

class FunctionNameTest : public ::testing::TestWithParam<FunctionNameCase> {};

TEST_P(FunctionNameTest, KeepsClassAndFunctionOnly) {
    EXPECT_EQ(GetParam().expected, Log::FunctionName(GetParam().pretty));
}

// The return type, the outer namespace and the parameters go, and at most one class stays in front
// of the function. A return type may hold "::" itself, as in "Vireo::Texture*", and the
// parenthesis of an unnamed namespace must not be taken for the start of the parameters: "void
// (anonymous namespace)::Helper()" gives "Helper".
INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionNameTest,
    ::testing::Values(
        FunctionNameCase{"bool Vireo::Display::Create2D(const string&)", "Display::Create2D"},
        FunctionNameCase{"bool Vireo::Init()", "Init"},
        FunctionNameCase{"bool Tessaly::World::Load(const WideString&)", "World::Load"},
        FunctionNameCase{"Vireo::Texture* Vireo::TextureManager::GetTexture(unsigned int)",
                         "TextureManager::GetTexture"},
        FunctionNameCase{"Tessaly::World::World()", "World::World"},
        FunctionNameCase{"int main(int, char**)", "main"},
        // clang's spellings: a pointer bound to the name, and the unnamed namespace in
        // parentheses.
        FunctionNameCase{"Vireo::Font *Vireo::FontManager::GetFont(std::uint32_t)",
                         "FontManager::GetFont"},
        FunctionNameCase{"const std::string &Tessaly::X::Name() const", "X::Name"},
        FunctionNameCase{"int Vireo::(anonymous namespace)::Fail(const std::string &, int)",
                         "Fail"},
        FunctionNameCase{"void (anonymous namespace)::Helper()", "Helper"},
        FunctionNameCase{"int {anonymous}::Fail(const string&, const char*, int)", "Fail"}));

}  // namespace
