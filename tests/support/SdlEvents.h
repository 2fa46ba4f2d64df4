#pragma once

#include <SDL.h>

// Real SDL events made as SDL makes them, for the tests, the fuzzers and the benchmarks alike;
// this library links no test framework, so the fuzzers and benchmarks may use it.
namespace TestSupport {

// A key pressed (down) or let go: the key, the modifiers held with it, and whether it is the
// keyboard's own repeat of a key held down.
SDL_Event KeyEvent(bool down, SDL_Keycode key, Uint16 modifiers = KMOD_NONE, bool repeat = false);

// Puts the event on SDL's queue. False when the queue refused it; SDL_GetError says why.
bool PushEvent(SDL_Event event);

// KeyEvent, pushed.
bool PushKey(bool down, SDL_Keycode key, Uint16 modifiers = KMOD_NONE, bool repeat = false);

}  // namespace TestSupport
