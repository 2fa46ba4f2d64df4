/*
 * Answers whether a numbered action is held, pressed or released by combining two sources: keys,
 * looked up in the keyboard at the moment of the question, and pad inputs, tracked here from
 * events. Apply and ReleasePad both go through SetPadInput, which keeps what is down per pad and
 * notes changes for the current tick. StartTick must run before a tick's events are applied, or it
 * would wipe their presses and releases.
 */
#include "Vireo/ActionState.h"

#include <algorithm>

#include "Vireo/Keyboard.h"

namespace Vireo {

// Grows the table to reach the action: binding action 5 first makes six entries, 0 to 4 without
// inputs. Growing may move the entries, so the pointer is good only until the next call.
ActionState::Binding* ActionState::BindingOf(int action) {
    if (action < 0) {
        return nullptr;
    }
    if (static_cast<std::size_t>(action) >= bindings.size()) {
        bindings.resize(static_cast<std::size_t>(action) + 1);
    }
    return &bindings[static_cast<std::size_t>(action)];
}

const ActionState::Binding* ActionState::BindingOf(int action) const {
    if (action < 0 || static_cast<std::size_t>(action) >= bindings.size()) {
        return nullptr;
    }
    return &bindings[static_cast<std::size_t>(action)];
}

void ActionState::BindKey(int action, SDL_Keycode key) {
    if (Binding* binding = BindingOf(action)) {
        binding->keys.push_back(key);
    }
}

void ActionState::BindPadButton(int action, SDL_GameControllerButton button) {
    if (Binding* binding = BindingOf(action)) {
        binding->padInputs.push_back(ButtonInput(button));
    }
}

// Only the sign of direction counts: above 0 is the positive half of the axis, anything else the
// negative.
void ActionState::BindPadAxis(int action, SDL_GameControllerAxis axis, int direction) {
    if (Binding* binding = BindingOf(action)) {
        binding->padInputs.push_back(AxisInput(axis, direction));
    }
}

// What the pads hold is kept, so an input still down counts at once for an action it is bound to
// afterwards.
void ActionState::ClearBindings() {
    bindings.clear();
}

std::vector<SDL_Keycode> ActionState::KeysOf(int action) const {
    const Binding* binding = BindingOf(action);
    return binding != nullptr ? binding->keys : std::vector<SDL_Keycode>{};
}

// The set is ordered by pad first, so finding an input on whichever pad holds it takes a scan.
bool ActionState::PadHeld(PadInput input) const {
    return std::any_of(padDown.begin(), padDown.end(),
                       [input](const auto& down) { return down.second == input; });
}

bool ActionState::IsHeld(int action) const {
    const Binding* binding = BindingOf(action);
    if (binding == nullptr) {
        return false;
    }
    for (const SDL_Keycode key : binding->keys) {
        if (keyboard != nullptr && keyboard->IsKeyHeld(key)) {
            return true;
        }
    }
    return std::any_of(binding->padInputs.begin(), binding->padInputs.end(),
                       [this](PadInput input) { return PadHeld(input); });
}

bool ActionState::IsPressed(int action) const {
    const Binding* binding = BindingOf(action);
    if (binding == nullptr) {
        return false;
    }
    for (const SDL_Keycode key : binding->keys) {
        if (keyboard != nullptr && keyboard->IsKeyPressed(key)) {
            return true;
        }
    }
    return std::any_of(binding->padInputs.begin(), binding->padInputs.end(),
                       [this](PadInput input) { return padPressed.count(input) > 0; });
}

bool ActionState::IsReleased(int action) const {
    const Binding* binding = BindingOf(action);
    // With two inputs bound, letting go of one while the other is down is no release.
    if (binding == nullptr || IsHeld(action)) {
        return false;
    }
    for (const SDL_Keycode key : binding->keys) {
        if (keyboard != nullptr && keyboard->IsKeyReleased(key)) {
            return true;
        }
    }
    return std::any_of(binding->padInputs.begin(), binding->padInputs.end(),
                       [this](PadInput input) { return padReleased.count(input) > 0; });
}

void ActionState::StartTick() {
    padPressed.clear();
    padReleased.clear();
}

void ActionState::SetPadInput(SDL_JoystickID pad, PadInput input, bool down) {
    const auto entry = std::make_pair(pad, input);
    const bool wasDown = padDown.count(entry) > 0;
    // Only a change counts: a stick moving from 9000 to 12000 stays down and gives no second
    // press.
    if (down == wasDown) {
        return;
    }
    if (down) {
        padDown.insert(entry);
        padPressed.insert(input);
    } else {
        padDown.erase(entry);
        padReleased.insert(input);
    }
}

void ActionState::Apply(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            SetPadInput(event.cbutton.which, ButtonInput(event.cbutton.button),
                        event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const int value = event.caxis.value;
            // Both directions are updated from each motion, so a jump from -20000 to 20000
            // releases the negative one and presses the positive one.
            SetPadInput(event.caxis.which, AxisInput(event.caxis.axis, NEGATIVE),
                        value <= -DEAD_ZONE);
            SetPadInput(event.caxis.which, AxisInput(event.caxis.axis, POSITIVE),
                        value >= DEAD_ZONE);
            break;
        }
        default:
            break;
    }
}

void ActionState::ReleasePad(SDL_JoystickID pad) {
    // Collected first because SetPadInput erases from padDown, which would break a loop running
    // over it.
    std::vector<PadInput> held;
    for (const auto& down : padDown) {
        if (down.first == pad) {
            held.push_back(down.second);
        }
    }
    for (const PadInput input : held) {
        SetPadInput(pad, input, false);
    }
}

}  // namespace Vireo
