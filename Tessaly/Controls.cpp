/*
 * Keeps the keys chosen for the game's actions, reads and writes them as text in the settings
 * document, and turns them into bindings. The shared state is the keys table, indexed by action
 * number, where SDLK_UNKNOWN marks an empty slot. Read starts from the defaults, lays the
 * document's lines over them and then settles keys held twice; Assign makes a single change. Both
 * ask HolderOf who has a key already. Neither touches the live bindings, so a change takes effect
 * once ApplyTo has run.
 */
#include "Tessaly/Controls.h"

#include <optional>
#include <vector>

#include "Vireo/ActionState.h"
#include "Vireo/IniDocument.h"
#include "Vireo/Log.h"

namespace Tessaly {

namespace {

struct ActionInfo {
    const char* iniName;
    const char16_t* caption;
    Controls::Keys defaults;
};

// Indexed by action number, so the rows must stand in the order of the action constants; a missing
// row would get null names and no keys. Changing an iniName leaves a player's existing line for
// that action unread.
constexpr ActionInfo ACTIONS[CHOSEN_ACTIONS] = {
    {"up", u"Up", {SDLK_UP, SDLK_w}},
    {"down", u"Down", {SDLK_DOWN, SDLK_s}},
    {"left", u"Left", {SDLK_LEFT, SDLK_a}},
    {"right", u"Right", {SDLK_RIGHT, SDLK_d}},
    {"portal", u"Portal", {SDLK_g, SDLK_SPACE}},
    {"pause", u"Pause", {SDLK_ESCAPE, SDLK_p}},
    {"screenshot", u"Screenshot", {SDLK_F2, SDLK_UNKNOWN}},
    {"confirm", u"Confirm", {SDLK_RETURN, SDLK_KP_ENTER}},
    {"back", u"Back", {SDLK_ESCAPE, SDLK_UNKNOWN}},
};

// Parts the actions into two groups. HolderOf looks for a clash inside one group, so a key may
// serve a play action and one of the others at the same time. The test is on the number, so the
// play actions must be numbered first.
bool IsPlayAction(int action) {
    return action < PLAY_ACTIONS;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    // The last search cannot fail once the first has found something. For "  Up " first is 2 and
    // the last match is 3, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "Up, W" into its names. The comma key is named "," itself, so a comma counts as a separator
// only after the first character of a name: ", , W" is the comma key and W.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < text.size()) {
        // In ", , W" the search starts at 1 and finds the comma at 2, so the first name is "," and
        // the next one starts at 4.
        const std::size_t comma = text.find(',', start + 1);
        // Without a further comma the count is far larger than the text, and substr stops at the
        // end.
        names.push_back(Trimmed(text.substr(start, comma - start)));
        if (comma == std::string::npos) {
            break;
        }
        start = text.find_first_not_of(" \t", comma + 1);
        if (start == std::string::npos) {
            // A trailing comma still yields a name, an empty one, so that Read refuses "Up,"
            // instead of taking it for "Up".
            names.push_back("");
            break;
        }
    }
    return names;
}

struct Binding {
    int action;
    SDL_GameControllerButton button;
    SDL_GameControllerAxis axis;
    int direction;
};

// ApplyTo walks this table, MENU_ARROWS and the menu actions with one index, so they must share
// the order up, down, left, right. SDL's vertical stick axis grows downwards, which makes up the
// negative side.
constexpr Binding PAD_DIRECTIONS[] = {
    {ACTION_UP, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_AXIS_LEFTY,
     Vireo::ActionState::NEGATIVE},
    {ACTION_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_AXIS_LEFTY,
     Vireo::ActionState::POSITIVE},
    {ACTION_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_AXIS_LEFTX,
     Vireo::ActionState::NEGATIVE},
    {ACTION_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_AXIS_LEFTX,
     Vireo::ActionState::POSITIVE},
};

constexpr SDL_Keycode MENU_ARROWS[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};

}  // namespace

void Controls::Reset() {
    for (int action = 0; action < CHOSEN_ACTIONS; ++action) {
        keys[static_cast<std::size_t>(action)] = Defaults(action);
    }
}

