// Plays a map along a route and prints the digest of where it ended, so that a test can
// compare runs in separate processes: run-digest MAP "Right 18 Down 18 ...".
#include <iostream>

#include "tests/rules/RunDigest.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: run-digest MAP ROUTE\n";
        return 2;
    }
    const std::vector<Tessaly::KeyHold> holds = TestSupport::ParseHolds(argv[2]);
    const std::string digest = TestSupport::PlayAndDigest(argv[1], holds);
    if (holds.empty() || digest.empty()) {
        std::cerr << "run-digest: no route or no map\n";
        return 1;
    }
    std::cout << "digest " << digest << std::endl;
    return 0;
}
