#include "tests/MemoryCappedChild.h"

#include <gtest/gtest.h>
#include <sys/resource.h>  // Required for: getrlimit(), setrlimit()
#include <sys/wait.h>      // Required for: waitpid()
#include <unistd.h>        // Required for: fork(), _exit(), sysconf()

#include <fstream>

namespace TestSupport {

namespace {

// The child's size now, from the first field of /proc/self/statm (in pages).
long AddressSpaceInUse() {
    std::ifstream status("/proc/self/statm");
    long pages = 0;
    status >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

void CapAddressSpace(long headroom) {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = static_cast<rlim_t>(AddressSpaceInUse() + headroom);
    setrlimit(RLIMIT_AS, &limit);
}

}  // namespace

int RunWithMemoryCap(const std::function<void()>& prepare, const std::function<int()>& capped,
                     long headroom) {
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return -1;
    }
    if (child == 0) {
        prepare();
        CapAddressSpace(headroom);
        // _exit: the child must not run the test process's exit handlers or flush its streams.
        _exit(capped());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "waitpid failed";
        return -1;
    }
    if (!WIFEXITED(status)) {
        ADD_FAILURE() << "the child was killed by signal " << WTERMSIG(status);
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace TestSupport
