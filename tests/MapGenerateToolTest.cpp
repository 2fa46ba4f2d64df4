/*
 * Runs the map tool's generate command as a separate process and checks its exit code, its
 * messages and the file it makes. RunTool is used where the exit code or a printed line is enough.
 * Capture hands a command to the shell instead, which allows redirections that keep one output
 * stream and drop the other, and lets sha256sum and cmp examine the files. Good arguments must
 * give the same bytes for the same seed; bad ones must exit with 2 and leave no file.
 */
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
    // Stays -1 if the command can't be started or is ended by a signal; a real exit code is never
    // negative.
    int exitCode = -1;
    std::string output;
};

// Collects standard output only. A caller that wants standard error redirects it within the
// command.
Captured Capture(const std::string& command) {
    Captured captured;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        // Marks the test as failed but carries on. The ASSERT macros can't be used here, because
        // they return without a value.
        ADD_FAILURE() << "cannot run " << command;
        return captured;
    }
    char buffer[4096];
    size_t count;
    // Reads to the end before pclose, which would otherwise close the pipe on a command that is
    // still writing. Appending by count matters because the buffer has no terminator.
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        captured.output.append(buffer, count);
    }
    // pclose waits for the command and returns a wait status, not the exit code, so the macros
    // have to unpack it.
    const int status = pclose(pipe);
    captured.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return captured;
}

struct HashCase {
    const char* difficulty;
    const char* seed;
    // 64 lowercase hex digits, the form in which sha256sum prints them.
    const char* sha256;
};

class GeneratedBytes : public testing::TestWithParam<HashCase> {};

