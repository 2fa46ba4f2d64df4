#pragma once

#include <string>

#include "Tessaly/Files/Controls.h"
#include "Vireo/DisplayModes.h"
#include "Vireo/IniDocument.h"
#include "Vireo/WindowMode.h"

namespace Tessaly {

// The player's settings that outlast a run, kept in settings.ini in the per-user config folder
// (Kestrow/Tessaly). The [display], [audio] and [controls] sections are the game's; every other
// section and key in the file is written back as it was found. A bad value is logged with its
// line number and the default takes its place; a file that cannot be read leaves all the
// defaults and is kept aside as settings.bad, so that the next save does not destroy what the
// player may still mend by hand. Nothing here can keep the game from starting.
class Settings {
public:
    static constexpr const char* FILE_NAME = "settings.ini";
    static constexpr const char* DAMAGED_FILE_NAME = "settings.bad";
    static constexpr const char* DISPLAY_SECTION = "display";
    static constexpr int DEFAULT_WIDTH = 1024;
    static constexpr int DEFAULT_HEIGHT = 768;
    // The smallest window every screen is laid out to fit, in every language. The option
    // screen offers nothing smaller, unless the monitor has nothing this large.
    static constexpr int SMALLEST_WIDTH = 1024;
    static constexpr int SMALLEST_HEIGHT = 720;
    // Smaller windows cannot show a dialog; larger ones no monitor has.
    static constexpr int MIN_WIDTH = 320;
    static constexpr int MIN_HEIGHT = 240;
    static constexpr int MAX_SIDE = 16384;
    static constexpr const char* AUDIO_SECTION = "audio";
    // Volumes in percent, set in steps of VOLUME_STEP on the option screen.
    static constexpr int DEFAULT_VOLUME = 70;
    static constexpr int MAX_VOLUME = 100;
    static constexpr int VOLUME_STEP = 10;

    // The volume one step up (direction 1) or down (-1) from volume: the next multiple of
    // VOLUME_STEP that way, within 0 to MAX_VOLUME.
    static int StepVolume(int volume, int direction);

    // Reads settings.ini from the config folder. Called once, before the window is made.
    void Load();
    // Reads the file at filePath, which later saves write too. A file there that cannot be read
    // (unreadable, too large, not UTF-8 text) is logged and renamed settings.bad beside it,
    // replacing an older one; when even that fails, saves are refused for this run.
    void LoadFrom(const std::string& filePath);

    // Takes the values of document, logging each bad one with its line and keeping the
    // default for it.
    void Read(const Vireo::IniDocument& fromDocument);

    // Writes the values into the file with the safe save, the rest of the file kept. Called
    // whenever a setting changes. False (logged) when it could not be written, or must not be:
    // a damaged file that could not be moved aside stays as it is.
    bool Save();

    // The window to open: the saved size and mode when the monitor offers that size (the
    // default size always serves), otherwise 1024 x 768 windowed, with a warning line. So too
    // for a size under SMALLEST_WIDTH x SMALLEST_HEIGHT, which older versions offered, on a
    // monitor that has a larger one.
    Vireo::WindowMode ChooseWindowMode(const Vireo::DisplayModes& modes) const;

    bool fullscreen = false;
    // The language chosen on the option screen, as its catalogue is named ("de", "pt_BR");
    // empty for the system's, written as SYSTEM_LANGUAGE. Whether the game has it is for the
    // start-up to say: a language that left with an older version must not be lost from here.
    std::string language;
    static constexpr const char* SYSTEM_LANGUAGE = "system";
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    Controls controls;
    int musicVolume = DEFAULT_VOLUME;
    int soundVolume = DEFAULT_VOLUME;
    // Where the file is; empty until Load or the first Save found the config folder.
    std::string path;
    // The file as read, unknown sections and keys included.
    Vireo::IniDocument document;
    // Set when a damaged file is still where saves would write.
    bool saveRefused = false;

private:
    void KeepAside(const std::string& reason);
    bool ReadSide(const char* key, int minimum, int& side) const;
    int ReadVolume(const char* key) const;
    bool MonitorOffers(const Vireo::DisplayModes& modes) const;
    bool TooSmallForTheMonitor(const Vireo::DisplayModes& modes) const;
};

}  // namespace Tessaly
