// tessaly-map: checks map files with the game's own loader before they ship.
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "tools/MapCheck.h"

namespace {

constexpr int USAGE_ERROR = 2;

void PrintUsage(std::ostream& out) {
    out << "Usage: tessaly-map check FILE...\n"
        << "       tessaly-map --help\n"
        << "  check  Loads each map file as the game does, prints the loader's log lines and a\n"
        << "         summary. Exits 1 when a file cannot be read or its load logged an error.\n";
}

int Usage() {
    PrintUsage(std::cerr);
    return USAGE_ERROR;
}

bool AsksForHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h";
}

}  // namespace

int main(int argc, char* argv[]) {
    // Asked for, the usage is the answer: standard output and success, so it can be paged.
    if (argc == 2 && AsksForHelp(argv[1])) {
        PrintUsage(std::cout);
        return 0;
    }
    if (argc < 3 || std::string(argv[1]) != "check") {
        return Usage();
    }
    const std::vector<std::string> paths(argv + 2, argv + argc);
    return Tools::CheckMaps(paths, std::cout);
}
