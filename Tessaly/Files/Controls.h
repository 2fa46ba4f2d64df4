#pragma once

#include <SDL_keycode.h>  // Required for: SDL_Keycode

#include <array>
#include <string>

#include "Vireo/TextConversion.h"

namespace Vireo {
class ActionState;
class IniDocument;
}  // namespace Vireo

namespace Tessaly {

// The game's actions, the numbers the engine's action state knows them by. The first
// CHOSEN_ACTIONS have keys the player chooses; the menu moves follow the play directions.
enum GameAction : int {
    ACTION_UP,
    ACTION_DOWN,
    ACTION_LEFT,
    ACTION_RIGHT,
    ACTION_PORTAL,
    ACTION_PAUSE,
    ACTION_SCREENSHOT,
    ACTION_CONFIRM,
    ACTION_BACK,
    // The focus moves in menus: the play directions' keys, and the arrow keys whatever the
    // bindings, so a player who moved Up to another key still finds the way around a menu.
    ACTION_MENU_UP,
    ACTION_MENU_DOWN,
    ACTION_MENU_LEFT,
    ACTION_MENU_RIGHT,
};

// Actions whose keys the player chooses, and how many of them are played with (listed on the
// controls screen); Confirm and Back come after those.
constexpr int CHOSEN_ACTIONS = ACTION_BACK + 1;
constexpr int PLAY_ACTIONS = ACTION_SCREENSHOT + 1;

// The keys of each chosen action, two slots each, as kept in settings.ini under [controls]:
// "up = Up, W", in the key names SDL_GetKeyName writes and SDL_GetKeyFromName reads. A name
// that holds a comma or a double quote is written in double quotes, with a backslash before a
// quote or backslash inside ("\"Keypad ,\""); "" stands for an empty first slot before a key in
// the second; a key SDL has no name for (or whose name reads back as another key) is written
// "Scancode N". An action with no key at all is "up =". Pads are not chosen: their buttons are
// fixed.
class Controls {
public:
    static constexpr int SLOTS = 2;
    static constexpr const char* SECTION = "controls";
    // SDLK_UNKNOWN in a slot: no key there.
    using Keys = std::array<SDL_Keycode, SLOTS>;

    Controls() { Reset(); }

    // Every action back to its default keys.
    void Reset();
    static Keys Defaults(int action);
    // The key of the action in settings.ini ("up") and its caption on screen ("Up").
    static const char* IniName(int action);
    static const char* Caption(int action);
    // The caption in the player's language, for the screen; Caption stays English for the log.
    static Vireo::WideString ShownCaption(int action);
    // The key's name as the screen shows it and settings.ini holds it: SDL's name when that
    // reads back as the same key, otherwise "Scancode N"; empty for SDLK_UNKNOWN.
    static std::string KeyName(SDL_Keycode key);
    // The same as the player's keyboard labels it, for the screen: "Leertaste" for Space.
    static Vireo::WideString ShownKeyName(SDL_Keycode key);
    // "Up, W": the keys' names, empty slots left out, for the log and the screen.
    static std::string KeysText(const Keys& keys);
    // The keys as settings.ini holds them, which Read turns back into the same slots.
    static std::string KeysValue(const Keys& keys);

    // Puts key into the slot of action. A key that another action of the same kind (play, or
    // menu) has is taken from it, since one key cannot mean two things at once; returns that
    // action, or -1 when the key was free.
    int Assign(int action, int slot, SDL_Keycode key);

    // Takes the [controls] lines of document. An empty line leaves the action without keys. A
    // bad line (more than two keys, a name SDL does not know, a key another action already has)
    // is logged with its line and its action keeps the default.
    void Read(const Vireo::IniDocument& document);
    // Writes the lines that settings.ini must hold: those that differ from what is written,
    // and none for an action at its default that the file never named.
    void Write(Vireo::IniDocument& document) const;

    // Binds every action, the fixed keys and the pad's buttons and stick into actions, in
    // place of whatever it held.
    void ApplyTo(Vireo::ActionState& actions) const;

    std::array<Keys, CHOSEN_ACTIONS> keys{};

private:
    // The chosen action of the same kind as action that has key, other than action; -1 if none.
    int HolderOf(SDL_Keycode key, int action) const;
    void TakeChosenKeysFromDefaults(const std::array<bool, CHOSEN_ACTIONS>& chosen);
};

}  // namespace Tessaly
