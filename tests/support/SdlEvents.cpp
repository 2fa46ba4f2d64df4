/*
 * Builds SDL keyboard events field by field and hands them to SDL's own queue, so that code
 * reading that queue meets them as it would a real key press.
 */
#include "tests/support/SdlEvents.h"

namespace TestSupport {

SDL_Event KeyEvent(bool down, SDL_Keycode key, Uint16 modifiers, bool repeat) {
    // Zeroed first, so the fields not set below, such as the timestamp and window ID, are 0.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
}

bool PushEvent(SDL_Event event) {
    return SDL_PushEvent(&event) == 1;
}

bool PushKey(bool down, SDL_Keycode key, Uint16 modifiers, bool repeat) {
    return PushEvent(KeyEvent(down, key, modifiers, repeat));
}

}  // namespace TestSupport
