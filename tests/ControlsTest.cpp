#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tessaly/Controls.h"
#include "Tessaly/Settings.h"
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
    TestSupport::LogCapture log;
    controls.Read(Vireo::IniDocument::Parse(settingsText, "settings.ini"));
    return log.Messages();
}

std::string KeysOf(const Controls& controls, int action) {
    return Controls::KeysText(controls.keys[static_cast<std::size_t>(action)]);
}

// --- reading [controls] ------------------------------------------------------------------

struct BadLine {
    const char* name;
    const char* text;
    int action;
    const char* warning;
};

class BadControlsLineTest : public ::testing::TestWithParam<BadLine> {};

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
                "settings.ini line 2: down \"Down, S, X\" must be one or two keys; Down, S is "
                "used"},
        BadLine{"NoKey", "left =", Tessaly::ACTION_LEFT,
                "settings.ini line 2: left \"\" must be one or two keys; Left, A is used"},
        BadLine{"EmptySecondKey", "right = Right,", Tessaly::ACTION_RIGHT,
                "settings.ini line 2: right key \"\" is unknown; Right, D is used"},
        BadLine{"KeyOfAnEarlierAction", "up = Up, W\nportal = W", Tessaly::ACTION_PORTAL,
                "settings.ini line 3: portal key W is already up's; G, Space is used"}),
    [](const auto& tested) { return std::string(tested.param.name); });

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

// --- choosing keys -----------------------------------------------------------------------

TEST(ControlsTest, AKeyBoundElsewhereMovesAndResetRestoresTheDefaults) {
    Controls controls;
    EXPECT_EQ(Tessaly::ACTION_RIGHT, controls.Assign(Tessaly::ACTION_UP, 1, SDLK_d));
    EXPECT_EQ((Keys{SDLK_UP, SDLK_d}), controls.keys[Tessaly::ACTION_UP]);
    EXPECT_EQ((Keys{SDLK_RIGHT, SDLK_UNKNOWN}), controls.keys[Tessaly::ACTION_RIGHT]);
    EXPECT_EQ(Tessaly::ACTION_PAUSE, controls.Assign(Tessaly::ACTION_PORTAL, 0, SDLK_ESCAPE));
    EXPECT_EQ("Escape", KeysOf(controls, Tessaly::ACTION_BACK)) << "menus keep their own";
    EXPECT_EQ(-1, controls.Assign(Tessaly::ACTION_SCREENSHOT, 1, SDLK_F12));
    EXPECT_EQ(-1, controls.Assign(Tessaly::ACTION_UP, 0, SDLK_d))
        << "a key the action has already moves within it";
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
    EXPECT_NE(std::string::npos, ReadFile(path).find("[controls]\nright = K, D\n"))
        << ReadFile(path);
    Tessaly::Settings reread;
    reread.LoadFrom(path);
    EXPECT_EQ((Keys{SDLK_k, SDLK_d}), reread.controls.keys[Tessaly::ACTION_RIGHT]);
    reread.controls.Reset();
    ASSERT_TRUE(reread.Save());
    EXPECT_NE(std::string::npos, ReadFile(path).find("right = Right, D\n")) << ReadFile(path);
}

// --- the bindings the game plays with ----------------------------------------------------

TEST(ControlsTest, MenusAnswerArrowsReturnAndEscapeWhateverTheBindings) {
    Controls controls;
    controls.keys[Tessaly::ACTION_UP] = {SDLK_i, SDLK_UNKNOWN};
    controls.keys[Tessaly::ACTION_CONFIRM] = {SDLK_e, SDLK_UNKNOWN};
    controls.keys[Tessaly::ACTION_BACK] = {SDLK_q, SDLK_UNKNOWN};
    Vireo::Keyboard keyboard(nullptr);
    Vireo::ActionState actions(&keyboard);
    controls.ApplyTo(actions);
    using KeyList = std::vector<SDL_Keycode>;
    EXPECT_EQ((KeyList{SDLK_i}), actions.KeysOf(Tessaly::ACTION_UP));
    EXPECT_EQ((KeyList{SDLK_i, SDLK_UP}), actions.KeysOf(Tessaly::ACTION_MENU_UP));
    EXPECT_EQ((KeyList{SDLK_e, SDLK_RETURN}), actions.KeysOf(Tessaly::ACTION_CONFIRM));
    EXPECT_EQ((KeyList{SDLK_q, SDLK_ESCAPE}), actions.KeysOf(Tessaly::ACTION_BACK));
}

}  // namespace
