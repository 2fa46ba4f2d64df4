#pragma once

#include <string>

#include "Tessaly/Runs/RunRecord.h"

namespace Tessaly {

// A run's file, plain text, one item a line:
//   Tessaly run 1
//   level 1
//   map <SHA-256 of the map file, 64 lowercase hexadecimal digits>
//   view 1024 768
//   Right 12
//   Right+G 1
//   nothing 3
//   end
// A hold is its keys as the solver names them ("Up+Left", "G", "nothing") and its ticks. A
// "view" line gives the view's width and height from the next hold on; the first comes before
// any hold. The last line is "end", so that a file cut short is told from a whole one.
class RunFile {
public:
    static constexpr const char* FORMAT_LINE = "Tessaly run 1";
    static constexpr const char* END_LINE = "end";
    // Far beyond any level list; a larger number is damage, not a level.
    static constexpr int MAX_LEVEL = 99999;
    // Far beyond any window.
    static constexpr int MAX_VIEW_SIDE = 100000;

    static std::string Serialize(const RunRecord& run);

    // Replaces run with the run text holds. On failure returns false with the line and the
    // reason in reason, and run is left cleared.
    static bool Parse(const std::string& text, RunRecord& run, std::string& reason);

    // Reads and parses the file at path; false with the reason when it cannot be read or is
    // not a run. Logs nothing.
    static bool Read(const std::string& path, RunRecord& run, std::string& reason);

    // The SHA-256 of the file at path, in hexadecimal; false with the reason when it cannot be
    // read.
    static bool HashFile(const std::string& path, std::string& hash, std::string& reason);
};

}  // namespace Tessaly