// The same seed, size and difficulty make the same file on every machine and build: these
// hashes were taken once and hold wherever the suite runs.
TEST_P(GeneratedBytes, SameSeedSameFile) {
    const HashCase& c = GetParam();
    TemporaryDirectory directory;
    const std::string path = directory.File("level.sav");
    // No --size is given, so the hashes also depend on the size the tool picks by itself.
    const ToolRun run = RunTool(std::string("generate --seed ") + c.seed + " --difficulty " +
                                c.difficulty + " " + path);
    ASSERT_EQ(0, run.exitCode);
    const Captured hash = Capture("sha256sum " + path);
    ASSERT_EQ(0, hash.exitCode);
    // sha256sum prints the file's path after the digits, and that path lies in a temporary
    // directory, so only the first 64 characters are compared.
    EXPECT_EQ(c.sha256, hash.output.substr(0, 64)) << c.difficulty << " seed " << c.seed;
    EXPECT_EQ(0, RunTool("check --strict " + path).exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, GeneratedBytes,
    testing::Values(
        HashCase{"easy", "1", "d43285e1eb5899aa9eb91a72d68ecf1275e226913796e2b0a7090693051e99bc"},
        HashCase{"easy", "2", "79b36cf2915d9ced4d212edfa9cedfe7f06aabcc8b6095a698633595bd5bf831"},
        HashCase{"easy", "3", "fb823ebb118e42ced1376949eb600913de30f8bc184d3b9a4e75430fd81fa098"},
        HashCase{"normal", "1", "1887f4d6f870e4c8cff287964ea9f311d193c1688004c6a274114278eabc2838"},
        HashCase{"normal", "2", "1fb66640704bb5631c8889b2995126ac8ce8783e0b7e7772a3eb13ee62823162"},
        HashCase{"normal", "3", "045782a31af9e171b547dd18497d2643da197a0a5f2459ee005450242af081cd"},
        HashCase{"hard", "1", "d26010608820924725970fbb8dc601634183cdd569c8043ea840f0ae05c08932"},
        HashCase{"hard", "2", "9318f7abd51ff9907253716f56d668bc1a09e95f5461f977fb76c6c24be95b76"},
        HashCase{"hard", "3", "99a0d012da93e523613c9cd667a2c39f2fb9d2826cc16d861128ddad10f017a8"}),
    [](const testing::TestParamInfo<HashCase>& each) {
        // Gives names such as easy1 and hard3, unique as long as no difficulty and seed pair is
        // listed twice.
        return std::string(each.param.difficulty) + each.param.seed;
    });

TEST(MapGenerateTool, WithoutASeedDrawsOneAndPrintsIt) {
    TemporaryDirectory directory;
    const std::string path = directory.File("level.sav");
    const ToolRun run = RunTool("generate --difficulty easy --size 21x15 " + path);
    ASSERT_EQ(0, run.exitCode);
    // "Seed: " is 6 characters long, so "Seed: 42" leaves "42".
    const std::string seed = run.LineStartingWith("Seed: ").substr(6);
    ASSERT_FALSE(seed.empty());
    // The printed seed makes the same level again.
    const std::string again = directory.File("again.sav");
    // Difficulty and size have to match the first run, because the seed alone doesn't settle the
    // file.
    ASSERT_EQ(
        0,
        RunTool("generate --seed " + seed + " --difficulty easy --size 21x15 " + again).exitCode);
    // cmp -s prints nothing and exits with 0 only if both files are identical.
    EXPECT_EQ(0, Capture("cmp -s " + path + " " + again).exitCode);
    EXPECT_EQ(0, RunTool("solve " + again).exitCode);
}

// A size no level of the difficulty fits is turned away before any candidate is tried.
TEST(MapGenerateTool, ASizeTooSmallForTheDifficultyIsRefusedAtOnce) {
    TemporaryDirectory directory;
    const std::string path = directory.File("level.sav");
    // The order of the redirections matters: standard error is first pointed at the pipe, then
    // standard output is thrown away. The other way round, both would be lost.
    const Captured run =
        Capture(std::string(TESSALY_MAP_TOOL) + " generate --seed 4 --size 3x3 --difficulty hard " +
                path + " 2>&1 >/dev/null");
    EXPECT_EQ(2, run.exitCode);
    EXPECT_EQ(
        "tessaly-map: generate: --size 3x3: a hard level is at least 15x15\n"
        "Run \"tessaly-map generate --help\" for how to use it.\n",
        run.output);
    EXPECT_FALSE(std::filesystem::exists(path));
}

struct BadArguments {
    // OUT is replaced by the output path. The messages use @ for it instead because some, such as
    // "no OUT.sav given", contain OUT as plain text.
    const char* arguments;
    // The line that names the mistake, after "tessaly-map: generate: "; @ stands for OUT's path.
    const char* mistake;
};

class MapGenerateBadArguments : public testing::TestWithParam<BadArguments> {};

// Turned away before anything is made: one line naming the mistake and one pointing to the
// command's help, on standard error, nothing on standard output, exit 2, no file.
TEST_P(MapGenerateBadArguments, NameTheMistake) {
    TemporaryDirectory directory;
    const std::string path = directory.File("level.sav");
    std::string arguments = GetParam().arguments;
    // Replaces each OUT, searching from the start again every time. The path itself must not
    // contain OUT, or the loop would keep finding it; the same goes for @ below.
    for (size_t out = arguments.find("OUT"); out != std::string::npos;
         out = arguments.find("OUT")) {
        arguments.replace(out, 3, path);
    }
    const std::string tool = std::string(TESSALY_MAP_TOOL) + " generate " + arguments;
    const Captured errors = Capture(tool + " 2>&1 >/dev/null");
    EXPECT_EQ(2, errors.exitCode);
    std::string expected = std::string("tessaly-map: generate: ") + GetParam().mistake;
    for (size_t out = expected.find('@'); out != std::string::npos; out = expected.find('@')) {
        expected.replace(out, 1, path);
    }
    EXPECT_EQ(expected + "\nRun \"tessaly-map generate --help\" for how to use it.\n",
              errors.output);
    // A second run of the same command, this time keeping standard output and dropping the errors.
    EXPECT_EQ("", Capture(tool + " 2>/dev/null").output);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// 18446744073709551615 is 2^64 - 1, so the number one above it is refused. "40" has no x and is
// not a size at all, while "40x" and "x30" have one and fail for the empty side. 6x6 is too small
// for a normal level although it has more tiles than 5x7, because neither side reaches 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapGenerateBadArguments,
    testing::Values(
        BadArguments{"--seed", "--seed needs a value"},
        BadArguments{"--seed 12", "no OUT.sav given"},
        BadArguments{"--seed -1 OUT",
                     "--seed -1: a seed is a whole number from 0 to 18446744073709551615"},
        BadArguments{"--seed abc OUT",
                     "--seed abc: a seed is a whole number from 0 to 18446744073709551615"},
        BadArguments{"--seed 18446744073709551616 OUT",
                     "--seed 18446744073709551616: a seed is a whole number from 0 to "
                     "18446744073709551615"},
        BadArguments{"--seed 1 --seed 2 OUT", "--seed given twice"},
        BadArguments{"--size 40 OUT", "--size 40: a size is WxH, as 40x30"},
        BadArguments{"--size 40x OUT", "--size 40x: each side must be 3 to 1000"},
        BadArguments{"--size 2x30 OUT", "--size 2x30: each side must be 3 to 1000"},
        BadArguments{"--size 2000x2000 OUT", "--size 2000x2000: each side must be 3 to 1000"},
        BadArguments{"--size x30 OUT", "--size x30: each side must be 3 to 1000"},
        BadArguments{"--size 6x6 OUT", "--size 6x6: a normal level is at least 5x7 (or 7x5)"},
        BadArguments{"--difficulty easy --size 4x30 OUT",
                     "--size 4x30: an easy level is at least 5x7 (or 7x5)"},
        BadArguments{"--difficulty hard --size 14x40 OUT",
                     "--size 14x40: a hard level is at least 15x15"},
        BadArguments{"--difficulty medium OUT",
                     "--difficulty medium: the difficulty is easy, normal or hard"},
        BadArguments{"--difficulty extreme OUT",
                     "--difficulty extreme: the difficulty is easy, normal or hard"},
        BadArguments{"--colour red OUT", "unknown option --colour"},
        BadArguments{"OUT OUT", "one OUT.sav only, but @ and @ were given"}),
    [](const testing::TestParamInfo<BadArguments>& each) {
        // Numbered because the arguments hold spaces and dashes, which test names don't allow. A
        // case added in the middle renames those after it.
        return "Case" + std::to_string(each.index);
    });

}  // namespace
