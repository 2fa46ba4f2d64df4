#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "Tessaly/Files/Controls.h"
#include "Tessaly/UI/ButtonFocus.h"
#include "Tessaly/UI/ScreenId.h"
#include "Vireo/GUIButton.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class Fade;
class Settings;

// The keys of the play actions, reached from the options: each action with its two key
// slots. Choosing a slot waits for the next key, which Escape refuses; a key another action
// had moves over, and the line under the list says from where. "Reset controls" brings the
// defaults back. Every change is bound at once and saved in settings.ini. "Back" (or Back)
// fades to the options.
class ControlsScreen {
public:
    ControlsScreen();

    // One tick while the controls are on top; fade and settings are the screen manager's.
    void Update(Vireo::Engine& engine, Fade& fade, Settings& settings);

    void Draw(Vireo::Engine& engine);

    // The slot that waits for a key; -1 while none does.
    int WaitingAction() const { return waitingAction; }

    std::array<std::array<Vireo::GUIButton, Controls::SLOTS>, PLAY_ACTIONS> slotButtons;
    Vireo::GUIButton resetButton;
    Vireo::GUIButton backButton;
    ButtonFocus focus;
    // The line under the list: what the last choice did, or what the screen waits for; in
    // English as the log has it, and as the player reads it.
    std::string message;
    Vireo::WideString shownMessage;
    // The screen to switch to once the fade covers the window; SCREEN_CONTROLS for none.
    ScreenId target = SCREEN_CONTROLS;

private:
    std::vector<Vireo::GUIButton*> Buttons();
    void PlaceButtons(Vireo::Engine& engine);
    void WriteCaptions(const Controls& controls);
    void TakeKey(Vireo::Engine& engine, Settings& settings);
    void React(Vireo::Engine& engine, Fade& fade, Settings& settings, bool confirmed);
    void Say(const char* line, std::initializer_list<std::string> english,
             std::initializer_list<std::string> shown);
    void Changed(Vireo::Engine& engine, Settings& settings);
    void SwitchWhenCovered(Vireo::Engine& engine, const Fade& fade);

    int waitingAction = -1;
    int waitingSlot = 0;
};

}  // namespace Tessaly
