#include "Vireo/AtomicWrite.h"

#include <fcntl.h>   // Required for: open()
#include <unistd.h>  // Required for: write(), fsync(), close(), unlink(), getpid()

#include <cerrno>
#include <cstdio>   // Required for: std::rename()
#include <cstring>  // Required for: std::strerror()

namespace Vireo {

namespace {

constexpr int MAX_TEMPORARY_NAMES = 100;

// Opens a temporary file beside path that did not exist before, so that two saves never share
// one and a stale leftover is never truncated in place.
int OpenTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < MAX_TEMPORARY_NAMES; ++attempt) {
        temporary = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST) {
            return file;
        }
    }
    return -1;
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
    return true;
}

}  // namespace Vireo
