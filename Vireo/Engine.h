#pragma once

#include <SDL_events.h>  // Required for: SDL_Event

#include <cstdint>
#include <vector>

#include "Vireo/ActionState.h"
#include "Vireo/AudioManager.h"
#include "Vireo/FontManager.h"
#include "Vireo/Gamepads.h"
#include "Vireo/Keyboard.h"
#include "Vireo/Mouse.h"
#include "Vireo/TextInput.h"
#include "Vireo/TextureManager.h"

namespace Vireo {

class Display;

// The context handed to every screen and widget: the last polled event, the input state, the
// display, the screen stack and the shared registries. The entry routine creates one after the
// window exists and destroys it before the Display.
class Engine {
public:
    explicit Engine(Display* window);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Takes one event from SDL's queue into event and applies it to the mouse, the keyboard,
    // the text input, the pads and the actions, in that order. The first call of a tick first
    // clears the per-tick input state. Returns false when the queue is empty, which ends the tick's
    // polling. Called by the main loop until it returns false, once per tick.
    bool PollEvent();

    SDL_Event event;
    Mouse mouse;
    Keyboard keyboard;
    TextInput textInput;
    Gamepads gamepads;
    // The game's actions, read from the keyboard above and the pads.
    ActionState actions;
    // The window lost the keyboard focus in the current tick (the player switched away).
    bool focusLost = false;
    // A pad was pulled out in the current tick.
    bool padRemoved = false;
    // A button has made its press sound in the current tick: one press is one click, however
    // many buttons, or passes over one button, see it.
    bool pressSounded = false;
    // The next poll starts a new tick.
    bool newTick = true;
    // Not owned.
    Display* display;
    // The screen stack: always one id, the current screen. A screen change overwrites it.
    std::vector<std::int32_t> screens;
    AudioManager audio;
    FontManager fonts;
    TextureManager textures;
};

}  // namespace Vireo
