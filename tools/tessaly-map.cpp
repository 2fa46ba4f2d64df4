// tessaly-map: checks map files with the game's own loader, and proves that they can be
// finished, before they ship.
#include <limits.h>  // Required for: PATH_MAX
#include <unistd.h>  // Required for: execv(), readlink(), access()

#include <cerrno>
#include <cstring>  // Required for: std::strerror()
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "tools/MapCheck.h"

namespace {

constexpr int USAGE_ERROR = 2;

void PrintUsage(std::ostream& out) {
    out << "Usage: tessaly-map check [--strict] FILE...\n"
        << "  Loads each map file as the game does, prints the loader's log lines, a summary\n"
        << "  and warnings (no start, several starts, no finish, a file that ends before its\n"
        << "  grid). Exits 1 when a file cannot be read or its load logged an error, and with\n"
        << "  --strict also when there is a warning.\n"
        << "Usage: tessaly-map solve [--route PNG] FILE...\n"
        << "  Finds a way from the start to a finish within the light and proves it by playing\n"
        << "  it through the game's own update, then prints its ticks, light left, pick-ups,\n"
        << "  portals and key holds. Exits 1 when a map has no such way, and says why. With\n"
        << "  --route (one FILE only), writes a picture of the map with the route.\n"
        << "Usage: tessaly-map --help\n";
}

int Usage() {
    PrintUsage(std::cerr);
    return USAGE_ERROR;
}

bool AsksForHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h";
}

// Solving plays maps through the game's own code, which needs the graphics libraries; checking
// does not, and loads several times faster without them. So solve is a program of its own,
// "tessaly-map-solve": beside this one in a build tree, in libexec/tessaly/ when installed.
int RunSolver(char* argv[]) {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::cerr << "tessaly-map: cannot tell where it is installed\n";
        return USAGE_ERROR;
    }
    const std::string path(self, static_cast<size_t>(length));
    const std::string directory = path.substr(0, path.rfind('/') + 1);
    bool found = false;
    for (const std::string& candidate :
         {directory + "tessaly-map-solve", directory + "../libexec/tessaly/tessaly-map-solve"}) {
        if (access(candidate.c_str(), X_OK) == 0) {
            found = true;
            argv[1] = const_cast<char*>("tessaly-map solve");
            execv(candidate.c_str(), argv + 1);
            // Only reached when the solver could not be started; the next place may still hold
            // one that can.
            std::cerr << "tessaly-map: cannot run " << candidate << ": " << std::strerror(errno)
                      << "\n";
        }
    }
    if (!found) {
        std::cerr << "tessaly-map: tessaly-map-solve is missing beside " << path << "\n";
    }
    return USAGE_ERROR;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Asked for, the usage is the answer: standard output and success, so it can be paged.
    if (argc == 2 && AsksForHelp(argv[1])) {
        PrintUsage(std::cout);
        return 0;
    }
    if (argc < 3) {
        return Usage();
    }
    const std::string command = argv[1];
    std::vector<std::string> arguments(argv + 2, argv + argc);
    if (command == "check") {
        const bool strict = arguments.front() == "--strict";
        const std::vector<std::string> paths(arguments.begin() + (strict ? 1 : 0), arguments.end());
        return paths.empty() ? Usage() : Tools::CheckMaps(paths, std::cout, strict);
    }
    if (command == "solve") {
        return RunSolver(argv);
    }
    return Usage();
}
