#include "Tessaly/Files/Controls.h"

#include <SDL_stdinc.h>  // Required for: SDL_strncasecmp()

#include <optional>
#include <string>
#include <vector>

#include "Vireo/ActionState.h"
#include "Vireo/IniDocument.h"
#include "Vireo/Log.h"
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

struct ActionInfo {
    const char* iniName;
    const char* caption;
    Controls::Keys defaults;
};

// The actions' names are translated apart from the buttons' words: "Back" the action and
// "Back" the button may read differently. The table spells the context out, as xgettext reads
// only what is written there.
constexpr const char* ACTION_CONTEXT = "action";

// Translators: the names of the actions a key can be chosen for, on the controls screen.
constexpr ActionInfo ACTIONS[CHOSEN_ACTIONS] = {
    {"up", Vireo::TrMarkIn("action", "Up"), {SDLK_UP, SDLK_w}},
    {"down", Vireo::TrMarkIn("action", "Down"), {SDLK_DOWN, SDLK_s}},
    {"left", Vireo::TrMarkIn("action", "Left"), {SDLK_LEFT, SDLK_a}},
    {"right", Vireo::TrMarkIn("action", "Right"), {SDLK_RIGHT, SDLK_d}},
    {"portal", Vireo::TrMarkIn("action", "Portal"), {SDLK_g, SDLK_SPACE}},
    {"pause", Vireo::TrMarkIn("action", "Pause"), {SDLK_ESCAPE, SDLK_p}},
    {"screenshot", Vireo::TrMarkIn("action", "Screenshot"), {SDLK_F2, SDLK_UNKNOWN}},
    {"confirm", Vireo::TrMarkIn("action", "Confirm"), {SDLK_RETURN, SDLK_KP_ENTER}},
    {"back", Vireo::TrMarkIn("action", "Back"), {SDLK_ESCAPE, SDLK_UNKNOWN}},
};

bool IsPlayAction(int action) {
    return action < PLAY_ACTIONS;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// How a key SDL has no name for is written: "Scancode 135".
constexpr const char* SCANCODE_PREFIX = "Scancode ";

// A name as a [controls] value writes it. A quoted "" is an empty slot; a bare empty name is a
// mistake, such as the end of "Right,".
struct WrittenName {
    std::string text;
    bool quoted = false;
};

// Reads the quoted name that opens at text[open] into name, and sets next to the comma after
// it (npos at the end). False when the quotes do not make a whole name there: no closing
// quote, or more than spaces before the next comma.
bool ReadQuoted(const std::string& text, std::size_t open, std::string& name, std::size_t& next) {
    std::string unquoted;
    std::size_t at = open + 1;
    for (; at < text.size() && text[at] != '"'; ++at) {
        if (text[at] == '\\' && at + 1 < text.size()) {
            ++at;
        }
        unquoted += text[at];
    }
    if (at >= text.size()) {
        return false;
    }
    next = text.find_first_not_of(" \t", at + 1);
    if (next != std::string::npos && text[next] != ',') {
        return false;
    }
    name = unquoted;
    return true;
}

// "Up, W" into its names. A name may be quoted; a bare one is what files from before quoting
// hold, where the comma key was named "," itself, so there a comma counts as a separator only
// after the first character of a name: ", , W" is the comma key and W, and "\", W" the double
// quote key and W.
std::vector<WrittenName> SplitNames(const std::string& text) {
    std::vector<WrittenName> names;
    std::size_t start = text.find_first_not_of(" \t");
    while (start != std::string::npos) {
        WrittenName name;
        std::size_t comma = std::string::npos;
        name.quoted = text[start] == '"' && ReadQuoted(text, start, name.text, comma);
        if (!name.quoted) {
            comma = text.find(',', start + 1);
            name.text = Trimmed(text.substr(start, comma - start));
        }
        names.push_back(name);
        if (comma == std::string::npos) {
            break;
        }
        start = text.find_first_not_of(" \t", comma + 1);
        if (start == std::string::npos) {
            names.push_back(WrittenName{});
        }
    }
    return names;
}

// The key of "Scancode N"; SDLK_UNKNOWN for anything else.
SDL_Keycode KeyOfScancodeName(const std::string& name) {
    const std::size_t prefix = std::char_traits<char>::length(SCANCODE_PREFIX);
    if (name.size() <= prefix || name.size() > prefix + 3 ||
        SDL_strncasecmp(name.c_str(), SCANCODE_PREFIX, prefix) != 0) {
        return SDLK_UNKNOWN;
    }
    int scancode = 0;
    for (std::size_t at = prefix; at < name.size(); ++at) {
        if (name[at] < '0' || name[at] > '9') {
            return SDLK_UNKNOWN;
        }
        scancode = scancode * 10 + (name[at] - '0');
    }
    return scancode < SDL_NUM_SCANCODES ? SDL_SCANCODE_TO_KEYCODE(scancode) : SDLK_UNKNOWN;
}

SDL_Keycode KeyFromName(const std::string& name) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    return key != SDLK_UNKNOWN ? key : KeyOfScancodeName(name);
}

