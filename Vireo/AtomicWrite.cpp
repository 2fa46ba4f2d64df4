#include "Vireo/AtomicWrite.h"

#include <fcntl.h>   // Required for: open()
#include <unistd.h>  // Required for: write(), fsync(), close(), unlink()

#include <cerrno>
#include <cstdio>   // Required for: std::rename()
#include <cstring>  // Required for: std::strerror()

namespace Vireo {

namespace {

// One temporary name per target: a save killed part-way leaves its file behind, and the next
// save of the same map writes over it instead of leaving it there for ever. A link planted
// under that name is not followed.
int OpenTemporary(const std::string& path, std::string& temporary) {
    temporary = path + ".tmp";
    return open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
}

// The rename is an entry of the directory: until the directory is on disk too, a power cut
// may bring back the old name. File systems that cannot sync a directory are left at that.
void SyncDirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "."
                                  : slash == 0               ? "/"
                                                             : path.substr(0, slash);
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
