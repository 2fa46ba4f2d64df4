// tessaly-map: checks map files with the game's own loader before they ship.
#include <iostream>
#include <string>
#include <vector>

#include "tools/MapCheck.h"

namespace {

constexpr int USAGE_ERROR = 2;

int Usage() {
    std::cerr << "Usage: tessaly-map check FILE...\n"
              << "  Loads each map file as the game does, prints the loader's log lines and a\n"
              << "  summary. Exits 1 when a file cannot be read or its load logged an error.\n";
    return USAGE_ERROR;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3 || std::string(argv[1]) != "check") {
        return Usage();
    }
    const std::vector<std::string> paths(argv + 2, argv + argc);
    return Tools::CheckMaps(paths, std::cout);
}
