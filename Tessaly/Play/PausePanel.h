#pragma once

#include <string>
#include <vector>

#include "Tessaly/UI/ButtonFocus.h"
#include "Vireo/GUIButton.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

// What the player chose on the pause panel in this tick.
enum class PauseChoice { NONE, RESUME, RESTART, LEVELS, MAIN_MENU, SHOW_A_WAY };

// The panel over the dimmed level while the game is paused: "Paused" above a column of
// "Resume", "Restart", "Levels", "Main Menu" and "Show a way", in the menu's caption style,
// centred in the window, and a line under them (note) for what the play screen has to say.
// Back resumes, as "Resume" does. It only reports the choice; the play screen acts on it.
class PausePanel {
public:
    PausePanel();

    // Places the buttons for the current window and tests the pointer. Called by the play
    // screen on every update while paused.
    PauseChoice Update(Vireo::Engine& engine);

    // Dims the whole window and draws the panel over it, in window coordinates.
    void Draw(Vireo::Engine& engine);

    Vireo::GUIButton resumeButton;
    Vireo::GUIButton restartButton;
    Vireo::GUIButton levelsButton;
    Vireo::GUIButton mainMenuButton;
    Vireo::GUIButton showWayButton;
    ButtonFocus focus;
    // Shown under the buttons: how the search for a way goes.
    // English, one of the lines marked for the catalogue; drawn translated.
    std::string note;

private:
    // Top to bottom, the order the focus moves in.
    std::vector<Vireo::GUIButton*> Buttons();
    int BoxHalfWidth(Vireo::Engine& engine);
    void PlaceButtons(int centerX, int centerY);
    void UpdateButtons(Vireo::Engine& engine);
};

}  // namespace Tessaly
