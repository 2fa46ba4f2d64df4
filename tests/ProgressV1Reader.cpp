// The progress file's reader as the game had it before generated levels, kept word for word
// (its Parse and the helpers under it) so that a test can show that an older game still reads
// the files this one writes.
#include "tests/ProgressV1Reader.h"

#include <algorithm>
#include <charconv>  // Required for: std::from_chars()
#include <cmath>     // Required for: std::isfinite()
#include <vector>

#include "Vireo/TextConversion.h"

namespace ProgressV1 {

namespace {

constexpr const char* END_LINE = "end";
constexpr const char* FORMAT_NAME = "Tessaly progress";
constexpr int FORMAT_VERSION = 1;
constexpr int MAX_LEVEL = 99999;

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

// The whole field, or nothing: "12x" and "" are not numbers, and neither is a number too large
// for its type.
template <typename Number>
bool ReadNumber(const std::string& field, Number& value) {
    const char* first = field.data();
    const char* last = first + field.size();
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

// Blanks at the end of a line are nobody's meaning: an editor may leave them.
std::string WithoutTrailingBlanks(const std::string& line) {
    const std::size_t end = line.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// The format version of the first line; a version above ours is a later game's, still read.
bool ReadHeader(const std::string& line, int& version, std::string& reason) {
    const std::string prefix = std::string(FORMAT_NAME) + " ";
    const std::string trimmed = WithoutTrailingBlanks(line);
    if (trimmed.compare(0, prefix.size(), prefix) != 0 ||
        !ReadNumber(trimmed.substr(prefix.size()), version)) {
        reason = "the first line is not \"" + std::string(FORMAT_NAME) + " <version>\"";
        return false;
    }
    if (version < FORMAT_VERSION) {
        reason = "its format version " + std::to_string(version) + " is not known";
        return false;
    }
    return true;
}

bool ReadLevelLine(const std::vector<std::string>& fields, int& level, LevelRecord& record,
                   std::string& reason) {
    if (fields.size() < 4) {
        reason = "a level line needs 4 fields and has " + std::to_string(fields.size());
        return false;
    }
    if (!ReadNumber(fields[0], level) || level < 1 || level > MAX_LEVEL) {
        reason = "\"" + fields[0] + "\" is not a level from 1 to " + std::to_string(MAX_LEVEL);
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
    record.finished = finished == 1;
    return true;
}

// A later version's file: what it may have changed cannot be known, so each line that reads as
// a level line of this version is kept, the first of a level listed twice, and the rest passed
// over, up to its "end" or its last line.
void ParseNewerLines(const std::vector<std::string>& lines, std::map<int, LevelRecord>& levels) {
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
        }
    }
}

bool ParseLines(const std::vector<std::string>& lines, std::map<int, LevelRecord>& levels,
                int& version, std::string& reason) {
    if (lines.empty()) {
        reason = "the file is empty";
        return false;
    }
    if (!ReadHeader(lines[0], version, reason)) {
        return false;
    }
    if (version > FORMAT_VERSION) {
        ParseNewerLines(lines, levels);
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
    }
    reason = "the file ends before its last line \"end\"";
    return false;
}

}  // namespace

bool Parse(const std::string& text, std::map<int, LevelRecord>& levels, std::string& reason) {
    levels.clear();
    int version = FORMAT_VERSION;
    if (!ParseLines(Vireo::SplitLines(text), levels, version, reason)) {
        levels.clear();
        return false;
    }
    return true;
}

}  // namespace ProgressV1
