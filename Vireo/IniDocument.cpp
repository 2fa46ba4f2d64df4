/*
 * Holds an INI text as a list of lines, each with its own text beside the section, key and value
 * read from it, so that changing one entry leaves comments, order and unknown lines as they were.
 * Load checks a file and hands it to Parse; Get and Set look entries up through the same search,
 * so they agree on which duplicate counts. Set changes only the list, and Save writes it out
 * through ToText.
 */
#include "Vireo/IniDocument.h"

#include "Vireo/TextConversion.h"

#include <cerrno>
#include <cstring>  // Required for: std::strerror()
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "Vireo/AtomicWrite.h"
#include "Vireo/FileContents.h"
#include "Vireo/Log.h"

namespace Vireo {

namespace {

constexpr const char* SPACES = " \t";
constexpr std::string_view BYTE_ORDER_MARK = "\xef\xbb\xbf";

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(SPACES);
    if (first == std::string::npos) {
        return "";
    }
    const std::size_t last = text.find_last_not_of(SPACES);
    return text.substr(first, last - first + 1);
}

// Ignores case for A to Z only, whatever the locale; other bytes, such as those of accented
// letters in UTF-8, must match exactly.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](unsigned char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
        };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

IniDocument IniDocument::Parse(const std::string& text, const std::string& source) {
    IniDocument document;
    std::string section;
    int number = 0;
    // Editors on some systems start UTF-8 files with a byte order mark, which would otherwise
    // hide the first line's section; one that saves such a file over may add another.
    std::size_t start = 0;
    // The start never passes the end of the text, where compare would throw, since it moves only
    // over a mark that was matched in full.
    while (text.compare(start, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0) {
        start += BYTE_ORDER_MARK.size();
    }
    for (std::string& raw : SplitLines(text.substr(start))) {
        ++number;
        // A line ended twice over ("\r\r\n") is written back ended once: otherwise every save
        // would take one more of its carriage returns away.
        while (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        Line line;
        line.text = raw;
        const std::string trimmed = Trim(raw);
        // A comment has to start its line: "a = 1 ; note" is an entry with the value "1 ; note".
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') {
            line.kind = LineKind::BLANK_OR_COMMENT;
        } else if (trimmed.front() == '[' && trimmed.back() == ']') {
            line.kind = LineKind::SECTION;
            // Both brackets matched, and one character cannot be both, so the length is at least 2
            // and the subtraction cannot wrap.
            section = Trim(trimmed.substr(1, trimmed.size() - 2));
        } else if (const std::size_t equals = trimmed.find('=');
                   equals != std::string::npos && equals > 0) {
            // The first equals sign divides the line, so "a = b=c" gives the key "a" and the value
            // "b=c". A line that starts with one has no key and falls through to UNKNOWN.
            line.kind = LineKind::ENTRY;
            line.key = Trim(trimmed.substr(0, equals));
            line.value = Trim(trimmed.substr(equals + 1));
        } else {
            line.kind = LineKind::UNKNOWN;
            Log::WriteWarning(source + " line " + std::to_string(number) +
                              ": neither a [section] nor a key = value; left as it is");
        }
        // A section line carries its own name, since section was updated above; lines ahead of the
        // first section carry an empty one. Set relies on both to find where a key belongs.
        line.section = section;
        document.lines.push_back(std::move(line));
    }
    return document;
}

IniDocument::LoadResult IniDocument::Load(const std::string& path, std::string& reason) {
    // Cleared first, so a load that fails leaves an empty document rather than the previous file's
    // lines.
    lines.clear();
    std::string text;
    switch (FileContents::Read(path, MAX_FILE_BYTES, text, reason)) {
        case FileContents::Result::READ:
            break;
        case FileContents::Result::MISSING:
            reason = std::string("Error: ") + std::strerror(ENOENT);
            return LoadResult::MISSING;
        case FileContents::Result::NOT_A_FILE:
            reason = "It " + reason;
            return LoadResult::NOT_A_FILE;
        case FileContents::Result::REFUSED:
            reason = "It " + reason;
            return LoadResult::UNREADABLE;
    }
    // A zero byte is valid UTF-8, so it needs a test of its own.
    if (text.find('\0') != std::string::npos) {
        reason = "It is not a text file";
        return LoadResult::UNREADABLE;
    }
    if (!IsValidUtf8(text)) {
        reason = "It is not UTF-8 text";
        return LoadResult::UNREADABLE;
    }
    const std::size_t slash = path.rfind('/');
    *this = Parse(text, slash == std::string::npos ? path : path.substr(slash + 1));
    return LoadResult::READ;
}

// Runs to the end instead of stopping at the first match, so of duplicate entries the last one
// wins, also across repeated sections.
std::size_t IniDocument::FindEntry(const std::string& section, const std::string& key) const {
    std::size_t found = std::string::npos;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        if (line.kind == LineKind::ENTRY && SameName(line.section, section) &&
            SameName(line.key, key)) {
            found = index;
        }
    }
    return found;
}

