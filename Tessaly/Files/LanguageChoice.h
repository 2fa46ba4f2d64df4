#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Tessaly {

// Which language the game speaks: the one chosen on the option screen, or else the system's,
// read from LANGUAGE, then the first set of LC_ALL, LC_MESSAGES and LANG, as gettext reads
// them. Unlike gettext, LANGUAGE counts under the "C" locale too: a desktop that sets only
// LANGUAGE still gets its language. English is the texts as written, so "en" (or "C") ends the
// search as surely as a language the game has a catalogue for.
class LanguageChoice {
public:
    // Reads an environment variable: null when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // The languages to try, in order, as catalogue names: "de_DE.UTF-8@euro" gives "de_DE" and
    // then "de". chosen comes first when it is not empty.
    static std::vector<std::string> Wanted(const std::string& chosen,
                                           const Environment& environment);

    // The first of wanted that shipped has a catalogue for, or "" for English: when an English
    // one comes first, or none is shipped.
    static std::string Pick(const std::vector<std::string>& wanted,
                            const std::vector<std::string>& shipped);

    // The languages with a catalogue in localeFolder (with its trailing separator), as
    // <language>/LC_MESSAGES/tessaly.mo, sorted; none when the folder is missing.
    static std::vector<std::string> Shipped(const std::string& localeFolder);
    static std::string CataloguePath(const std::string& localeFolder, const std::string& language);

    // The name a language gives itself, for the option screen: its catalogue's translation of
    // "English" in the context "language name" ("Deutsch"); the catalogue's own name ("de")
    // when the catalogue cannot be read or has none.
    static std::string OwnName(const std::string& localeFolder, const std::string& language);

    // Whether text can name a catalogue: letters, then an optional "_" and region, as "de" or
    // "pt_BR". Anything else in the settings file is not a language.
    static bool IsLanguageName(const std::string& text);
};

}  // namespace Tessaly
