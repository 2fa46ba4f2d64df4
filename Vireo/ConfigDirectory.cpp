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

// Every parent in turn, as mkdir -p does.
bool MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (!MakeFolder(path.substr(0, slash))) {
            return false;
        }
    }
    return MakeFolder(path);
}

std::optional<std::string> ConfigBase() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Relative paths are to be ignored: they would depend on where the program was started.
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg);
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        return std::nullopt;
    }
    return std::string(home) + "/.config";
}

}  // namespace

std::optional<std::string> GetConfigDirectory(const std::string& organisation,
                                              const std::string& application) {
    const std::optional<std::string> base = ConfigBase();
    if (!base) {
        LOG_ERROR("Couldn't find the settings folder! Neither XDG_CONFIG_HOME nor HOME is set");
        return std::nullopt;
    }
    std::string folder = *base + "/" + organisation + "/" + application;
    if (!MakeFolders(folder)) {
        LOG_ERROR("Couldn't make the settings folder " + folder +
                  "! Error: " + std::strerror(errno));
        return std::nullopt;
    }
    return folder + "/";
}

}  // namespace Vireo
