/*
 * Starts SDL and its companion libraries, opens the window, chooses and creates a renderer, and
 * logs what the machine offers. Init comes first, then CreateAndLogWindow, whose window is passed
 * to CreateAndLogRenderer. Both creation steps rely on PickRenderFlags, so the window can be given
 * the flags that suit the renderer before that renderer exists. A renderer that turns out to be
 * OpenGL emulated on the CPU is replaced by SDL's software renderer. SDL's hints and the
 * replaceable message box function are state shared by the whole process.
 */
#include "Vireo/System.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_opengl.h>  // Required for: GL_RENDERER, APIENTRY
#include <SDL_syswm.h>   // Required for: SDL_GetWindowWMInfo()
#include <SDL_ttf.h>

#include <algorithm>  // Required for: std::transform()
#include <cctype>     // Required for: std::tolower()

#include "Vireo/Log.h"
#include "Vireo/Random.h"

namespace Vireo {

namespace {

constexpr int AUDIO_FREQUENCY = 44100;
constexpr int AUDIO_CHANNELS = 2;
// Counted in sample frames, not bytes: 4096 at 44100 Hz is about 93 ms of sound per buffer. A
// smaller value shortens the delay but leaves less time to refill it.
constexpr int AUDIO_CHUNK_SIZE = 4096;

// Called without a null test by ChooseRenderFlags, so it must point at a function at all times.
MessageBoxFunction messageBox = SDL_ShowSimpleMessageBox;

std::string VersionText(const SDL_version& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.patch);
}

// Values without a case of their own, including those a newer SDL may add, fall to the default
// name.
const char* SubsystemName(SDL_SYSWM_TYPE subsystem) {
    switch (subsystem) {
        case SDL_SYSWM_WINDOWS:
            return "Microsoft Windows";
        case SDL_SYSWM_X11:
            return "X Window System";
        case SDL_SYSWM_DIRECTFB:
            return "DirectFB";
        case SDL_SYSWM_COCOA:
            return "Apple OS X";
        case SDL_SYSWM_UIKIT:
            return "UIKit";
        case SDL_SYSWM_WAYLAND:
            return "Wayland";
        case SDL_SYSWM_MIR:
            return "Mir";
        case SDL_SYSWM_WINRT:
            return "Win RT";
        default:
            return "Unknown System";
    }
}

struct FlagName {
    std::uint32_t flag;
    const char* name;
};

// Sets the order in which LogRendererInfo prints; a flag that is not in the table is not reported.
constexpr FlagName DRIVER_ORDER[] = {{SDL_RENDERER_SOFTWARE, "SOFTWARE"},
                                     {SDL_RENDERER_ACCELERATED, "ACCELERATED"},
                                     {SDL_RENDERER_PRESENTVSYNC, "PRESENTVSYNC"},
                                     {SDL_RENDERER_TARGETTEXTURE, "TARGETTEXTURE"}};
// The chosen flags are listed in another order than a driver's capabilities.
constexpr FlagName CHOSEN_ORDER[] = {{SDL_RENDERER_SOFTWARE, "SOFTWARE"},
                                     {SDL_RENDERER_ACCELERATED, "ACCELERATED"},
                                     {SDL_RENDERER_TARGETTEXTURE, "TARGETTEXTURE"},
                                     {SDL_RENDERER_PRESENTVSYNC, "PRESENTVSYNC"}};

// In lower case. Mesa's old swrast calls itself "Software Rasterizer".
constexpr const char* SOFTWARE_RASTERISERS[] = {"llvmpipe", "softpipe", "swrast",
                                                "software rasterizer"};

// Returns -1 so that Init can log and leave in one statement. The function name and line are
// passed in because they would otherwise be those of this helper. SDL_image and SDL_ttf report
// through SDL's error string too, so one SDL_GetError serves them all.
int Fail(const std::string& message, const char* prettyFunction, int line) {
    Log::WriteError(message + " Error: " + SDL_GetError(), prettyFunction, __FILE__, line);
    return -1;
}

}  // namespace

