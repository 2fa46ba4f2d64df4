// tessaly-map: checks map files with the game's own loader, proves that they can be finished
// before they ship, makes proved levels from a seed, and replays a player's run to check what
// it claims.
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "tools/MapCheck.h"
#include "tools/MapGenerate.h"
#include "tools/MapMeasure.h"
#include "tools/MapReplay.h"
#include "tools/MapSolve.h"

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
        << "  it by the game's own rules of play, then prints its ticks, light left, pick-ups,\n"
        << "  portals and key holds. Exits 1 when a map has no such way, and says why. With\n"
        << "  --route (one FILE only), writes a picture of the map with the route.\n"
        << "Usage: tessaly-map generate [--seed N] [--size WxH] [--difficulty easy|normal|hard]\n"
        << "                            OUT.sav\n"
        << "  Makes one level from a seed (a random one, printed, when none is given), proves\n"
        << "  it by playing it by the game's own rules, measures how hard its route is and\n"
        << "  writes it with the safe save. The same seed, size and difficulty give the same\n"
        << "  file. The size is 40x30 unless given, each side 3 to 1000; the difficulty\n"
        << "  normal. Exits 1 when no level of that size and difficulty could be proved.\n"
        << "Usage: tessaly-map measure FILE...\n"
        << "  Proves each map as solve does and prints how hard its route is: the light left,\n"
        << "  the pick-ups and portals it cannot do without, and the dead ends it walks past,\n"
        << "  the measures that generate's difficulties are bands of. Exits 1 when a map has\n"
        << "  no proved route.\n"
        << "Usage: tessaly-map replay MAP RUN\n"
        << "  Replays a run file (a best run the game kept, runs/world<N>.run in its data\n"
        << "  folder) on the map it was played on, by the game's own rules of play, and prints\n"
        << "  \"Passed in N ticks with L light left.\" or where it failed. Exits 0 only for a\n"
        << "  pass, 1 for a run that fails, cannot be read or was played on another map.\n"
        << "Usage: tessaly-map --help\n";
}

int Usage() {
    PrintUsage(std::cerr);
    return USAGE_ERROR;
}

bool AsksForHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h";
}

// solve [--route PNG] FILE...
int Solve(std::vector<std::string> arguments) {
    std::string routePicture;
    if (arguments.front() == "--route") {
        if (arguments.size() != 3) {
            return Usage();
        }
        routePicture = arguments[1];
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    return Tools::SolveMaps(arguments, routePicture, std::cout);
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
        return Solve(arguments);
    }
    if (command == "generate") {
        const int status = Tools::GenerateMap(arguments, std::cout, std::cerr);
        return status == USAGE_ERROR ? Usage() : status;
    }
    if (command == "measure") {
        return Tools::MeasureMaps(arguments, std::cout);
    }
    if (command == "replay") {
        return arguments.size() == 2 ? Tools::ReplayRun(arguments[0], arguments[1], std::cout)
                                     : Usage();
    }
    return Usage();
}
