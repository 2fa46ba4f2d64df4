/*
 * Pushes events onto SDL's queue, lets the engine poll them, and checks what its keyboard, mouse,
 * text and action state say afterwards. The helpers only queue an event; nothing reaches the
 * engine until Tick has polled the queue dry, so whatever is pushed between two Ticks counts as
 * one tick. Presses, releases and typed text last for that tick, while held state lasts until a
 * release, so one-tick results must be checked before the next Tick. The action fixture adds key
 * and pad bindings to the same set-up.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "Vireo/Engine.h"

#include "tests/ScopedEnvironment.h"
#include "tests/support/SdlEvents.h"

namespace {

// Real SDL events pushed onto SDL's queue and polled the way the main loop polls them.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver has to be chosen before SDL_Init, which reads the variable when it starts
        // video.
        environment.SetDefault("SDL_VIDEODRIVER", "offscreen");
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) << SDL_GetError();
        // Drops whatever the start of SDL itself queued, so that the first Tick sees only the
        // test's own events.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine = std::make_unique<Vireo::Engine>(nullptr);
    }
    void TearDown() override {
        // The engine goes first, while SDL is still running for anything its destructor may need.
        engine.reset();
        SDL_Quit();
    }

    // Polls until the queue is empty: one tick's worth of input.
    void Tick() {
        // The body is empty because PollEvent applies each event itself. A Tick with nothing
        // queued still counts: it ends the presses and releases of the tick before.
        while (engine->PollEvent()) {
        }
    }

    // No modifier is ever set on the event, so a test that needs Ctrl must push the Ctrl key as
    // well.
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        ASSERT_TRUE(TestSupport::PushKey(type == SDL_KEYDOWN, key, KMOD_NONE, repeat))
            << SDL_GetError();
    }
    void Button(Uint32 type, Uint8 button) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        Push(event);
    }
    void Wheel(int amount) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = amount;
        Push(event);
    }
    void Text(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // Copies at most one byte less than the array holds; the event starts zeroed, so the text
        // stays terminated even when cut.
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        Push(event);
    }
    void Motion() {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        Push(event);
    }
    // SDL_PushEvent gives 1 when queued, 0 when filtered out and a negative number on failure. The
    // ASSERT leaves only this helper: the test is marked failed but runs on.
    static void Push(SDL_Event& event) { ASSERT_EQ(1, SDL_PushEvent(&event)) << SDL_GetError(); }

    TestSupport::ScopedEnvironment environment;
    std::unique_ptr<Vireo::Engine> engine;
};

TEST_F(InputTest, KeyPressedAndReleasedInOneTickIsPressedButNotHeld) {
    Key(SDL_KEYDOWN, SDLK_g);
    Key(SDL_KEYUP, SDLK_g);
    Tick();
    EXPECT_TRUE(engine->keyboard.IsKeyPressed(SDLK_g));
    EXPECT_FALSE(engine->keyboard.IsKeyHeld(SDLK_g));
    Tick();
    EXPECT_FALSE(engine->keyboard.IsKeyPressed(SDLK_g));
}

TEST_F(InputTest, HeldKeyIsPressedOnlyInItsFirstTickAndRepeatsKeepItHeld) {
    Key(SDL_KEYDOWN, SDLK_RIGHT);
    Tick();
    EXPECT_TRUE(engine->keyboard.IsKeyPressed(SDLK_RIGHT));
    EXPECT_TRUE(engine->keyboard.IsKeyHeld(SDLK_RIGHT));
    // A repeat is one more key-down event with its repeat flag set; it must not count as a new
    // press.
    Key(SDL_KEYDOWN, SDLK_RIGHT, true);
    Tick();
    EXPECT_FALSE(engine->keyboard.IsKeyPressed(SDLK_RIGHT));
    EXPECT_TRUE(engine->keyboard.IsKeyHeld(SDLK_RIGHT));
    // No event arrives in this tick, so holding does not depend on repeats coming in.
    Tick();
    EXPECT_TRUE(engine->keyboard.IsKeyHeld(SDLK_RIGHT));
    Key(SDL_KEYUP, SDLK_RIGHT);
    Tick();
    EXPECT_FALSE(engine->keyboard.IsKeyHeld(SDLK_RIGHT));
    EXPECT_FALSE(engine->keyboard.IsKeyHeld(SDLK_LEFT));
}

TEST_F(InputTest, ClickWithinOneTickIsPressedAndReleasedButNotHeld) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    Tick();
    EXPECT_TRUE(engine->mouse.IsButtonPressed(1));
    EXPECT_TRUE(engine->mouse.IsButtonReleased(1));
    EXPECT_FALSE(engine->mouse.IsButtonHeld(1));
    EXPECT_FALSE(engine->mouse.IsButtonPressed(3));
    Tick();
    EXPECT_FALSE(engine->mouse.IsButtonPressed(1));
    EXPECT_FALSE(engine->mouse.IsButtonReleased(1));
}

TEST_F(InputTest, HeldButtonIgnoresTheHighBitsOfTheNumber) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    Tick();
    EXPECT_TRUE(engine->mouse.IsButtonHeld(3));
    // 0x103 is 0x100 + 3: only the low byte counts, so it names the same button as 3.
    EXPECT_TRUE(engine->mouse.IsButtonHeld(0x103));
}

TEST_F(InputTest, WheelStepsCountEventsAndTheDirectionLastsOneTick) {
    Wheel(1);
    Wheel(3);
    Tick();
    // Events are counted, not their amounts: 1 and 3 make 2 steps, not 4. The later -1 takes one
    // off, giving 1. The count outlives the tick; the direction does not.
    EXPECT_EQ(2, engine->mouse.wheel);
    EXPECT_TRUE(engine->mouse.IsWheelMoved(0));
    EXPECT_FALSE(engine->mouse.IsWheelMoved(1));
    EXPECT_FALSE(engine->mouse.IsWheelMoved(2));
    Tick();
    EXPECT_FALSE(engine->mouse.IsWheelMoved(0));
    EXPECT_EQ(2, engine->mouse.wheel);
    Wheel(-1);
    Tick();
    EXPECT_TRUE(engine->mouse.IsWheelMoved(1));
    EXPECT_EQ(1, engine->mouse.wheel);
}

TEST_F(InputTest, TypedTextArrivesAsUtf8InEventOrder) {
    Text("a");
    Text("\xC3\xA9");  // e with an acute accent: two bytes
    Text("z");
    Tick();
    // The escape \xA9 ends here only because z is no hex digit; a letter from a to f would be read
    // as part of it.
    EXPECT_EQ("a\xC3\xA9z", engine->textInput.text);
    Tick();
    EXPECT_EQ("", engine->textInput.text);
}

TEST_F(InputTest, CtrlVPastesOncePerEventPolledWhileBothAreHeld) {
    ASSERT_EQ(0, SDL_SetClipboardText("clip"));
    Key(SDL_KEYDOWN, SDLK_LCTRL);
    Key(SDL_KEYDOWN, SDLK_v);
    Key(SDL_KEYUP, SDLK_v);
    Key(SDL_KEYUP, SDLK_LCTRL);
    Tick();
    EXPECT_EQ("clip", engine->textInput.text);

    // The last tick's text is gone by now. The key-down of V pastes once, and each motion pastes
    // again because both keys are still down: three in all.
    Key(SDL_KEYDOWN, SDLK_RCTRL);
    Key(SDL_KEYDOWN, SDLK_v);
    Motion();
    Motion();
    Tick();
    EXPECT_EQ("clipclipclip", engine->textInput.text);
}

TEST_F(InputTest, EditingFlagsFollowHeldKeysWhileEventsArrive) {
    Key(SDL_KEYDOWN, SDLK_BACKSPACE);
    Tick();
    EXPECT_TRUE(engine->textInput.backspace);
    // The motion says nothing about Backspace; it only gives this tick an event, on which the flag
    // is set again from the held key.
    Motion();
    Tick();
    EXPECT_TRUE(engine->textInput.backspace);
    // No event at all in this tick: nothing per tick is set, even with the key still down.
    Tick();
    EXPECT_FALSE(engine->textInput.backspace);
    EXPECT_TRUE(engine->keyboard.IsKeyHeld(SDLK_BACKSPACE));
}

TEST_F(InputTest, EveryEventRefreshesThePointerRectangle) {
    Motion();
    Tick();
    EXPECT_EQ(Vireo::Rect(engine->mouse.x, engine->mouse.y, 1, 1), engine->mouse.cursor);
}

TEST_F(InputTest, QuitIsTheLastPolledEventOfItsKind) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Key(SDL_KEYDOWN, SDLK_a);
    bool sawQuit = false;
    // Written out instead of calling Tick, because engine->event holds just the latest event and
    // the quit is followed by another.
    while (engine->PollEvent()) {
        sawQuit = sawQuit || engine->event.type == SDL_QUIT;
    }
    EXPECT_TRUE(sawQuit);
    // Events after the quit are still applied.
    EXPECT_TRUE(engine->keyboard.IsKeyPressed(SDLK_a));
    EXPECT_TRUE(engine->newTick);
}

}  // namespace

// --- actions: keys and pad inputs under one name ------------------------------------------

namespace {

constexpr int WALK = 0;
constexpr int JUMP = 1;

class ActionTest : public InputTest {
protected:
    // The base set-up must come first, since it creates the engine that the bindings go into.
    void SetUp() override {
        InputTest::SetUp();
        engine->actions.BindKey(WALK, SDLK_RIGHT);
        engine->actions.BindKey(WALK, SDLK_d);
        engine->actions.BindPadAxis(WALK, SDL_CONTROLLER_AXIS_LEFTX, Vireo::ActionState::POSITIVE);
        engine->actions.BindPadButton(JUMP, SDL_CONTROLLER_BUTTON_A);
    }
    // The pad number is only an id carried by the event; no controller is opened for it.
    void PadButton(Uint32 type, Uint8 button, SDL_JoystickID pad = 7) {
        SDL_Event event{};
        event.type = type;
        event.cbutton.which = pad;
        event.cbutton.button = button;
        Push(event);
    }
    void Axis(Sint16 value, SDL_JoystickID pad = 7) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = pad;
        event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        event.caxis.value = value;
        Push(event);
    }
};

TEST_F(ActionTest, AnyBoundInputHoldsTheActionAndReleaseComesWithTheLastOne) {
    Key(SDL_KEYDOWN, SDLK_RIGHT);
    Tick();
    EXPECT_TRUE(engine->actions.IsPressed(WALK));
    EXPECT_TRUE(engine->actions.IsHeld(WALK));
    Key(SDL_KEYDOWN, SDLK_d);
    // D went down before Right came up, so at no point is the action without a held input.
    Key(SDL_KEYUP, SDLK_RIGHT);
    Tick();
    EXPECT_TRUE(engine->actions.IsHeld(WALK)) << "D still holds it";
    EXPECT_FALSE(engine->actions.IsReleased(WALK));
    Key(SDL_KEYUP, SDLK_d);
    Tick();
    EXPECT_FALSE(engine->actions.IsHeld(WALK));
    EXPECT_TRUE(engine->actions.IsReleased(WALK));
    Tick();
    EXPECT_FALSE(engine->actions.IsReleased(WALK));
    EXPECT_FALSE(engine->actions.IsHeld(JUMP)) << "unbound keys hold nothing";
}

TEST_F(ActionTest, APadTapWithinOneTickIsPressedAndReleasedButNotHeld) {
    PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    Tick();
    EXPECT_TRUE(engine->actions.IsPressed(JUMP));
    EXPECT_TRUE(engine->actions.IsReleased(JUMP));
    EXPECT_FALSE(engine->actions.IsHeld(JUMP));
    Tick();
    EXPECT_FALSE(engine->actions.IsPressed(JUMP));
}

TEST_F(ActionTest, TheStickCountsOnlyBeyondAQuarterOfItsTravel) {
    // Inside this test the name hides the fixture's Push function; Axis is a member and still
    // calls that one.
    struct Push {
        Sint16 value;
        bool held;
    };
    // A quarter of 32768 is 8192, so 8191 is still off and 8192 is on. Negative values never hold
    // WALK, which is bound to the positive half alone.
    const Push pushes[] = {{0, false},    {4000, false}, {8191, false},   {8192, true},
                           {32767, true}, {9000, true},  {-32768, false}, {-8192, false},
                           {8200, true},  {100, false}};
    for (const Push& push : pushes) {
        Axis(push.value);
        Tick();
        EXPECT_EQ(push.held, engine->actions.IsHeld(WALK)) << "stick at " << push.value;
    }
}

TEST_F(ActionTest, APadPulledOutLetsGoOfWhatItHeldAndSaysSo) {
    PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 3);
    PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 4);
    Axis(20000, 3);
    Tick();
    EXPECT_FALSE(engine->padRemoved);
    // Takes effect without a Tick. Pad 3 held both A and the stick: WALK had no other input and
    // ends, while JUMP lives on through pad 4.
    engine->actions.ReleasePad(3);
    EXPECT_FALSE(engine->actions.IsHeld(WALK));
    EXPECT_TRUE(engine->actions.IsHeld(JUMP)) << "the other pad still holds A";
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // In a removal event this field is the pad's instance id, the same kind of number as in the
    // button events.
    removed.cdevice.which = 4;
    Push(removed);
    Tick();
    EXPECT_FALSE(engine->padRemoved) << "a pad the game never opened is no news";
}

}  // namespace
