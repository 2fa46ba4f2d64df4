/*
 * Lets the player change window mode, size, volumes and language, and leads on to the controls
 * screen or back to the main menu. Each tick, Update looks up the window's size in the list,
 * places the buttons, writes their captions from the present state, and reacts to input only while
 * no fade runs. Window mode and size are merely picked until Apply sets and saves them, with
 * selectedResolution as the pick and currentResolution as the size in use; a language is saved as
 * soon as it is chosen. Leaving sets target and starts the fade, and SwitchWhenCovered then
 * changes the screen.
 */
#include "Tessaly/Menus/OptionScreen.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Tessaly/Files/Controls.h"
#include "Tessaly/Files/Settings.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/Fade.h"
#include "Vireo/CameraOff.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/Translation.h"

namespace Tessaly {

using Vireo::Log;
using Vireo::Rect;

namespace {

using AssetKeys::SMALL_FONT;

constexpr int BUTTON_WIDTH = 140;
constexpr int BUTTON_HEIGHT = 25;
constexpr int FULLSCREEN_ROW = 50;
constexpr int RESOLUTION_ROW = 120;
// The space between a label's right end and the middle of the window, where the buttons start. The
// note under the language button keeps the same distance from it.
constexpr int LABEL_GAP = 10;
constexpr int LABEL_DROP = 5;
constexpr int BOTTOM_MARGIN = 50;
// "Controls" sits left of "Apply" on the bottom row.
constexpr int CONTROLS_LEFT = 260;
constexpr int CONTROLS_WIDTH = 110;
const Vireo::Color LABEL_COLOR(0, 0, 0, 255);

// The log separates the two numbers with a space and the button with an "x": "1280 720" and
// "1280x720".
std::string SizeText(int width, int height, const char* separator) {
    return std::to_string(width) + separator + std::to_string(height);
}

void StyleButton(Vireo::GUIButton& button) {
    button.fontKey = SMALL_FONT;
}

}  // namespace

// The fullscreen, resolution and language buttons get no caption here, because WriteCaptions sets
// theirs on each tick.
OptionScreen::OptionScreen() {
    StyleButton(backButton);
    StyleButton(applyButton);
    StyleButton(fullscreenButton);
    StyleButton(resolutionButton);
    StyleButton(controlsButton);
    StyleButton(languageButton);
    controlsButton.SetText(Vireo::Tr("Controls"));
    backButton.SetText(Vireo::Tr("Back"));
    applyButton.SetText(Vireo::Tr("Apply"));
}

// Fills the list of sizes for the monitor the window is on. When SDL can't name the monitor or its
// modes, the list stays empty: the button then shows NO_SIZES, Apply changes only the mode, and
// Update asks again on the next tick.
void OptionScreen::CalculateResolutions(Vireo::Engine& engine) {
    Log::Write("Available resolutions:");
    const int display = displayModes.displayIndexOf(engine.display->window);
    if (display < 0) {
        LOG_ERROR(std::string("Couldn't get Display Index! Error: ") + SDL_GetError());
        return;
    }
    const int modes = displayModes.modeCount(display);
    if (modes < 1) {
        LOG_ERROR(std::string("No Display Mode detected! ") + SDL_GetError());
        return;
    }
    for (int index = 0; index < modes; ++index) {
        SDL_DisplayMode mode{};
        // SDL returns 0 for success. A mode that can't be read is passed over and the others are
        // still listed.
        if (displayModes.mode(display, index, &mode) != 0) {
            continue;
        }
        // Sizes in pixels are whole numbers small enough for a float to hold exactly, so comparing
        // them with == works here and in FindWindowSize.
        const Resolution size{static_cast<float>(mode.w), static_cast<float>(mode.h)};
        const bool known =
            std::any_of(resolutions.begin(), resolutions.end(), [&](const Resolution& listed) {
                return listed.width == size.width && listed.height == size.height;
            });
        // Each size once, whatever its refresh rates and pixel formats.
        if (!known) {
            resolutions.push_back(size);
        }
    }
    // Modes come largest first; the button cycles from the smallest up.
    std::reverse(resolutions.begin(), resolutions.end());
    // Has to follow the reversal, since it takes the last entry for the largest. The log below
    // then names just the sizes on offer.
    LeaveOutTooSmall();
    for (const Resolution& size : resolutions) {
        Log::Write(SizeText(static_cast<int>(size.width), static_cast<int>(size.height), " "));
    }
    // The button starts from the window's own size, so the first press moves on to the next larger
    // one. With an unlisted size the selection stays as it was.
    if (FindWindowSize(engine)) {
        selectedResolution = currentResolution;
    }
}

// Every screen is laid out to fit from Settings::SMALLEST_WIDTH x SMALLEST_HEIGHT up, in every
// language. A monitor with nothing as large keeps its largest size, the best it can show.
void OptionScreen::LeaveOutTooSmall() {
    std::vector<Resolution> large;
    // Both sides must be large enough: a mode that is wide but too low is left out. The copy keeps
    // the order from smallest to largest.
    std::copy_if(resolutions.begin(), resolutions.end(), std::back_inserter(large),
                 [](const Resolution& size) {
                     return size.width >= Settings::SMALLEST_WIDTH &&
                            size.height >= Settings::SMALLEST_HEIGHT;
                 });
    // The second test guards back(), which must not be called on an empty list.
    if (large.empty() && !resolutions.empty()) {
        large.push_back(resolutions.back());
    }
    resolutions = std::move(large);
}

// A window size that is not listed (the user resized the window) leaves the index alone.
bool OptionScreen::FindWindowSize(Vireo::Engine& engine) {
    const float width = static_cast<float>(engine.display->GetWindowWidth());
    const float height = static_cast<float>(engine.display->GetWindowHeight());
    for (std::size_t index = 0; index < resolutions.size(); ++index) {
        if (resolutions[index].width == width && resolutions[index].height == height) {
            // Only the size in use follows the window; the player's pick in selectedResolution is
            // left alone.
            currentResolution = static_cast<std::int32_t>(index);
            return true;
        }
    }
    return false;
}

std::optional<OptionScreen::Resolution> OptionScreen::SelectedSize() const {
    // An empty list ends here too, as index 0 is already past its end. Callers can therefore take
    // a missing value to mean that there is no size to show or set.
    if (selectedResolution < 0 || selectedResolution >= static_cast<int>(resolutions.size())) {
        return std::nullopt;
    }
    return resolutions[static_cast<std::size_t>(selectedResolution)];
}

// Runs on each tick, so the buttons follow a resized window. All rectangles are set before the
// buttons are updated, so that the updates work with this tick's positions.
void OptionScreen::PlaceButtons(Vireo::Engine& engine) {
    const int halfWidth = engine.display->GetWindowWidth() / 2;
    const int height = engine.display->GetWindowHeight();
    fullscreenButton.SetRect(Rect(halfWidth, FULLSCREEN_ROW, BUTTON_WIDTH, BUTTON_HEIGHT));
    resolutionButton.SetRect(Rect(halfWidth, RESOLUTION_ROW, BUTTON_WIDTH, BUTTON_HEIGHT));
    // The bottom row in a window 1280 wide: "Controls" from 380 to 490, "Apply" from 510 to 590,
    // "Back" from 690 to 770. A wider button here has to keep clear of its neighbour.
    applyButton.SetRect(Rect(halfWidth - 130, height - BOTTOM_MARGIN, 80, BUTTON_HEIGHT));
    backButton.SetRect(Rect(halfWidth + 50, height - BOTTOM_MARGIN, 80, BUTTON_HEIGHT));
    controlsButton.SetRect(
        Rect(halfWidth - CONTROLS_LEFT, height - BOTTOM_MARGIN, CONTROLS_WIDTH, BUTTON_HEIGHT));
    languageButton.SetRect(Rect(halfWidth, LANGUAGE_ROW, BUTTON_WIDTH, BUTTON_HEIGHT));
    controlsButton.Update(engine);
    languageButton.Update(engine);
    fullscreenButton.Update(engine);
    resolutionButton.Update(engine);
    applyButton.Update(engine);
    backButton.Update(engine);
}

// The buttons handed to the focus, so one missing here can't be reached through it. Those of the
// two volume rows are placed by the rows themselves, before Update passes this list on.
std::vector<Vireo::GUIButton*> OptionScreen::Buttons() {
    return {&fullscreenButton,     &resolutionButton,   &musicRow.downButton, &musicRow.upButton,
            &soundsRow.downButton, &soundsRow.upButton, &languageButton,      &controlsButton,
            &applyButton,          &backButton};
}

void OptionScreen::WriteCaptions(const Settings& settings) {
    // Kept for DrawLanguageRow, which is not given the settings.
    chosenLanguage = settings.language;
    // Stands unless an offered language matches below, so a saved language that is no longer
    // offered also reads "System".
    languageButton.SetText(Vireo::Tr("System"));
    for (const OfferedLanguage& language : languages) {
        if (language.code == settings.language) {
            languageButton.SetText(Vireo::Utf8ToWide(language.ownName));
        }
    }
    if (const std::optional<Resolution> size = SelectedSize()) {
        resolutionButton.SetText(Vireo::Utf8ToWide(
            SizeText(static_cast<int>(size->width), static_cast<int>(size->height), "x")));
    } else {
        resolutionButton.SetText(Vireo::Tr(NO_SIZES));
    }
    // Shows the mode picked, which the window takes on only with "Apply".
    fullscreenButton.SetText(fullscreen ? Vireo::Tr("Fullscreen") : Vireo::Tr("Windowed"));
}

// The mode first: leaving fullscreen must not undo the size just set. Without a list of sizes
// only the mode changes. A window that grew is centred again, or its far edge could end up
// past the screen's.
void OptionScreen::Apply(Vireo::Engine& engine, Settings& settings) {
    SDL_Window* window = engine.display->window;
    // SDL's desktop fullscreen covers the monitor at the desktop's own resolution instead of
    // switching the video mode.
    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    settings.fullscreen = fullscreen;
    if (const std::optional<Resolution> size = SelectedSize()) {
        // The pick becomes the size in use, so that "Back", which returns the selection to
        // currentResolution, does not undo it.
        currentResolution = selectedResolution;
        settings.width = static_cast<int>(size->width);
        settings.height = static_cast<int>(size->height);
        SDL_SetWindowSize(window, settings.width, settings.height);
    }
    if (!fullscreen) {
        // The lookup gives a negative number when it fails; the window is then centred on display
        // 0.
        const int display = std::max(0, displayModes.displayIndexOf(window));
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    // Outside the test for a size, so the window mode is saved even when there is no list.
    settings.Save();
}

void OptionScreen::React(Vireo::Engine& engine, Fade& fade, Settings& settings) {
    // clicked stays set on each tick a button is held. That is harmless for going back, which sets
    // the same values again, but would flip a toggle over and over, so the choices below ask
    // ButtonFocus::Pressed.
    if (backButton.clicked || engine.actions.IsPressed(ACTION_BACK)) {
        fade.active = true;
        target = SCREEN_MAIN_MENU;
        // Drops a size that was picked but not applied, so the button shows the size in use at the
        // next visit.
        selectedResolution = currentResolution;
    }
    if (ButtonFocus::Pressed(controlsButton, engine)) {
        fade.active = true;
        target = SCREEN_CONTROLS;
        return;
    }
    if (ButtonFocus::Pressed(fullscreenButton, engine)) {
        fullscreen = !fullscreen;
    }
    if (ButtonFocus::Pressed(applyButton, engine)) {
        Apply(engine, settings);
    }
    if (ButtonFocus::Pressed(languageButton, engine)) {
        ChooseLanguage(settings);
    }
    // Wraps from the largest size to the smallest: with three sizes the index goes 0, 1, 2, 0. The
    // test for an empty list also keeps the remainder from dividing by zero.
    if (ButtonFocus::Pressed(resolutionButton, engine) && !resolutions.empty()) {
        selectedResolution = (selectedResolution + 1) % static_cast<int>(resolutions.size());
    }
}

// Steps through the system's language, which is the empty code, then the offered ones in order,
// then the system's again. With "de" and "fr" on offer: empty, "de", "fr", empty. With none on
// offer it stays empty.
std::string OptionScreen::NextLanguage(const std::string& chosen) const {
    if (chosen.empty()) {
        return languages.empty() ? std::string() : languages.front().code;
    }
    // Written as index + 1 < size() because size() - 1 would wrap round to a huge number for an
    // empty list. The last language is not looked at, so it falls through to the system's.
    for (std::size_t index = 0; index + 1 < languages.size(); ++index) {
        if (languages[index].code == chosen) {
            return languages[index + 1].code;
        }
    }
    // The last one, or a language that is not offered (its catalogue went away).
    return std::string();
}

// Kept at once, as the volumes are: the texts already made stay in the language they are in,
// so the choice shows from the next start.
void OptionScreen::ChooseLanguage(Settings& settings) {
    settings.language = NextLanguage(settings.language);
    Log::Write("Language for the next start: " +
               (settings.language.empty() ? std::string("system") : settings.language));
    settings.Save();
}

void OptionScreen::SwitchWhenCovered(Vireo::Engine& engine, const Fade& fade) {
    // Waits while the window is still being covered, and does nothing when no switch is pending.
    // Update calls this in the same tick as React, so a resting fade has to read as rising
    // already, or the screen would change before it was covered.
    if (fade.rising || target == SCREEN_OPTIONS) {
        return;
    }
    engine.screens.back() = target;
    // Marks the switch as done. Otherwise the next visit to the options would at once be sent on
    // to the old target.
    target = SCREEN_OPTIONS;
}

void OptionScreen::Update(Vireo::Engine& engine, Fade& fade, Settings& settings) {
    // The list is built on the first tick and then kept, as it is built again only while empty.
    if (resolutions.empty()) {
        CalculateResolutions(engine);
    }
    // Before React, so that "Back" returns the selection to the size the window has now, if that
    // size is listed.
    FindWindowSize(engine);
    PlaceButtons(engine);
    WriteCaptions(settings);
    musicRow.Place(engine, settings);
    soundsRow.Place(engine, settings);
    // A running fade blocks input, so a choice can't be changed while its switch is under way.
    // Placing and captions above go on, as the screen is still drawn.
    if (!fade.active) {
        focus.Update(engine, Buttons());
        musicRow.React(engine, settings);
        soundsRow.React(engine, settings);
        React(engine, fade, settings);
    }
    // Outside the test above, because the switch falls due while the fade is active.
    SwitchWhenCovered(engine, fade);
}

void OptionScreen::Draw(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const int halfWidth = display.GetWindowWidth() / 2;
    Vireo::Font* font = engine.fonts.GetFont(SMALL_FONT);
    // Stays in force until Draw returns, so it also covers the volume rows and DrawLanguageRow,
    // which makes none of its own.
    const Vireo::CameraOff windowPixels(display);
    backButton.Draw(engine);
    applyButton.Draw(engine);
    controlsButton.Draw(engine);
    // Right-aligned to end 10 pixels left of the middle: in a window 1280 wide the label ends at
    // 630 and its button starts at 640. LABEL_DROP lowers the text from the button's top edge.
    display.DrawText(font, Vireo::Tr("Fullscreen:"),
                     Rect(halfWidth - LABEL_GAP, FULLSCREEN_ROW + LABEL_DROP, 0, 0), LABEL_COLOR,
                     Vireo::ALIGN_RIGHT);
    fullscreenButton.Draw(engine);
    display.DrawText(font, Vireo::Tr("Resolution:"),
                     Rect(halfWidth - LABEL_GAP, RESOLUTION_ROW + LABEL_DROP, 0, 0), LABEL_COLOR,
                     Vireo::ALIGN_RIGHT);
    resolutionButton.Draw(engine);
    musicRow.Draw(engine);
    soundsRow.Draw(engine);
    DrawLanguageRow(engine);
}

void OptionScreen::DrawLanguageRow(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const int halfWidth = display.GetWindowWidth() / 2;
    Vireo::Font* font = engine.fonts.GetFont(SMALL_FONT);
    display.DrawText(font, Vireo::Tr("Language:"),
                     Rect(halfWidth - LABEL_GAP, LANGUAGE_ROW + LABEL_DROP, 0, 0), LABEL_COLOR,
                     Vireo::ALIGN_RIGHT);
    languageButton.Draw(engine);
    // Compares with the language of this start, not the last one chosen, so the note goes away
    // again once the player has cycled back to it.
    if (chosenLanguage != startLanguage) {
        display.DrawText(font, Vireo::Tr("The new language shows from the next start."),
                         Rect(halfWidth, LANGUAGE_ROW + BUTTON_HEIGHT + LABEL_GAP, 0, 0),
                         LABEL_COLOR, Vireo::ALIGN_CENTER);
    }
}

}  // namespace Tessaly
