// The controls screen in the whole game: keys chosen with the keyboard alone, moved from the
// action that had them, reset, and kept in settings.ini.
#include <gtest/gtest.h>

#include "Tessaly/Files/LanguageChoice.h"
#include "Vireo/MessageCatalog.h"
#include "Vireo/TextConversion.h"
#include "Vireo/Translation.h"
#include "tests/GameSession.h"

namespace {

using Keys = Tessaly::Controls::Keys;

// Drives the screen by clicks and key presses, as a player would, and reads the results from the
// settings, the captions and the message.
class ControlsScreenTest : public TestSupport::GameTest {
protected:
    Tessaly::ControlsScreen& Screen() { return screens->controls; }
    const Keys& KeysOf(int action) {
        return screens->settings.controls.keys[static_cast<std::size_t>(action)];
    }
    // Chooses the slot with a click and gives it key.
    void Choose(int action, int slot, SDL_Keycode key) {
        // The click starts the wait for a key and the press ends it. The screen has to be showing
        // first, since the click goes to the slot's box.
        Click(Screen()
                  .slotButtons[static_cast<std::size_t>(action)][static_cast<std::size_t>(slot)]
                  .box);
        Press(key);
    }
    // Every slot's caption, row by row.
    std::string Captions() {
        std::string text;
        for (const auto& row : Screen().slotButtons) {
            for (const Vireo::GUIButton& slot : row) {
                text += Vireo::WideToUtf8(slot.GetText()) + " | ";
            }
            text += "\n";
        }
        return text;
    }
};

TEST_F(ControlsScreenTest, OptionsOpenItAndBackReturns) {
    Show(Tessaly::SCREEN_OPTIONS);
    Click(screens->options.controlsButton.box);
    Tick(400);
    // An assertion, because Escape on another screen would make the rest of the test meaningless.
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
    // Return on a focused slot starts the wait, so the next press is taken as the new key.
    // WaitingAction is -1 when no slot is waiting.
    Press(SDLK_RETURN);
    EXPECT_EQ(Tessaly::ACTION_UP, Screen().WaitingAction());
    Press(SDLK_d);
    EXPECT_EQ(-1, Screen().WaitingAction());
    // D replaces W in the second slot, which leaves W unbound, and Right loses D because a key
    // serves one of these actions at a time.
    EXPECT_EQ((Keys{SDLK_UP, SDLK_d}), KeysOf(Tessaly::ACTION_UP));
    EXPECT_EQ((Keys{SDLK_RIGHT, SDLK_UNKNOWN}), KeysOf(Tessaly::ACTION_RIGHT));
    EXPECT_EQ("D moved from Right to Up", Screen().message);
    EXPECT_EQ(2u, engine->actions.KeysOf(Tessaly::ACTION_UP).size())
        << "the new key is bound at once";
    const std::string file = TestSupport::ReadFile(SettingsFile());
    EXPECT_NE(std::string::npos, file.find("up = Up, D\n")) << file;
    // An empty second slot is left out of the line, with no comma after the first name.
    EXPECT_NE(std::string::npos, file.find("right = Right\n")) << file;
}

TEST_F(ControlsScreenTest, EscapeCancelsTheWaitAndResetBringsTheDefaultsBack) {
    // Portal gets a key that isn't its default, so that the reset has something to undo.
    screens->settings.controls.Assign(Tessaly::ACTION_PORTAL, 0, SDLK_h);
    Show(Tessaly::SCREEN_CONTROLS);
    Press(SDLK_RETURN);
    ASSERT_EQ(Tessaly::ACTION_UP, Screen().WaitingAction());
    // Escape is a key that an action can have, yet during the wait it cancels and is not assigned.
    Press(SDLK_ESCAPE);
    EXPECT_EQ(-1, Screen().WaitingAction());
    EXPECT_EQ(Tessaly::SCREEN_CONTROLS, Screen().target) << "Escape left the wait, not the screen";
    EXPECT_EQ(Tessaly::Controls::Defaults(Tessaly::ACTION_UP), KeysOf(Tessaly::ACTION_UP));
    Click(Screen().resetButton.box);
    EXPECT_EQ(Tessaly::Controls::Defaults(Tessaly::ACTION_PORTAL), KeysOf(Tessaly::ACTION_PORTAL));
    EXPECT_EQ("Controls reset", Screen().message);
}

// What the screen shows after the player's choices is what it shows after a restart, which
// reads settings.ini as the game's start does.
TEST_F(ControlsScreenTest, WhatItShowsReadsBackIdenticalAfterARestart) {
    // This keycode is built from the scancode alone, which is 146 for LANG3. That number is what
    // the screen falls back on when SDL gives no name.
    const SDL_Keycode unnamed = SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG3);
    ASSERT_STREQ("", SDL_GetKeyName(unnamed));
    Show(Tessaly::SCREEN_CONTROLS);
    // Left takes the arrow and then W, which leaves Up with no key. Further down, Down takes the
    // Right arrow, so Right keeps only D, in its second slot. Both gaps have to survive the file,
    // as do the comma, the keypad comma and the unnamed key.
    Choose(Tessaly::ACTION_LEFT, 0, SDLK_UP);
    Choose(Tessaly::ACTION_LEFT, 1, SDLK_w);
    Choose(Tessaly::ACTION_PORTAL, 0, SDLK_KP_COMMA);
    Choose(Tessaly::ACTION_PORTAL, 1, unnamed);
    EXPECT_EQ("Scancode 146 is now Portal", Screen().message) << "SDL has no name for it";
    Choose(Tessaly::ACTION_DOWN, 0, SDLK_RIGHT);
    Choose(Tessaly::ACTION_SCREENSHOT, 1, SDLK_COMMA);
    ASSERT_EQ((Keys{SDLK_UNKNOWN, SDLK_UNKNOWN}), KeysOf(Tessaly::ACTION_UP));
    const std::string shown = Captions();
    EXPECT_NE(std::string::npos, shown.find("Scancode 146")) << shown;

