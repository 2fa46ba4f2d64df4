#pragma once

#include <cstdint>
#include <unordered_map>

#include "Vireo/Rect.h"

namespace Vireo {

class Engine;

// The pointer, the buttons and the wheel. Buttons are SDL button numbers (1 left, 2 middle,
// 3 right, 4 and 5 extra). Updated by Engine::PollEvent from each polled event.
class Mouse {
public:
    explicit Mouse(Engine* owner) : engine(owner) {}

    // Only the low 8 bits of the button number count.
    bool IsButtonHeld(std::uint32_t button) const;
    // The button went down (or up) in the current tick.
    bool IsButtonPressed(std::uint32_t button) const;
    bool IsButtonReleased(std::uint32_t button) const;
    // 0: the wheel moved up in this tick, 1: down; any other direction is false.
    bool IsWheelMoved(int direction) const;

    // Called by Engine::PollEvent: forgets the previous tick's clicks and wheel steps.
    void StartTick();
    // Called by Engine::PollEvent with every polled event, whatever its kind.
    void Apply();

    // The pointer in window pixels, read when each event is polled (not the event's own
    // coordinates), and the same as a 1 x 1 rectangle for hit tests.
    int x = 0;
    int y = 0;
    Rect cursor;
    Engine* engine;
    bool wheelUp = false;
    bool wheelDown = false;
    // Wheel steps up minus steps down since start; one event is one step, whatever its amount.
    int wheel = 0;
    std::unordered_map<std::uint32_t, bool> held;
    std::unordered_map<std::uint32_t, bool> released;
    std::unordered_map<std::uint32_t, bool> pressed;
};

}  // namespace Vireo
