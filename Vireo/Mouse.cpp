/*
 * Tracks the buttons, the wheel and the pointer from the engine's current SDL event. StartTick
 * clears the marks that last one tick, then Apply adds to them for each polled event, so StartTick
 * has to come before the tick's events. The held map, the wheel count and the pointer carry over
 * from tick to tick.
 */
#include "Vireo/Mouse.h"

#include <SDL_mouse.h>  // Required for: SDL_GetMouseState()

#include "Vireo/Engine.h"

namespace Vireo {

namespace {

// Uses find rather than operator[], so a query adds no entry and a button not seen yet reads as
// false.
bool Lookup(const std::unordered_map<std::uint32_t, bool>& map, std::uint32_t button) {
    const auto found = map.find(button);
    return found != map.end() && found->second;
}

}  // namespace

bool Mouse::IsButtonHeld(std::uint32_t button) const {
    return Lookup(held, button & 0xFFu);
}

bool Mouse::IsButtonPressed(std::uint32_t button) const {
    return Lookup(pressed, button);
}

bool Mouse::IsButtonReleased(std::uint32_t button) const {
    return Lookup(released, button);
}

bool Mouse::IsWheelMoved(int direction) const {
    if (direction == 0) {
        return wheelUp;
    }
    if (direction == 1) {
        return wheelDown;
    }
    return false;
}

void Mouse::StartTick() {
    released.clear();
    pressed.clear();
    wheelUp = false;
    wheelDown = false;
}

void Mouse::Apply() {
    SDL_GetMouseState(&x, &y);
    cursor.Set(x, y, 1, 1);
    const SDL_Event& event = engine->event;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            held[event.button.button] = true;
            pressed[event.button.button] = true;
            break;
        case SDL_MOUSEBUTTONUP:
            // A click that starts and ends within one tick leaves the button both pressed and
            // released, but not held.
            held[event.button.button] = false;
            released[event.button.button] = true;
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.y > 0) {
                ++wheel;
                wheelUp = true;
            } else if (event.wheel.y < 0) {
                --wheel;
                wheelDown = true;
            }
            break;
        default:
            break;
    }
}

}  // namespace Vireo
