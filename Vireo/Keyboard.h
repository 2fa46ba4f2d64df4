#pragma once

#include <SDL_keycode.h>  // Required for: SDL_Keycode

#include <unordered_map>

namespace Vireo {

class Engine;

// Which keys are held, and which went down in the current tick. Keys are SDL key codes (the
// symbol, not the scancode). Updated by Engine::PollEvent from each polled event.
class Keyboard {
public:
    explicit Keyboard(Engine* owner) : engine(owner) {}

    // Held from the key's key-down (repeats included) until its key-up.
    bool IsKeyHeld(SDL_Keycode key) const;
    // A key-down that is not a repeat was polled in the current tick.
    bool IsKeyPressed(SDL_Keycode key) const;
    // A key-up was polled in the current tick.
    bool IsKeyReleased(SDL_Keycode key) const;

    // Called by Engine::PollEvent: forgets the previous tick's presses and releases.
    void StartTick();
    // Called by Engine::PollEvent with every polled event.
    void Apply();

    Engine* engine;
    std::unordered_map<SDL_Keycode, bool> held;
    std::unordered_map<SDL_Keycode, bool> pressed;
    std::unordered_map<SDL_Keycode, bool> released;
};

}  // namespace Vireo
