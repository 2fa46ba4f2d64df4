#pragma once

#include <string>
#include <vector>

namespace Tessaly {

// What a portal's destination token in a map file says.
struct PortalDestination {
    // False when the token was rejected and the portal keeps no destination.
    bool valid = false;
    int column = -1;
    int row = -1;
    // The lines to log at error level, in order; empty for a good token.
    std::vector<std::string> errors;
};

// Parses "(" column ";" row ")" against a grid of the given size. An empty token (the file
// ended right after the portal's code) is valid and leads to tile (0, 0), with an error line.
PortalDestination ParsePortalDestination(const std::string& token, int width, int height);

}  // namespace Tessaly
