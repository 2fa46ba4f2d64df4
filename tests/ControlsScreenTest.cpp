// The controls screen in the whole game: keys chosen with the keyboard alone, moved from the
// action that had them, reset, and kept in settings.ini.
#include <gtest/gtest.h>

#include "tests/GameSession.h"

namespace {

using Keys = Tessaly::Controls::Keys;

class ControlsScreenTest : public TestSupport::GameTest {
protected:
    Tessaly::ControlsScreen& Screen() { return screens->controls; }
    const Keys& KeysOf(int action) {
        return screens->settings.controls.keys[static_cast<std::size_t>(action)];
    }
};

TEST_F(ControlsScreenTest, OptionsOpenItAndBackReturns) {
    Show(Tessaly::SCREEN_OPTIONS);
    Click(screens->options.controlsButton.box);
    Tick(400);
    ASSERT_EQ(Tessaly::SCREEN_CONTROLS, engine->screens.back());
    Press(SDLK_ESCAPE);
    Tick(400);
    EXPECT_EQ(Tessaly::SCREEN_OPTIONS, engine->screens.back());
}

TEST_F(ControlsScreenTest, AChosenKeyMovesFromItsActionAndIsSaved) {
    Show(Tessaly::SCREEN_CONTROLS);
    // Up's second slot: right of the first.
    Press(SDLK_RIGHT);
    EXPECT_TRUE(Screen().slotButtons[Tessaly::ACTION_UP][1].focused);
    Press(SDLK_RETURN);
    EXPECT_EQ(Tessaly::ACTION_UP, Screen().WaitingAction());
    Press(SDLK_d);
    EXPECT_EQ(-1, Screen().WaitingAction());
    EXPECT_EQ((Keys{SDLK_UP, SDLK_d}), KeysOf(Tessaly::ACTION_UP));
    EXPECT_EQ((Keys{SDLK_RIGHT, SDLK_UNKNOWN}), KeysOf(Tessaly::ACTION_RIGHT));
    EXPECT_EQ("D moved from Right to Up", Screen().message);
    EXPECT_EQ(2u, engine->actions.KeysOf(Tessaly::ACTION_UP).size())
        << "the new key is bound at once";
    const std::string file = TestSupport::ReadFile(SettingsFile());
    EXPECT_NE(std::string::npos, file.find("up = Up, D\n")) << file;
    EXPECT_NE(std::string::npos, file.find("right = Right\n")) << file;
}

TEST_F(ControlsScreenTest, EscapeCancelsTheWaitAndResetBringsTheDefaultsBack) {
    screens->settings.controls.Assign(Tessaly::ACTION_PORTAL, 0, SDLK_h);
    Show(Tessaly::SCREEN_CONTROLS);
    Press(SDLK_RETURN);
    ASSERT_EQ(Tessaly::ACTION_UP, Screen().WaitingAction());
    Press(SDLK_ESCAPE);
    EXPECT_EQ(-1, Screen().WaitingAction());
    EXPECT_EQ(Tessaly::SCREEN_CONTROLS, Screen().target) << "Escape left the wait, not the screen";
    EXPECT_EQ(Tessaly::Controls::Defaults(Tessaly::ACTION_UP), KeysOf(Tessaly::ACTION_UP));
    Click(Screen().resetButton.box);
    EXPECT_EQ(Tessaly::Controls::Defaults(Tessaly::ACTION_PORTAL), KeysOf(Tessaly::ACTION_PORTAL));
    EXPECT_EQ("Controls reset", Screen().message);
}

}  // namespace
