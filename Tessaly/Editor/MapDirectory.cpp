#include "Tessaly/Editor/MapDirectory.h"

#include <SDL_filesystem.h>  // Required for: SDL_GetPrefPath()
#include <dirent.h>          // Required for: opendir(), readdir(), closedir()
#include <sys/stat.h>        // Required for: fstatat()

#include <algorithm>
#include <cctype>
#include <iostream>

#include "Vireo/TextConversion.h"

namespace Tessaly {

namespace {

constexpr const char* ORGANISATION = "Kestrow";
constexpr const char* APPLICATION = "Tessaly";
const std::string MAP_EXTENSION = ".sav";

bool EndsWithMapExtension(const std::string& name) {
    return name.size() >= MAP_EXTENSION.size() &&
           name.compare(name.size() - MAP_EXTENSION.size(), MAP_EXTENSION.size(), MAP_EXTENSION) ==
               0;
}

// Entries whose kind the listing does not tell (some file systems never do) are asked about;
// a link counts as what it points to, so a link to a folder is left out like the folder.
bool IsDirectory(DIR* directory, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) {
        return entry.d_type == DT_DIR;
    }
    struct stat status;
    if (fstatat(dirfd(directory), entry.d_name, &status, 0) != 0) {
        return false;
    }
    return S_ISDIR(status.st_mode);
}

// Letter order, without every upper-case name going first: people look for "b" after "A".
bool ComesBefore(const std::string& a, const std::string& b) {
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    const bool lessFolded = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
    const bool moreFolded = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(),
        [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
    if (lessFolded || moreFolded) {
        return lessFolded;
    }
    return a < b;
}

}  // namespace

std::optional<std::string> GetMapDirectory() {
    char* path = SDL_GetPrefPath(ORGANISATION, APPLICATION);
    if (path == nullptr) {
        return std::nullopt;
    }
    std::string directory = path;
    SDL_free(path);
    return directory;
}

std::vector<std::string> ListDirectory(const std::string& directory) {
    std::vector<std::string> names;
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr) {
        std::cout << "Couldn't open the directory" << std::endl;
        return names;
    }
    while (const dirent* entry = readdir(listing)) {
        if (!IsDirectory(listing, *entry)) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(listing);
    return names;
}

std::vector<std::string> MapFilesOf(std::vector<std::string> names) {
    // A name that is not UTF-8 could not be shown, and converting it for the caption would not
    // give back the bytes needed to open it. Hidden files are the game's own, such as the
    // recovery map, and no name the save dialog takes starts with a dot.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& name) {
                                   return !EndsWithMapExtension(name) ||
                                          !Vireo::IsValidUtf8(name) || name[0] == '.';
                               }),
                names.end());
    std::sort(names.begin(), names.end(), ComesBefore);
    return names;
}

const char* MapNameProblem(const std::string& name) {
    if (name.empty()) {
        return "Type a name first.";
    }
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        return "A name can't hold / or \\.";
    }
    for (const char16_t c : Vireo::Utf8ToWide(name)) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            return "No control characters in a name.";
        }
    }
    // Covers "." and "..", which are not files, and hidden files, which the open list would
    // show but a file manager would not.
    if (name[0] == '.') {
        return "A name can't begin with a dot.";
    }
    return nullptr;
}

}  // namespace Tessaly