std::optional<IniDocument::Value> IniDocument::Get(const std::string& section,
                                                   const std::string& key) const {
    const std::size_t index = FindEntry(section, key);
    if (index == std::string::npos) {
        return std::nullopt;
    }
    // Lines are counted from 1, as in the warnings of Parse. An insertion by Set shifts the
    // numbers of the lines after it.
    return Value{lines[index].value, static_cast<int>(index) + 1};
}

void IniDocument::Set(const std::string& section, const std::string& key,
                      const std::string& value) {
    Line entry;
    entry.kind = LineKind::ENTRY;
    entry.section = section;
    entry.key = key;
    entry.value = value;
    // An empty value gives "key =", without a trailing space.
    const std::string assigned = value.empty() ? " =" : " = " + value;
    entry.text = key + assigned;
    const std::size_t existing = FindEntry(section, key);
    if (existing != std::string::npos) {
        // The key keeps the spelling it has in the document, but the rest of the line is rebuilt:
        // setting "width" to 7 turns "  Width=5" into "Width = 7".
        entry.key = lines[existing].key;
        entry.text = entry.key + assigned;
        lines[existing] = std::move(entry);
        return;
    }
    // After the section's last key, so that comments and blank lines that follow it stay
    // with the next section.
    std::size_t after = std::string::npos;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        const bool ofSection = SameName(line.section, section);
        // With [a], x = 1, a blank line and [b] at indices 0 to 3, a new key of a goes in at 2,
        // before the blank line. The section line counts too, so that a section without keys takes
        // its first one right below its name.
        if (ofSection && (line.kind == LineKind::SECTION || line.kind == LineKind::ENTRY ||
                          line.kind == LineKind::UNKNOWN)) {
            after = index;
        }
    }
    if (after == std::string::npos && section.empty()) {
        // Keys outside any section belong before the first one.
        lines.insert(lines.begin(), std::move(entry));
        return;
    }
    if (after == std::string::npos) {
        {
            // A new section is set off by one blank line, unless the document is empty or already
            // ends in a blank one.
            if (!lines.empty() && !Trim(lines.back().text).empty()) {
                lines.push_back(Line{LineKind::BLANK_OR_COMMENT, lines.back().section, "", "", ""});
            }
            lines.push_back(Line{LineKind::SECTION, section, "", "", "[" + section + "]"});
        }
        lines.push_back(std::move(entry));
        return;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after) + 1, std::move(entry));
}

// Ends each line with a single line feed, the last included. Parse dropped carriage returns and
// byte order marks, so neither comes back.
std::string IniDocument::ToText() const {
    std::string text;
    for (const Line& line : lines) {
        text += line.text;
        text += '\n';
    }
    return text;
}

bool IniDocument::Save(const std::string& path) const {
    std::string error;
    bool openFailed = false;
    // The call requires openFailed, but a failure to open is reported like any other.
    if (!WriteFileAtomically(path, ToText(), error, openFailed)) {
        LOG_ERROR("Couldn't save " + path + "! Error: " + error);
        return false;
    }
    return true;
}

}  // namespace Vireo
