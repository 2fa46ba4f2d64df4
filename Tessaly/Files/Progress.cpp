#include "Tessaly/Files/Progress.h"

#include "Tessaly/Files/FieldText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>    // Required for: std::isfinite()
#include <cstdio>   // Required for: std::rename()
#include <cstring>  // Required for: std::strerror()
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <vector>

#include "Vireo/AtomicWrite.h"
#include "Vireo/FileContents.h"
#include "Vireo/FolderLock.h"
#include "Vireo/Log.h"
#include "Vireo/TextConversion.h"

namespace Tessaly {

namespace {

constexpr const char* END_LINE = "end";
constexpr const char* FIELDS_NOTE =
    "# level, finished (1 or 0), light left and ticks of the best pass (fewest ticks, then most "
    "light), and \"hint\" when it came after a hint";
constexpr const char* HINT_FIELD = "hint";
// Older games read past every field after the fourth, so the generated levels' records ride
// there and cost them nothing.
constexpr const char* GENERATED_NOTE =
    "# after them on the first level line: daily=<date>/<ticks>/<light> for the best pass of "
    "each day's level, endless-run=<levels> and endless-best=<levels>";

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        start = line.find_first_not_of(" \t", start);
        if (start == std::string::npos) {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        fields.push_back(line.substr(start, end - start));
        start = end;
    }
    return fields;
}

// Blanks at the end of a line are nobody's meaning: an editor may leave them.
std::string WithoutTrailingBlanks(const std::string& line) {
    const std::size_t end = line.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// The format version of the first line; a version above ours is a later game's, still read.
bool ReadHeader(const std::string& line, int& version, std::string& reason) {
    const std::string prefix = std::string(Progress::FORMAT_NAME) + " ";
    const std::string trimmed = WithoutTrailingBlanks(line);
    if (trimmed.compare(0, prefix.size(), prefix) != 0 ||
        !ReadNumber(trimmed.substr(prefix.size()), version)) {
        reason = "the first line is not \"" + std::string(Progress::FORMAT_NAME) + " <version>\"";
        return false;
    }
    if (version < Progress::FORMAT_VERSION) {
        reason = "its format version " + std::to_string(version) + " is not known";
        return false;
    }
    return true;
}

// The fields after a level line's fourth that hold generated records; any other is a later
// game's, read past.
void ReadExtraFields(const std::vector<std::string>& fields, GeneratedRecords& generated) {
    for (std::size_t index = 4; index < fields.size(); ++index) {
        generated.ReadField(fields[index]);
    }
}

bool ReadLevelLine(const std::vector<std::string>& fields, int& level, LevelRecord& record,
                   std::string& reason) {
    if (fields.size() < 4) {
        reason = "a level line needs 4 fields and has " + std::to_string(fields.size());
        return false;
    }
    if (!ReadNumber(fields[0], level) || level < 1 || level > Progress::MAX_LEVEL) {
        reason =
            "\"" + fields[0] + "\" is not a level from 1 to " + std::to_string(Progress::MAX_LEVEL);
        return false;
    }
    int finished = 0;
    if (!ReadNumber(fields[1], finished) || (finished != 0 && finished != 1)) {
        reason = "\"" + fields[1] + "\" is not 1 or 0 for finished";
        return false;
    }
    if (!ReadNumber(fields[2], record.bestLight) || !std::isfinite(record.bestLight) ||
        record.bestLight < 0.0f) {
        reason = "\"" + fields[2] + "\" is not an amount of light";
        return false;
    }
    if (!ReadNumber(fields[3], record.fewestTicks) || record.fewestTicks < 0) {
        reason = "\"" + fields[3] + "\" is not a number of ticks";
        return false;
    }
    // Further fields belong to later versions, and are passed over, all but the mark of a hint.
    // The mark may share the line with the generated levels' fields: any field after the
    // fourth.
    record.withHint = fields.size() > 4 &&
                      std::find(fields.begin() + 4, fields.end(), HINT_FIELD) != fields.end();
    record.finished = finished == 1;
    return true;
}

// A later version's file: what it may have changed cannot be known, so each line that reads as
// a level line of this version is kept, the first of a level listed twice, and the rest passed
// over, up to its "end" or its last line.
void ParseNewerLines(const std::vector<std::string>& lines, std::map<int, LevelRecord>& levels,
                     GeneratedRecords& generated) {
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::vector<std::string> fields = Fields(lines[index]);
        if (fields.size() == 1 && fields[0] == END_LINE) {
            return;
        }
        int level = 0;
        LevelRecord record;
        std::string reason;
        if (!fields.empty() && ReadLevelLine(fields, level, record, reason)) {
            levels.emplace(level, record);
            ReadExtraFields(fields, generated);
        }
    }
}

bool ParseLines(const std::vector<std::string>& lines, std::map<int, LevelRecord>& levels,
                GeneratedRecords& generated, int& version, std::string& reason) {
    if (lines.empty()) {
        reason = "the file is empty";
        return false;
    }
    if (!ReadHeader(lines[0], version, reason)) {
        return false;
    }
    if (version > Progress::FORMAT_VERSION) {
        ParseNewerLines(lines, levels, generated);
        return true;
    }
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::vector<std::string> fields = Fields(lines[index]);
        const std::string where = "line " + std::to_string(index + 1) + ": ";
        if (fields.empty() || fields[0][0] == '#') {
            continue;
        }
        if (fields.size() == 1 && fields[0] == END_LINE) {
            for (std::size_t rest = index + 1; rest < lines.size(); ++rest) {
                if (!Fields(lines[rest]).empty()) {
                    reason = "line " + std::to_string(rest + 1) + ": text after \"end\"";
                    return false;
                }
            }
            return true;
        }
        int level = 0;
        LevelRecord record;
        if (!ReadLevelLine(fields, level, record, reason)) {
            reason = where + reason;
            return false;
        }
        if (!levels.emplace(level, record).second) {
            reason = where + "level " + std::to_string(level) + " is listed twice";
            return false;
        }
        ReadExtraFields(fields, generated);
    }
    reason = "the file ends before its last line \"end\"";
    return false;
}

