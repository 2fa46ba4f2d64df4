#include "Vireo/AtomicWrite.h"

#include <dirent.h>  // Required for: opendir(), readdir(), closedir()
#include <fcntl.h>   // Required for: open()
#include <signal.h>  // Required for: kill()
#include <unistd.h>  // Required for: write(), fsync(), close(), unlink(), getpid()

#include <cerrno>
#include <cstdio>   // Required for: std::rename(), std::snprintf()
#include <cstring>  // Required for: std::strerror()
#include <random>

namespace Vireo {

namespace {

constexpr const char* TEMPORARY_END = ".tmp";

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The process that wrote a temporary name of ours ("<name>.<pid>-<random>.tmp"), or 0 when
// the name is not one.
pid_t WriterOf(const std::string& entry, const std::string& name) {
    const std::string end = TEMPORARY_END;
    if (entry.size() <= name.size() + 1 + end.size() || entry.compare(0, name.size(), name) != 0 ||
        entry[name.size()] != '.' ||
        entry.compare(entry.size() - end.size(), end.size(), end) != 0) {
        return 0;
    }
    long pid = 0;
    size_t index = name.size() + 1;
    for (; index < entry.size() && entry[index] >= '0' && entry[index] <= '9'; ++index) {
        pid = pid * 10 + (entry[index] - '0');
        if (pid > 99999999) {
            return 0;
        }
    }
    return index < entry.size() && entry[index] == '-' ? static_cast<pid_t>(pid) : 0;
}

bool IsRunning(pid_t pid) {
    return kill(pid, 0) == 0 || errno != ESRCH;
}

// A save killed part-way leaves its temporary file behind; the next save of the same target
// clears it, but never one that a running program is still writing.
void RemoveLeftovers(const std::string& path) {
    const std::string directory = DirectoryOf(path);
    const std::string name = NameOf(path);
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(listing)) {
        const std::string entryName = entry->d_name;
        const pid_t writer = WriterOf(entryName, name);
        const bool earlierName = entryName == name + TEMPORARY_END;
        if (earlierName || (writer > 0 && writer != getpid() && !IsRunning(writer))) {
            unlink((directory + "/" + entryName).c_str());
        }
    }
    closedir(listing);
}

std::string RandomPart() {
    static thread_local std::mt19937 generator(std::random_device{}());
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(generator()));
    return text;
}

// A name of its own, so that two programs (or two threads) saving one target never share a
// file. O_EXCL: a name already there is tried again, and a link planted there is not followed.
int OpenTemporary(const std::string& path, std::string& temporary) {
    int file = -1;
    for (int attempt = 0; attempt < 8 && file < 0; ++attempt) {
        temporary = path + "." + std::to_string(getpid()) + "-" + RandomPart() + TEMPORARY_END;
        file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (file < 0 && errno != EEXIST) {
            break;
        }
    }
    return file;
}

// The rename is an entry of the directory: until the directory is on disk too, a power cut
// may bring back the old name. File systems that cannot sync a directory are left at that.
void SyncDirectoryOf(const std::string& path) {
    const std::string directory = DirectoryOf(path);
    const int handle = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        fsync(handle);
        close(handle);
    }
}

bool WriteAll(int file, const std::string& contents) {
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t count = write(file, contents.data() + written, contents.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

bool Fail(std::string& error, const std::string& temporary) {
    error = std::strerror(errno);
    if (!temporary.empty()) {
        unlink(temporary.c_str());
    }
    return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string& error,
                         bool& openFailed) {
    RemoveLeftovers(path);
    std::string temporary;
    const int file = OpenTemporary(path, temporary);
    openFailed = file < 0;
    if (openFailed) {
        return Fail(error, "");
    }
    if (!WriteAll(file, contents) || fsync(file) != 0) {
        const int writeError = errno;
        close(file);
        errno = writeError;
        return Fail(error, temporary);
    }
    if (close(file) != 0) {
        return Fail(error, temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        return Fail(error, temporary);
    }
    SyncDirectoryOf(path);
    return true;
}

}  // namespace Vireo
