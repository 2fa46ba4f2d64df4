#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace ProgressV1 {

// A level line as the older game held it.
struct LevelRecord {
    bool finished = false;
    float bestLight = 0.0f;
    std::int32_t fewestTicks = 0;
};

// The older game's Progress::Parse: fills levels from a progress file, or returns false with
// the reason, when that game would have put the file aside as damaged.
bool Parse(const std::string& text, std::map<int, LevelRecord>& levels, std::string& reason);

}  // namespace ProgressV1