// Reads the whole file; false with the reason when it is there but cannot be read.
bool ReadWhole(const std::string& path, std::string& text, bool& missing, std::string& reason) {
    const Vireo::FileContents::Result read =
        Vireo::FileContents::Read(path, Progress::MAX_FILE_BYTES, text, reason);
    missing = read == Vireo::FileContents::Result::MISSING;
    if (read != Vireo::FileContents::Result::READ && !missing) {
        reason = "it " + reason;
    }
    return read == Vireo::FileContents::Result::READ;
}

}  // namespace

bool Progress::Parse(const std::string& text, std::string& reason) {
    levels.clear();
    generated = GeneratedRecords{};
    fileVersion = FORMAT_VERSION;
    fromNewerVersion = false;
    int version = FORMAT_VERSION;
    if (!ParseLines(Vireo::SplitLines(text), levels, generated, version, reason)) {
        levels.clear();
        generated = GeneratedRecords{};
        return false;
    }
    fileVersion = version;
    fromNewerVersion = version > FORMAT_VERSION;
    return true;
}

std::string Progress::Serialize() const {
    std::string text = std::string(FORMAT_NAME) + " " + std::to_string(FORMAT_VERSION) + "\n";
    text += std::string(FIELDS_NOTE) + "\n";
    std::map<int, LevelRecord> lines = levels;
    std::vector<std::string> extra = generated.Fields();
    if (!extra.empty()) {
        text += std::string(GENERATED_NOTE) + "\n";
        // An unfinished level line reads as no record at all, to this game and to older ones.
        lines.emplace(1, LevelRecord{});
    }
    for (const auto& [level, record] : lines) {
        text += std::to_string(level) + " " + (record.finished ? "1" : "0") + " " +
                LightText(record.bestLight) + " " + std::to_string(record.fewestTicks) +
                (record.withHint ? std::string(" ") + HINT_FIELD : std::string());
        for (const std::string& field : extra) {
            text += " " + field;
        }
        extra.clear();
        text += "\n";
    }
    text += std::string(END_LINE) + "\n";
    return text;
}

// How the file on disk stood when it was read.
enum class Progress::FileState { MISSING, READ, DAMAGED };

Progress::FileState Progress::ReadFrom(const std::string& folder, std::string& reason) {
    levels.clear();
    fromNewerVersion = false;
    fileVersion = FORMAT_VERSION;
    std::string text;
    bool missing = false;
    if (ReadWhole(folder + FILE_NAME, text, missing, reason) && Parse(text, reason)) {
        return FileState::READ;
    }
    return missing ? FileState::MISSING : FileState::DAMAGED;
}

bool Progress::PutAside(const std::string& folder, const std::string& reason) {
    const std::string path = folder + FILE_NAME;
    const std::string aside = folder + DAMAGED_FILE_NAME;
    LOG_ERROR("Couldn't read the progress file " + path + ": " + reason + ". It is kept as " +
              aside + " and the game starts as for a new player.");
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        LOG_ERROR("Couldn't move the progress file aside: " + std::string(std::strerror(errno)) +
                  ". Progress will not be saved in this run.");
        return false;
    }
    return true;
}

