#include "Vireo/Engine.h"

#include <cstring>  // Required for: std::memset()

namespace Vireo {

namespace {
// The splash screen's id; every run starts on it.
constexpr std::int32_t FIRST_SCREEN = 0;
}  // namespace

Engine::Engine(Display* window)
    : mouse(this),
      keyboard(this),
      textInput(this, &keyboard),
      actions(&keyboard),
      display(window),
      screens{FIRST_SCREEN} {
    std::memset(&event, 0, sizeof event);
}

bool Engine::PollEvent() {
    if (newTick) {
        keyboard.StartTick();
        mouse.StartTick();
        textInput.StartTick();
        actions.StartTick();
        focusLost = false;
        padRemoved = false;
        pressSounded = false;
        newTick = false;
    }
    if (SDL_PollEvent(&event) == 0) {
        newTick = true;
        return false;
    }
    mouse.Apply();
    keyboard.Apply();
    textInput.Apply();
    const SDL_JoystickID removed = gamepads.Apply(event);
    actions.Apply(event);
    if (removed >= 0) {
        // A pad that is gone holds nothing, whatever its last events said.
        actions.ReleasePad(removed);
        padRemoved = true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focusLost = true;
    }
    return true;
}

}  // namespace Vireo
