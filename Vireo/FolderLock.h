#pragma once

#include <string>

namespace Vireo {

// Holds an exclusive lock on a folder for as long as it lives, so that programs that read a
// file of that folder, change it and write it back take turns (flock on the folder itself: no
// lock file is left behind, and the lock goes with a process that dies). Waits while another
// holds it. When the folder cannot be locked (missing, or a file system without locks) the
// reason is logged and IsHeld is false; the caller goes on without the lock.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool IsHeld() const { return handle >= 0; }

private:
    int handle = -1;
};

}  // namespace Vireo
