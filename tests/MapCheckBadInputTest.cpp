#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>

#include "Tessaly/World/Tile.h"
#include "tests/TestSupport.h"

namespace {

using TestSupport::TemporaryDirectory;
using TestSupport::WriteFile;

#if defined(__SANITIZE_ADDRESS__)
// Shadow memory and red zones come on top of what the program itself asks for.
constexpr double MEMORY_FACTOR = 3.0;
#else
constexpr double MEMORY_FACTOR = 1.25;
#endif
// What the tool needs whatever the map: the program, its libraries and the reader's buffer.
constexpr long BASE_KILOBYTES = 64 * 1024;
constexpr int TIME_LIMIT_SECONDS = 60;

struct Outcome {
    // -1 when it did not exit by itself: killed by a signal or by the time limit.
    int exitCode = -1;
    int signal = 0;
    long peakKilobytes = 0;
    std::string output;
};

// Runs "tessaly-map check path" with its output captured, ending it after the time limit, and
// reads its peak memory from the kernel's accounting of the child.
Outcome Check(const std::string& path) {
    Outcome outcome;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return outcome;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        alarm(TIME_LIMIT_SECONDS);
        execl(TESSALY_MAP_TOOL, TESSALY_MAP_TOOL, "check", path.c_str(), nullptr);
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t count;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        outcome.output.append(buffer, static_cast<size_t>(count));
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    outcome.peakKilobytes = usage.ru_maxrss;
    return outcome;
}

std::string Header(long width, long height) {
    return "0 0 2\n" + std::to_string(width) + " " + std::to_string(height) + "\n1 300 0.08 10\n";
}

struct BadInput {
    const char* name;
    // Writes the input at the path.
    std::function<void(const std::string&)> make;
    // The exit code to expect: 0 loaded, 1 refused or loaded with errors.
    int exitCode;
    // Tiles the declared size asks for: what the memory may grow with.
    long tiles;
    // A line the output must hold, if any.
    const char* line;
};

class MapCheckBadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(MapCheckBadInputTest, NeitherCrashesNorHangsNorOutgrowsTheDeclaredSize) {
    const BadInput& input = GetParam();
    TemporaryDirectory directory;
    const std::string path = directory.File("input.sav");
    input.make(path);
    const Outcome outcome = Check(path);
    EXPECT_EQ(0, outcome.signal) << outcome.output;
    EXPECT_EQ(input.exitCode, outcome.exitCode) << outcome.output;
    const long allowed = BASE_KILOBYTES + static_cast<long>(MEMORY_FACTOR * input.tiles *
                                                            sizeof(Tessaly::Tile) / 1024);
    EXPECT_LE(outcome.peakKilobytes, allowed);
    if (input.line != nullptr) {
        EXPECT_NE(std::string::npos, outcome.output.find(input.line)) << outcome.output;
    }
}

// A row of width codes, the first one a red portal leading to column destination of row 0.
void WidePortalMap(const std::string& path, long width, long destination) {
    std::string text = Header(width, 1) + "5 (" + std::to_string(destination) + ";0)";
    for (long column = 1; column < width; ++column) {
        text += " 0";
    }
    WriteFile(path, text);
}

std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapCheckBadInputTest,
    ::testing::Values(
        BadInput{"OneByOne", [](const std::string& p) { WriteFile(p, Header(1, 1) + "2"); }, 0, 1,
                 "Size: 1 x 1"},
        BadInput{"LargestAllowedSize",
                 [](const std::string& p) { WriteFile(p, Header(4096, 4096)); }, 0, 16777216,
                 "Size: 4096 x 4096"},
        BadInput{"OneTilePastTheLargestSize",
                 [](const std::string& p) { WriteFile(p, Header(16777217, 1)); }, 1, 1,
                 "A map may have at most 16777216 tiles."},
        BadInput{"HugeSizeInNineteenBytes",
                 [](const std::string& p) { WriteFile(p, "0 0 2\n16777216 2\n"); }, 1, 1, nullptr},
        BadInput{"NegativeSize", [](const std::string& p) { WriteFile(p, Header(-5, 3)); }, 1, 1,
                 nullptr},
        BadInput{"FarDestinationOnAWideMap",
                 [](const std::string& p) { WidePortalMap(p, 1000001, 1000000); }, 0, 1000001,
                 "Red portal at (0, 0) -> (1000000, 0)"},
        BadInput{"HugeLightValuesAreClampedWithWarnings",
                 [](const std::string& p) { WriteFile(p, "0 0 2\n1 1\n1 3e38 0.08 -3e38\n4"); }, 0,
                 1, "[WARNING] Default light level 3e+38 is out of range! Using 10000000"},
        BadInput{"BinaryNoise", [](const std::string& p) { WriteFile(p, RandomBytes(1 << 20, 7)); },
                 1, 1, nullptr},
        // The first tile is no number, so reading stops there: the grid is all floor, and the
        // check says how little of it came from the file.
        BadInput{"NoiseAfterAGoodHeader",
                 [](const std::string& p) { WriteFile(p, Header(40, 40) + RandomBytes(4096, 9)); },
                 0, 1600,
                 "Warning: the file ends before its grid does: 0 of 1600 tiles read, the rest are "
                 "empty floor."},
        BadInput{"EmptyLinesEverywhere",
                 [](const std::string& p) {
                     WriteFile(p, "\n\n0 0 2\n\n\n2 2\n\n1 300 0.08 10\n\n2 3\n\n0 1\n\n");
                 },
                 0, 4, "Finish tiles: 1"},
        BadInput{
            "CrlfLineEnds",
            [](const std::string& p) { WriteFile(p, "0 0 2\r\n2 1\r\n1 300 0.08 10\r\n2 3\r\n"); },
            0, 2, "Start: tile (0, 0)"},
        BadInput{"OneEndlessToken",
                 [](const std::string& p) {
                     WriteFile(p, Header(1, 1) + "5 (" + std::string(16 << 20, '7'));
                 },
                 1, 1, nullptr},
        BadInput{"AFifo", [](const std::string& p) { ASSERT_EQ(0, mkfifo(p.c_str(), 0600)); }, 1, 1,
                 "Couldn't open map!"}),
    [](const testing::TestParamInfo<BadInput>& tested) { return std::string(tested.param.name); });

// Far more file after the grid than any reader could get through: a terabyte of holes, which
// read as one endless token. Reading on past the declared tiles would meet the time limit; a
// reader that stops after them loads every tile and is done at once.
TEST(MapCheckEndlessFileTest, StopsAfterTheDeclaredTiles) {
    constexpr long SIDE = 300;
    constexpr off_t TAIL_BYTES = off_t{1} << 40;
    TemporaryDirectory directory;
    const std::string path = directory.File("endless.sav");
    std::string row = "1";
    for (long column = 1; column < SIDE; ++column) {
        row += " 1";
    }
    std::string text = Header(SIDE, SIDE);
    for (long line = 0; line < SIDE; ++line) {
        text += row + "\n";
    }
    WriteFile(path, text);
    ASSERT_EQ(0, truncate(path.c_str(), static_cast<off_t>(text.size()) + TAIL_BYTES));

    const Outcome outcome = Check(path);
    EXPECT_EQ(0, outcome.signal) << "killed: it read on past the grid";
    EXPECT_EQ(0, outcome.exitCode) << outcome.output;
    EXPECT_NE(std::string::npos, outcome.output.find("Size: 300 x 300")) << outcome.output;
    EXPECT_EQ(std::string::npos, outcome.output.find("ends before its grid")) << outcome.output;
}

}  // namespace
