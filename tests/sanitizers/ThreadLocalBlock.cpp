// Built and run in the sanitized suite only. It places a library's thread-local block 16 bytes
// into a page, where the runtime's interception of __tls_get_addr would take the allocator's
// chunk header before it for an old glibc's record of the block. LeakSanitizer's tracer then
// reads from the small number it finds there and crashes at exit. The suite's ASAN_OPTIONS
// (scripts/sanitizer-options.sh) turn that interception off, and this program, exiting 0 with
// no tracer crash, shows that they still do.
//
// Usage: ThreadLocalBlock LIBRARY, where LIBRARY is the thread-local counter library.
// Exits 77 (skipped) when the allocator does not hand the block the chosen place.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Freed memory goes straight back to the allocator, so the block glibc asks for next is the one
// this program chose for it. The environment's ASAN_OPTIONS come on top and leave these alone.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
}

namespace {

constexpr int SKIPPED = 77;
constexpr std::size_t BLOCK_SIZE = 2 * sizeof(std::uintptr_t);
constexpr std::uintptr_t PAGE_SIZE = 4096;
constexpr std::uintptr_t CHUNK_HEADER_SIZE = 16;

bool SixteenBytesIntoAPage(const void* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer) % PAGE_SIZE == CHUNK_HEADER_SIZE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    using Counter = std::uintptr_t* (*)();
    auto counter = reinterpret_cast<Counter>(dlsym(library, "ThreadLocalCounter"));
    if (counter == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    // Kept, not freed, so that none of them but the chosen one is handed out again.
    std::vector<void*> passedOver;
    void* chosen = nullptr;
    while (chosen == nullptr && passedOver.size() < 100000) {
        void* block = std::malloc(BLOCK_SIZE);
        if (SixteenBytesIntoAPage(block)) {
            chosen = block;
        } else {
            passedOver.push_back(block);
        }
    }
    if (chosen == nullptr) {
        std::puts("No block of that size starts 16 bytes into a page.");
        return SKIPPED;
    }
    // Only its address is compared once it is freed.
    const auto chosenAddress = reinterpret_cast<std::uintptr_t>(chosen);
    std::free(chosen);
    std::uintptr_t* threadLocal = counter();
    threadLocal[0] = 1;
    if (reinterpret_cast<std::uintptr_t>(threadLocal) != chosenAddress) {
        std::printf("The thread-local block is at %p, not at the chosen 0x%jx.\n",
                    static_cast<void*>(threadLocal), static_cast<std::uintmax_t>(chosenAddress));
        return SKIPPED;
    }
    std::printf("The thread-local block is at %p.\n", static_cast<void*>(threadLocal));
    for (void* block : passedOver) {
        std::free(block);
    }
    return 0;
}
