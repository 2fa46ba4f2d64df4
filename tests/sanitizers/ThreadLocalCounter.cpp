// Opened at run time by tests/sanitizers/ThreadLocalBlock.cpp: a library's thread-local
// variable, which glibc then places in a block it allocates with malloc on first use.
#include <cstdint>

namespace {

thread_local std::uintptr_t counter[2];

}  // namespace

extern "C" std::uintptr_t* ThreadLocalCounter() {
    return counter;
}