// Handing back the previous function lets a caller restore it afterwards.
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function) {
    const MessageBoxFunction previous = messageBox;
    messageBox = function;
    return previous;
}

namespace {

// Audio starts apart from the rest: SDL_Init fails as a whole when any part does, and a game
// without sound is still a game.
void OpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LOG_ERROR(std::string("Error SDL_InitSubSystem(SDL_INIT_AUDIO)! Playing without sound. "
                              "Error: ") +
                  SDL_GetError());
        return;
    }
    // A failure is only logged, and the function returns nothing, so sound cannot make Init fail.
    if (Mix_OpenAudio(AUDIO_FREQUENCY, AUDIO_S16LSB, AUDIO_CHANNELS, AUDIO_CHUNK_SIZE) == -1) {
        LOG_ERROR(std::string("Error Mix_OpenAudio! Error: ") + SDL_GetError());
    }
}

}  // namespace

int Init() {
    // Audio is masked out here and started by OpenAudio below.
    if (SDL_Init(SDL_INIT_EVERYTHING & ~SDL_INIT_AUDIO) != 0) {
        return Fail("Error SDL_Init!", __PRETTY_FUNCTION__, __LINE__);
    }
    // IMG_Init returns the set of formats that are ready rather than an error code, so the result
    // is compared with the flag asked for.
    if (IMG_Init(IMG_INIT_PNG) != IMG_INIT_PNG) {
        return Fail("Error IMG_Init!", __PRETTY_FUNCTION__, __LINE__);
    }
    // Follows the same convention as IMG_Init, but there is no return: missing Ogg support does
    // not stop the start.
    if (Mix_Init(MIX_INIT_OGG) != MIX_INIT_OGG) {
        LOG_ERROR(std::string("Error Mix_Init! Error: ") + SDL_GetError());
    }
    OpenAudio();
    if (TTF_Init() != 0) {
        return Fail("Error TTF_Init()!", __PRETTY_FUNCTION__, __LINE__);
    }
    // Reached only when every required library has started; after a failure the generator is not
    // seeded here.
    SeedRandomGeneratorFromSystem();
    return 0;
}

// SDL_VERSION is a macro that records the headers used at build time, while SDL_GetVersion asks
// the library loaded now. The two can differ when the shared library is replaced.
void LogSDLVersions() {
    SDL_version compiled;
    SDL_version linked;
    SDL_VERSION(&compiled);
    SDL_GetVersion(&linked);
    Log::WriteRaw("Compiled SDL: " + VersionText(compiled));
    Log::WriteRaw("Linked SDL: " + VersionText(linked));
    Log::WriteRaw("");
}

void LogSystemInfo() {
    Log::WriteRaw("Logical CPU Cores: " + std::to_string(SDL_GetCPUCount()));
    Log::WriteRaw("RAM: " + std::to_string(SDL_GetSystemRAM()) + " MB");
    Log::WriteRaw("");
}

void LogPlatform() {
#if defined(_WIN32) && !defined(_WIN64)
    Log::WriteRaw("Windows 32-bit");
#else
    // The width is that of the program's pointers, not of the processor: 8-byte pointers give 64,
    // even though a 32-bit build on the same machine would give 32.
    Log::WriteRaw(std::string(SDL_GetPlatform()) + " " + std::to_string(sizeof(void*) * 8) +
                  "-bit");
#endif
}

