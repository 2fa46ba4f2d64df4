#pragma once

#include <string>

namespace Vireo {

// Replaces the file at path with contents, or leaves it as it was. The bytes go to a temporary
// file beside the target, named for this process and a random part
// ("<name>.<pid>-<random>.tmp"), which is flushed to disk and then renamed over the target, and
// the directory is flushed after it, so a full disk, a crash, a kill or a failed write never
// leaves a half-written or empty file behind, and two programs saving the same target at once
// never write into one temporary file. Temporary files of the same target left by a process
// that is no longer running (and the single ".tmp" name of earlier versions) are removed.
// On failure returns false with the reason in error; no temporary file is left.
// openFailed tells whether the failure came before anything was written (the directory is
// missing or not writable).
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string& error,
                         bool& openFailed);

}  // namespace Vireo
