#pragma once

#include <SDL_video.h>  // Required for: SDL_GetWindowDisplayIndex(), SDL_GetDisplayMode()

#include <functional>

namespace Vireo {

// The three calls through which the display's modes are read. They are SDL's own unless
// replaced: a test puts a monitor of its own behind them, since a virtual X server offers a
// single mode and a real monitor can't be chosen.
struct DisplayModes {
    // The display that holds the window; -1 on failure.
    std::function<int(SDL_Window*)> displayIndexOf = SDL_GetWindowDisplayIndex;
    // How many modes the display has; below 1 on failure.
    std::function<int(int)> modeCount = SDL_GetNumDisplayModes;
    // Reads mode number index of a display; 0 on success.
    std::function<int(int, int, SDL_DisplayMode*)> mode = SDL_GetDisplayMode;
};

}  // namespace Vireo