SDL_Window* CreateAndLogWindow(const std::string& title, const WindowMode& mode) {
    LogSDLVersions();
    LogSystemInfo();
    LogPlatform();
    // The desktop kind of fullscreen keeps the desktop's resolution, so mode's width and height do
    // not switch the display.
    const Uint32 flags = SDL_WINDOW_SHOWN | (mode.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Worked out before the window exists, since SDL would otherwise have to make the window again
    // to give it OpenGL support.
    const Uint32 rendererFlags = WindowFlagsForRenderer(FirstRenderDriverTried());
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mode.width,
                         mode.height, flags | rendererFlags);
    // Without OpenGL here SDL refuses such a window before it makes one; the renderer will then
    // pass over the OpenGL driver, and a plain window serves the next.
    if (window == nullptr && rendererFlags != 0) {
        // The retry drops only the renderer's flags. It is skipped when there were none, as the
        // same request would just be repeated.
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  mode.width, mode.height, flags);
    }
    if (window == nullptr) {
        LOG_ERROR(std::string("Error creating Window! Error: ") + SDL_GetError());
        return nullptr;
    }
    LogSubsystem(window);
    return window;
}

// Must stay in step with CreateAndLogRenderer, which is why the flags come from the same
// PickRenderFlags. A different answer here would give the window flags for the wrong driver.
std::string FirstRenderDriverTried() {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // An empty hint counts as no hint, as it does in UserNamedRenderDriver.
    if (named != nullptr && *named != '\0') {
        return named;
    }
    const std::uint32_t flags = PickRenderFlags(ReadRenderDriverCapabilities());
    // Without this test the comparison below would hold for any driver, since zero flags are
    // offered by all.
    if (flags == 0) {
        return "";
    }
    // As SDL_CreateRenderer picks with index -1: the first driver that offers every flag.
    const int count = SDL_GetNumRenderDrivers();
    for (int index = 0; index < count; ++index) {
        SDL_RendererInfo info{};
        // Every requested bit must be present: a driver with ACCELERATED alone does not match
        // ACCELERATED plus TARGETTEXTURE.
        if (SDL_GetRenderDriverInfo(index, &info) == 0 && (info.flags & flags) == flags) {
            return info.name;
        }
    }
    return "";
}

// Lower-casing matters because the name may come from the user's hint, and SDL compares that
// without regard to case. An empty name gives no flags.
std::uint32_t WindowFlagsForRenderer(const std::string& driverName) {
    std::string name = driverName;
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "opengl" and "opengles", "opengles2" alike.
    return name.rfind("opengl", 0) == 0 ? SDL_WINDOW_OPENGL : 0;
}

void LogSubsystem(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this field to learn which layout of the structure the caller was built with, and
    // refuses the query when it is not filled in.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info)) {
        Log::WriteRaw(std::string("Subsystem: ") + SubsystemName(info.subsystem));
    } else {
        Log::WriteRaw("Couldn't get used Subsystem");
    }
    Log::WriteRaw("");
}

void LogRendererInfo(const SDL_RendererInfo& info) {
    Log::WriteRaw(std::string("- ") + info.name);
    for (const FlagName& flag : DRIVER_ORDER) {
        if ((info.flags & flag.flag) != 0) {
            Log::WriteRaw(std::string("\t\t") + flag.name);
        }
    }
}

void LogRenderDrivers() {
    Log::WriteRaw("Available Render Drivers:");
    const int count = SDL_GetNumRenderDrivers();
    for (int index = 0; index < count; ++index) {
        SDL_RendererInfo info;
        // A driver that cannot be queried is left out of the log, since info would hold nothing
        // usable.
        if (SDL_GetRenderDriverInfo(index, &info) == 0) {
            LogRendererInfo(info);
        }
    }
    Log::WriteRaw("");
}

void LogRenderFlags(std::uint32_t flags) {
    Log::WriteRaw("Used Render Flags:");
    for (const FlagName& flag : CHOSEN_ORDER) {
        if ((flags & flag.flag) != 0) {
            Log::WriteRaw(std::string("\t\t") + flag.name);
        }
    }
    Log::WriteRaw("");
}

void LogUsedRenderDriver(SDL_Renderer* renderer) {
    Log::WriteRaw("Used Render Driver:");
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        LogRendererInfo(info);
    }
    Log::WriteRaw("");
}

