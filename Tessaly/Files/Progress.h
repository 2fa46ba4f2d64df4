#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Tessaly/Files/GeneratedRecords.h"

namespace Tessaly {

// What the player has done on one shipped level.
struct LevelRecord {
    bool finished = false;
    // The best pass: the fewest ticks from the start to the finish and, of passes as quick,
    // the most light left. Both are of the same pass, the one kept as the level's best run.
    float bestLight = 0.0f;
    std::int32_t fewestTicks = 0;
    // The best pass came after the game showed a way: any pass made without one outranks it.
    bool withHint = false;
};

// The player's progress through the shipped levels, kept in "progress.txt" in the data folder.
// The file is plain text: a first line naming the format and its version, a line for each level
// played to the finish ("<level> <finished 0|1> <most light left> <fewest ticks>"), and a last
// line "end", so that a file cut short is told from a whole one. A pass made after a hint has a
// fifth field, "hint", which builds that knew no hints read past. Lines starting with '#' are
// notes for a person reading it. A later version may add fields at the end of a level line; this
// one reads past them, and the records of generated levels are such fields, on the first level
// line (GeneratedRecords; a line "1 0 0 0" carries them when no level has one). A file of a
// later format version is read as far as it can be (the level
// lines it understands) and is never written over, so running an older build after a newer one
// loses nothing. Two games running at once each merge their results into the file as it stands
// when they save.
class Progress {
public:
    static constexpr const char* FILE_NAME = "progress.txt";
    static constexpr const char* DAMAGED_FILE_NAME = "progress.bad";
    static constexpr const char* FORMAT_NAME = "Tessaly progress";
    static constexpr int FORMAT_VERSION = 1;
    // Far beyond any level list; a larger number is damage, not a level.
    static constexpr int MAX_LEVEL = 99999;
    // A line a level and one a day of daily levels: a file larger than this is not a
    // player's progress, and is not read.
    static constexpr std::int64_t MAX_FILE_BYTES = 8 * 1024 * 1024;

    // Replaces what is held with the contents of a progress file. On failure returns false with
    // the reason in reason, and holds nothing. A file of a later format version sets
    // fromNewerVersion and keeps each level line that reads as this version's; the rest of it
    // is passed over.
    bool Parse(const std::string& text, std::string& reason);

    // The contents of a progress file holding what is held now.
    std::string Serialize() const;

    // Reads the progress file in folder (with its trailing separator). A missing file is a new
    // player. A file that cannot be read or parsed is logged with the reason, renamed aside to
    // "progress.bad" (replacing an older one) and the player starts anew. Returns false only
    // when that damaged file could not be moved aside: saving over it would then lose it, so
    // the caller should not save.
    bool Load(const std::string& folder);

    // Writes the progress file in folder with the safe save, under a lock on the folder: the
    // file is read again first and what it holds is merged into what is held (Merge), so the
    // results another running game saved meanwhile are kept. A file there of a later format
    // version is not written over: the results stay in memory only, which is logged, and the
    // result is false. A file there that has become damaged is put aside as Load does.
    // Failures are logged.
    bool Save(const std::string& folder);
    // The same, for a caller that holds the folder's lock already (Vireo::FolderLock), so that
    // what it does after the save is decided by the file just written.
    bool SaveLocked(const std::string& folder);

    // Keeps the better of the held record and this pass: one made without a hint, then the
    // fewest ticks, then the most light. True when this pass is the level's best now.
    bool RecordPass(int level, float lightLeft, std::int32_t ticks, bool withHint = false);

    // Keeps, level by level, the better of what is held and what other holds: a finished
    // record over an unfinished one, and of two finished ones the better pass. The generated
    // levels' records merge as GeneratedRecords::Merge says.
    void Merge(const Progress& other);

    bool IsFinished(int level) const;

    // Level 1 always; any other once the one before it is finished (or it is finished itself).
    bool IsUnlocked(int level) const;

    // The level a player starts at: the first of 1 to levelCount not yet finished, or 1 when
    // every one is.
    int StartLevel(int levelCount) const;

    // The record of a level; a fresh one for a level never finished.
    LevelRecord Record(int level) const;

    std::map<int, LevelRecord> levels;
    GeneratedRecords generated;
    // The file last read was written by a later version of the game.
    bool fromNewerVersion = false;
    // The format version of the file last read; FORMAT_VERSION when none was.
    int fileVersion = FORMAT_VERSION;

private:
    enum class FileState;
    // Replaces what is held with the file in folder, if it can be read.
    FileState ReadFrom(const std::string& folder, std::string& reason);
    // Logs why the file cannot be read and renames it to DAMAGED_FILE_NAME; false (logged)
    // when it could not be moved.
    static bool PutAside(const std::string& folder, const std::string& reason);
};

}  // namespace Tessaly
