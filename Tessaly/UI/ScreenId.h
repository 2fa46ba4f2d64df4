#pragma once

#include <cstdint>

namespace Tessaly {

// The ids on the engine's screen stack. The stack always holds one id: the current screen.
using ScreenId = std::int32_t;

constexpr ScreenId SCREEN_SPLASH = 0;
constexpr ScreenId SCREEN_MAIN_MENU = 1;
constexpr ScreenId SCREEN_GAME = 2;
constexpr ScreenId SCREEN_EDITOR = 3;
constexpr ScreenId SCREEN_OPTIONS = 4;
constexpr ScreenId SCREEN_LEVEL_SELECT = 5;
constexpr ScreenId SCREEN_CONTROLS = 6;
constexpr ScreenId SCREEN_REPLAY = 7;
// "Making a level…" while the generator proves a level on a worker.
constexpr ScreenId SCREEN_MAKING = 8;

}  // namespace Tessaly
