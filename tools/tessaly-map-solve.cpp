// tessaly-map-solve: the "solve" command of tessaly-map, which starts it with its own name
// first and the command's arguments after: [--route PNG] FILE...
#include <iostream>
#include <string>
#include <vector>

#include "tools/MapSolve.h"

int main(int argc, char* argv[]) {
    constexpr int USAGE_ERROR = 2;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string routePicture;
    if (!arguments.empty() && arguments.front() == "--route") {
        if (arguments.size() != 3) {
            arguments.clear();
        } else {
            routePicture = arguments[1];
            arguments.erase(arguments.begin(), arguments.begin() + 2);
        }
    }
    if (arguments.empty()) {
        std::cerr << "Usage: tessaly-map solve [--route PNG] FILE...\n"
                  << "  See tessaly-map --help.\n";
        return USAGE_ERROR;
    }
    return Tools::SolveMaps(arguments, routePicture, std::cout);
}
