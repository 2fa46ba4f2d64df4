#pragma once

#include <cstdint>
#include <string>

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
// (see po/CMakeLists.txt): Tr(text), TrIn(context, text) and TrCount(singular, plural, count).
// Each gives the text to draw. Log lines are not marked: the log stays English.
WideString Tr(const char* text);
WideString TrIn(const char* context, const char* text);
// The form for count, its "%d" replaced by the number: "%d ticks" gives "2410 ticks". The
// number stays as a catalogue's c-format check knows it.
WideString TrCount(const char* singular, const char* plural, std::uint64_t count);

}  // namespace Vireo