    // A fresh Settings has nothing but the file to learn the choices from, so a match below can't
    // come from memory.
    Tessaly::Settings restarted;
    restarted.Load();
    EXPECT_FALSE(log.AnyHolds("WARNING")) << log << TestSupport::ReadFile(SettingsFile());
    // The screen now shows what was read back, and the captions are compared as a whole, so a key
    // that changed its slot or row would show.
    screens->settings = restarted;
    Show(Tessaly::SCREEN_CONTROLS);
    EXPECT_EQ(shown, Captions()) << TestSupport::ReadFile(SettingsFile());
}

// In German the screen reads German, keys by their keyboard's labels, while the log and the
// line behind it keep the English that settings.ini and the tools share.
class GermanControlsScreenTest : public ControlsScreenTest {
protected:
    void SetUp() override {
        Vireo::MessageCatalog catalog;
        std::string reason;
        const std::string path = Tessaly::LanguageChoice::CataloguePath(TESSALY_LOCALE_DIR, "de");
        EXPECT_TRUE(catalog.Load(path, reason)) << path << ": " << reason;
        // The catalogue is put in use before the base SetUp, so the game is set up with German
        // already in place.
        Vireo::Translation::Use(std::move(catalog));
        ControlsScreenTest::SetUp();
    }
    void TearDown() override {
        ControlsScreenTest::TearDown();
        // The translation is not part of the fixture, so an empty catalogue is put back, or tests
        // that run later would read German. This follows the base TearDown, the reverse of SetUp.
        Vireo::Translation::Use(Vireo::MessageCatalog());
    }
};

TEST_F(GermanControlsScreenTest, ShowsGermanAndLogsEnglish) {
    Show(Tessaly::SCREEN_CONTROLS);
    EXPECT_EQ(u"Pfeil hoch", Screen().slotButtons[Tessaly::ACTION_UP][0].GetText());
    EXPECT_EQ(u"W", Screen().slotButtons[Tessaly::ACTION_UP][1].GetText()) << "letters stay";
    Choose(Tessaly::ACTION_UP, 1, SDLK_SPACE);
    // Space was Portal's second key. The move is told twice: message in English, which the log
    // line repeats, and shownMessage in German for the player.
    EXPECT_EQ("Space moved from Portal to Up", Screen().message);
    EXPECT_TRUE(Logged("Controls: Space moved from Portal to Up")) << log;
    EXPECT_EQ(u"Leertaste von Portal zu Hoch verschoben", Screen().shownMessage);
    // The file has to say Space and not Leertaste, so that it reads the same whatever the
    // language.
    EXPECT_NE(std::string::npos, TestSupport::ReadFile(SettingsFile()).find("up = Up, Space"));
}

}  // namespace
