#include "Vireo/ConfigDirectory.h"

#include <sys/stat.h>  // Required for: mkdir(), stat()

#include <cerrno>
#include <cstdlib>  // Required for: std::getenv()
#include <cstring>  // Required for: std::strerror()

#include "Vireo/Log.h"

namespace Vireo {

namespace {

// Private to the user, as settings may say more about them than they would share.
constexpr mode_t FOLDER_MODE = 0700;

bool MakeFolder(const std::string& path) {
    if (mkdir(path.c_str(), FOLDER_MODE) == 0 || errno == EEXIST) {
        struct stat status;
        return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    }
    return false;
}

// Every parent in turn, as mkdir -p does. lastTakenAsItIs: a file in the last one's place is
// not an error.
bool MakeFolders(const std::string& path, bool lastTakenAsItIs) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (!MakeFolder(path.substr(0, slash))) {
            return false;
        }
    }
    return MakeFolder(path) || (lastTakenAsItIs && errno == EEXIST);
}

// The XDG base directory rules: a variable that is unset, empty or relative is ignored (a
// relative one would depend on where the program was started), and the folder under HOME is
// taken instead.
std::optional<std::string> UserBase(const char* variable, const char* underHome) {
    const char* xdg = std::getenv(variable);
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg);
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        return std::nullopt;
    }
    return std::string(home) + underHome;
}

// takenAsItIs: a file in the folder's place is not an error here; whoever lists or writes there
// says what failed, in their own words.
std::optional<std::string> UserFolder(const char* variable, const char* underHome, const char* what,
                                      bool takenAsItIs, const std::string& organisation,
                                      const std::string& application) {
    const std::optional<std::string> base = UserBase(variable, underHome);
    if (!base) {
        LOG_ERROR("Couldn't find the " + std::string(what) + " folder! Neither " + variable +
                  " nor HOME is set");
        return std::nullopt;
    }
    std::string folder = *base + "/" + organisation + "/" + application;
    if (!MakeFolders(folder, takenAsItIs)) {
        const std::string reason = std::strerror(errno);
        LOG_ERROR("Couldn't make the " + std::string(what) + " folder " + folder +
                  "! Error: " + reason);
        return std::nullopt;
    }
    return folder + "/";
}

}  // namespace

std::optional<std::string> GetConfigDirectory(const std::string& organisation,
                                              const std::string& application) {
    return UserFolder("XDG_CONFIG_HOME", "/.config", "settings", false, organisation, application);
}

std::optional<std::string> GetDataDirectory(const std::string& organisation,
                                            const std::string& application) {
    return UserFolder("XDG_DATA_HOME", "/.local/share", "data", true, organisation, application);
}

}  // namespace Vireo
