/*
 * Takes an flock on a folder's descriptor in the constructor and releases it in the destructor by
 * closing that descriptor.
 */
#include "Vireo/FolderLock.h"

#include <fcntl.h>     // Required for: open()
#include <sys/file.h>  // Required for: flock()
#include <unistd.h>    // Required for: close()

#include <cerrno>
#include <cstring>  // Required for: std::strerror()

#include "Vireo/Log.h"

namespace Vireo {

FolderLock::FolderLock(const std::string& folder) {
    handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int result = handle < 0 ? -1 : 0;
    if (handle >= 0) {
        do {
            // LOCK_EX blocks, and a signal can interrupt the wait; only then is it repeated.
            result = flock(handle, LOCK_EX);
        } while (result != 0 && errno == EINTR);
    }
    if (result != 0) {
        // Read before logging and closing, either of which may change errno.
        const std::string reason = std::strerror(errno);
        LOG_ERROR("Couldn't lock the folder " + folder + "! " + reason);
        if (handle >= 0) {
            close(handle);
        }
        handle = -1;
    }
}

FolderLock::~FolderLock() {
    if (handle >= 0) {
        close(handle);
        handle = -1;
    }
}

}  // namespace Vireo
