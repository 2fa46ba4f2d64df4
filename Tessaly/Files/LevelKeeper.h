#pragma once

#include <string>

namespace Tessaly {

class World;

// Keeps a generated level among the player's own maps, where the editor opens them and "My
// levels" lists them.
class LevelKeeper {
public:
    // The first of "<base>.sav", "<base>-2.sav", "<base>-3.sav", ... that names no file in folder
    // (with its trailing separator): a kept level never takes the place of another map.
    static std::string FreeName(const std::string& folder, const std::string& base);

    // Saves level in folder under FreeName, with the safe save, holding the folder's lock so
    // that two games keeping the same level at once both keep it. Sets keptName to the file
    // name used. False, logged and with reason in a few words, when it could not be saved.
    static bool Keep(const std::string& folder, const std::string& base, const World& level,
                     std::string& keptName, std::string& reason);
};

}  // namespace Tessaly
