#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Tessaly {

// What the player has done on one shipped level.
struct LevelRecord {
    bool finished = false;
    // The most light left at the finish, over every pass.
    float bestLight = 0.0f;
    // The fewest ticks from the start to the finish, over every pass.
    std::int32_t fewestTicks = 0;
};

// The player's progress through the shipped levels, kept in "progress.txt" in the data folder.
// The file is plain text: a first line naming the format and its version, a line for each level
// played to the finish ("<level> <finished 0|1> <most light left> <fewest ticks>"), and a last
// line "end", so that a file cut short is told from a whole one. Lines starting with '#' are
// notes for a person reading it. A later version may add fields at the end of a level line; this
// one reads past them.
class Progress {
public:
    static constexpr const char* FILE_NAME = "progress.txt";
    static constexpr const char* DAMAGED_FILE_NAME = "progress.bad";
    static constexpr const char* FORMAT_NAME = "Tessaly progress";
    static constexpr int FORMAT_VERSION = 1;
    // Far beyond any level list; a larger number is damage, not a level.
    static constexpr int MAX_LEVEL = 99999;

    // Replaces what is held with the contents of a progress file. On failure returns false with
    // the reason in reason, and holds nothing.
    bool Parse(const std::string& text, std::string& reason);

    // The contents of a progress file holding what is held now.
    std::string Serialize() const;

    // Reads the progress file in folder (with its trailing separator). A missing file is a new
    // player. A file that cannot be read or parsed is logged with the reason, renamed aside to
    // "progress.bad" (replacing an older one) and the player starts anew. Returns false only
    // when that damaged file could not be moved aside: saving over it would then lose it, so
    // the caller should not save.
    bool Load(const std::string& folder);

    // Writes the progress file in folder with the safe save. Failures are logged.
    bool Save(const std::string& folder) const;

    // Keeps the better of the held record and this pass: the most light, the fewest ticks.
    void RecordPass(int level, float lightLeft, std::int32_t ticks);

    bool IsFinished(int level) const;

    // Level 1 always; any other once the one before it is finished (or it is finished itself).
    bool IsUnlocked(int level) const;

    // The level a player starts at: the first of 1 to levelCount not yet finished, or 1 when
    // every one is.
    int StartLevel(int levelCount) const;

    // The record of a level; a fresh one for a level never finished.
    LevelRecord Record(int level) const;

    std::map<int, LevelRecord> levels;
};

}  // namespace Tessaly
