#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

namespace {

using TestSupport::RunTool;
using TestSupport::TemporaryDirectory;
using TestSupport::ToolRun;

// What a shell command wrote to its standard output, and how it exited.
struct Captured {
    int exitCode = -1;
    std::string output;
};

Captured Capture(const std::string& command) {
    Captured captured;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return captured;
    }
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        captured.output.append(buffer, count);
    }
    const int status = pclose(pipe);
    captured.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return captured;
}

struct HashCase {
    const char* difficulty;
    const char* seed;
    const char* sha256;
};

class GeneratedBytes : public testing::TestWithParam<HashCase> {};

// The same seed, size and difficulty make the same file on every machine and build: these
// hashes were taken once and hold wherever the suite runs.
TEST_P(GeneratedBytes, SameSeedSameFile) {
    const HashCase& c = GetParam();
    TemporaryDirectory directory;
    const std::string path = directory.File("level.sav");
    const ToolRun run = RunTool(std::string("generate --seed ") + c.seed + " --difficulty " +
                                c.difficulty + " " + path);
    ASSERT_EQ(0, run.exitCode);
    const Captured hash = Capture("sha256sum " + path);
    ASSERT_EQ(0, hash.exitCode);
    EXPECT_EQ(c.sha256, hash.output.substr(0, 64)) << c.difficulty << " seed " << c.seed;
    EXPECT_EQ(0, RunTool("check --strict " + path).exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, GeneratedBytes,
    testing::Values(
        HashCase{"easy", "1", "434d19151299d9d525f3b4022cd8729d60cd21b3373b05b4232353690900b6a7"},
        HashCase{"easy", "2", "c8f2e3a88a6f46e57f09c876ab7e2cc2234f9fda93088f43acc9d42b07323427"},
        HashCase{"easy", "3", "5048c72d05c2a61564c99d3b0971b049e6fa83b3760807ad9422d9d30fa0a0e9"},
        HashCase{"normal", "1", "f8c945dac370dba4ac4761bc00f5f79442d82b67d046414db3105dd4e8b0dcde"},
        HashCase{"normal", "2", "c215ab6b836f0423315003d4adbe8b230e7bb50d9d3ac9260e57a944266c5a39"},
        HashCase{"normal", "3", "3423ae6aa682c1f3f0ad3af1c4aa00cd5eaa5c890c5aa67a5fbd083a584d128c"},
        HashCase{"hard", "1", "beda06646cf39d1c7b5b5a294d6bc8059a39537066638ea62f664e2a343621c4"},
        HashCase{"hard", "2", "6641f30e14392ed52caf50161e6d8af31c45ef66d67e0e220c244b13f6cf9d33"},
        HashCase{"hard", "3", "aea2bfe2ca0f1d3b9b4dcbdbeb43abe94239e3054c1662f0902af1824b5c3a2b"}),
    [](const testing::TestParamInfo<HashCase>& each) {
        return std::string(each.param.difficulty) + each.param.seed;
    });

TEST(MapGenerateTool, WithoutASeedDrawsOneAndPrintsIt) {
    TemporaryDirectory directory;
    const std::string path = directory.File("level.sav");
    const ToolRun run = RunTool("generate --difficulty easy --size 21x15 " + path);
    ASSERT_EQ(0, run.exitCode);
    const std::string seed = run.LineStartingWith("Seed: ").substr(6);
    ASSERT_FALSE(seed.empty());
    // The printed seed makes the same level again.
    const std::string again = directory.File("again.sav");
    ASSERT_EQ(
        0,
        RunTool("generate --seed " + seed + " --difficulty easy --size 21x15 " + again).exitCode);
    EXPECT_EQ(0, Capture("cmp -s " + path + " " + again).exitCode);
    EXPECT_EQ(0, RunTool("solve " + again).exitCode);
}

TEST(MapGenerateTool, TheImpossibleEndsWithItsErrorLine) {
    TemporaryDirectory directory;
    const std::string path = directory.File("level.sav");
    const Captured run =
        Capture(std::string(TESSALY_MAP_TOOL) + " generate --seed 4 --size 3x3 --difficulty hard " +
                path + " 2>&1 >/dev/null");
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ("Could not make a level: no hard level of 3 x 3 could be proved in 60 candidates.\n",
              run.output);
    EXPECT_FALSE(std::filesystem::exists(path));
}

class MapGenerateBadArguments : public testing::TestWithParam<const char*> {};

// Turned away before anything is made: the usage on standard error, nothing on standard output,
// exit 2, no file.
TEST_P(MapGenerateBadArguments, ShowUsage) {
    TemporaryDirectory directory;
    const std::string path = directory.File("level.sav");
    std::string arguments = GetParam();
    const size_t out = arguments.find("OUT");
    if (out != std::string::npos) {
        arguments.replace(out, 3, path);
    }
    const std::string tool = std::string(TESSALY_MAP_TOOL) + " generate " + arguments;
    const Captured errors = Capture(tool + " 2>&1 >/dev/null");
    EXPECT_EQ(2, errors.exitCode);
    EXPECT_EQ(0u, errors.output.find("Usage: tessaly-map")) << errors.output;
    EXPECT_EQ("", Capture(tool + " 2>/dev/null").output);
    EXPECT_FALSE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Cases, MapGenerateBadArguments,
                         testing::Values("--seed", "--seed 12", "--seed -1 OUT", "--seed 1x OUT",
                                         "--seed 18446744073709551616 OUT", "--seed 1 --seed 2 OUT",
                                         "--size 40 OUT", "--size 40x OUT", "--size 2x30 OUT",
                                         "--size 40x1001 OUT", "--size x30 OUT",
                                         "--difficulty medium OUT", "--difficulty OUT",
                                         "--colour red OUT", "OUT OUT"));

}  // namespace
