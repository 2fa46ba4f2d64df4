/*
 * Lets the player give new keys to the game's actions and saves each change at once. A tick places
 * the buttons, handles input, rewrites the captions and, when leaving, swaps the screen. Input has
 * two modes told apart by waitingAction: below zero, the buttons and the focus react; otherwise
 * the next key pressed goes to the chosen slot. Messages are kept twice, in English for the log
 * and translated for drawing. Leaving only starts the fade and sets target, and the swap follows
 * once the fade has stopped rising.
 */
#include "Tessaly/Menus/ControlsScreen.h"

#include <SDL_mouse.h>  // Required for: SDL_BUTTON_LEFT

#include "Tessaly/Files/Settings.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/Fade.h"
#include "Vireo/CameraOff.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/TextConversion.h"
#include "Vireo/Translation.h"

namespace Tessaly {

using Vireo::Rect;

namespace {

using AssetKeys::SMALL_FONT;

constexpr int TITLE_ROW = 20;
constexpr int FIRST_ROW = 70;
constexpr int ROW_SPACING = 40;
constexpr int SLOT_WIDTH = 140;
constexpr int SLOT_GAP = 10;
constexpr int BUTTON_HEIGHT = 25;
constexpr int LABEL_GAP = 10;
constexpr int LABEL_DROP = 5;
constexpr int MESSAGE_GAP = 20;
constexpr int BOTTOM_MARGIN = 50;
constexpr int RESET_WIDTH = 140;
constexpr int BACK_WIDTH = 80;
const Vireo::Color LABEL_COLOR(0, 0, 0, 255);
const char16_t* const EMPTY_SLOT = u"-";

void StyleButton(Vireo::GUIButton& button) {
    button.fontKey = SMALL_FONT;
}

// Once per press, however long the button stays down.
bool Pressed(const Vireo::GUIButton& button, const Vireo::Engine& engine, bool confirmed) {
    // The mouse counts only over the button and confirmed only for the one in focus, so one
    // confirmation cannot set off several buttons.
    return (button.hovered && engine.mouse.IsButtonPressed(SDL_BUTTON_LEFT)) ||
           (button.focused && confirmed);
}

// The first key that went down in this tick; SDLK_UNKNOWN when none did.
SDL_Keycode KeyPressedNow(const Vireo::Engine& engine) {
    // The container's own order decides when two keys go down in one tick: one is returned and the
    // other ignored.
    for (const auto& entry : engine.keyboard.pressed) {
        if (entry.second) {
            return entry.first;
        }
    }
    return SDLK_UNKNOWN;
}

std::string Name(int action) {
    return Controls::Caption(action);
}

std::string ShownName(int action) {
    // Converted to UTF-8 so that it can fill the same char lines as the English name.
    return Vireo::WideToUtf8(Controls::ShownCaption(action));
}

// The lines under the keys, English in the log and the player's language on screen.
constexpr const char* NO_KEY_LINE = Vireo::TrMark("No key chosen for %s");
// Translators: a key, the action it was taken from, and the action it now does.
constexpr const char* MOVED_LINE = Vireo::TrMark("%s moved from %s to %s");
// Translators: a key and the action it now does.
constexpr const char* NOW_LINE = Vireo::TrMark("%s is now %s");
constexpr const char* RESET_LINE = Vireo::TrMark("Controls reset");
constexpr const char* WAITING_LINE = Vireo::TrMark("Press a key for %s (Escape cancels)");

}  // namespace

ControlsScreen::ControlsScreen() {
    for (auto& row : slotButtons) {
        for (Vireo::GUIButton& slot : row) {
            StyleButton(slot);
        }
    }
    StyleButton(resetButton);
    StyleButton(backButton);
    resetButton.SetText(Vireo::Tr("Reset controls"));
    backButton.SetText(Vireo::Tr("Back"));
}

// Slots action by action, then reset and back, which is the order the focus receives. The pointers
// lead to the screen's own buttons, not to copies.
std::vector<Vireo::GUIButton*> ControlsScreen::Buttons() {
    std::vector<Vireo::GUIButton*> buttons;
    for (auto& row : slotButtons) {
        for (Vireo::GUIButton& slot : row) {
            buttons.push_back(&slot);
        }
    }
    buttons.push_back(&resetButton);
    buttons.push_back(&backButton);
    return buttons;
}

// Runs every tick, so the layout follows the window's size. In a window 800 wide, slot 1 of action
// 2 sits at x = 400 + 150 = 550 and y = 70 + 80 = 150.
void ControlsScreen::PlaceButtons(Vireo::Engine& engine) {
    const int halfWidth = engine.display->GetWindowWidth() / 2;
    const int height = engine.display->GetWindowHeight();
    for (std::size_t action = 0; action < slotButtons.size(); ++action) {
        const int y = FIRST_ROW + static_cast<int>(action) * ROW_SPACING;
        for (std::size_t slot = 0; slot < Controls::SLOTS; ++slot) {
            const int x = halfWidth + static_cast<int>(slot) * (SLOT_WIDTH + SLOT_GAP);
            slotButtons[action][slot].SetRect(Rect(x, y, SLOT_WIDTH, BUTTON_HEIGHT));
        }
    }
    // The two buttons leave 50 pixels on either side of the centre: at a width of 800, reset spans
    // 210 to 350 and back starts at 450.
    resetButton.SetRect(
        Rect(halfWidth - RESET_WIDTH - 50, height - BOTTOM_MARGIN, RESET_WIDTH, BUTTON_HEIGHT));
    backButton.SetRect(Rect(halfWidth + 50, height - BOTTOM_MARGIN, BACK_WIDTH, BUTTON_HEIGHT));
    // Updated only after every rectangle is set, so no button works with last tick's place.
    for (Vireo::GUIButton* button : Buttons()) {
        button->Update(engine);
    }
}

// Rewrites every slot from the controls, so a key that moved away from another action, or a reset,
// shows without any tracking of what changed.
void ControlsScreen::WriteCaptions(const Controls& controls) {
    for (std::size_t action = 0; action < slotButtons.size(); ++action) {
        for (std::size_t slot = 0; slot < Controls::SLOTS; ++slot) {
            const SDL_Keycode key = controls.keys[action][slot];
            // A waitingAction of -1 matches no row, so a waitingSlot left from an earlier wait
            // does no harm.
            const bool waiting =
                static_cast<int>(action) == waitingAction && static_cast<int>(slot) == waitingSlot;
            Vireo::GUIButton& button = slotButtons[action][slot];
            if (waiting) {
                button.SetText(u"...");
            } else if (key == SDLK_UNKNOWN) {
                button.SetText(EMPTY_SLOT);
            } else {
                button.SetText(Controls::ShownKeyName(key));
            }
        }
    }
}

// Fills one line twice, so both lists must hold the same items in the order of the line's %s
// marks.
void ControlsScreen::Say(const char* line, std::initializer_list<std::string> english,
                         std::initializer_list<std::string> shown) {
    message = Vireo::FillText(line, english);
    shownMessage = Vireo::TrFill(line, shown);
}

// Call after settings.controls has changed: the engine's actions take the new keys at once, and
// the file keeps them.
void ControlsScreen::Changed(Vireo::Engine& engine, Settings& settings) {
    settings.controls.ApplyTo(engine.actions);
    settings.Save();
}

// Every key counts here, the menu's own among them: Return, the arrows and the letters of the
// other actions are all keys a player may want. Only Escape is kept back, to get out.
void ControlsScreen::TakeKey(Vireo::Engine& engine, Settings& settings) {
    const SDL_Keycode key = KeyPressedNow(engine);
    // B on a pad refuses the wait as Escape does: a pad has no keys to give.
    const bool refused = key == SDLK_ESCAPE || engine.actions.IsPressed(ACTION_BACK);
    // The wait goes on until a key or a refusal comes. The pad's refusal brings no key, so an
    // unknown key alone does not settle it.
    if (key == SDLK_UNKNOWN && !refused) {
        return;
    }
    // The action is copied before the wait is ended, because both outcomes below still need it.
    const int action = waitingAction;
    waitingAction = -1;
    if (refused) {
        Say(NO_KEY_LINE, {Name(action)}, {ShownName(action)});
        return;
    }
    // from is the action that lost the key, or negative when none did, and picks the line to show.
    const int from = settings.controls.Assign(action, waitingSlot, key);
    const std::string keyName = Controls::KeyName(key);
    const std::string shownKey = Vireo::WideToUtf8(Controls::ShownKeyName(key));
    if (from >= 0) {
        Say(MOVED_LINE, {keyName, Name(from), Name(action)},
            {shownKey, ShownName(from), ShownName(action)});
    } else {
        Say(NOW_LINE, {keyName, Name(action)}, {shownKey, ShownName(action)});
    }
    // Must follow Say, which fills message.
    Vireo::Log::Write("Controls: " + message);
    Changed(engine, settings);
}

// Handles at most one choice a tick, leaving first, then reset, then the slots.
void ControlsScreen::React(Vireo::Engine& engine, Fade& fade, Settings& settings, bool confirmed) {
    if (Pressed(backButton, engine, confirmed) || engine.actions.IsPressed(ACTION_BACK)) {
        fade.active = true;
        target = SCREEN_OPTIONS;
        // Cleared so that an old line does not greet the player on the next visit.
        message.clear();
        shownMessage.clear();
        return;
    }
    if (Pressed(resetButton, engine, confirmed)) {
        settings.controls.Reset();
        Say(RESET_LINE, {}, {});
        Vireo::Log::Write("Controls: " + message);
        Changed(engine, settings);
        return;
    }
    for (std::size_t action = 0; action < slotButtons.size(); ++action) {
        for (std::size_t slot = 0; slot < Controls::SLOTS; ++slot) {
            if (Pressed(slotButtons[action][slot], engine, confirmed)) {
                // Setting waitingAction is what switches Update over to TakeKey.
                waitingAction = static_cast<int>(action);
                waitingSlot = static_cast<int>(slot);
                Say(WAITING_LINE, {Name(waitingAction)}, {ShownName(waitingAction)});
                return;
            }
        }
    }
}

// A target of SCREEN_CONTROLS means that nobody has asked to leave.
void ControlsScreen::SwitchWhenCovered(Vireo::Engine& engine, const Fade& fade) {
    if (fade.rising || target == SCREEN_CONTROLS) {
        return;
    }
    // Replaces the top of the screen stack, so whatever lies beneath stays. Resetting target
    // afterwards keeps the next visit from leaving at once.
    engine.screens.back() = target;
    target = SCREEN_CONTROLS;
}

void ControlsScreen::Update(Vireo::Engine& engine, Fade& fade, Settings& settings) {
    PlaceButtons(engine);
    // No input is taken during a fade, so a press cannot change keys while the screen is on its
    // way out.
    if (!fade.active) {
        // The key that chose a slot was pressed in the tick that started the wait; the wait
        // takes keys from the next tick on.
        if (waitingAction >= 0) {
            TakeKey(engine, settings);
        } else {
            // The focus rests during a wait; otherwise an arrow or Return meant for a slot would
            // also work the menu.
            const bool confirmed = focus.Update(engine, Buttons());
            React(engine, fade, settings, confirmed);
        }
    }
    // Written after the input, so a key taken in this tick already shows in this tick's captions.
    WriteCaptions(settings.controls);
    // Outside the fade check above, because the swap is due while the fade is still active.
    SwitchWhenCovered(engine, fade);
}

void ControlsScreen::Draw(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const int halfWidth = display.GetWindowWidth() / 2;
    Vireo::Font* font = engine.fonts.GetFont(SMALL_FONT);
    // Named so that it lasts until Draw returns; an unnamed one would be gone before the first
    // text is drawn.
    const Vireo::CameraOff windowPixels(display);
    display.DrawText(font, Vireo::Tr("Controls"), Rect(halfWidth, TITLE_ROW, 0, 0), LABEL_COLOR,
                     Vireo::ALIGN_CENTER);
    for (std::size_t action = 0; action < slotButtons.size(); ++action) {
        // The same row formula as in PlaceButtons: change both together, or the labels drift away
        // from their slots.
        const int y = FIRST_ROW + static_cast<int>(action) * ROW_SPACING;
        display.DrawText(font, Controls::ShownCaption(static_cast<int>(action)),
                         Rect(halfWidth - LABEL_GAP, y + LABEL_DROP, 0, 0), LABEL_COLOR,
                         Vireo::ALIGN_RIGHT);
        for (Vireo::GUIButton& slot : slotButtons[action]) {
            slot.Draw(engine);
        }
    }
    // One spacing below the last row plus the gap: 6 actions would give 70 + 240 + 20 = 330.
    const int messageRow = FIRST_ROW + PLAY_ACTIONS * ROW_SPACING + MESSAGE_GAP;
    if (!shownMessage.empty()) {
        display.DrawText(font, shownMessage, Rect(halfWidth, messageRow, 0, 0), LABEL_COLOR,
                         Vireo::ALIGN_CENTER);
    }
    resetButton.Draw(engine);
    backButton.Draw(engine);
}

}  // namespace Tessaly
