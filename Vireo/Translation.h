#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Vireo/MessageCatalog.h"
#include "Vireo/TextConversion.h"

namespace Vireo {

// The catalogue that every text the player reads is translated by, one for the whole process,
// chosen at start-up. Until one is chosen, and for English, it is empty and texts show as
// written. Used from the main thread only.
class Translation {
public:
    static void Use(MessageCatalog catalog);
    static const MessageCatalog& Current();
};

// The marks that the screens put on their texts, and the names xgettext is told to extract
// (see po/CMakeLists.txt): Tr(text), TrIn(context, text), TrCount(singular, plural, count),
// TrFill(text, values), TrMark(text) and TrMarkIn(context, text). Each but the last two gives the
// text to draw. Log lines are not marked: the log stays English.
WideString Tr(const char* text);
WideString TrIn(const char* context, const char* text);
// The form for count, its "%d" replaced by the number: "%d ticks" gives "2410 ticks". The
// number stays as a catalogue's c-format check knows it.
WideString TrCount(const char* singular, const char* plural, std::uint64_t count);
// The translation of a text with blanks in it ("%s", "%d"), filled with values in their order,
// or in the order a translation numbers them ("%2$s vor %1$s"): names and numbers go into a
// sentence the way its language puts them, never glued on after it.
WideString TrFill(const char* text, const std::vector<std::string>& values);
// The same filling without a translation: the English of a line that the log also gets.
std::string FillText(const std::string& text, const std::vector<std::string>& values);

// A sentence with blanks and the values that fill them, kept apart until it is said: in
// English for the log and the tools, in the player's language on screen. text is marked for
// the catalogue where it is written (TrMark).
struct Phrase {
    const char* text = "";
    std::vector<std::string> values;

    std::string English() const { return FillText(text, values); }
    WideString Shown() const { return TrFill(text, values); }
};
// Marks a text for the catalogue where it is defined (a constant, a table) and gives it back
// untouched: it is translated where it is drawn, with Tr or TrFill.
constexpr const char* TrMark(const char* text) {
    return text;
}
// The same for a text that its context, as TrIn is given it, goes with where it is drawn.
constexpr const char* TrMarkIn(const char* /*context*/, const char* text) {
    return text;
}

}  // namespace Vireo
