#pragma once

#include <vector>

#include "Vireo/GUIButton.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

// The one focused button of a screen, for players without a mouse: the menu direction actions
// move the focus to the nearest usable button that way (so a column, a row and a grid all work
// alike), Confirm presses it, and moving the pointer onto a button focuses that one. Usable
// means enabled and visible. The buttons are the owner's; they must outlive each Update.
class ButtonFocus {
public:
    // Centres each button on centerX, the first at firstCenterY and each next spacing lower.
    // Buttons keep their size, so the captions' sizes must be known (an Update) before.
    static void PlaceColumn(const std::vector<Vireo::GUIButton*>& buttons, int centerX,
                            int firstCenterY, int spacing);
    static void PlaceCentred(Vireo::GUIButton& button, int centerX, int centerY);
    // Once per press, however long the button stays down: a left press on it, or Confirm while
    // it has the focus. For buttons that act on the press rather than on the release.
    static bool Pressed(const Vireo::GUIButton& button, const Vireo::Engine& engine);

    // One tick, after the buttons' own Update: moves the focus, marks the focused button, and
    // on Confirm sets its clicked as a click would. The focus stays on buttons, in the given
    // order, and a focused button that became unusable hands it to the first usable one.
    // Returns true when Confirm pressed the focused button in this tick.
    bool Update(Vireo::Engine& engine, const std::vector<Vireo::GUIButton*>& buttons);

    // Index into the buttons of the last Update.
    int focused = 0;

private:
    // The usable button nearest to the focused one in direction (dx, dy); -1 when none.
    static int Nearest(const std::vector<Vireo::GUIButton*>& buttons, int from, int dx, int dy);
    void FollowPointer(const Vireo::Engine& engine, const std::vector<Vireo::GUIButton*>& buttons);

    int pointerX = -1;
    int pointerY = -1;
};

}  // namespace Tessaly
