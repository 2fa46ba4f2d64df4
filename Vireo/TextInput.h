#pragma once

#include <string>

namespace Vireo {

class Engine;
class Keyboard;

// Text typed or pasted in the current tick, and the editing keys, for text boxes.
class TextInput {
public:
    TextInput(Engine* owner, Keyboard* keys) : engine(owner), keyboard(keys) {}

    // Called by Engine::PollEvent: forgets the previous tick's text and flags.
    void StartTick();
    // Called by Engine::PollEvent with every polled event, after the keyboard has seen it.
    void Apply();

    Engine* engine;
    Keyboard* keyboard;
    // UTF-8, in event order.
    std::string text;
    // The key was held when some event was polled in this tick, so the operating system's key
    // repeat makes a held key act again and again.
    bool backspace = false;
    bool right = false;
    bool left = false;
};

}  // namespace Vireo
