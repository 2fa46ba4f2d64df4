#pragma once

#include <SDL_events.h>          // Required for: SDL_Event
#include <SDL_gamecontroller.h>  // Required for: SDL_GameControllerButton, SDL_GameControllerAxis

#include <set>
#include <utility>
#include <vector>

namespace Vireo {

class Keyboard;

// What the player means rather than which key or pad button said it. The game numbers its
// actions from 0 and binds keys, pad buttons and pad stick directions to them; the engine
// knows no action by name. Per tick an action is held, pressed or released with the same
// meaning as a key of the Keyboard: pressed in the tick a bound input went down (even if it
// came up again in the same tick), held while any bound input is down, released in the tick
// the last bound input came up. Keys are read from the keyboard; pad input is kept here, fed by
// Engine::PollEvent, from every pad at once.
class ActionState {
public:
    // A stick pushed less than this (a quarter of its travel) counts as resting: worn sticks
    // never come back to exactly 0.
    static constexpr int DEAD_ZONE = 8192;
    // Which way along a stick's axis counts for a binding.
    static constexpr int NEGATIVE = -1;
    static constexpr int POSITIVE = 1;

    explicit ActionState(const Keyboard* keys) : keyboard(keys) {}

    // Adds an input to an action; an action may have any number of them. Bad action numbers
    // (negative) are ignored.
    void BindKey(int action, SDL_Keycode key);
    void BindPadButton(int action, SDL_GameControllerButton button);
    void BindPadAxis(int action, SDL_GameControllerAxis axis, int direction);
    // Forgets every binding of every action.
    void ClearBindings();
    // The keys bound to action, in the order they were bound.
    std::vector<SDL_Keycode> KeysOf(int action) const;

    bool IsHeld(int action) const;
    bool IsPressed(int action) const;
    bool IsReleased(int action) const;

    // Called by Engine::PollEvent: forgets the previous tick's pad presses and releases.
    void StartTick();
    // Called by Engine::PollEvent with every polled event; only pad buttons and axes count.
    void Apply(const SDL_Event& event);
    // Lets go of everything the pad held, as when it is unplugged.
    void ReleasePad(SDL_JoystickID pad);

private:
    // A pad input: a button, or one direction of an axis.
    using PadInput = int;
    static PadInput ButtonInput(int button) { return button; }
    static PadInput AxisInput(int axis, int direction) {
        return SDL_CONTROLLER_BUTTON_MAX + axis * 2 + (direction > 0 ? 1 : 0);
    }

    struct Binding {
        std::vector<SDL_Keycode> keys;
        std::vector<PadInput> padInputs;
    };

    Binding* BindingOf(int action);
    const Binding* BindingOf(int action) const;
    bool PadHeld(PadInput input) const;
    void SetPadInput(SDL_JoystickID pad, PadInput input, bool down);

    const Keyboard* keyboard;
    std::vector<Binding> bindings;
    // Which pad holds which input now.
    std::set<std::pair<SDL_JoystickID, PadInput>> padDown;
    // Inputs that went down, or up, on any pad in the current tick.
    std::set<PadInput> padPressed;
    std::set<PadInput> padReleased;
};

}  // namespace Vireo
