/*
 * Keeps the player's display, language, control and volume choices in an INI document, and picks
 * the window mode to open with. Loading fixes the path and turns the document's text into fields,
 * warning and falling back where a value is bad. Saving puts the fields into that same document
 * and writes it out, unless a damaged file could not be moved aside; that refusal lasts until the
 * next load. The window choice weighs the held size against the first display's modes without
 * changing the fields, so a later save still writes the player's size.
 */
#include "Tessaly/Files/Settings.h"

#include "Tessaly/Files/LanguageChoice.h"

#include <SDL_video.h>  // Required for: SDL_DisplayMode

#include <algorithm>  // Required for: std::clamp
#include <cerrno>
#include <cstdio>   // Required for: std::rename()
#include <cstring>  // Required for: std::strerror()
#include <optional>

#include "Vireo/ConfigDirectory.h"
#include "Vireo/Log.h"

namespace Tessaly {

using Vireo::Log;

namespace {

// Whether any mode of the first display, the one the window opens on, is one that wanted takes.
template <typename Wanted>
bool AnyMonitorMode(const Vireo::DisplayModes& modes, Wanted wanted) {
    const int count = modes.modeCount(0);
    for (int index = 0; index < count; ++index) {
        SDL_DisplayMode mode{};
        if (modes.mode(0, index, &mode) == 0 && wanted(mode)) {
            return true;
        }
    }
    return false;
}

constexpr const char* ORGANISATION = "Kestrow";
constexpr const char* APPLICATION = "Tessaly";

std::string Where(const Vireo::IniDocument::Value& value) {
    return std::string(Settings::FILE_NAME) + " line " + std::to_string(value.line) + ": ";
}

// Plain decimal digits only: signs, spaces, fractions and exponents are all mistakes here.
// Longer numbers than an int holds count as out of range, not as garbage.
std::optional<long long> ParseWhole(const std::string& text, bool& tooLarge) {
    tooLarge = false;
    if (text.empty()) {
        return std::nullopt;
    }
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Checking before the multiplication keeps value from overflowing however many digits
        // follow, while the loop runs on so that a late stray letter still makes the text garbage.
        // A number that passes MAX_SIDE only with its last digit leaves tooLarge false, so callers
        // must compare the value too.
        if (value > Settings::MAX_SIDE) {
            tooLarge = true;
            continue;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// An optional sign and decimal digits; the sign lets "-10" be clamped rather than refused.
std::optional<long long> ParseSigned(const std::string& text, bool& tooLarge) {
    // Only one sign is taken: ParseWhole refuses a second one or an empty rest, so "+-5" and "-"
    // are not numbers.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        const std::optional<long long> magnitude = ParseWhole(text.substr(1), tooLarge);
        if (magnitude && text[0] == '-') {
            return -*magnitude;
        }
        return magnitude;
    }
    return ParseWhole(text, tooLarge);
}

// Capitals don't matter, so "TRUE" is on; "1", "yes" and an empty text give no value.
std::optional<bool> ParseSwitch(const std::string& text) {
    std::string lower;
    for (const char c : text) {
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    return std::nullopt;
}

}  // namespace

void Settings::Load() {
    const std::optional<std::string> folder = Vireo::GetConfigDirectory(ORGANISATION, APPLICATION);
    if (!folder) {
        return;
    }
    LoadFrom(*folder + FILE_NAME);
}

// The path is kept whatever the outcome, so Save writes to the file asked for here. Only a
// successful read reaches Read; otherwise the fields hold what they held before the call.
void Settings::LoadFrom(const std::string& filePath) {
    path = filePath;
    saveRefused = false;
    std::string reason;
    switch (document.Load(path, reason)) {
        case Vireo::IniDocument::LoadResult::READ:
            Read(document);
            break;
        case Vireo::IniDocument::LoadResult::MISSING:
            Log::Write("No settings in " + path + " yet; the defaults serve");
            break;
        case Vireo::IniDocument::LoadResult::NOT_A_FILE:
            // Not a file the game wrote, so not one to move; the saves fail on it instead.
            LOG_ERROR("Couldn't read " + path + "! " + reason + "; the defaults serve");
            break;
        case Vireo::IniDocument::LoadResult::UNREADABLE:
            KeepAside(reason);
            break;
    }
}

// Renames the unreadable file within its own folder, so that the next save does not replace it.
// The slash stays in the prefix: "a/b" gives "a/" plus DAMAGED_FILE_NAME, and a path without a
// slash gives the bare name.
void Settings::KeepAside(const std::string& reason) {
    const std::size_t slash = path.rfind('/');
    const std::string aside =
        (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + DAMAGED_FILE_NAME;
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        // Copied before any logging, since calls made while logging could change errno.
        const std::string error = std::strerror(errno);
        LOG_ERROR("Couldn't read " + path + "! " + reason + "; the defaults serve");
        LOG_ERROR("Couldn't move " + path + " aside to " + aside + ": " + error +
                  ". Settings will not be saved in this run.");
        saveRefused = true;
        return;
    }
    LOG_ERROR("Couldn't read " + path + "! " + reason + ". It is kept as " + aside +
              " and the defaults serve");
}

// On entry side holds the default, and it changes only when a value is accepted. A missing key
// counts as success; false means a value was there and was bad, which makes Read drop the whole
// pair.
bool Settings::ReadSide(const char* key, int minimum, int& side) const {
    const std::optional<Vireo::IniDocument::Value> value = document.Get(DISPLAY_SECTION, key);
    if (!value) {
        return true;
    }
    bool tooLarge = false;
    const std::optional<long long> number = ParseWhole(value->text, tooLarge);
    const std::string fallback = std::to_string(side);
    if (!number) {
        Log::WriteWarning(Where(*value) + key + " \"" + value->text + "\" is not a number; " +
                          fallback + " is used");
        return false;
    }
    if (tooLarge || *number < minimum || *number > MAX_SIDE) {
        Log::WriteWarning(Where(*value) + key + " " + value->text + " is out of range (" +
                          std::to_string(minimum) + " to " + std::to_string(MAX_SIDE) + "); " +
                          fallback + " is used");
        return false;
    }
    side = static_cast<int>(*number);
    return true;
}

// Moves to the next multiple of VOLUME_STEP, so an uneven value falls into line at the first step.
// With a step of 10, 45 goes up to 50 or down to 40, while 40, already a multiple, goes down to
// 30. A direction of zero counts as down.
int Settings::StepVolume(int volume, int direction) {
    const int clamped = std::clamp(volume, 0, MAX_VOLUME);
    const int below = clamped / VOLUME_STEP * VOLUME_STEP;
    const int stepped = direction > 0      ? below + VOLUME_STEP
                        : below == clamped ? below - VOLUME_STEP
                                           : below;
    return std::clamp(stepped, 0, MAX_VOLUME);
}

// Unlike a window side, a volume out of range is pulled to the nearest end: "-10" gives 0.
// tooLarge is not consulted, which works as long as MAX_SIDE is no lower than MAX_VOLUME.
int Settings::ReadVolume(const char* key) const {
    const std::optional<Vireo::IniDocument::Value> value = document.Get(AUDIO_SECTION, key);
    if (!value) {
        return DEFAULT_VOLUME;
    }
    bool tooLarge = false;
    const std::optional<long long> number = ParseSigned(value->text, tooLarge);
    if (!number) {
        Log::WriteWarning(Where(*value) + key + " \"" + value->text + "\" is not a number; " +
                          std::to_string(DEFAULT_VOLUME) + " is used");
        return DEFAULT_VOLUME;
    }
    // A number too long to read whole has still grown past the range, so the clamp catches it.
    const long long clamped = std::clamp<long long>(*number, 0, MAX_VOLUME);
    if (clamped != *number) {
        Log::WriteWarning(Where(*value) + key + " " + value->text + " is out of range (0 to " +
                          std::to_string(MAX_VOLUME) + "); " + std::to_string(clamped) +
                          " is used");
    }
    return static_cast<int>(clamped);
}

void Settings::Read(const Vireo::IniDocument& fromDocument) {
    // LoadFrom passes the member itself, which needs no copy; any other document becomes the one
    // Save updates.
    if (&fromDocument != &document) {
        document = fromDocument;
    }
    fullscreen = false;
    width = DEFAULT_WIDTH;
    height = DEFAULT_HEIGHT;
    language.clear();
    if (const auto value = document.Get(DISPLAY_SECTION, "language")) {
        // An empty language stands for the system's: the SYSTEM_LANGUAGE word is stored as empty
        // without a warning, and Save turns it back into that word.
        if (LanguageChoice::IsLanguageName(value->text) && value->text != SYSTEM_LANGUAGE) {
            language = value->text;
        } else if (value->text != SYSTEM_LANGUAGE) {
            Log::WriteWarning(Where(*value) + "language \"" + value->text +
                              "\" names no language; the system's is used");
        }
    }
    if (const auto value = document.Get(DISPLAY_SECTION, "fullscreen")) {
        if (const std::optional<bool> on = ParseSwitch(value->text)) {
            fullscreen = *on;
        } else {
            Log::WriteWarning(Where(*value) + "fullscreen \"" + value->text +
                              "\" is neither true nor false; false is used");
        }
    }
    // A size is a pair: half of a bad one would make a window of a shape nobody chose.
    if (!ReadSide("width", MIN_WIDTH, width) || !ReadSide("height", MIN_HEIGHT, height)) {
        // A bad width ends the test before height is read, so height draws no warning then; a bad
        // height undoes a width already accepted.
        width = DEFAULT_WIDTH;
        height = DEFAULT_HEIGHT;
    }
    controls.Read(document);
    musicVolume = ReadVolume("music");
    soundVolume = ReadVolume("sounds");
}

bool Settings::Save() {
    // Still empty when no load has settled a path, as when Load found no folder; the lookup is
    // tried again and its result kept.
    if (path.empty()) {
        const std::optional<std::string> folder =
            Vireo::GetConfigDirectory(ORGANISATION, APPLICATION);
        if (!folder) {
            return false;
        }
        path = *folder + FILE_NAME;
    }
    if (saveRefused) {
        Log::WriteWarning("Settings are not saved: " + path + " could not be moved aside");
        return false;
    }
    // Section and key names must match those Read looks up, or a saved choice would be missed at
    // the next load.
    document.Set(DISPLAY_SECTION, "fullscreen", fullscreen ? "true" : "false");
    document.Set(DISPLAY_SECTION, "width", std::to_string(width));
    document.Set(DISPLAY_SECTION, "height", std::to_string(height));
    document.Set(DISPLAY_SECTION, "language", language.empty() ? SYSTEM_LANGUAGE : language);
    controls.Write(document);
    document.Set(AUDIO_SECTION, "music", std::to_string(musicVolume));
    document.Set(AUDIO_SECTION, "sounds", std::to_string(soundVolume));
    if (!document.Save(path)) {
        return false;
    }
    Log::Write("Settings saved to " + path);
    return true;
}

// The window opens on the first display, so that is the one asked.
bool Settings::MonitorOffers(const Vireo::DisplayModes& modes) const {
    return AnyMonitorMode(
        modes, [this](const SDL_DisplayMode& mode) { return mode.w == width && mode.h == height; });
}

// A monitor with nothing as large keeps the small size: it is the best that monitor can show.
bool Settings::TooSmallForTheMonitor(const Vireo::DisplayModes& modes) const {
    // One short side is enough to fail, but a mode must reach both minimums to count as large
    // enough.
    return (width < SMALLEST_WIDTH || height < SMALLEST_HEIGHT) &&
           AnyMonitorMode(modes, [](const SDL_DisplayMode& mode) {
               return mode.w >= SMALLEST_WIDTH && mode.h >= SMALLEST_HEIGHT;
           });
}

Vireo::WindowMode Settings::ChooseWindowMode(const Vireo::DisplayModes& modes) const {
    const Vireo::WindowMode saved{width, height, fullscreen};
    // The default size is taken without asking the monitor, and keeps the saved fullscreen choice.
    if (width == DEFAULT_WIDTH && height == DEFAULT_HEIGHT) {
        return saved;
    }
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    const std::string opened = "; the window opens at " + std::to_string(DEFAULT_WIDTH) + " x " +
                               std::to_string(DEFAULT_HEIGHT) + " windowed";
    if (!MonitorOffers(modes)) {
        Log::WriteWarning("The monitor offers no " + size + " mode" + opened);
        // The defaults of WindowMode must agree with the windowed size that the warning announces.
        return Vireo::WindowMode{};
    }
    if (TooSmallForTheMonitor(modes)) {
        Log::WriteWarning("The saved " + size + " window is too small for the game's screens" +
                          opened);
        return Vireo::WindowMode{};
    }
    return saved;
}

}  // namespace Tessaly
