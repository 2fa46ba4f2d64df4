#include "Vireo/Translation.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace Vireo {

namespace {

MessageCatalog& Held() {
    static MessageCatalog catalog;
    return catalog;
}

// One blank of a text at a "%": "%s", "%d", a numbered "%2$s", or "%%" for a percent sign.
struct Blank {
    // 0 where no blank starts.
    std::size_t length = 0;
    // From 1; 0 for a blank that takes the next value.
    std::size_t number = 0;
    bool literalPercent = false;
};

// Numbers past the values a text can have are not read on: a damaged catalogue's "%99999$s"
// stays a blank without a value.
constexpr std::size_t MOST_BLANKS = 99;

Blank ReadBlank(const std::string& text, std::size_t at) {
    Blank blank;
    if (text[at] != '%' || at + 1 >= text.size()) {
        return blank;
    }
    if (text[at + 1] == '%') {
        blank.length = 2;
        blank.literalPercent = true;
        return blank;
    }
    std::size_t end = at + 1;
    std::size_t number = 0;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) {
        number = std::min(number * 10 + static_cast<std::size_t>(text[end] - '0'), MOST_BLANKS);
        ++end;
    }
    if (end > at + 1) {
        if (end >= text.size() || text[end] != '$' || number == 0) {
            return blank;
        }
        ++end;
        blank.number = number;
    }
    if (end < text.size() && (text[end] == 's' || text[end] == 'd')) {
        blank.length = end + 1 - at;
        return blank;
    }
    return Blank();
}

}  // namespace

void Translation::Use(MessageCatalog catalog) {
    Held() = std::move(catalog);
}

const MessageCatalog& Translation::Current() {
    return Held();
}

WideString Tr(const char* text) {
    return Utf8ToWide(Held().Translate(text));
}

WideString TrIn(const char* context, const char* text) {
    return Utf8ToWide(Held().TranslateIn(context, text));
}

WideString TrCount(const char* singular, const char* plural, std::uint64_t count) {
    return Utf8ToWide(
        FillText(Held().TranslatePlural(singular, plural, count), {std::to_string(count)}));
}

WideString TrFill(const char* text, const std::vector<std::string>& values) {
    return Utf8ToWide(FillText(Held().Translate(text), values));
}

std::string FillText(const std::string& text, const std::vector<std::string>& given) {
    std::string filled;
    std::size_t next = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const Blank blank = ReadBlank(text, at);
        if (blank.length == 0) {
            filled += text[at];
            ++at;
            continue;
        }
        at += blank.length;
        if (blank.literalPercent) {
            filled += '%';
            continue;
        }
        const std::size_t index = blank.number > 0 ? blank.number - 1 : next++;
        // A blank with no value left stays empty rather than reading past the values.
        if (index < given.size()) {
            filled += given[index];
        }
    }
    return filled;
}

}  // namespace Vireo
