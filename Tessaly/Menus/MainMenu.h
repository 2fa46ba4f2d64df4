#pragma once

#include <cstdint>

#include "Tessaly/UI/ButtonFocus.h"
#include "Tessaly/UI/ScreenId.h"
#include "Vireo/GUIButton.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class Fade;

// The title screen: background, logo, "Play", "Level Editor", "Options", "Levels" and "Quit", a
// version line and a notice line. A choice covers the window with the screen fade and fades the
// title music out; the chosen screen goes on top once the window is covered. "Quit" asks SDL to
// quit, so the program ends as when the window is closed.
class MainMenu {
public:
    MainMenu();

    // Sizes and places the buttons for the current window. Called when the splash ends.
    void Init(Vireo::Engine& engine);

    // One tick while the menu is on top; fade is the screen manager's.
    void Update(Fade& fade, Vireo::Engine& engine);

    void Draw(Vireo::Engine& engine);

    // Nothing here moves by itself: the picture changes only with input and window events,
    // which are drawn anyway, so between them the last frame stands.
    bool PictureIsStill() const { return true; }

    Vireo::GUIButton playButton;
    Vireo::GUIButton editorButton;
    Vireo::GUIButton optionsButton;
    Vireo::GUIButton levelsButton;
    Vireo::GUIButton quitButton;
    ButtonFocus focus;
    // The screen being switched to; SCREEN_MAIN_MENU while no switch is pending.
    ScreenId target = SCREEN_MAIN_MENU;
    // "Quit" has asked SDL to quit; the main loop ends at the end of the next tick.
    bool quitRequested = false;

private:
    // Top to bottom, the order the focus moves in.
    std::vector<Vireo::GUIButton*> Buttons();
    void PlaceButtons(int halfWindowWidth);
    void UpdateButtons(Vireo::Engine& engine);
    void SetButtonsEnabled(bool enabled);
    void SwitchWhenCovered(Fade& fade, Vireo::Engine& engine);
    void Choose(ScreenId screen, Fade& fade);
};

}  // namespace Tessaly
