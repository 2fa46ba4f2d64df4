#include <gtest/gtest.h>

#include <filesystem>

#include "Vireo/Log.h"
#include "tests/TestSupport.h"

using TestSupport::LogMessages;
using TestSupport::ReadFile;
using Vireo::Log;

namespace {

// Runs each test in an empty directory with a "logs" folder, as the game runs in its root.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(directory.File("logs"));
        Log::Close();
    }
    void TearDown() override { Log::Close(); }

    std::string DayLog(int n) const {
        return "logs/log-" + Vireo::GetDateString() + "-" + std::to_string(n) + ".txt";
    }
    void Touch(int n, const std::string& contents = "old") const {
        TestSupport::WriteFile(directory.File(DayLog(n)), contents);
    }

    TestSupport::TemporaryDirectory directory;
    TestSupport::WorkingDirectory inDirectory{directory.Path()};
};

struct NameCase {
    const char* name;
    std::vector<int> existing;
    int expected;
};

class LogNameTest : public LogTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(LogNameTest, PicksTheFirstFreeNumberOfTheDay) {
    for (int n : GetParam().existing) {
        Touch(n);
    }
    testing::internal::CaptureStdout();
    const std::string name = Log::FindAvailableLogName();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(DayLog(GetParam().expected), name);
    EXPECT_EQ("Available Log Name: " + name + "\n", printed);
}

std::vector<int> Range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

INSTANTIATE_TEST_SUITE_P(Cases, LogNameTest,
                         ::testing::Values(NameCase{"EmptyDirectory", {}, 1},
                                           NameCase{"OneAndTwoTaken", {1, 2}, 3},
                                           NameCase{"GapAtOne", {2}, 1},
                                           NameCase{"FiveHundredTaken", Range(1, 500), 501},
                                           NameCase{"DayFullStartsOver", Range(1, 501), 1}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(LogTest, FullDayOverwritesTheFirstLog) {
    for (int n = 1; n <= 501; ++n) {
        Touch(n, "previous run");
    }
    testing::internal::CaptureStdout();
    Log::Open();
    Log::Write("fresh");
    testing::internal::GetCapturedStdout();
    const std::string contents = ReadFile(DayLog(1));
    EXPECT_EQ(std::string::npos, contents.find("previous run")) << contents;
    EXPECT_NE(std::string::npos, contents.find("fresh")) << contents;
}

TEST_F(LogTest, LevelsAreFormattedTheSameOnStandardOutputAndInTheFile) {
    testing::internal::CaptureStdout();
    Log::Open();
    Log::Write("Map Loaded!");
    Log::WriteDebug("Can't pop back render color because no render color is pushed to stack");
    Log::WriteRaw("raw report line");
    Log::WriteRaw("");
    const int line = __LINE__ + 1;
    LOG_ERROR("Couldn't open map! x.sav");
    const std::string printed = testing::internal::GetCapturedStdout();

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
    const std::vector<std::string> file = LogMessages(ReadFile(DayLog(1)));
    EXPECT_EQ(expected, file);
    std::vector<std::string> console = LogMessages(printed);
    // Standard output also carries the log's own opening notes, which never reach the file.
    ASSERT_GE(console.size(), 3u);
    EXPECT_EQ("Available Log Name: " + DayLog(1), console[0]);
    EXPECT_EQ("Logging Started!", console[1]);
    EXPECT_EQ("", console[2]);
    console.erase(console.begin(), console.begin() + 3);
    EXPECT_EQ(expected, console);
}

TEST_F(LogTest, TimedLinesCarryTheClockAndRawLinesDoNot) {
    testing::internal::CaptureStdout();
    Log::Open();
    Log::Write("timed");
    Log::WriteRaw("raw");
    testing::internal::GetCapturedStdout();
    const std::string contents = ReadFile(DayLog(1));
    const size_t timed = contents.find("] timed\n");
    ASSERT_NE(std::string::npos, timed) << contents;
    EXPECT_EQ('[', contents[timed - 9]) << contents;
    EXPECT_NE(std::string::npos, contents.find("\nraw\n")) << contents;
}

TEST_F(LogTest, OpeningTwiceOpensOneFileAndPrintsNothingTheSecondTime) {
    testing::internal::CaptureStdout();
    Log::Open();
    const std::string first = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    Log::Open();
    const std::string second = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, first.find("Logging Started!"));
    EXPECT_EQ("", second);
    EXPECT_FALSE(TestSupport::FileExists(DayLog(2)));
}

TEST_F(LogTest, MissingLogsFolderStillWritesToStandardOutput) {
    std::filesystem::remove(directory.File("logs"));
    testing::internal::CaptureStdout();
    Log::Open();
    Log::Write("still here");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, printed.find("Couldn't Open Log!\n")) << printed;
    EXPECT_NE(std::string::npos, printed.find("] still here\n")) << printed;
    EXPECT_FALSE(Log::Get().IsOpen());
}

TEST_F(LogTest, LinesAfterCloseReachOnlyStandardOutput) {
    testing::internal::CaptureStdout();
    Log::Open();
    Log::Close();
    Log::Write("after close");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, printed.find("after close"));
    EXPECT_EQ(std::string::npos, ReadFile(DayLog(1)).find("after close"));
}

TEST_F(LogTest, ErrorLinesAreCounted) {
    const long before = Log::ErrorCount();
    testing::internal::CaptureStdout();
    LOG_ERROR("one");
    Log::WriteDebug("not an error");
    LOG_ERROR("two");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(before + 2, Log::ErrorCount());
}

struct FunctionNameCase {
    const char* pretty;
    const char* expected;
};

class FunctionNameTest : public ::testing::TestWithParam<FunctionNameCase> {};

TEST_P(FunctionNameTest, KeepsClassAndFunctionOnly) {
    EXPECT_EQ(GetParam().expected, Log::FunctionName(GetParam().pretty));
}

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
