#include "Tessaly/Files/MapDirectory.h"

#include <dirent.h>    // Required for: opendir(), readdir(), closedir()
#include <sys/stat.h>  // Required for: fstatat()
#include <unistd.h>    // Required for: getpid()

#include <algorithm>
#include <cstdio>  // Required for: std::snprintf()
#include <random>

#include "Vireo/ConfigDirectory.h"
#include "Vireo/Log.h"
#include "Vireo/TextConversion.h"
#include "Vireo/Translation.h"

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

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares the digit runs starting at a[i] and b[j] by value, whatever their length, and moves
// both indices past them. Negative, zero or positive as a's run is less, equal or greater.
int CompareDigitRuns(const std::string& a, std::size_t& i, const std::string& b, std::size_t& j) {
    // Leading zeros add nothing to the value.
    while (i + 1 < a.size() && a[i] == '0' && IsDigit(a[i + 1])) {
        ++i;
    }
    while (j + 1 < b.size() && b[j] == '0' && IsDigit(b[j + 1])) {
        ++j;
    }
    const std::size_t aStart = i;
    const std::size_t bStart = j;
    while (i < a.size() && IsDigit(a[i])) {
        ++i;
    }
    while (j < b.size() && IsDigit(b[j])) {
        ++j;
    }
    // Without leading zeros, the longer run is the larger number.
    if (i - aStart != j - bStart) {
        return i - aStart < j - bStart ? -1 : 1;
    }
    return a.compare(aStart, i - aStart, b, bStart, j - bStart);
}

// Negative, zero or positive as a sorts before, with or after b as people count: digit runs
// by value, everything else letter by letter without case (ASCII letters; other bytes by
// their UTF-8 value, which keeps code point order).
int CompareNaturally(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            if (const int order = CompareDigitRuns(a, i, b, j)) {
                return order;
            }
            continue;
        }
        const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(LowerAscii(b[j]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size()) {
        return i < a.size() ? 1 : -1;
    }
    return 0;
}

}  // namespace

// Not SDL's own preference path: it takes a relative XDG_DATA_HOME as it stands, so the maps
// and the progress would land under whatever folder the game was started from.
std::optional<std::string> GetMapDirectory() {
    return Vireo::GetDataDirectory(ORGANISATION, APPLICATION);
}

std::vector<std::string> ListDirectory(const std::string& directory) {
    std::vector<std::string> names;
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr) {
        Vireo::Log::WriteOutputOnly("Couldn't open the directory");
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
    // A file whose name the save dialog would refuse cannot be saved again under its own name:
    // ".sav" would open with an empty name that Save then writes nowhere.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& name) {
                                   return MapNameProblem(name.substr(
                                              0, name.size() - MAP_EXTENSION.size())) != nullptr;
                               }),
                names.end());
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

std::vector<std::string> RecoveryFilesOf(std::vector<std::string> names) {
    const std::string earlier = ".recovery.sav";
    const std::string ownStart = ".recovery-";
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& name) {
                                   const bool own =
                                       name.size() > ownStart.size() &&
                                       name.compare(0, ownStart.size(), ownStart) == 0 &&
                                       EndsWithMapExtension(name);
                                   return name != earlier && !own;
                               }),
                names.end());
    std::sort(names.begin(), names.end());
    return names;
}

const std::string& OwnRecoveryFileName() {
    static const std::string name = [] {
        char random[16];
        std::snprintf(random, sizeof random, "%08x", static_cast<unsigned>(std::random_device{}()));
        return ".recovery-" + std::to_string(getpid()) + "-" + random + MAP_EXTENSION;
    }();
    return name;
}

bool NaturalLess(const std::string& a, const std::string& b) {
    const int order = CompareNaturally(a, b);
    // Names that differ only in case or in leading zeros still get one fixed order.
    return order != 0 ? order < 0 : a < b;
}

// The reasons are shown in the save dialog, translated there, and logged as they are.
const char* MapNameProblem(const std::string& name) {
    if (name.empty()) {
        return Vireo::TrMark("Type a name first.");
    }
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        return Vireo::TrMark("A name can't hold / or \\.");
    }
    for (const char16_t c : Vireo::Utf8ToWide(name)) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            return Vireo::TrMark("No control characters in a name.");
        }
    }
    // Covers "." and "..", which are not files, and hidden files, which the open list would
    // show but a file manager would not.
    if (name[0] == '.') {
        return Vireo::TrMark("A name can't begin with a dot.");
    }
    return nullptr;
}

}  // namespace Tessaly
