// Pads made with SDL's virtual joystick, driving the whole game through SDL's game controller
// interface as a plugged-in pad would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Tessaly/Solver/RouteProof.h"
#include "tests/GameSession.h"

namespace {

using Tessaly::KeyHold;

// The tests hold a virtual joystick from the device side while the game reads it as a controller.
// Plug has to come before SetButton and SetStick, which use the handle it stores. A change made
// through them is only seen by the game once a Tick has run.
class GamepadTest : public TestSupport::GameTest {
protected:
    void SetUp() override {
        // The offscreen window never has the keyboard focus, and SDL drops pad input that
        // comes while no window of the program has it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        GameTest::SetUp();
        // SDL counts the starts of a subsystem, so the quit in TearDown gives back just this one.
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER)) << SDL_GetError();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, hence the test for null.
        // The game's handles are closed first, while the pad and the subsystem still exist.
        if (engine != nullptr) {
            engine->gamepads.CloseAll();
        }
        // Does nothing when the test has already pulled the pad, since joystick is null by then.
        Unplug();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        GameTest::TearDown();
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }

    // A pad with every button and axis of a game controller, named "Couch Pad".
    void Plug() {
        SDL_VirtualJoystickDesc pad{};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad.name = "Couch Pad";
        const int index = SDL_JoystickAttachVirtualEx(&pad);
        // A failed ASSERT returns from Plug only, not from the test that called it.
        ASSERT_GE(index, 0) << SDL_GetError();
        // Our own handle, to move its buttons and stick; the game opens its own.
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(nullptr, joystick) << SDL_GetError();
        // A device index shifts as pads come and go; the instance id stays with this pad, so
        // Unplug searches by it.
        instance = SDL_JoystickInstanceID(joystick);
    }
    void Unplug() {
        if (joystick == nullptr) {
            return;
        }
        const int count = SDL_NumJoysticks();
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int index = 0; index < count; ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == instance) {
                SDL_JoystickDetachVirtual(index);
                // Detaching shortens SDL's device list, so count no longer holds and the loop must
                // stop here.
                return;
            }
        }
    }
    void SetButton(SDL_GameControllerButton button, bool down) {
        ASSERT_EQ(0, SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0));
    }
    void SetStick(SDL_GameControllerAxis axis, Sint16 value) {
        ASSERT_EQ(0, SDL_JoystickSetVirtualAxis(joystick, axis, value));
    }
    // The D-pad held as a route's keys say, and A down on a hold with G.
    void HoldKeys(unsigned keys) {
        // Each call sets all five buttons, so a key missing from the new hold is let go:
        // PLAY_RIGHT followed by PLAY_UP releases right and presses up before the same tick.
        SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, (keys & Tessaly::PLAY_UP) != 0);
        SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, (keys & Tessaly::PLAY_DOWN) != 0);
        SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, (keys & Tessaly::PLAY_LEFT) != 0);
        SetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, (keys & Tessaly::PLAY_RIGHT) != 0);
        SetButton(SDL_CONTROLLER_BUTTON_A, (keys & Tessaly::PLAY_PORTAL) != 0);
    }

    // The keys that pass the level, as the map tool's proof plays them.
    static std::vector<KeyHold> ProvedRoute(int level) {
        Tessaly::World world;
        world.Load(Vireo::Utf8ToWide(Tessaly::GameScreen::LevelPath(level)));
        Tessaly::RouteProof proof;
        const auto result = proof.Run(world);
        // EXPECT, because ASSERT cannot be used in a function that returns a value; callers check
        // for an empty route.
        EXPECT_EQ(Tessaly::RouteProof::Result::PROVED, result);
        return proof.holds;
    }

    // Replays the proof's holds one after another, each for its own number of ticks. The route
    // only fits if play starts with its first tick, so the fade, under which play waits, is
    // switched off and the play screen is put straight on top.
    void PlayWithThePad(int level) {
        const std::vector<KeyHold> holds = ProvedRoute(level);
        ASSERT_FALSE(holds.empty());
        screens->game.PlayShippedLevel(level);
        screens->fade.active = false;
        engine->screens.back() = Tessaly::SCREEN_GAME;
        for (const KeyHold& hold : holds) {
            HoldKeys(hold.keys);
            Tick(hold.ticks);
        }
    }

    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID instance = -1;
};

TEST_F(GamepadTest, APadPresentAtStartIsOpenedAndLoggedByName) {
    Plug();
    engine->gamepads.Start(userData.Path() + "/config/Kestrow/Tessaly/gamecontrollerdb.txt");
    // By this tick SDL also reports the pad as added, though Start has opened it already.
    Tick();
    EXPECT_EQ(1, CountLines("Game controller connected: Couch Pad")) << log;
    EXPECT_EQ(1u, engine->gamepads.open.size()) << "SDL's own news of the pad opens no second";
}

TEST_F(GamepadTest, ThePadsDPadWalksLevelOneAlongTheSolversRoute) {
    Plug();
    Tick();
    PlayWithThePad(1);
    EXPECT_TRUE(screens->game.IsPassed());
}

TEST_F(GamepadTest, ThePadsAButtonTakesThePortalsOfLevelThree) {
    Plug();
    Tick();
    const std::vector<KeyHold> holds = ProvedRoute(3);
    // Without a portal in the route, the level could be passed with A never pressed, and the test
    // would show nothing.
    ASSERT_TRUE(std::any_of(holds.begin(), holds.end(), [](const KeyHold& hold) {
        return (hold.keys & Tessaly::PLAY_PORTAL) != 0;
    })) << "level 3's route goes through a portal";
    PlayWithThePad(3);
    EXPECT_TRUE(screens->game.IsPassed());
}

TEST_F(GamepadTest, PlugAndUnplugMidPlayAndThePauseThatFollows) {
    Show(Tessaly::SCREEN_GAME);
    Tessaly::GameScreen& game = screens->game;
    Plug();
    Tick();
    EXPECT_TRUE(Logged("Game controller connected: Couch Pad")) << log;
    const int startX = game.run.player.x;
    SetStick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    Tick(3);
    // Three ticks at 5 pixels each make 15.
    EXPECT_EQ(startX + 15, game.run.player.x) << "the stick walks";
    SetStick(SDL_CONTROLLER_AXIS_LEFTX, 6000);
    Tick(3);
    EXPECT_EQ(startX + 15, game.run.player.x) << "inside the dead zone it rests";
    // The stick is left pushed to the right as the pad goes, so a hold that outlived the pad would
    // move the player after the pause.
    SetStick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    Tick();
    Unplug();
    Tick();
    EXPECT_TRUE(Logged("Game controller disconnected: Couch Pad")) << log;
    EXPECT_TRUE(game.paused);
    const int pausedX = game.run.player.x;
    Press(SDLK_ESCAPE);
    Tick(3);
    EXPECT_FALSE(game.paused);
    EXPECT_EQ(pausedX, game.run.player.x) << "a pad that is gone holds nothing";
}

TEST_F(GamepadTest, MenusWithThePadAloneStartAndPauseAndBack) {
    Plug();
    Show(Tessaly::SCREEN_MAIN_MENU);
    // Press and release get a tick each; set together, they could cancel out before the game
    // looked.
    const auto tap = [&](SDL_GameControllerButton button) {
        SetButton(button, true);
        Tick();
        SetButton(button, false);
        Tick();
    };
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_TRUE(screens->mainMenu.editorButton.focused);
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Tessaly::SCREEN_GAME, screens->mainMenu.target);
    Show(Tessaly::SCREEN_GAME);
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(screens->game.paused);
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(screens->game.paused);
}

}  // namespace
