#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Vireo {

// A settings file in INI form: "[section]" lines, "key = value" lines, and comments starting
// with ";" or "#". Every line is kept as it was read, so that a program that knows only some
// sections and keys writes the others back untouched, and so does a newer version's. Section
// and key names match without regard to ASCII case; a key given twice counts with its last
// value. Lines may end in "\n" or "\r\n"; the text written ends lines in "\n".
class IniDocument {
public:
    // The largest file Load reads; anything bigger is not a settings file.
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    // A value as written after the "=", without the spaces around it, and the line it stands
    // on (counted from 1), so that a caller can say where a bad value is.
    struct Value {
        std::string text;
        int line = 0;
    };

    // What Load found at the path.
    enum class LoadResult {
        READ,
        MISSING,
        // A file that cannot be read, is too large or is not UTF-8 text (NUL bytes included).
        UNREADABLE,
        // A folder, a FIFO or a device, which is nobody's settings file.
        NOT_A_FILE,
    };

    // Reads the document from text, past a UTF-8 byte order mark, which is not written back.
    // Lines that are neither a section, a key, a comment nor blank are logged as warnings with
    // their line number, prefixed with source (the file's name), and kept as they stand.
    static IniDocument Parse(const std::string& text, const std::string& source);

    // Reads the file at path. Anything but READ leaves an empty document, with reason saying
    // why the file could not be read ("It is not UTF-8 text"); the caller decides what becomes
    // of the file, and logs it.
    LoadResult Load(const std::string& path, std::string& reason);

    std::optional<Value> Get(const std::string& section, const std::string& key) const;

    // Gives key the value: in place when the key is there, otherwise as a new line after the
    // section's last line, the section being added at the end when it is missing. An empty
    // value is written "key =".
    void Set(const std::string& section, const std::string& key, const std::string& value);

    std::string ToText() const;

    // Writes ToText() to path with the safe save (temporary file, sync, rename, sync of the
    // folder). False, logged, when it could not be written; the old file then stays.
    bool Save(const std::string& path) const;

private:
    enum class LineKind { BLANK_OR_COMMENT, SECTION, ENTRY, UNKNOWN };
    struct Line {
        LineKind kind = LineKind::BLANK_OR_COMMENT;
        // The section the line belongs to (its own name for a section line).
        std::string section;
        std::string key;
        std::string value;
        // The line as it is written back.
        std::string text;
    };

    // Index of the line that holds the key's value; npos when there is none.
    std::size_t FindEntry(const std::string& section, const std::string& key) const;

    std::vector<Line> lines;
};

}  // namespace Vireo
