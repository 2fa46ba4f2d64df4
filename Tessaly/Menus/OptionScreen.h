#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Tessaly/UI/ButtonFocus.h"
#include "Tessaly/UI/ScreenId.h"
#include "Tessaly/UI/VolumeRow.h"
#include "Vireo/DisplayModes.h"
#include "Vireo/GUIButton.h"
#include "Vireo/Translation.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class Fade;
class Settings;

// The option screen: windowed or fullscreen, and a window size from those the monitor offers,
// applied to the window at once with "Apply", which also stores them in the settings; the
// music and sounds volumes, heard and stored at every step; "Controls" fades to the keys of
// the play actions, "Back" to the main menu.
class OptionScreen {
public:
    // A window size in whole pixels.
    struct Resolution {
        float width;
        float height;
    };

    // Shown on the size button when the monitor's sizes could not be read.
    static constexpr const char* NO_SIZES = Vireo::TrMark("No sizes found");
    // The volume rows, under the size button.
    static constexpr int MUSIC_ROW = 190;
    static constexpr int SOUNDS_ROW = 260;
    static constexpr int LANGUAGE_ROW = 330;

    // A language the game has a catalogue for, as the language row names it.
    struct OfferedLanguage {
        // As the catalogue is named and settings.ini keeps it: "de", "pt_BR".
        std::string code;
        // As the language names itself: "Deutsch".
        std::string ownName;
    };

    OptionScreen();

    // Reads the sizes of the window's display, each once, smallest first, and logs them after
    // "Available resolutions:". On failure the list stays empty (logged), and the next update
    // tries again.
    void CalculateResolutions(Vireo::Engine& engine);

    // One tick while the options are on top; fade and settings are the screen manager's.
    void Update(Vireo::Engine& engine, Fade& fade, Settings& settings);

    void Draw(Vireo::Engine& engine);

    // Nothing here moves by itself: the picture changes only with input and window events,
    // which are drawn anyway, so between them the last frame stands.
    bool PictureIsStill() const { return true; }

    Vireo::GUIButton backButton;
    Vireo::GUIButton applyButton;
    Vireo::GUIButton fullscreenButton;
    Vireo::GUIButton resolutionButton;
    // Opens the controls screen.
    Vireo::GUIButton controlsButton;
    // "System", then each offered language in turn; the choice is stored at once and takes
    // effect at the next start, as the line under it says.
    Vireo::GUIButton languageButton;
    std::vector<OfferedLanguage> languages;
    // The settings' language as the game started with it: a choice other than this one waits
    // for the next start.
    std::string startLanguage;
    // The settings' language as the last update saw it.
    std::string chosenLanguage;
    ButtonFocus focus;
    VolumeRow musicRow{VolumeGroup::MUSIC, Vireo::TrMark("Music:"), MUSIC_ROW};
    VolumeRow soundsRow{VolumeGroup::SOUNDS, Vireo::TrMark("Sounds:"), SOUNDS_ROW};
    // The mode chosen here, not necessarily the window's.
    bool fullscreen = false;
    // Indices into resolutions: the window's present size, and the size on the button.
    std::int32_t currentResolution = 0;
    std::int32_t selectedResolution = 0;
    std::vector<Resolution> resolutions;
    // The screen to switch to once the fade covers the window; SCREEN_OPTIONS for none.
    ScreenId target = SCREEN_OPTIONS;
    // Where the sizes come from: SDL, or a test's monitor.
    Vireo::DisplayModes displayModes;

private:
    void LeaveOutTooSmall();
    // False when the window's size is not listed.
    bool FindWindowSize(Vireo::Engine& engine);
    void PlaceButtons(Vireo::Engine& engine);
    // Top to bottom, then left to right.
    std::vector<Vireo::GUIButton*> Buttons();
    void WriteCaptions(const Settings& settings);
    // The offered language after the chosen one ("" for System), round to System again.
    std::string NextLanguage(const std::string& chosen) const;
    void ChooseLanguage(Settings& settings);
    void DrawLanguageRow(Vireo::Engine& engine);
    void React(Vireo::Engine& engine, Fade& fade, Settings& settings);
    void Apply(Vireo::Engine& engine, Settings& settings);
    void SwitchWhenCovered(Vireo::Engine& engine, const Fade& fade);
    // The size on the button; none while the list is empty.
    std::optional<Resolution> SelectedSize() const;
};

}  // namespace Tessaly
