/*
 * Keeps one button of a list focused and turns keys and pointer into focus moves and clicks.
 * Update first clears the old marks and repairs an index that no longer fits, then lets a moved
 * pointer claim the focus, then applies the direction actions, and last marks the winner and
 * handles Confirm. Because the keys come after the pointer, they start from the button it has just
 * chosen. Pressed reads the marks Update leaves, so it belongs after Update in the same tick.
 */
#include "Tessaly/UI/ButtonFocus.h"

#include <SDL_mouse.h>  // Required for: SDL_BUTTON_LEFT

#include <cstdlib>  // Required for: std::abs()
#include <limits>

#include "Tessaly/Files/Controls.h"
#include "Vireo/Engine.h"

namespace Tessaly {

namespace {

bool Usable(const Vireo::GUIButton* button) {
    return button != nullptr && button->enabled && button->visible;
}

int CenterX(const Vireo::GUIButton& button) {
    return button.box.x + button.box.w / 2;
}

int CenterY(const Vireo::GUIButton& button) {
    return button.box.y + button.box.h / 2;
}

int FirstUsable(const std::vector<Vireo::GUIButton*>& buttons) {
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (Usable(buttons[index])) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// Buttons off to the side count as further away than buttons straight ahead, so Down in a
// column never jumps sideways past the button below; but the next row counts as nearer than
// one further on straight ahead, so Down from a wide button reaches the row under it.
constexpr int AHEAD_WEIGHT = 2;
constexpr int SIDEWAYS_WEIGHT = 3;

}  // namespace

// The size comes from the button itself, so a caption set later leaves the button off centre until
// it is placed again.
void ButtonFocus::PlaceCentred(Vireo::GUIButton& button, int centerX, int centerY) {
    button.SetRect(Vireo::Rect(centerX - button.position.w / 2, centerY - button.position.h / 2,
                               button.position.w, button.position.h));
}

void ButtonFocus::PlaceColumn(const std::vector<Vireo::GUIButton*>& buttons, int centerX,
                              int firstCenterY, int spacing) {
    int centerY = firstCenterY;
    for (Vireo::GUIButton* button : buttons) {
        PlaceCentred(*button, centerX, centerY);
        // Spacing runs from centre to centre, so buttons of different heights still stand evenly,
        // but a spacing below their height makes them overlap.
        centerY += spacing;
    }
}

// The index from must be valid, which Update makes sure of before it calls.
int ButtonFocus::Nearest(const std::vector<Vireo::GUIButton*>& buttons, int from, int dx, int dy) {
    const Vireo::GUIButton& origin = *buttons[static_cast<std::size_t>(from)];
    int best = -1;
    long long bestScore = std::numeric_limits<long long>::max();
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const Vireo::GUIButton* candidate = buttons[index];
        if (static_cast<int>(index) == from || !Usable(candidate)) {
            continue;
        }
        const int vx = CenterX(*candidate) - CenterX(origin);
        const int vy = CenterY(*candidate) - CenterY(origin);
        // The offset projected onto the direction: for Down (0, 1) it is just vy. Zero or less
        // means level with the origin or behind it, so the focus never wraps round at the end of a
        // column.
        const long long ahead = static_cast<long long>(vx) * dx + static_cast<long long>(vy) * dy;
        if (ahead <= 0) {
            continue;
        }
        const long long sideways = std::abs(dx != 0 ? vy : vx);
        // A button 100 pixels straight ahead scores 200; one 50 ahead and 30 aside scores 100 + 90
        // = 190 and wins, but at 40 aside it scores 220 and loses.
        const long long score = AHEAD_WEIGHT * ahead + SIDEWAYS_WEIGHT * sideways;
        // Strictly less, so of two equal scores the earlier button in the list stays chosen.
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(index);
        }
    }
    return best;
}

void ButtonFocus::FollowPointer(const Vireo::Engine& engine,
                                const std::vector<Vireo::GUIButton*>& buttons) {
    // The stored position starts at -1, -1, so a pointer already inside the window counts as moved
    // on the first call.
    const bool moved = engine.mouse.x != pointerX || engine.mouse.y != pointerY;
    pointerX = engine.mouse.x;
    pointerY = engine.mouse.y;
    if (!moved) {
        // A pointer resting on a button must not take the focus back from the keys.
        return;
    }
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (buttons[index]->hovered) {
            focused = static_cast<int>(index);
        }
    }
}

// The Confirm half also asks for clicked, which Update leaves unset while Alt is held, so
// Alt+Enter does not count as a press.
bool ButtonFocus::Pressed(const Vireo::GUIButton& button, const Vireo::Engine& engine) {
    return (button.hovered && engine.mouse.IsButtonPressed(SDL_BUTTON_LEFT)) ||
           (button.focused && engine.actions.IsPressed(ACTION_CONFIRM) && button.clicked);
}

bool ButtonFocus::Update(Vireo::Engine& engine, const std::vector<Vireo::GUIButton*>& buttons) {
    for (Vireo::GUIButton* button : buttons) {
        button->focused = false;
    }
    // The range is tested before the element is read, since the list may be shorter than at the
    // last Update.
    if (focused < 0 || focused >= static_cast<int>(buttons.size()) ||
        !Usable(buttons[static_cast<std::size_t>(focused)])) {
        const int first = FirstUsable(buttons);
        // With nothing usable (a fade running) the focus waits where it was.
        if (first < 0) {
            // The pointer's position is not recorded on this path, so a move made meanwhile still
            // counts at the next full Update.
            return false;
        }
        focused = first;
    }
    FollowPointer(engine, buttons);
    const Vireo::ActionState& actions = engine.actions;
    struct Move {
        int action;
        int dx;
        int dy;
    };
    constexpr Move MOVES[] = {{ACTION_MENU_UP, 0, -1},
                              {ACTION_MENU_DOWN, 0, 1},
                              {ACTION_MENU_LEFT, -1, 0},
                              {ACTION_MENU_RIGHT, 1, 0}};
    // Each pressed direction starts from where the one before it ended, so Down and Right in one
    // tick make two moves.
    for (const Move& move : MOVES) {
        if (actions.IsPressed(move.action)) {
            const int next = Nearest(buttons, focused, move.dx, move.dy);
            focused = next >= 0 ? next : focused;
        }
    }
    Vireo::GUIButton& button = *buttons[static_cast<std::size_t>(focused)];
    button.focused = true;
    // Alt+Enter switches fullscreen; it presses nothing.
    const bool alt = engine.keyboard.IsKeyHeld(SDLK_LALT) || engine.keyboard.IsKeyHeld(SDLK_RALT);
    if (actions.IsPressed(ACTION_CONFIRM) && !alt) {
        button.clicked = true;
        return true;
    }
    return false;
}

}  // namespace Tessaly
