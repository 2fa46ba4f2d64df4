/*
 * Converts text between UTF-8 and UTF-16, checks and measures UTF-8, and splits text into lines.
 * The UTF-8 readers share DecodeUtf8, which moves forward by at least one byte on each call, so
 * their loops end on malformed input too. Broken sequences become U+FFFD instead of stopping a
 * conversion.
 */
#include "Vireo/TextConversion.h"

namespace Vireo {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Continuation bytes have the form 10xxxxxx.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes one code point starting at text[i] and advances i past it. An invalid sequence
// consumes one byte and yields U+FFFD.
char32_t DecodeUtf8(const std::string& text, size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t codePoint = 0;
    // The smallest value that needs this many bytes, used below to reject longer spellings of it.
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return REPLACEMENT;
    }
    // A sequence cut off by the end of the text is caught before its missing bytes are read.
    if (i + length > text.size()) {
        ++i;
        return REPLACEMENT;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char byte = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(byte)) {
            ++i;
            return REPLACEMENT;
        }
        // Each byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // C0 80, for instance, decodes to 0, which is below 0x80.
    const bool overlong = codePoint < minimum;
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) {
        ++i;
        return REPLACEMENT;
    }
    i += length;
    return codePoint;
}

// Expects a code point up to 0x10FFFF and does not check it.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

WideString Utf8ToWide(const std::string& text) {
    WideString out;
    // Enough for any input, as no sequence yields more units than it has bytes.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char32_t codePoint = DecodeUtf8(text, i);
        if (codePoint < 0x10000) {
            out += static_cast<char16_t>(codePoint);
        } else {
            // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
            const char32_t offset = codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (offset >> 10));
            out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    return out;
}

// Returns a length in bytes for a limit in UTF-16 units, without cutting a character in half. With
// one letter followed by U+1F600 and a limit of 2, the result is 1, as the second character needs
// two units.
std::size_t Utf8PrefixFitting(const std::string& text, std::size_t units) {
    size_t i = 0;
    std::size_t taken = 0;
    while (i < text.size()) {
        size_t next = i;
        const std::size_t needed = DecodeUtf8(text, next) < 0x10000 ? 1 : 2;
        if (taken + needed > units) {
            break;
        }
        taken += needed;
        i = next;
    }
    return i;
}

bool IsValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        // A decoded U+FFFD is genuine only when it took its three bytes.
        if (DecodeUtf8(text, i) == REPLACEMENT && i - start != 3) {
            return false;
        }
    }
    return true;
}

std::string WideToUtf8(const WideString& text) {
    std::string out;
    // Only a starting size: one unit can need three bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The length test comes before text[i + 1] is read, so a high surrogate at the end counts
        // as unpaired.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            const char32_t high = unit - 0xD800;
            const char32_t low = text[i + 1] - 0xDC00;
            AppendUtf8(out, 0x10000 + ((high << 10) | low));
            // Skips the low half, which has been used.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, REPLACEMENT);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

// A final line break adds no empty line, but blank lines inside are kept: "a\n\nb\n" gives "a", ""
// and "b". Empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        // Written on Windows, or by an editor that keeps its line ends.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        result.push_back(std::move(line));
        // Without a further line break this passes the end of the text and stops the loop.
        start = end + 1;
    }
    return result;
}

}  // namespace Vireo