Controls::Keys Controls::Defaults(int action) {
    return ACTIONS[action].defaults;
}

const char* Controls::IniName(int action) {
    return ACTIONS[action].iniName;
}

const char16_t* Controls::Caption(int action) {
    return ACTIONS[action].caption;
}

// Empty slots are left out: a lone W in the second slot is written as "W" and comes back in the
// first.
std::string Controls::KeysText(const Keys& slots) {
    std::string text;
    for (const SDL_Keycode key : slots) {
        if (key != SDLK_UNKNOWN) {
            text += (text.empty() ? "" : ", ") + std::string(SDL_GetKeyName(key));
        }
    }
    return text;
}

// Returns the lowest-numbered other action of the same group that has the key, or -1. An empty
// slot compares equal to SDLK_UNKNOWN.
int Controls::HolderOf(SDL_Keycode key, int action) const {
    for (int other = 0; other < CHOSEN_ACTIONS; ++other) {
        if (other == action || IsPlayAction(other) != IsPlayAction(action)) {
            continue;
        }
        for (const SDL_Keycode held : keys[static_cast<std::size_t>(other)]) {
            if (held == key) {
                return other;
            }
        }
    }
    return -1;
}

// Returns the action that lost the key, or -1 when none did or an index is out of range. With the
// defaults, giving D to slot 1 of up takes it from right, which keeps its arrow, replaces W and
// returns right's number.
int Controls::Assign(int action, int slot, SDL_Keycode key) {
    if (action < 0 || action >= CHOSEN_ACTIONS || slot < 0 || slot >= SLOTS) {
        return -1;
    }
    const int holder = HolderOf(key, action);
    if (holder >= 0) {
        for (SDL_Keycode& held : keys[static_cast<std::size_t>(holder)]) {
            if (held == key) {
                held = SDLK_UNKNOWN;
            }
        }
    }
    Keys& own = keys[static_cast<std::size_t>(action)];
    // The same key in both slots of one action would only hide the other slot.
    for (SDL_Keycode& held : own) {
        if (held == key) {
            held = SDLK_UNKNOWN;
        }
    }
    // Stored last, because the loop above would otherwise clear it again.
    own[static_cast<std::size_t>(slot)] = key;
    return holder;
}

void Controls::Read(const Vireo::IniDocument& document) {
    // The defaults go in first, so a missing or refused line needs no more than a continue, and
    // HolderOf has a full table to search.
    Reset();
    std::array<bool, CHOSEN_ACTIONS> chosen{};
    for (int action = 0; action < CHOSEN_ACTIONS; ++action) {
        const std::optional<Vireo::IniDocument::Value> value =
            document.Get(SECTION, IniName(action));
        if (!value) {
            continue;
        }
        const std::string where =
            "settings.ini line " + std::to_string(value->line) + ": " + IniName(action) + " ";
        const std::string fallback = "; " + KeysText(Defaults(action)) + " is used";
        const std::vector<std::string> names = SplitNames(value->text);
        if (names.empty() || names.size() > SLOTS) {
            Vireo::Log::WriteWarning(where + "\"" + value->text + "\" must be one or two keys" +
                                     fallback);
            continue;
        }
        // Filled aside and copied over once the whole line has passed, so a bad second name does
        // not leave half a line in the table.
        Keys read{SDLK_UNKNOWN, SDLK_UNKNOWN};
        std::string problem;
        for (std::size_t slot = 0; slot < names.size() && problem.empty(); ++slot) {
            const SDL_Keycode key =
                names[slot].empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(names[slot].c_str());
            if (key == SDLK_UNKNOWN) {
                problem = "key \"" + names[slot] + "\" is unknown";
            } else if (const int holder = HolderOf(key, action); holder >= 0 && holder < action) {
                // Only a holder earlier in the list refuses the key; a later one has not had its
                // line read yet. With "up = D" and "right = D", up gets D, right's line is
                // refused, and the final pass takes D out of right's defaults.
                problem = "key " + names[slot] + " is already " + IniName(holder) + "'s";
            } else {
                read[slot] = key;
            }
        }
        if (!problem.empty()) {
            Vireo::Log::WriteWarning(where + problem + fallback);
            continue;
        }
        keys[static_cast<std::size_t>(action)] = read;
        chosen[static_cast<std::size_t>(action)] = true;
    }
    TakeChosenKeysFromDefaults(chosen);
}

