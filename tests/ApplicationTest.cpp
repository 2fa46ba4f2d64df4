#include <SDL.h>
#include <SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "Tessaly/Application.h"
#include "Vireo/Log.h"
#include "tests/LogCapture.h"
#include "tests/ScopedEnvironment.h"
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
// the file closed and SDL shut down. The driver chosen here is put back when the test ends.
TEST_P(FailedStartTest, ReturnsOneWithTheLogClosedAndSdlShutDown) {
    TestSupport::TemporaryDirectory directory;
    std::filesystem::create_directory(directory.File("logs"));
    TestSupport::ScopedEnvironment environment;
    environment.Set("HOME", directory.Path());
    environment.Set("XDG_DATA_HOME", directory.File("data"));
    environment.Set("XDG_CONFIG_HOME", directory.File("config"));
    environment.Set("SDL_VIDEODRIVER", GetParam().videoDriver);
    environment.Set("SDL_AUDIODRIVER", "dummy");
    TestSupport::WorkingDirectory inDirectory(directory.Path());

    TestSupport::LogCapture log;
    const int exitCode = Tessaly::RunApplication();

    EXPECT_EQ(1, exitCode) << log;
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
