/*
 * Checks a gettext .mo catalogue held in memory, copies its texts into a hash map and answers
 * lookups from that map. Parse takes the byte order from the magic number, walks both tables once
 * to check bounds and total size, then walks them again to copy. The entry with an empty original
 * becomes the header, whose Plural-Forms field supplies the rule for TranslatePlural. Lookups
 * match the untranslated text exactly and fall back to it when nothing is found.
 */
#include "Vireo/MessageCatalog.h"

#include "Vireo/FileContents.h"

namespace Vireo {

namespace {

constexpr std::uint32_t MAGIC = 0x950412deu;
// The same four bytes in reverse: Word starts out reading little-endian, so a big-endian file
// shows its magic number this way.
constexpr std::uint32_t SWAPPED_MAGIC = 0xde120495u;
// Seven 32-bit words, of which Parse reads the first five.
constexpr std::size_t HEADER_BYTES = 28;
// Far more than any game has texts; more is damage.
constexpr std::uint32_t MAX_MESSAGES = 1u << 20;
// The game's texts in any language come to a few tens of kilobytes.
constexpr std::uint64_t MAX_TEXT_BYTES = 4 * 1024 * 1024;
constexpr std::int64_t MAX_FILE_BYTES = 4 * 1024 * 1024;

// Bounds-checked access to the catalogue's bytes. It holds a reference, so the string must outlive
// the reader.
class Reader {
public:
    explicit Reader(const std::string& source) : bytes(source) {}

    bool Word(std::size_t at, std::uint32_t& value) const {
        // The first test keeps the unsigned subtraction from wrapping when at lies past the end.
        if (at > bytes.size() || bytes.size() - at < 4) {
            return false;
        }
        const auto byte = [&](std::size_t index) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + index]));
        };
        // The bytes 00 00 00 05 give 5 when swapped, and 0x05000000 otherwise.
        value = swapped ? (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3)
                        : byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
        return true;
    }
    // Entry index of the table at table: a length and an offset, the text ending in a NUL.
    bool Text(std::uint32_t table, std::uint32_t index, std::string& text) const {
        std::uint32_t length = 0;
        std::uint32_t offset = 0;
        if (!Entry(table, index, length, offset)) {
            return false;
        }
        text.assign(bytes, offset, length);
        return true;
    }
    // The length and offset of that entry, when its text lies inside the file.
    bool Entry(std::uint32_t table, std::uint32_t index, std::uint32_t& length,
               std::uint32_t& offset) const {
        const std::size_t entry = static_cast<std::size_t>(table) + std::size_t{8} * index;
        if (!Word(entry, length) || !Word(entry + 4, offset)) {
            return false;
        }
        // The strict comparison leaves room for the NUL: in a 100-byte file, a text at offset 90
        // may be at most 9 bytes long, its NUL then being byte 99.
        return offset <= bytes.size() && bytes.size() - offset > length &&
               bytes[offset + length] == '\0';
    }

    const std::string& bytes;
    bool swapped = false;
};

}  // namespace

