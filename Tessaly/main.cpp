#include <SDL_main.h>  // Required for: SDL's main entry on every platform

#include <cstring>   // Required for: std::strcmp()
#include <iostream>  // Required for: std::cout

#include "Tessaly/Application.h"
#include "Tessaly/Version.h"

namespace {

bool AsksForVersion(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Every argument is ignored but --version, which is answered before SDL, the log or the window
// start, so that scripts and packagers can read the version on a machine with no display.
int main(int argc, char* argv[]) {
    if (AsksForVersion(argc, argv)) {
        std::cout << "Tessaly " << Tessaly::VERSION << '\n';
        return 0;
    }
    return Tessaly::RunApplication();
}
