#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Vireo/PluralRule.h"

namespace Vireo {

// One language's translations, read from a compiled gettext catalogue (a .mo file, as msgfmt
// writes it). Read here rather than through the C library's gettext, which translates only
// under a locale the system has installed and ignores LANGUAGE under the "C" locale: a player
// who chose German in the options sees German whatever locales the machine has. Texts are
// UTF-8, as the catalogues are.
class MessageCatalog {
public:
    // Replaces what is held with the catalogue in bytes. A file that is not a catalogue, or one
    // whose tables point outside it, is refused: false with the reason, and nothing held.
    bool Parse(const std::string& bytes, std::string& reason);
    // Parse of the file at path; a file that cannot be read is refused the same way.
    bool Load(const std::string& path, std::string& reason);

    // The translation of text; text itself when the catalogue has none, or an empty one.
    std::string Translate(const std::string& text) const;
    // The same, for a text given a context, as msgctxt marks it: one English word used for
    // two things.
    std::string TranslateIn(const std::string& context, const std::string& text) const;
    // The form of a text with a count in it that suits count, by the catalogue's plural rule;
    // without a translation, singular for 1 and plural otherwise, as English has it.
    std::string TranslatePlural(const std::string& singular, const std::string& plural,
                                std::uint64_t count) const;

    bool IsEmpty() const { return messages.empty(); }
    std::size_t Size() const { return messages.size(); }
    // The value of a header field ("Language", "Plural-Forms"), empty when there is none.
    std::string HeaderField(const std::string& name) const;

private:
    // The untranslated text (with "\4" after a context and "\0" before a plural) to its
    // translation (forms separated by "\0").
    std::unordered_map<std::string, std::string> messages;
    std::string header;
    PluralRule plural;
};

}  // namespace Vireo
