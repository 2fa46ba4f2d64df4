// The safe save shared by maps, progress and settings, as two programs meet it.
#include <gtest/gtest.h>
#include <sys/wait.h>  // Required for: waitpid()
#include <unistd.h>    // Required for: fork(), _exit(), getpid()

#include <algorithm>
#include <string>
#include <vector>

#include "Vireo/AtomicWrite.h"
#include "tests/TestSupport.h"

namespace {

using TestSupport::ListDirectory;
using TestSupport::ReadFile;
using TestSupport::TemporaryDirectory;
using TestSupport::WriteFile;

// Runs body in a child process and waits for it; true when it ended with 0.
template <typename Body>
pid_t Start(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(body() ? 0 : 1);
    }
    return pid;
}

bool EndedWell(pid_t pid) {
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// A shared temporary name lets one writer's bytes land in the file the other renames, or its
// rename find nothing to rename.
TEST(AtomicWriteTest, TwoProgramsWritingOneFileAtOnceLeaveOneWholeFile) {
    TemporaryDirectory directory;
    const std::string path = directory.File("level.sav");
    const std::string contents[] = {std::string(1 << 20, 'a'), std::string(1 << 19, 'b')};
    std::vector<pid_t> writers;
    for (const std::string& mine : contents) {
        writers.push_back(Start([&] {
            for (int round = 0; round < 20; ++round) {
                std::string error;
                bool openFailed = false;
                if (!Vireo::WriteFileAtomically(path, mine, error, openFailed)) {
                    return false;
                }
            }
            return true;
        }));
    }
    for (const pid_t writer : writers) {
        EXPECT_TRUE(EndedWell(writer)) << "every write succeeds";
    }
    const std::string written = ReadFile(path);
    EXPECT_TRUE(written == contents[0] || written == contents[1])
        << written.size() << " bytes, a mixture of both";
    EXPECT_EQ(std::vector<std::string>{"level.sav"}, ListDirectory(directory.Path()));
}

// A save killed part-way leaves its temporary file; the next save clears it, but not the one
// another running program is writing.
TEST(AtomicWriteTest, ClearsTemporaryFilesOfEndedProgramsOnly) {
    TemporaryDirectory directory;
    const std::string path = directory.File("level.sav");
    const pid_t ended = Start([] { return true; });
    ASSERT_TRUE(EndedWell(ended));
    const std::string running = "level.sav." + std::to_string(getppid()) + "-0badcafe.tmp";
    WriteFile(path + ".tmp", "an earlier version's");
    WriteFile(path + "." + std::to_string(ended) + "-12345678.tmp", "a killed save's");
    WriteFile(directory.File(running), "still being written");
    WriteFile(directory.File("other.sav.1-12345678.tmp"), "another file's");

    std::string error;
    bool openFailed = false;
    ASSERT_TRUE(Vireo::WriteFileAtomically(path, "new", error, openFailed)) << error;
    EXPECT_EQ("new", ReadFile(path));
    std::vector<std::string> left = ListDirectory(directory.Path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ((std::vector<std::string>{"level.sav", running, "other.sav.1-12345678.tmp"}), left);
}

}  // namespace