// "up = D" written by hand leaves Right with its default D as well; the key the player named
// wins, as it would on the controls screen.
void Controls::TakeChosenKeysFromDefaults(const std::array<bool, CHOSEN_ACTIONS>& chosen) {
    for (int action = 0; action < CHOSEN_ACTIONS; ++action) {
        if (!chosen[static_cast<std::size_t>(action)]) {
            continue;
        }
        for (const SDL_Keycode key : keys[static_cast<std::size_t>(action)]) {
            const int holder = key != SDLK_UNKNOWN ? HolderOf(key, action) : -1;
            // A holder whose own line was accepted keeps its keys; the pass takes from defaults
            // alone.
            if (holder < 0 || chosen[static_cast<std::size_t>(holder)]) {
                continue;
            }
            for (SDL_Keycode& held : keys[static_cast<std::size_t>(holder)]) {
                if (held == key) {
                    held = SDLK_UNKNOWN;
                }
            }
        }
    }
}

void Controls::Write(Vireo::IniDocument& document) const {
    for (int action = 0; action < CHOSEN_ACTIONS; ++action) {
        const Keys& own = keys[static_cast<std::size_t>(action)];
        const std::string text = KeysText(own);
        const std::optional<Vireo::IniDocument::Value> written =
            document.Get(SECTION, IniName(action));
        // An action without a line gets one only when its keys differ from the defaults. An
        // existing line is compared as text, so "Up,W" is rewritten as "Up, W" though the keys are
        // the same.
        const bool changed = written ? written->text != text : own != Defaults(action);
        if (changed) {
            document.Set(SECTION, IniName(action), text);
        }
    }
}

void Controls::ApplyTo(Vireo::ActionState& actions) const {
    actions.ClearBindings();
    for (int action = 0; action < CHOSEN_ACTIONS; ++action) {
        for (const SDL_Keycode key : keys[static_cast<std::size_t>(action)]) {
            if (key != SDLK_UNKNOWN) {
                actions.BindKey(action, key);
            }
        }
    }
    // Menus answer Return, Escape and the arrows whatever the player chose.
    actions.BindKey(ACTION_CONFIRM, SDLK_RETURN);
    actions.BindKey(ACTION_BACK, SDLK_ESCAPE);
    for (int direction = 0; direction < 4; ++direction) {
        const Binding& pad = PAD_DIRECTIONS[direction];
        // Relies on the four menu directions being numbered in a row: direction 2 is left, so
        // ACTION_MENU_UP + 2 must be the menu's left.
        const int menuAction = ACTION_MENU_UP + direction;
        for (const SDL_Keycode key : keys[static_cast<std::size_t>(pad.action)]) {
            if (key != SDLK_UNKNOWN) {
                actions.BindKey(menuAction, key);
            }
        }
        // With the default keys this arrow was already bound in the loop above, so BindKey has to
        // bear the same pair twice.
        actions.BindKey(menuAction, MENU_ARROWS[direction]);
        // The pad moves both the player and the menu selection, through the same button and stick
        // side.
        for (const int action : {pad.action, menuAction}) {
            actions.BindPadButton(action, pad.button);
            actions.BindPadAxis(action, pad.axis, pad.direction);
        }
    }
    // Pad buttons are fixed here and have no part in Read or Write. A serves both portal and
    // confirm, so which one counts is up to the screen that asks.
    actions.BindPadButton(ACTION_PORTAL, SDL_CONTROLLER_BUTTON_A);
    actions.BindPadButton(ACTION_CONFIRM, SDL_CONTROLLER_BUTTON_A);
    actions.BindPadButton(ACTION_BACK, SDL_CONTROLLER_BUTTON_B);
    actions.BindPadButton(ACTION_PAUSE, SDL_CONTROLLER_BUTTON_START);
}

}  // namespace Tessaly