bool MessageCatalog::Parse(const std::string& bytes, std::string& reason) {
    messages.clear();
    header.clear();
    plural = PluralRule();
    Reader reader(bytes);
    std::uint32_t magic = 0;
    if (bytes.size() < HEADER_BYTES || !reader.Word(0, magic) ||
        (magic != MAGIC && magic != SWAPPED_MAGIC)) {
        reason = "not a compiled message catalogue";
        return false;
    }
    // Has to be set before the words below are read, since it decides how Word puts their bytes
    // together.
    reader.swapped = magic == SWAPPED_MAGIC;
    std::uint32_t revision = 0;
    std::uint32_t count = 0;
    std::uint32_t originals = 0;
    std::uint32_t translations = 0;
    // These results can go unchecked: the size test above guarantees 28 bytes, and the last word
    // read here ends within the first 20.
    reader.Word(4, revision);
    reader.Word(8, count);
    reader.Word(12, originals);
    reader.Word(16, translations);
    // The upper 16 bits are the major revision: 0 and 1 pass, whatever the minor revision in the
    // lower half.
    if ((revision >> 16) > 1) {
        reason = "a catalogue format revision this game does not read";
        return false;
    }
    if (count > MAX_MESSAGES) {
        reason = "more messages than a catalogue holds";
        return false;
    }
    // Entries may share their bytes, so a small file can name far more text than it holds:
    // the texts are added up before any is copied.
    std::uint64_t total = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        std::uint32_t originalLength = 0;
        std::uint32_t translationLength = 0;
        std::uint32_t offset = 0;
        if (!reader.Entry(originals, index, originalLength, offset) ||
            !reader.Entry(translations, index, translationLength, offset)) {
            reason = "message " + std::to_string(index) + " lies outside the file";
            return false;
        }
        total += std::uint64_t{originalLength} + translationLength;
        if (total > MAX_TEXT_BYTES) {
            reason = "its texts add up to more than " + std::to_string(MAX_TEXT_BYTES) + " bytes";
            return false;
        }
    }
    std::unordered_map<std::string, std::string> read;
    for (std::uint32_t index = 0; index < count; ++index) {
        std::string original;
        std::string translation;
        if (!reader.Text(originals, index, original) ||
            !reader.Text(translations, index, translation)) {
            reason = "message " + std::to_string(index) + " lies outside the file";
            return false;
        }
        if (original.empty()) {
            header = translation;
        } else if (!translation.empty()) {
            // Entries without a translation are left out, so that lookups return the original. If
            // an original occurs twice, its later translation wins.
            read[std::move(original)] = std::move(translation);
        }
    }
    // HeaderField searches the header member, so this has to follow the loop that fills it.
    const std::string rule = HeaderField("Plural-Forms");
    std::string ruleReason;
    if (!rule.empty() && !plural.Parse(rule, ruleReason)) {
        // The texts are still good: only counted ones fall back to English's two forms.
        plural = PluralRule();
    }
    messages = std::move(read);
    return true;
}

bool MessageCatalog::Load(const std::string& path, std::string& reason) {
    std::string bytes;
    if (FileContents::Read(path, MAX_FILE_BYTES, bytes, reason) != FileContents::Result::READ) {
        messages.clear();
        header.clear();
        reason = "it " + reason;
        return false;
    }
    return Parse(bytes, reason);
}

std::string MessageCatalog::Translate(const std::string& text) const {
    const auto found = messages.find(text);
    // Cuts at the first NUL, which leaves the first form; without a NUL, find gives npos and
    // substr takes the whole text.
    return found == messages.end() ? text : found->second.substr(0, found->second.find('\0'));
}

std::string MessageCatalog::TranslateIn(const std::string& context, const std::string& text) const {
    const auto found = messages.find(context + '\4' + text);
    return found == messages.end() ? text : found->second.substr(0, found->second.find('\0'));
}

std::string MessageCatalog::TranslatePlural(const std::string& singular,
                                            const std::string& pluralText,
                                            std::uint64_t count) const {
    // Added as a char, the NUL becomes part of the key; as a string literal it would add nothing.
    const auto found = messages.find(singular + '\0' + pluralText);
    if (found == messages.end()) {
        return count == 1 ? singular : pluralText;
    }
    // Forms beyond those written fall back to the last one written.
    const std::string& forms = found->second;
    int form = plural.FormFor(count);
    std::size_t start = 0;
    // Each step moves start past one NUL. With the forms "a" and "b" and form 2, the first step
    // reaches "b" and the second finds no further NUL, so "b" is returned.
    for (; form > 0; --form) {
        const std::size_t end = forms.find('\0', start);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    const std::size_t end = forms.find('\0', start);
    return forms.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string MessageCatalog::HeaderField(const std::string& name) const {
    std::size_t line = 0;
    while (line < header.size()) {
        std::size_t end = header.find('\n', line);
        if (end == std::string::npos) {
            end = header.size();
        }
        // Matches only at the start of a line, colon included and case-sensitively, so "Plural"
        // does not find "Plural-Forms:".
        if (header.compare(line, name.size() + 1, name + ":") == 0) {
            std::size_t value = line + name.size() + 1;
            while (value < end && header[value] == ' ') {
                ++value;
            }
            return header.substr(value, end - value);
        }
        line = end + 1;
    }
    return std::string();
}

}  // namespace Vireo
