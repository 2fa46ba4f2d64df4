#include "Vireo/Translation.h"

#include <utility>

namespace Vireo {

namespace {

MessageCatalog& Held() {
    static MessageCatalog catalog;
    return catalog;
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
    std::string form = Held().TranslatePlural(singular, plural, count);
    const std::string number = std::to_string(count);
    for (std::size_t at = form.find("%d"); at != std::string::npos;
         at = form.find("%d", at + number.size())) {
        form.replace(at, 2, number);
    }
    return Utf8ToWide(form);
}

}  // namespace Vireo
