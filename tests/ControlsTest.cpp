/*
 * Checks how key bindings travel between the settings text, the Controls object and the actions
 * the game asks for. Text goes in through Logged, which parses and reads it and hands back the
 * log, so a test can judge the keys and the warnings together. The round trips go the other way
 * first: keys are assigned, saved and read into a second object that must match. The last tests
 * cover moving a key between actions, the reset, and the fixed keys that menus add to the chosen
 * ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tessaly/Files/Controls.h"
#include "Tessaly/Files/Settings.h"
#include "Vireo/ActionState.h"
#include "Vireo/IniDocument.h"
#include "Vireo/Keyboard.h"
#include "tests/LogCapture.h"
#include "tests/TestSupport.h"

namespace {

using Tessaly::Controls;
using Keys = Controls::Keys;
using TestSupport::ReadFile;
using TestSupport::TemporaryDirectory;
using TestSupport::WriteFile;

// Reads the settings text into controls and returns the log lines that wrote.
std::vector<std::string> Logged(const std::string& settingsText, Controls& controls) {
    // The capture has to exist before Read runs, or the warnings would be missed. Controls keeps
    // its earlier keys where the text names no action, so callers pass a new one to see the
    // defaults.
    TestSupport::LogCapture log;
    controls.Read(Vireo::IniDocument::Parse(settingsText, "settings.ini"));
    return log.Messages();
}

std::string KeysOf(const Controls& controls, int action) {
    return Controls::KeysText(controls.keys[static_cast<std::size_t>(action)]);
}

// --- reading [controls] ------------------------------------------------------------------

struct BadLine {
    // Becomes the end of the test's name, so it may hold only letters and digits and must be
    // unique in the list.
    const char* name;
    const char* text;
    // The action whose line is refused, which must end up with its default keys.
    int action;
    // The whole message after the level, since Contains compares complete log lines here.
    const char* warning;
};

class BadControlsLineTest : public ::testing::TestWithParam<BadLine> {};

// One bad key refuses the whole line: in "up = Up, Wiggle" the valid Up isn't kept on its own, and
// the action goes back to Up, W.
TEST_P(BadControlsLineTest, IsLoggedWithItsLineAndTheActionKeepsItsDefault) {
    const BadLine& c = GetParam();
    Controls controls;
    EXPECT_THAT(Logged(std::string("[controls]\n") + c.text + "\n", controls),
                testing::Contains(std::string("[WARNING] ") + c.warning));
    EXPECT_EQ(Controls::KeysText(Controls::Defaults(c.action)), KeysOf(controls, c.action));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadControlsLineTest,
    ::testing::Values(
        BadLine{"UnknownName", "up = Up, Wiggle", Tessaly::ACTION_UP,
                "settings.ini line 2: up key \"Wiggle\" is unknown; Up, W is used"},
        BadLine{"ThreeKeys", "down = Down, S, X", Tessaly::ACTION_DOWN,
                "settings.ini line 2: down \"Down, S, X\" is more than two keys; Down, S is "
                "used"},
        BadLine{"EmptySecondKey", "right = Right,", Tessaly::ACTION_RIGHT,
                "settings.ini line 2: right key \"\" is unknown; Right, D is used"},
        BadLine{"KeyOfAnEarlierAction", "up = Up, W\nportal = W", Tessaly::ACTION_PORTAL,
                "settings.ini line 3: portal key W is already up's; G, Space is used"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Section and key names are read whatever their case. A line with one key empties the second slot
// and doesn't fill it from the defaults: "right = K" gives up D, which left then takes. In ",,
// Space" the first comma is the key and the second the separator.
TEST(ControlsTest, ReadsOneOrTwoKeysByTheirSdlNamesAndTakesThemFromDefaults) {
    Controls controls;
    EXPECT_THAT(
        Logged("[CONTROLS]\nup = i, Keypad 8\nright = K\nleft = D\nportal = ,, Space\n", controls),
        testing::Each(testing::Not(testing::HasSubstr("WARNING"))));
    EXPECT_EQ((Keys{SDLK_i, SDLK_KP_8}), controls.keys[Tessaly::ACTION_UP]);
    EXPECT_EQ((Keys{SDLK_k, SDLK_UNKNOWN}), controls.keys[Tessaly::ACTION_RIGHT]);
    EXPECT_EQ((Keys{SDLK_d, SDLK_UNKNOWN}), controls.keys[Tessaly::ACTION_LEFT]);
    EXPECT_EQ((Keys{SDLK_COMMA, SDLK_SPACE}), controls.keys[Tessaly::ACTION_PORTAL]);
    EXPECT_EQ("Down, S", KeysOf(controls, Tessaly::ACTION_DOWN));
    EXPECT_EQ("Escape, P", KeysOf(controls, Tessaly::ACTION_PAUSE));
    EXPECT_EQ("Escape", KeysOf(controls, Tessaly::ACTION_BACK))
        << "Back is a menu action: Escape stays with it as with Pause";
}

struct LineRead {
    const char* text;
    // For a line with a mistake these are portal's defaults, G and Space.
    Keys keys;
    // A part of the warning expected; empty for none, and then the keys are read.
    const char* warning;
};

// Lines written now, lines written before names were quoted (there the comma key was a bare
// ",", told from the separator by being a name's first character), and mistakes in either.
TEST(ControlsTest, ReadsTheLinesOfEveryVersionAndLogsMistakes) {
    // A quote that isn't closed right before a separator or the end counts as a plain character.
    // So a lone quote is the quote key, while "Keypad ,, A after an open quote is split at the
    // first comma and fails on the unknown name before it. Scancodes run from 0 to 511, which
    // makes 512 and -1 unknown. An empty value and a quoted empty name both mean no key, without a
    // warning.
    const LineRead cases[] = {
        {",, Space", {SDLK_COMMA, SDLK_SPACE}, ""},
        {"Space, ,", {SDLK_SPACE, SDLK_COMMA}, ""},
        {",", {SDLK_COMMA, SDLK_UNKNOWN}, ""},
        {"\", G", {SDLK_QUOTEDBL, SDLK_g}, ""},
        {"G, \"", {SDLK_g, SDLK_QUOTEDBL}, ""},
        {"Keypad Enter, \\", {SDLK_KP_ENTER, SDLK_BACKSLASH}, ""},
        {"\"Keypad ,\", Space", {SDLK_KP_COMMA, SDLK_SPACE}, ""},
        {"\",\", \"\\\"\"", {SDLK_COMMA, SDLK_QUOTEDBL}, ""},
        {"\"\", Scancode 135", {SDLK_UNKNOWN, SDL_SCANCODE_TO_KEYCODE(135)}, ""},
        {"scancode 4", {SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_A), SDLK_UNKNOWN}, ""},
        {"", {SDLK_UNKNOWN, SDLK_UNKNOWN}, ""},
        {"\"\"", {SDLK_UNKNOWN, SDLK_UNKNOWN}, ""},
        {"Scancode 512", {SDLK_g, SDLK_SPACE}, "portal key \"Scancode 512\" is unknown"},
        {"Scancode -1", {SDLK_g, SDLK_SPACE}, "portal key \"Scancode -1\" is unknown"},
        {"\"Keypad ,, A", {SDLK_g, SDLK_SPACE}, "portal key \"\"Keypad\" is unknown"},
        {"\"Keypad ,\" A", {SDLK_g, SDLK_SPACE}, "portal key \"\"Keypad"},
        {"\"\", \"\", \"\"", {SDLK_g, SDLK_SPACE}, "is more than two keys"},
    };
    for (const LineRead& c : cases) {
        SCOPED_TRACE(c.text);
        Controls controls;
        const std::vector<std::string> lines =
            Logged(std::string("[controls]\nportal = ") + c.text + "\n", controls);
        // A line that reads well must log no warning at all, so an old spelling that is still
        // accepted doesn't trouble the player.
        if (c.warning[0] == '\0') {
            EXPECT_THAT(lines, testing::Each(testing::Not(testing::HasSubstr("WARNING"))));
        } else {
            EXPECT_THAT(lines, testing::Contains(testing::HasSubstr(c.warning)));
        }
        EXPECT_EQ(c.keys, controls.keys[Tessaly::ACTION_PORTAL]);
    }
}

// --- what was chosen reads back after a restart --------------------------------------------

// A key as the controls screen puts it in a slot.
struct Choice {
    int action;
    // 0 for the first key, 1 for the second.
    int slot;
    SDL_Keycode key;
};

// Choices are applied in order to the default keys, so a choice can take a key from another action
// and leave a gap there.
struct RoundTrip {
    const char* name;
    std::vector<Choice> choices;
    // A line the file must hold; empty for no check.
    const char* line;
};

// A key that SDL reports by its scancode alone, having no name for it.
const SDL_Keycode UNNAMED_KEY = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_INTERNATIONAL1);
// A scancode's own key whose name SDL reads back as another key, the letter A.
const SDL_Keycode SCANCODE_A = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_A);

// gtest finds this by the argument's type and prints the case's name. Without it, a failure would
// show the struct as raw bytes.
void PrintTo(const RoundTrip& tested, std::ostream* out) {
    *out << tested.name;
}

class ControlsRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ControlsRoundTripTest, TheKeysChosenReadBackIdenticalFromSettingsIni) {
    // If SDL had a name for this key, the case for keys without one would prove nothing.
    ASSERT_STREQ("", SDL_GetKeyName(UNNAMED_KEY));
    const RoundTrip& c = GetParam();
    TemporaryDirectory folder;
    const std::string path = folder.File("settings.ini");
    Tessaly::Settings settings;
    // The folder is new and has no settings.ini yet, so the settings start from the defaults, and
    // the path is the one Save writes to.
    settings.LoadFrom(path);
    for (const Choice& choice : c.choices) {
        settings.controls.Assign(choice.action, choice.slot, choice.key);
    }
    ASSERT_TRUE(settings.Save());
    const std::string file = ReadFile(path);
    if (c.line[0] != '\0') {
        // The line breaks on both sides make this a whole-line match, so "up =" passes only if
        // nothing follows the equals sign.
        EXPECT_NE(std::string::npos, file.find(std::string("\n") + c.line + "\n")) << file;
    }
    Tessaly::Settings reread;
    TestSupport::LogCapture log;
    reread.LoadFrom(path);
    EXPECT_FALSE(log.AnyHolds("WARNING")) << log << file;
    // The actions that weren't touched are compared as well, since a key moved away must not come
    // back to its old action through the defaults.
    for (int action = 0; action < Tessaly::CHOSEN_ACTIONS; ++action) {
        EXPECT_EQ(settings.controls.keys[static_cast<std::size_t>(action)],
                  reread.controls.keys[static_cast<std::size_t>(action)])
            << Controls::IniName(action) << " in\n"
            << file;
    }
    // A second start saves what the first read, and must not undo it either.
    ASSERT_TRUE(reread.Save());
    // Comparing the text and not just the keys shows that saving is stable: reading and writing
    // again changes nothing.
    EXPECT_EQ(file, ReadFile(path));
}

// In OnlyTheSecondSlotLeft, Up takes the Right arrow, and the quoted empty name keeps the first
// place so that D reads back into the second slot. ScancodeNamedAsAnotherKey is written by number
// because the name A would read back as the letter's key. The cases that end in an equals sign
// need the empty line to be written: an action missing from the file would get its defaults again.
INSTANTIATE_TEST_SUITE_P(
    Choices, ControlsRoundTripTest,
    ::testing::Values(
        RoundTrip{"BothKeysMovedAway",
                  {{Tessaly::ACTION_LEFT, 0, SDLK_UP}, {Tessaly::ACTION_LEFT, 1, SDLK_w}},
                  "up ="},
        RoundTrip{
            "OnlyTheSecondSlotLeft", {{Tessaly::ACTION_UP, 0, SDLK_RIGHT}}, "right = \"\", D"},
        RoundTrip{"KeypadComma",
                  {{Tessaly::ACTION_PORTAL, 0, SDLK_KP_COMMA}},
                  "portal = \"Keypad ,\", Space"},
        RoundTrip{
            "CommaAndQuotes",
            {{Tessaly::ACTION_PORTAL, 0, SDLK_COMMA}, {Tessaly::ACTION_PORTAL, 1, SDLK_QUOTEDBL}},
            "portal = \",\", \"\\\"\""},
        RoundTrip{"KeyWithoutAName",
                  {{Tessaly::ACTION_SCREENSHOT, 1, UNNAMED_KEY}},
                  "screenshot = F2, Scancode 135"},
        RoundTrip{"ScancodeNamedAsAnotherKey",
                  {{Tessaly::ACTION_DOWN, 1, SCANCODE_A}},
                  "down = Down, Scancode 4"},
        RoundTrip{"AnActionWithNoKeyAtAll",
                  {{Tessaly::ACTION_UP, 0, SDLK_F2}, {Tessaly::ACTION_UP, 1, SDLK_F3}},
                  "screenshot ="}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Every key SDL can put in a key event, alone in a slot, comes back as itself.
TEST(ControlsTest, EveryKeySdlReportsReadsBackAsItself) {
    // Keys by their characters: the control keys that have one, printable ASCII (letters in
    // lower case, as SDL reports them) and letters of other layouts, é and α.
    std::vector<SDL_Keycode> keys = {SDLK_BACKSPACE, SDLK_TAB, SDLK_RETURN, SDLK_ESCAPE,
                                     SDLK_DELETE,    0xe9,     0x3b1};
    for (SDL_Keycode key = ' '; key <= '~'; ++key) {
        if (key < 'A' || key > 'Z') {
            keys.push_back(key);
        }
    }
    // And every key that is known only by its scancode.
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        // These keycodes carry the scancode with a marker bit, so they don't collide with the
        // character keys above.
        keys.push_back(SDL_SCANCODE_TO_KEYCODE(scancode));
    }
    for (const SDL_Keycode key : keys) {
        // SDLK_UNKNOWN stands for an empty slot and isn't a key, and the other two are the keys Up
        // has by default.
        if (key == SDLK_UNKNOWN || key == SDLK_UP || key == SDLK_w) {
            continue;
        }
        Controls chosen;
        // The first slot is empty, so the written line has to hold its place as well as name the
        // key. Setting the array directly goes round Assign, so a key such as D stays with Right
        // too, and only Up's keys are compared.
        chosen.keys[Tessaly::ACTION_UP] = {SDLK_UNKNOWN, key};
        Vireo::IniDocument document;
        chosen.Write(document);
        Controls read;
        const std::vector<std::string> lines = Logged(document.ToText(), read);
        EXPECT_EQ(chosen.keys[Tessaly::ACTION_UP], read.keys[Tessaly::ACTION_UP])
            << "key " << key << " written as " << document.ToText()
            << testing::PrintToString(lines);
    }
}

// --- choosing keys -----------------------------------------------------------------------

TEST(ControlsTest, AKeyBoundElsewhereMovesAndResetRestoresTheDefaults) {
    Controls controls;
    // Assign returns the action that lost the key, or -1 if no other action did. D was Right's
    // second key, so Right is left with its arrow alone.
    EXPECT_EQ(Tessaly::ACTION_RIGHT, controls.Assign(Tessaly::ACTION_UP, 1, SDLK_d));
    EXPECT_EQ((Keys{SDLK_UP, SDLK_d}), controls.keys[Tessaly::ACTION_UP]);
    EXPECT_EQ((Keys{SDLK_RIGHT, SDLK_UNKNOWN}), controls.keys[Tessaly::ACTION_RIGHT]);
    // Escape belongs to both Pause and Back. Only Pause gives it up, so a player can't lose the
    // way back out of a menu.
    EXPECT_EQ(Tessaly::ACTION_PAUSE, controls.Assign(Tessaly::ACTION_PORTAL, 0, SDLK_ESCAPE));
    EXPECT_EQ("Escape", KeysOf(controls, Tessaly::ACTION_BACK)) << "menus keep their own";
    EXPECT_EQ(-1, controls.Assign(Tessaly::ACTION_SCREENSHOT, 1, SDLK_F12));
    EXPECT_EQ(-1, controls.Assign(Tessaly::ACTION_UP, 0, SDLK_d))
        << "a key the action has already moves within it";
    // D moved from the second slot to the first and replaced the Up arrow there. Its old slot is
    // emptied, so the key isn't listed twice.
    EXPECT_EQ((Keys{SDLK_d, SDLK_UNKNOWN}), controls.keys[Tessaly::ACTION_UP]);
    controls.Reset();
    for (int action = 0; action < Tessaly::CHOSEN_ACTIONS; ++action) {
        EXPECT_EQ(Controls::Defaults(action), controls.keys[static_cast<std::size_t>(action)]);
    }
}

TEST(ControlsTest, SettingsKeepChosenKeysAndWriteTheDefaultsBackOverThem) {
    TemporaryDirectory folder;
    const std::string path = folder.File("settings.ini");
    Tessaly::Settings settings;
    settings.LoadFrom(path);
    settings.controls.Assign(Tessaly::ACTION_RIGHT, 0, SDLK_k);
    ASSERT_TRUE(settings.Save());
    // The line comes straight after the section's name, so no other action was written before it.
    EXPECT_NE(std::string::npos, ReadFile(path).find("[controls]\nright = K, D\n"))
        << ReadFile(path);
    Tessaly::Settings reread;
    reread.LoadFrom(path);
    EXPECT_EQ((Keys{SDLK_k, SDLK_d}), reread.controls.keys[Tessaly::ACTION_RIGHT]);
    reread.controls.Reset();
    ASSERT_TRUE(reread.Save());
    // The default has to be written over the earlier choice. If the line with K stayed in the
    // file, the next start would read it and undo the reset.
    EXPECT_NE(std::string::npos, ReadFile(path).find("right = Right, D\n")) << ReadFile(path);
}

// --- the bindings the game plays with ----------------------------------------------------

TEST(ControlsTest, MenusAnswerArrowsReturnAndEscapeWhateverTheBindings) {
    Controls controls;
    // The keys are set directly to give each action one key of its own and an empty second slot,
    // with the arrow, Return and Escape gone.
    controls.keys[Tessaly::ACTION_UP] = {SDLK_i, SDLK_UNKNOWN};
    controls.keys[Tessaly::ACTION_CONFIRM] = {SDLK_e, SDLK_UNKNOWN};
    controls.keys[Tessaly::ACTION_BACK] = {SDLK_q, SDLK_UNKNOWN};
    Vireo::Keyboard keyboard(nullptr);
    Vireo::ActionState actions(&keyboard);
    controls.ApplyTo(actions);
    using KeyList = std::vector<SDL_Keycode>;
    EXPECT_EQ((KeyList{SDLK_i}), actions.KeysOf(Tessaly::ACTION_UP));
    // ACTION_UP gets just the chosen key, and its empty slot adds nothing. The menu action gets
    // that key first and then the fixed arrow, so menus can still be used after any choice of
    // keys.
    EXPECT_EQ((KeyList{SDLK_i, SDLK_UP}), actions.KeysOf(Tessaly::ACTION_MENU_UP));
    EXPECT_EQ((KeyList{SDLK_e, SDLK_RETURN}), actions.KeysOf(Tessaly::ACTION_CONFIRM));
    EXPECT_EQ((KeyList{SDLK_q, SDLK_ESCAPE}), actions.KeysOf(Tessaly::ACTION_BACK));
}

}  // namespace
