#include <SDL.h>
#include <SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>     // Required for: open(), fcntl()
#include <signal.h>    // Required for: sigaction(), SIGPIPE
#include <sys/stat.h>  // Required for: mkfifo()
#include <unistd.h>    // Required for: write(), close()

#include <chrono>
#include <filesystem>
#include <thread>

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

// Holds the title card's decoding at its first read: the card is a pipe that gets the real PNG
// only when Feed is called. Feed also sees whether SDL_ttf, shut down last but one, was still
// running then, that is whether the start had begun shutting down under the decoding.
class HeldSplash {
public:
    explicit HeldSplash(const TestSupport::TemporaryDirectory& directory)
        : pipe(directory.File("resources/textures/splash.png")) {
        std::filesystem::create_directories(directory.File("resources/textures"));
        EXPECT_EQ(0, mkfifo(pipe.c_str(), 0600));
    }

    // Waits, up to a second, for the start to shut down while the card is held; then feeds it.
    void Feed(const TestSupport::LogCapture& log) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!log.AnyHolds("Couldn't create Renderer!") &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (TTF_WasInit() > 0 && std::chrono::steady_clock::now() < patience) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        libraryRunningWhenFed = TTF_WasInit() > 0;
        Write(TestSupport::ReadFile(TESSALY_SOURCE_DIR "/resources/textures/splash.png"));
    }

    bool libraryRunningWhenFed = false;

private:
    // Only once the decoding has opened the pipe: a start that failed before it began would
    // otherwise leave the test waiting for a reader for ever.
    void Write(const std::string& png) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int fd = -1;
        while ((fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK)) < 0 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_GE(fd, 0) << "the title card was never read";
        fcntl(fd, F_SETFL, 0);
        // SDL_image cannot seek back in a pipe and may close it early; the card is then not
        // decoded, which is all the same to a start that has failed.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        struct sigaction saved {};
        sigaction(SIGPIPE, &ignore, &saved);
        for (std::size_t done = 0; done < png.size();) {
            const ssize_t wrote = write(fd, png.data() + done, png.size() - done);
            if (wrote <= 0) {
                break;
            }
            done += static_cast<std::size_t>(wrote);
        }
        close(fd);
        sigaction(SIGPIPE, &saved, nullptr);
    }

    std::string pipe;
};

// A start that fails once the title card is decoding on the other core must wait for it: the
// decoding runs inside SDL_image, which the shutdown stops.
TEST(FailedStartDuringDecodeTest, WaitsForTheTitleCardBeforeShuttingDown) {
    TestSupport::TemporaryDirectory directory;
    std::filesystem::create_directory(directory.File("logs"));
    TestSupport::ScopedEnvironment environment;
    environment.Set("HOME", directory.Path());
    environment.Set("XDG_DATA_HOME", directory.File("data"));
    environment.Set("XDG_CONFIG_HOME", directory.File("config"));
    // The dummy driver makes a window but no renderer the game accepts.
    environment.Set("SDL_VIDEODRIVER", "dummy");
    environment.Set("SDL_AUDIODRIVER", "dummy");
    TestSupport::WorkingDirectory inDirectory(directory.Path());
    HeldSplash splash(directory);

    TestSupport::LogCapture log;
    std::thread feeder([&splash, &log] { splash.Feed(log); });
    const int exitCode = Tessaly::RunApplication();
    feeder.join();

    EXPECT_EQ(1, exitCode) << log;
    EXPECT_TRUE(splash.libraryRunningWhenFed) << "the start shut down while the card decoded";
    EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_EVERYTHING)) << "SDL was left running";
    EXPECT_EQ(0, TTF_WasInit()) << "SDL_ttf was left running";
}

}  // namespace
