#pragma once

#include "Vireo/Display.h"

namespace Vireo {

// Draws in window pixels for as long as it lives: turns the display's camera off and puts it
// back as it was at the end of the scope, also on an early return. Widgets and dialogs sit on
// the window, not in the world.
class CameraOff {
public:
    explicit CameraOff(Display& window) : display(window), wasOn(window.useCamera) {
        window.useCamera = false;
    }
    ~CameraOff() { display.useCamera = wasOn; }
    CameraOff(const CameraOff&) = delete;
    CameraOff& operator=(const CameraOff&) = delete;

private:
    Display& display;
    bool wasOn;
};

}  // namespace Vireo
