#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Vireo {

// On-screen text is held as UTF-16 code units, whatever the platform's wchar_t is.
using WideString = std::u16string;

// UTF-8 bytes to UTF-16. Bytes that are not valid UTF-8 (a stray continuation byte, a truncated
// or overlong sequence, an encoded surrogate, a code point above U+10FFFF) each become U+FFFD,
// so typed, pasted or read text can never stop the program.
WideString Utf8ToWide(const std::string& text);

// How many bytes from the front of text Utf8ToWide turns into at most units UTF-16 units,
// ending on a whole character: a character that needs a pair of units where only one is left
// is not split. Lets a caller cut a long text before converting it.
std::size_t Utf8PrefixFitting(const std::string& text, std::size_t units);

// Whether every byte belongs to a well-formed UTF-8 sequence: what Utf8ToWide would convert
// without a single replacement.
bool IsValidUtf8(const std::string& text);

// UTF-16 to UTF-8. An unpaired surrogate becomes U+FFFD.
std::string WideToUtf8(const WideString& text);

// The lines of a text file, without their ends: "\n", or "\r\n" as an editor on another
// system writes it. A last line without its end still counts; an empty text has none.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace Vireo
