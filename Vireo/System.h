#pragma once

#include <SDL_render.h>  // Required for: SDL_Renderer, SDL_RendererInfo
#include <SDL_video.h>   // Required for: SDL_Window

#include <cstdint>
#include <string>
#include <vector>

#include "Vireo/WindowMode.h"

namespace Vireo {

// Starts SDL, SDL_image (PNG), SDL_mixer (Ogg, 44.1 kHz stereo) and SDL_ttf, and seeds the
// process-wide random generator. 0 on success; -1 (logged) when SDL, SDL_image or SDL_ttf does
// not start. Audio starts on its own after the rest: when its driver, its device or Ogg support
// is missing, the reason is logged and the game runs silent.
int Init();

// Writes the versions, CPU, RAM and platform into the log, opens the centred window (1024 x 768
// windowed unless mode says otherwise) and reports its window-manager subsystem. Null (logged)
// when the window cannot be made. The window has the flags of the renderer that
// CreateAndLogRenderer will try first, so that making the renderer never destroys and re-makes
// the window: a tool or window manager that found the first one would lose it.
SDL_Window* CreateAndLogWindow(const std::string& title, const WindowMode& mode = WindowMode());

// The name of the render driver SDL_CreateRenderer will try first with the flags
// ChooseRenderFlags picks: the one SDL_HINT_RENDER_DRIVER names, or the first that offers them
// all. Empty when none does. Shows no message box.
std::string FirstRenderDriverTried();

// The window flags a renderer of the named driver needs on its window: SDL_WINDOW_OPENGL for the
// OpenGL ones, else none.
std::uint32_t WindowFlagsForRenderer(const std::string& driverName);

// Reports the render drivers, chooses the render flags, creates the renderer and reports the
// driver used. Null (logged) when there is no window, no usable driver or creation fails.
SDL_Renderer* CreateAndLogRenderer(SDL_Window* window);

// What a render driver can do, as far as choosing flags is concerned.
struct RenderDriverCapabilities {
    bool accelerated = false;
    bool software = false;
    bool targetTexture = false;
    bool presentVsync = false;
};

// The capabilities of every render driver SDL has, in index order.
std::vector<RenderDriverCapabilities> ReadRenderDriverCapabilities();

// The flags to create the renderer with: the first accelerated driver's, unless it cannot
// render to textures while some other driver can; then the first software driver's. 0 when no
// driver is usable. Warns the player with a message box (parent: window) when nothing is
// usable, and when no driver can render to textures. Vertical sync is never requested: the
// main loop keeps its own time.
std::uint32_t ChooseRenderFlags(const std::vector<RenderDriverCapabilities>& drivers,
                                SDL_Window* window);
// The same choice without the warnings.
std::uint32_t PickRenderFlags(const std::vector<RenderDriverCapabilities>& drivers);
std::uint32_t ChooseRenderFlags(SDL_Window* window);

// True when an OpenGL renderer string names one of Mesa's software rasterisers (llvmpipe,
// softpipe, swrast). They claim acceleration, yet draw every pixel on the CPU at several times
// the cost of SDL's own software renderer.
bool IsSoftwareRasteriser(const std::string& openGLRenderer);

// The renderer string of the OpenGL context current on this thread; empty without one.
std::string CurrentOpenGLRenderer();

// The report's parts, as raw log lines.
void LogSDLVersions();
void LogSystemInfo();
void LogPlatform();
void LogSubsystem(SDL_Window* window);
void LogRenderDrivers();
void LogRenderFlags(std::uint32_t flags);
void LogRendererInfo(const SDL_RendererInfo& info);
void LogUsedRenderDriver(SDL_Renderer* renderer);

// How message boxes reach the player. Tests swap in their own to see which boxes would show.
using MessageBoxFunction = int (*)(std::uint32_t flags, const char* title, const char* message,
                                   SDL_Window* window);
// Returns the previous function.
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function);

}  // namespace Vireo
