#include "Tessaly/Files/LevelKeeper.h"

#include <filesystem>
#include <system_error>

#include "Tessaly/World/World.h"
#include "Vireo/FolderLock.h"
#include "Vireo/Log.h"
#include "Vireo/TextConversion.h"

namespace Tessaly {

namespace {

// Far more than anyone keeps of one level; past it the name is given up on rather than searched
// for ever.
constexpr int MAX_NUMBER = 9999;

// A name that cannot be looked at is not known to be free; a link, even a broken one, is
// something of the player's that a rename would replace.
bool IsTaken(const std::string& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

std::string LevelKeeper::FreeName(const std::string& folder, const std::string& base) {
    if (!IsTaken(folder + base + ".sav")) {
        return base + ".sav";
    }
    for (int number = 2; number <= MAX_NUMBER; ++number) {
        const std::string name = base + "-" + std::to_string(number) + ".sav";
        if (!IsTaken(folder + name)) {
            return name;
        }
    }
    return "";
}

bool LevelKeeper::Keep(const std::string& folder, const std::string& base, const World& level,
                       std::string& keptName, std::string& reason) {
    // Between finding a free name and the rename onto it, no other game may take the name.
    const Vireo::FolderLock lock(folder);
    const std::string name = FreeName(folder, base);
    if (name.empty()) {
        reason = "every name for it is taken";
        LOG_ERROR("Couldn't keep the level " + base + ": " + reason);
        return false;
    }
    if (!level.Save(Vireo::Utf8ToWide(folder + name), &reason)) {
        return false;
    }
    keptName = name;
    Vireo::Log::Write("Level kept as " + folder + name);
    return true;
}

}  // namespace Tessaly
