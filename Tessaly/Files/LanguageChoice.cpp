/*
 * Chooses a catalogue by matching two lists. Wanted builds the player's languages in order of
 * preference, each full locale followed by its bare language, and Shipped lists the folders that
 * hold a catalogue. Pick takes both and returns the first wanted name that is shipped, with an
 * empty string standing for English. Wanted only cuts locale names down and does not check them,
 * so an odd one just matches nothing in Pick.
 */
#include "Tessaly/Files/LanguageChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "Vireo/Log.h"
#include "Vireo/MessageCatalog.h"
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

// "de_DE.UTF-8@euro" to "de_DE" and "de"; "C" and "POSIX" stay as they are.
void AddLocale(std::string locale, std::vector<std::string>& wanted) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty()) {
        return;
    }
    wanted.push_back(locale);
    const std::size_t region = locale.find('_');
    // A name that starts with "_" has no language before it, so nothing more is added.
    if (region != std::string::npos && region > 0) {
        wanted.push_back(locale.substr(0, region));
    }
}

bool IsEnglish(const std::string& language) {
    return language == "C" || language == "POSIX" || language == "en" ||
           language.rfind("en_", 0) == 0;
}

}  // namespace

std::string LanguageChoice::OwnName(const std::string& localeFolder, const std::string& language) {
    Vireo::MessageCatalog catalog;
    std::string reason;
    const std::string path = CataloguePath(localeFolder, language);
    if (!catalog.Load(path, reason)) {
        Vireo::Log::WriteWarning("Translations " + path + " not read: " + reason +
                                 ". The language is named by its code.");
        return language;
    }
    // Translators: not "English" in your language, but the name of your language in it:
    // "Deutsch", "Français", "Русский". The option screen lists the languages so.
    const char* english = Vireo::TrMarkIn("language name", "English");
    const std::string name = catalog.TranslateIn("language name", english);
    // Getting the English text back counts as having no entry, and the code then tells the player
    // more than "English" would.
    return name == english ? language : name;
}

std::vector<std::string> LanguageChoice::Wanted(const std::string& chosen,
                                                const Environment& environment) {
    std::vector<std::string> wanted;
    if (!chosen.empty()) {
        AddLocale(chosen, wanted);
    }
    if (const char* list = environment("LANGUAGE"); list != nullptr) {
        std::string entries = list;
        std::size_t start = 0;
        // The <= lets the last entry through: for "de:fr", size 5, end is 2 and then 5, while
        // start goes 0, 3, 6. An empty LANGUAGE gives one empty entry, which AddLocale drops.
        while (start <= entries.size()) {
            const std::size_t end = std::min(entries.find(':', start), entries.size());
            AddLocale(entries.substr(start, end - start), wanted);
            start = end + 1;
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        // A variable set to nothing counts as unset; the first with a value ends the search, so
        // LC_ALL hides LANG.
        if (value != nullptr && value[0] != '\0') {
            AddLocale(value, wanted);
            break;
        }
    }
    return wanted;
}

std::string LanguageChoice::Pick(const std::vector<std::string>& wanted,
                                 const std::vector<std::string>& shipped) {
    for (const std::string& language : wanted) {
        // Tested before the catalogues, since English needs none: with "en" ahead of "de", a
        // shipped "de" is not taken.
        if (IsEnglish(language)) {
            return std::string();
        }
        if (std::find(shipped.begin(), shipped.end(), language) != shipped.end()) {
            return language;
        }
    }
    return std::string();
}

std::vector<std::string> LanguageChoice::Shipped(const std::string& localeFolder) {
    std::vector<std::string> shipped;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(localeFolder, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string language = entry->path().filename().string();
        // A folder without a catalogue may leave error set, but the increment sets it anew before
        // the loop tests it, so the listing goes on.
        if (IsLanguageName(language) &&
            std::filesystem::is_regular_file(CataloguePath(localeFolder, language), error)) {
            shipped.push_back(language);
        }
    }
    std::sort(shipped.begin(), shipped.end());
    return shipped;
}

std::string LanguageChoice::CataloguePath(const std::string& localeFolder,
                                          const std::string& language) {
    return localeFolder + language + "/LC_MESSAGES/tessaly.mo";
}

bool LanguageChoice::IsLanguageName(const std::string& text) {
    const std::size_t region = text.find('_');
    const std::string language = text.substr(0, region);
    const auto letters = [](const std::string& part) {
        return !part.empty() && part.size() <= 8 &&
               std::all_of(part.begin(), part.end(),
                           [](unsigned char c) { return std::isalpha(c) != 0; });
    };
    // Only the first "_" splits, so "de_DE_x" fails on the "_" left in "DE_x".
    return letters(language) && (region == std::string::npos || letters(text.substr(region + 1)));
}

}  // namespace Tessaly
