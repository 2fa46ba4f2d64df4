// The settings file on arbitrary text. A document is written back to text that reads back as
// the same document, and its values are the same read from either; every value read stays in
// its range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Tessaly/Files/Settings.h"
#include "Vireo/IniDocument.h"
#include "fuzz/FuzzCheck.h"

namespace {

constexpr const char* TARGET = "SettingsFuzzer";

bool SameValues(const Tessaly::Settings& a, const Tessaly::Settings& b) {
    return a.fullscreen == b.fullscreen && a.language == b.language && a.width == b.width &&
           a.height == b.height && a.musicVolume == b.musicVolume && a.soundVolume == b.soundVolume;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Vireo::IniDocument document = Vireo::IniDocument::Parse(text, "settings.ini");
    const std::string written = document.ToText();
    const Vireo::IniDocument again = Vireo::IniDocument::Parse(written, "settings.ini");
    if (Vireo::IniDocument::Parse(again.ToText(), "settings.ini").ToText() != again.ToText()) {
        FuzzFail(TARGET, "a document written back twice reads differently");
    }
    Tessaly::Settings first;
    first.Read(document);
    Tessaly::Settings second;
    second.Read(again);
    if (!SameValues(first, second)) {
        FuzzFail(TARGET, "the values read back differ from the values read");
    }
    using Tessaly::Settings;
    if (first.width < Settings::MIN_WIDTH || first.width > Settings::MAX_SIDE ||
        first.height < Settings::MIN_HEIGHT || first.height > Settings::MAX_SIDE ||
        first.musicVolume < 0 || first.musicVolume > Settings::MAX_VOLUME ||
        first.soundVolume < 0 || first.soundVolume > Settings::MAX_VOLUME) {
        FuzzFail(TARGET, "a value out of its range: %d x %d, volumes %d and %d", first.width,
                 first.height, first.musicVolume, first.soundVolume);
    }
    return 0;
}
