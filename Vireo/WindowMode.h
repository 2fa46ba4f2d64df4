#pragma once

namespace Vireo {

// The size and mode the window opens with.
struct WindowMode {
    int width = 1024;
    int height = 768;
    // Fullscreen on the desktop's own mode, the window keeping width x height for when it
    // leaves fullscreen.
    bool fullscreen = false;
};

}  // namespace Vireo
