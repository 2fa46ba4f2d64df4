#include <SDL.h>
#include <SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Tessaly/Application.h"
#include "Vireo/Log.h"
#include "tests/TestSupport.h"

namespace {

using testing::Contains;
using testing::StartsWith;
using TestSupport::ListDirectory;
using TestSupport::LogMessages;

struct FailedStart {
    const char* name;
    // SDL_VIDEODRIVER for the run.
    const char* videoDriver;
    // The start of the error line that says why the start failed.
    const char* error;
};

class FailedStartTest : public testing::TestWithParam<FailedStart> {};

// A start that fails still ends like a normal run: exit code 1, the reason in the log file,
// the file closed and SDL shut down. Each test runs in a process of its own, so the driver
// chosen here goes with it.
TEST_P(FailedStartTest, ReturnsOneWithTheLogClosedAndSdlShutDown) {
    TestSupport::TemporaryDirectory directory;
    std::filesystem::create_directory(directory.File("logs"));
    setenv("HOME", directory.Path().c_str(), 1);
    setenv("XDG_DATA_HOME", directory.File("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", directory.File("config").c_str(), 1);
    setenv("SDL_VIDEODRIVER", GetParam().videoDriver, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TestSupport::WorkingDirectory inDirectory(directory.Path());

    testing::internal::CaptureStdout();
    const int exitCode = Tessaly::RunApplication();
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(1, exitCode) << output;
    EXPECT_FALSE(Vireo::Log::Get().IsOpen()) << "the log file was left open";
    EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_EVERYTHING)) << "SDL was left running";
    EXPECT_EQ(0, TTF_WasInit()) << "SDL_ttf was left running";
    const std::vector<std::string> logs = ListDirectory(directory.File("logs"));
    ASSERT_EQ(1u, logs.size());
    const std::string logged = TestSupport::ReadFile(directory.File("logs/" + logs[0]));
    EXPECT_THAT(LogMessages(logged), Contains(StartsWith(GetParam().error))) << logged;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedStartTest,
    testing::Values(
        FailedStart{"NoVideoDriver", "no-such-driver", "[ERROR] Error SDL_Init! Error: "},
        // The dummy driver makes a window but no renderer the game accepts.
        FailedStart{"NoRenderer", "dummy", "[ERROR] Couldn't create Renderer! Error: "}),
    [](const testing::TestParamInfo<FailedStart>& tested) {
        return std::string(tested.param.name);
    });

}  // namespace
