#pragma once

#include "Tessaly/Version.h"
#include "Vireo/JoinText.h"

namespace Vireo {
class Display;
class Engine;
class ImageDecode;
}  // namespace Vireo

namespace Tessaly {

class ScreenManager;

// The length of one tick of the main loop, in seconds: about 59.964 ticks per second, not 1/60.
// All game speeds are per tick.
constexpr double TICK_LENGTH = 0.01667666753590107;

constexpr auto WINDOW_TITLE_TEXT =
    Vireo::JoinText("Tessaly v", VERSION, " Pre-Alpha Prototype [Test Version] - Kestrow");
constexpr const char* WINDOW_TITLE = WINDOW_TITLE_TEXT.data();

// Starts the game, runs the fixed-step main loop until the player quits and shuts down.
// Returns the process exit code: 0 after a normal shutdown, 1 when start-up fails. Either way
// the log file is closed and SDL and its libraries are shut down on return.
int RunApplication();

// Registers the engine's images, fonts, music and sound effects, in the order the screens rely
// on: the title card, then the rest. The volumes are the audio manager's as they stand.
void LoadEngineAssets(Vireo::Display& display, Vireo::Engine& engine);

// The two halves of LoadEngineAssets, for a start that shows the splash in between: the
// title card, from a decoding begun earlier, then everything else.
void LoadSplashImage(Vireo::Display& display, Vireo::Engine& engine, Vireo::ImageDecode& splash);
void LoadAssetsAfterSplash(Vireo::Display& display, Vireo::Engine& engine);

// Clears the window in white, draws the title card as the splash's first tick would and
// presents it.
void ShowSplash(Vireo::Display& display, Vireo::Engine& engine);

// One tick of the main loop after its time has come: input, screenshot, window size, screens,
// drawing and presenting. Returns false once a quit event was polled; the tick still ran whole.
// A window close whose unsaved editor work could not be kept goes on instead, with the editor
// asking whether to quit anyway; that answer ends the loop at once.
bool RunTick(Vireo::Display& display, Vireo::Engine& engine, ScreenManager& screens);

}  // namespace Tessaly