// Keeps one entry for each SDL driver, in SDL's order, so that PickRenderFlags finds the first
// match in the same order as SDL does.
std::vector<RenderDriverCapabilities> ReadRenderDriverCapabilities() {
    std::vector<RenderDriverCapabilities> drivers;
    const int count = SDL_GetNumRenderDrivers();
    for (int index = 0; index < count; ++index) {
        SDL_RendererInfo info{};
        // A driver whose information cannot be read is listed as able to do nothing, so the
        // indexes still match SDL's.
        if (SDL_GetRenderDriverInfo(index, &info) != 0) {
            info.flags = 0;
        }
        RenderDriverCapabilities driver;
        driver.accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        driver.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        driver.targetTexture = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        driver.presentVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        drivers.push_back(driver);
    }
    return drivers;
}

namespace {

// False for an empty list, so having no drivers also counts as having no target textures.
bool AnyTargetTexture(const std::vector<RenderDriverCapabilities>& drivers) {
    for (const RenderDriverCapabilities& driver : drivers) {
        if (driver.targetTexture) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Only the first accelerated driver is considered. If it lacks target textures while a software
// driver has them, the result is SOFTWARE plus TARGETTEXTURE; if no driver has them, it is
// ACCELERATED alone.
std::uint32_t PickRenderFlags(const std::vector<RenderDriverCapabilities>& drivers) {
    const bool anyTarget = AnyTargetTexture(drivers);
    // Target textures are requested only when the driver offers them; otherwise SDL would find
    // that this driver does not meet the flags.
    auto flagsOf = [](const RenderDriverCapabilities& driver, std::uint32_t kind) {
        return kind |
               (driver.targetTexture ? static_cast<std::uint32_t>(SDL_RENDERER_TARGETTEXTURE) : 0u);
    };
    // Render-to-texture ranks above acceleration: the world is drawn through a target texture.
    std::uint32_t flags = 0;
    bool accepted = false;
    for (const RenderDriverCapabilities& driver : drivers) {
        if (driver.accelerated) {
            flags = flagsOf(driver, SDL_RENDERER_ACCELERATED);
            // Lacking target textures is held against the driver only when another one could do
            // better.
            accepted = driver.targetTexture || !anyTarget;
            break;
        }
    }
    // Flags are not cleared here: when there is no software driver, those of the rejected
    // accelerated driver remain the result.
    if (!accepted) {
        for (const RenderDriverCapabilities& driver : drivers) {
            if (driver.software) {
                flags = flagsOf(driver, SDL_RENDERER_SOFTWARE);
                break;
            }
        }
    }
    return flags;
}

// The two warnings are independent. An empty driver list shows both boxes, while drivers without
// target textures show only the second and still give usable flags.
std::uint32_t ChooseRenderFlags(const std::vector<RenderDriverCapabilities>& drivers,
                                SDL_Window* window) {
    const std::uint32_t flags = PickRenderFlags(drivers);
    if (flags == 0) {
        messageBox(0, "Error", "No Hardware or Software Acceleration Available! ", window);
        Log::WriteOutputOnly(
            std::string("No Hardware or Software Acceleration Available! Error: ") +
            SDL_GetError());
    }
    if (!AnyTargetTexture(drivers)) {
        messageBox(0, "Error",
                   "Error your videocard doesn't support TargetTexture! \n IT MAY CAUSE PROGRAM "
                   "CRASHES!",
                   window);
        Log::WriteOutputOnly(
            std::string("Error your videocard doesn't support TargetTexture! Error: ") +
            SDL_GetError());
    }
    return flags;
}

std::uint32_t ChooseRenderFlags(SDL_Window* window) {
    return ChooseRenderFlags(ReadRenderDriverCapabilities(), window);
}

// Searches for the names anywhere in the string, as drivers add details around them: "llvmpipe
// (LLVM)" matches. An empty string, which stands for no OpenGL, gives false.
bool IsSoftwareRasteriser(const std::string& openGLRenderer) {
    std::string name = openGLRenderer;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* rasteriser : SOFTWARE_RASTERISERS) {
        if (name.find(rasteriser) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string CurrentOpenGLRenderer() {
    // Without a current context there is nothing for glGetString to describe.
    if (SDL_GL_GetCurrentContext() == nullptr) {
        return "";
    }
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Looked up at run time, so this code needs no link to an OpenGL library. APIENTRY gives the
    // pointer the calling convention OpenGL uses, which differs from the default on 32-bit
    // Windows.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

namespace {

// Uses the same test as FirstRenderDriverTried; the two must agree on what counts as a named
// driver.
bool UserNamedRenderDriver() {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return named != nullptr && *named != '\0';
}

// The renderer's own OpenGL renderer string; empty when it does not draw through OpenGL. The
// OpenGL drivers leave their context current once they are made.
std::string OpenGLRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The name is checked first so that a context belonging to something else is not taken for
    // this renderer's.
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string(info.name).rfind("opengl", 0) != 0) {
        return "";
    }
    return CurrentOpenGLRenderer();
}

// Swaps an OpenGL renderer that only rasterises on the CPU for SDL's software renderer, which
// draws the same frame for a third of the CPU. A real GPU is kept, and so is any driver the
// user named. Returns the renderer to use; the first one again when the swap fails.
SDL_Renderer* PreferSoftwareOverRasteriser(SDL_Window* window, SDL_Renderer* renderer,
                                           std::uint32_t flags) {
    // Tested before anything is destroyed, so a named driver stays even when it rasterises on the
    // CPU.
    if (UserNamedRenderDriver()) {
        return renderer;
    }
    // A copy of the text, still valid for the log line below once the renderer and its context are
    // gone.
    const std::string rasteriser = OpenGLRendererOf(renderer);
    if (!IsSoftwareRasteriser(rasteriser)) {
        return renderer;
    }
    // SDL allows one renderer per window, so the old one has to go before the new one is made.
    // From here on the caller's pointer is dead and only the returned one may be used.
    SDL_DestroyRenderer(renderer);
    // Otherwise SDL hands the window's pixels to OpenGL at every present, and the frame goes
    // through the rasteriser after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* software =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (software == nullptr) {
        LOG_ERROR(std::string("Couldn't create the software renderer! Error: ") + SDL_GetError());
        // A new renderer made with the first flags, not the old object. It can be null as well,
        // which the caller checks.
        return SDL_CreateRenderer(window, -1, flags);
    }
    Log::WriteRaw("OpenGL draws on the CPU here (" + rasteriser +
                  "), so the software renderer is used instead");
    return software;
}

}  // namespace

SDL_Renderer* CreateAndLogRenderer(SDL_Window* window) {
    if (window == nullptr) {
        LOG_ERROR(std::string("Couldn't create renderer because Window is NULL! Error: ") +
                  SDL_GetError());
        return nullptr;
    }
    LogRenderDrivers();
    const std::uint32_t flags = ChooseRenderFlags(window);
    // Stops here because SDL_CreateRenderer accepts zero flags and would pick a driver by its own
    // preference.
    if (flags == 0) {
        LOG_ERROR(std::string("No Render Flags Available! Error: ") + SDL_GetError());
        return nullptr;
    }
    LogRenderFlags(flags);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer != nullptr) {
        // Possible only after creation, because the OpenGL renderer string can be read only while
        // a context exists.
        renderer = PreferSoftwareOverRasteriser(window, renderer, flags);
    }
    // Covers both a failed first creation and a swap that ended with no renderer.
    if (renderer == nullptr) {
        LOG_ERROR(std::string("Error creating Renderer! Error: ") + SDL_GetError());
        return nullptr;
    }
    // Asks the renderer finally kept, so after a swap this differs from the flags logged above.
    LogUsedRenderDriver(renderer);
    return renderer;
}

}  // namespace Vireo
