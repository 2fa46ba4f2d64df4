#pragma once

#include <cstdint>
#include <string>

namespace Vireo {

// How the game reads every file that comes from outside it: runs, progress, settings,
// catalogues, pad mappings. Opened without blocking, so a FIFO never waits for a writer; taken
// only when it is a regular file; never read past its limit, so a link to /dev/zero or a file
// grown huge costs nothing. Logs nothing: the caller names the file in its own line.
class FileContents {
public:
    // NOT_A_FILE: a folder, a FIFO, a device; REFUSED: a file too large or unreadable.
    enum class Result { READ, MISSING, NOT_A_FILE, REFUSED };

    // Reads the whole file at path into text. MISSING when there is no such file; otherwise
    // the reason, worded to follow the file's name: "is not a regular file", "is larger than
    // 16777216 bytes", "cannot be opened: Permission denied", "cannot be read: ...".
    static Result Read(const std::string& path, std::int64_t maxBytes, std::string& text,
                       std::string& reason);

    // Opens path for reading as Read does, with no limit on its size: the descriptor, or -1
    // with the reason and what was found. The caller closes it.
    static int Open(const std::string& path, std::string& reason, Result& found);
};

}  // namespace Vireo