// A name the bare form would split or take for a quoted one goes in quotes; so does the empty
// name of an empty slot.
std::string QuotedIfNeeded(const std::string& name) {
    if (!name.empty() && name.find_first_of(",\"") == std::string::npos) {
        return name;
    }
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

struct Binding {
    int action;
    SDL_GameControllerButton button;
    SDL_GameControllerAxis axis;
    int direction;
};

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

const char* Controls::Caption(int action) {
    return ACTIONS[action].caption;
}

Vireo::WideString Controls::ShownCaption(int action) {
    return Vireo::TrIn(ACTION_CONTEXT, ACTIONS[action].caption);
}

std::string Controls::KeyName(SDL_Keycode key) {
    if (key == SDLK_UNKNOWN) {
        return "";
    }
    const std::string name = SDL_GetKeyName(key);
    // Some scancodes' names belong to other keys too ("A" is the letter's as well), and those
    // would come back as the other key.
    if (!name.empty() && SDL_GetKeyFromName(name.c_str()) == key) {
        return name;
    }
    if ((key & SDLK_SCANCODE_MASK) != 0) {
        return SCANCODE_PREFIX + std::to_string(key & ~SDLK_SCANCODE_MASK);
    }
    return name;
}

Vireo::WideString Controls::ShownKeyName(SDL_Keycode key) {
    // Translators: the names of keys, as the keyboards of your language label them; the
    // letters, digits and F keys stay as they are.
    static constexpr const char* NAMED_KEYS[] = {
        Vireo::TrMarkIn("key", "Up"),          Vireo::TrMarkIn("key", "Down"),
        Vireo::TrMarkIn("key", "Left"),        Vireo::TrMarkIn("key", "Right"),
        Vireo::TrMarkIn("key", "Space"),       Vireo::TrMarkIn("key", "Return"),
        Vireo::TrMarkIn("key", "Escape"),      Vireo::TrMarkIn("key", "Backspace"),
        Vireo::TrMarkIn("key", "Tab"),         Vireo::TrMarkIn("key", "Delete"),
        Vireo::TrMarkIn("key", "Insert"),      Vireo::TrMarkIn("key", "Home"),
        Vireo::TrMarkIn("key", "End"),         Vireo::TrMarkIn("key", "PageUp"),
        Vireo::TrMarkIn("key", "PageDown"),    Vireo::TrMarkIn("key", "CapsLock"),
        Vireo::TrMarkIn("key", "Left Shift"),  Vireo::TrMarkIn("key", "Right Shift"),
        Vireo::TrMarkIn("key", "Left Ctrl"),   Vireo::TrMarkIn("key", "Right Ctrl"),
        Vireo::TrMarkIn("key", "Left Alt"),    Vireo::TrMarkIn("key", "Right Alt"),
        Vireo::TrMarkIn("key", "Keypad Enter")};
    const std::string name = KeyName(key);
    for (const char* named : NAMED_KEYS) {
        if (name == named) {
            return Vireo::TrIn("key", named);
        }
    }
    return Vireo::Utf8ToWide(name);
}

std::string Controls::KeysText(const Keys& slots) {
    std::string text;
    for (const SDL_Keycode key : slots) {
        if (key != SDLK_UNKNOWN) {
            text += (text.empty() ? "" : ", ") + KeyName(key);
        }
    }
    return text;
}

// Slots up to the last key are all written, so a key keeps its slot; an empty slot after the
// last key is left out, as files from before quoting have it.
std::string Controls::KeysValue(const Keys& slots) {
    std::size_t written = 0;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot] != SDLK_UNKNOWN) {
            written = slot + 1;
        }
    }
    std::string value;
    for (std::size_t slot = 0; slot < written; ++slot) {
        value += (slot == 0 ? "" : ", ") + QuotedIfNeeded(KeyName(slots[slot]));
    }
    return value;
}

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
    own[static_cast<std::size_t>(slot)] = key;
    return holder;
}

void Controls::Read(const Vireo::IniDocument& document) {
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
        const std::vector<WrittenName> names = SplitNames(value->text);
        if (names.size() > SLOTS) {
            Vireo::Log::WriteWarning(where + "\"" + value->text + "\" is more than two keys" +
                                     fallback);
            continue;
        }
        Keys read{SDLK_UNKNOWN, SDLK_UNKNOWN};
        std::string problem;
        for (std::size_t slot = 0; slot < names.size() && problem.empty(); ++slot) {
            const WrittenName& name = names[slot];
            if (name.quoted && name.text.empty()) {
                continue;
            }
            const SDL_Keycode key = name.text.empty() ? SDLK_UNKNOWN : KeyFromName(name.text);
            if (key == SDLK_UNKNOWN) {
                problem = "key \"" + name.text + "\" is unknown";
            } else if (const int holder = HolderOf(key, action); holder >= 0 && holder < action) {
                problem = "key " + name.text + " is already " + IniName(holder) + "'s";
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
        const std::string text = KeysValue(own);
        const std::optional<Vireo::IniDocument::Value> written =
            document.Get(SECTION, IniName(action));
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
        const int menuAction = ACTION_MENU_UP + direction;
        for (const SDL_Keycode key : keys[static_cast<std::size_t>(pad.action)]) {
            if (key != SDLK_UNKNOWN) {
                actions.BindKey(menuAction, key);
            }
        }
        actions.BindKey(menuAction, MENU_ARROWS[direction]);
        for (const int action : {pad.action, menuAction}) {
            actions.BindPadButton(action, pad.button);
            actions.BindPadAxis(action, pad.axis, pad.direction);
        }
    }
    actions.BindPadButton(ACTION_PORTAL, SDL_CONTROLLER_BUTTON_A);
    actions.BindPadButton(ACTION_CONFIRM, SDL_CONTROLLER_BUTTON_A);
    actions.BindPadButton(ACTION_BACK, SDL_CONTROLLER_BUTTON_B);
    actions.BindPadButton(ACTION_PAUSE, SDL_CONTROLLER_BUTTON_START);
}

}  // namespace Tessaly
