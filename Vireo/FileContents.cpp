#include "Vireo/FileContents.h"

#include <fcntl.h>     // Required for: open(), fcntl()
#include <sys/stat.h>  // Required for: fstat(), S_ISREG
#include <unistd.h>    // Required for: read(), close()

#include <cerrno>
#include <cstring>  // Required for: std::strerror()
#include <utility>  // Required for: std::move()

namespace Vireo {

int FileContents::Open(const std::string& path, std::string& reason, Result& found) {
    found = Result::READ;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come; the check
    // below then turns it away like any file that is not a regular one.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        found = errno == ENOENT ? Result::MISSING : Result::REFUSED;
        reason = std::string("cannot be opened: ") + std::strerror(errno);
        return -1;
    }
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(file);
        found = Result::NOT_A_FILE;
        reason = "is not a regular file";
        return -1;
    }
    const int flags = fcntl(file, F_GETFL);
    if (flags < 0 || fcntl(file, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        reason = std::string("cannot be opened: ") + std::strerror(errno);
        found = Result::REFUSED;
        close(file);
        return -1;
    }
    return file;
}

FileContents::Result FileContents::Read(const std::string& path, std::int64_t maxBytes,
                                        std::string& text, std::string& reason) {
    Result found = Result::READ;
    const int file = Open(path, reason, found);
    if (file < 0) {
        return found;
    }
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    struct stat status {};
    if (fstat(file, &status) == 0 && status.st_size > maxBytes) {
        close(file);
        reason = tooLarge;
        return Result::REFUSED;
    }
    // The size can change while the file is read: the limit holds for what is read, not for
    // what the file said it held.
    std::string read;
    char block[65536];
    for (;;) {
        const ssize_t count = ::read(file, block, sizeof block);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            reason = std::string("cannot be read: ") + std::strerror(errno);
            close(file);
            return Result::REFUSED;
        }
        if (count == 0) {
            break;
        }
        if (static_cast<std::int64_t>(read.size()) + count > maxBytes) {
            reason = tooLarge;
            close(file);
            return Result::REFUSED;
        }
        read.append(block, static_cast<size_t>(count));
    }
    close(file);
    text = std::move(read);
    return Result::READ;
}

}  // namespace Vireo