bool Progress::Load(const std::string& folder) {
    const std::string path = folder + FILE_NAME;
    std::string reason;
    switch (ReadFrom(folder, reason)) {
        case FileState::MISSING:
            return true;
        case FileState::READ:
            Vireo::Log::Write("Progress loaded: " + path);
            if (fromNewerVersion) {
                Vireo::Log::WriteWarning(
                    "The progress file " + path + " is of a newer format version (" +
                    std::to_string(fileVersion) +
                    ") than this game knows: it is read as far as it can be and is not "
                    "written over.");
            }
            return true;
        case FileState::DAMAGED:
            break;
    }
    levels.clear();
    return PutAside(folder, reason);
}

bool Progress::Save(const std::string& folder) {
    // Without the lock another game could write between this read and this write; saving
    // anyway loses at most that game's last result, not saving would lose this one's.
    const Vireo::FolderLock lock(folder);
    return SaveLocked(folder);
}

bool Progress::SaveLocked(const std::string& folder) {
    const std::string path = folder + FILE_NAME;
    Progress onDisk;
    std::string reason;
    const FileState state = onDisk.ReadFrom(folder, reason);
    if (state == FileState::READ && onDisk.fromNewerVersion) {
        Merge(onDisk);
        fromNewerVersion = true;
        fileVersion = onDisk.fileVersion;
        Vireo::Log::WriteWarning("Progress is kept in memory only, for this run: " + path +
                                 " is of a newer format version and is not written over.");
        return false;
    }
    if (state == FileState::DAMAGED && !PutAside(folder, reason)) {
        return false;
    }
    if (state == FileState::READ) {
        Merge(onDisk);
    }
    std::string error;
    bool openFailed = false;
    if (!Vireo::WriteFileAtomically(path, Serialize(), error, openFailed)) {
        LOG_ERROR("Couldn't save progress! " + path + " " + error);
        return false;
    }
    Vireo::Log::Write("Progress saved: " + path);
    // The run in play is on disk now: until it changes again, another game's is the newer.
    generated.runChanged = false;
    return true;
}

namespace {

// Whether a is the better pass: a pass over none, one made without a hint over one made with
// one, then the fewest ticks, then the most light. Ties are not better.
bool Beats(const LevelRecord& a, const LevelRecord& b) {
    if (a.finished != b.finished) {
        return a.finished;
    }
    if (!a.finished) {
        return false;
    }
    if (a.withHint != b.withHint) {
        return !a.withHint;
    }
    // One pass, whole: the light and the ticks of the same run, which the kept run replays to.
    if (a.fewestTicks != b.fewestTicks) {
        return a.fewestTicks < b.fewestTicks;
    }
    return a.bestLight > b.bestLight;
}

// The better of two records; on a tie, a.
LevelRecord Better(const LevelRecord& a, const LevelRecord& b) {
    return Beats(b, a) ? b : a;
}

}  // namespace

bool Progress::RecordPass(int level, float lightLeft, std::int32_t ticks, bool withHint) {
    const auto found = levels.find(level);
    // The light may have drained below nothing in the update that reached the finish.
    lightLeft = std::isfinite(lightLeft) ? std::max(lightLeft, 0.0f) : 0.0f;
    ticks = std::max(ticks, 0);
    const LevelRecord pass{true, lightLeft, ticks, withHint};
    if (found == levels.end() || !found->second.finished) {
        levels[level] = pass;
        return true;
    }
    const bool beats = Beats(pass, found->second);
    found->second = Better(found->second, pass);
    return beats;
}

void Progress::Merge(const Progress& other) {
    for (const auto& [level, record] : other.levels) {
        const auto found = levels.find(level);
        levels[level] = found == levels.end() ? record : Better(found->second, record);
    }
    generated.Merge(other.generated);
}

bool Progress::IsFinished(int level) const {
    const auto found = levels.find(level);
    return found != levels.end() && found->second.finished;
}

bool Progress::IsUnlocked(int level) const {
    return level == 1 || IsFinished(level) || (level > 1 && IsFinished(level - 1));
}

int Progress::StartLevel(int levelCount) const {
    for (int level = 1; level <= levelCount; ++level) {
        if (!IsFinished(level)) {
            return level;
        }
    }
    return 1;
}

LevelRecord Progress::Record(int level) const {
    const auto found = levels.find(level);
    return found != levels.end() ? found->second : LevelRecord{};
}

}  // namespace Tessaly
