// Preloaded into a program to time its start-up: at the first SDL_RenderPresent it writes the
// monotonic clock, in nanoseconds, to the file named by TESSALY_PRESENT_PROBE and ends the
// process at once. The program is otherwise untouched.
#include <SDL_render.h>
#include <dlfcn.h>  // Required for: dlsym(), RTLD_NEXT
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    const auto present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (present != nullptr) {
        present(renderer);
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = std::getenv("TESSALY_PRESENT_PROBE");
    if (path != nullptr) {
        const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        char line[64];
        const int length = std::snprintf(line, sizeof line, "%lld\n",
                                         static_cast<long long>(now.tv_sec) * 1000000000LL +
                                             static_cast<long long>(now.tv_nsec));
        if (file >= 0) {
            const ssize_t written = write(file, line, static_cast<std::size_t>(length));
            static_cast<void>(written);
            close(file);
        }
    }
    _exit(0);
}
