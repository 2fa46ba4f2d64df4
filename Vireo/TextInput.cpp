#include "Vireo/TextInput.h"

#include <SDL_clipboard.h>  // Required for: SDL_HasClipboardText(), SDL_GetClipboardText()

#include "Vireo/Engine.h"
#include "Vireo/Keyboard.h"

namespace Vireo {

void TextInput::StartTick() {
    text.clear();
    backspace = false;
    right = false;
    left = false;
}

void TextInput::Apply() {
    // Every event polled while Ctrl and V are down pastes once more: the V key-down, each of its
    // repeats and any other event alike.
    const bool control = keyboard->IsKeyHeld(SDLK_LCTRL) || keyboard->IsKeyHeld(SDLK_RCTRL);
    if (control && keyboard->IsKeyHeld(SDLK_v) && SDL_HasClipboardText()) {
        char* clipboard = SDL_GetClipboardText();
        if (clipboard != nullptr) {
            text += clipboard;
            SDL_free(clipboard);
        }
    }
    const SDL_Event& event = engine->event;
    if (event.type == SDL_TEXTINPUT) {
        text += event.text.text;
    }
    backspace = backspace || keyboard->IsKeyHeld(SDLK_BACKSPACE);
    right = right || keyboard->IsKeyHeld(SDLK_RIGHT);
    left = left || keyboard->IsKeyHeld(SDLK_LEFT);
}

}  // namespace Vireo
