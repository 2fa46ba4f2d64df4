/*
 * Turns the engine's current event into per-key flags: a key-down sets held, and pressed too
 * unless it is a repeat, while a key-up clears held and sets released. StartTick has to run before
 * a tick's events are applied, because it empties pressed and released; held carries over.
 */
#include "Vireo/Keyboard.h"

#include "Vireo/Engine.h"

namespace Vireo {

namespace {

bool Lookup(const std::unordered_map<SDL_Keycode, bool>& map, SDL_Keycode key) {
    const auto found = map.find(key);
    // A key with no entry yet counts as false.
    return found != map.end() && found->second;
}

}  // namespace

bool Keyboard::IsKeyHeld(SDL_Keycode key) const {
    return Lookup(held, key);
}

bool Keyboard::IsKeyPressed(SDL_Keycode key) const {
    return Lookup(pressed, key);
}

bool Keyboard::IsKeyReleased(SDL_Keycode key) const {
    return Lookup(released, key);
}

void Keyboard::StartTick() {
    pressed.clear();
    released.clear();
}

void Keyboard::Apply() {
    const SDL_Event& event = engine->event;
    if (event.type == SDL_KEYDOWN) {
        held[event.key.keysym.sym] = true;
        if (event.key.repeat == 0) {
            pressed[event.key.keysym.sym] = true;
        }
    } else if (event.type == SDL_KEYUP) {
        held[event.key.keysym.sym] = false;
        released[event.key.keysym.sym] = true;
    }
}

}  // namespace Vireo
