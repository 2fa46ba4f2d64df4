#include "Tessaly/Application.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>  // Required for: std::find()
#include <cstdlib>    // Required for: std::getenv()
#include <memory>
#include <string>
#include <vector>

#include "Tessaly/Files/Controls.h"
#include "Tessaly/Files/LanguageChoice.h"
#include "Tessaly/Files/Settings.h"
#include "Tessaly/ScreenManager.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/ImageDecode.h"
#include "Vireo/Log.h"
#include "Vireo/QuitSignals.h"
#include "Vireo/System.h"
#include "Vireo/TickPacer.h"
#include "Vireo/Timer.h"
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

struct EngineImage {
    std::uint32_t key;
    const char* path;
};

// The first frame's only image.
constexpr const char* SPLASH_PATH = "resources/textures/splash.png";

constexpr EngineImage ENGINE_IMAGES[] = {
    {AssetKeys::TRANSITION_TEXTURE, "resources/textures/transitions.png"},
    {AssetKeys::OVERLAY_TEXTURE, "resources/textures/overlay.png"},
    {AssetKeys::LOGO_TEXTURE, "resources/textures/logo.png"},
    {AssetKeys::BACKGROUND_TEXTURE, "resources/textures/background.png"},
    {AssetKeys::LIGHT_BAR_TEXTURE, "resources/textures/darknesslevel.png"},
};

constexpr const char* PAD_MAPPING_FILE = "gamecontrollerdb.txt";
constexpr const char* FONT_PATH = "resources/fonts/Comfortaa.ttf";
constexpr int LARGE_FONT_SIZE = 32;
constexpr int SMALL_FONT_SIZE = 14;

constexpr const char* TITLE_MUSIC_PATH = "resources/musics/title.ogg";
constexpr const char* GAME_MUSIC_PATH = "resources/musics/game.ogg";

struct SoundEffect {
    const char* key;
    const char* path;
};

constexpr SoundEffect SOUND_EFFECTS[] = {
    {AssetKeys::STEP_SOUND, "resources/sounds/step.ogg"},
    {AssetKeys::LIGHT_SOUND, "resources/sounds/light.ogg"},
    {AssetKeys::PORTAL_SOUND, "resources/sounds/portal.ogg"},
    {AssetKeys::PASSED_SOUND, "resources/sounds/passed.ogg"},
    {AssetKeys::FAILED_SOUND, "resources/sounds/failed.ogg"},
    {AssetKeys::BUTTON_SOUND, "resources/sounds/button.ogg"},
    {AssetKeys::PAUSE_SOUND, "resources/sounds/pause.ogg"},
    {AssetKeys::RESUME_SOUND, "resources/sounds/resume.ogg"},
    {AssetKeys::PAINT_SOUND, "resources/sounds/paint.ogg"},
    {AssetKeys::ERASE_SOUND, "resources/sounds/erase.ogg"},
    {AssetKeys::CAN_FINISH_SOUND, "resources/sounds/canfinish.ogg"},
    {AssetKeys::CANNOT_FINISH_SOUND, "resources/sounds/cannotfinish.ogg"},
};

// True when any event came: input, or the window shown, uncovered or resized. windowClosed
// tells a quit asked for at the window from one that a signal or the menu brought: SDL sends
// the window's close before the quit it makes of it.
bool PollInput(Vireo::Engine& engine, bool& running, bool& windowClosed) {
    bool any = false;
    while (engine.PollEvent()) {
        any = true;
        // A quit does not cut the tick short: the rest of the queue and of the tick still run.
        if (engine.event.type == SDL_QUIT) {
            running = false;
        }
        if (engine.event.type == SDL_WINDOWEVENT &&
            engine.event.window.event == SDL_WINDOWEVENT_CLOSE) {
            windowClosed = true;
        }
    }
    return any;
}

// However the quit came (the window closed, a signal, the menu), work the editor would lose is
// written where it is offered back next time. Only a window close, with the designer at the
// window, is held up when that fails, to say so; a signal ends the game as asked, the error
// logged.
bool QuitGoesAhead(Vireo::Engine& engine, ScreenManager& screens, bool windowClosed) {
    if (screens.editor.KeepUnsavedWork() != KeepResult::FAILED || !windowClosed) {
        return true;
    }
    screens.HoldQuitForLostWork(engine);
    return false;
}

// Extra pad mappings sit next to settings.ini, in the config folder.
std::string PadMappingFile(const Settings& settings) {
    const std::size_t slash = settings.path.find_last_of('/');
    if (slash == std::string::npos) {
        return "";
    }
    return settings.path.substr(0, slash + 1) + PAD_MAPPING_FILE;
}

void ReadWindowSize(Vireo::Display& display) {
    SDL_GetWindowSize(display.window, nullptr, &display.windowHeight);
    SDL_GetWindowSize(display.window, &display.windowWidth, nullptr);
    display.camera.w = display.windowWidth;
    display.camera.h = display.windowHeight;
}

void ShutDownLibraries() {
    Vireo::StopForwardingQuitSignals();
    SDL_StopTextInput();
    SDL_Quit();
    IMG_Quit();
    Mix_Quit();
    TTF_Quit();
}

// A start that failed part way ends like a normal run, with the log file closed and the
// libraries shut down; each of those calls is harmless for a library that never started.
int EndFailedStart() {
    Mix_CloseAudio();
    Vireo::Log::Close();
    ShutDownLibraries();
    return 1;
}

}  // namespace

void LoadSplashImage(Vireo::Display& display, Vireo::Engine& engine, Vireo::ImageDecode& splash) {
    engine.textures.AddTexture(display, splash, AssetKeys::SPLASH_TEXTURE);
}

void ShowSplash(Vireo::Display& display, Vireo::Engine& engine) {
    if (display.renderer == nullptr) {
        return;
    }
    display.SetRenderColor(255, 255, 255);
    display.Clear();
    ScreenManager::DrawSplash(engine);
    SDL_RenderPresent(display.renderer);
}

void LoadEngineAssets(Vireo::Display& display, Vireo::Engine& engine) {
    Vireo::ImageDecode splash(SPLASH_PATH);
    LoadSplashImage(display, engine, splash);
    LoadAssetsAfterSplash(display, engine);
}

void LoadAssetsAfterSplash(Vireo::Display& display, Vireo::Engine& engine) {
    for (const EngineImage& image : ENGINE_IMAGES) {
        engine.textures.AddTexture(display, image.path, image.key);
    }
    engine.fonts.AddFont(display, AssetKeys::LARGE_FONT, LARGE_FONT_SIZE, FONT_PATH);
    engine.fonts.AddFont(display, AssetKeys::SMALL_FONT, SMALL_FONT_SIZE, FONT_PATH);
    engine.audio.AddMusic(TITLE_MUSIC_PATH, AssetKeys::TITLE_MUSIC);
    engine.audio.AddMusic(GAME_MUSIC_PATH, AssetKeys::GAME_MUSIC);
    for (const SoundEffect& effect : SOUND_EFFECTS) {
        engine.audio.AddSoundEffect(effect.path, effect.key);
    }
}

bool RunTick(Vireo::Display& display, Vireo::Engine& engine, ScreenManager& screens) {
    Vireo::CountFrame();
    bool running = true;
    bool windowClosed = false;
    const bool eventsCame = PollInput(engine, running, windowClosed);
    // Before the tick draws, so the screenshot shows the frame last presented.
    if (engine.actions.IsPressed(ACTION_SCREENSHOT)) {
        Vireo::CreateScreenshot2D(display);
    }
    ReadWindowSize(display);
    screens.Update(engine);
    if (screens.editor.TakeQuitAnyway()) {
        return false;
    }
    if (!running) {
        running = !QuitGoesAhead(engine, screens, windowClosed);
    }
    // A picture that has not changed is left on the window as it is: an idle screen then costs
    // next to nothing.
    if (!screens.NeedsDrawing(engine, eventsCame)) {
        return running;
    }
    display.Clear();
    screens.Draw(engine);
    if (display.renderer != nullptr) {
        SDL_RenderPresent(display.renderer);
    }
    return running;
}

// The folder of the translations: locale/ beside the game when it runs from the build, else
// share/locale where the install put it.
std::string LocaleFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return std::string();
    }
    const std::string gameFolder = base;
    SDL_free(base);
    const std::string beside = gameFolder + "locale/";
    if (!LanguageChoice::Shipped(beside).empty()) {
        return beside;
    }
    return gameFolder + TESSALY_GAME_TO_LOCALE;
}

// What the option screen's language row offers: each language with a catalogue here, by the
// name it gives itself.
std::vector<OptionScreen::OfferedLanguage> OfferedLanguages(const std::string& folder) {
    std::vector<OptionScreen::OfferedLanguage> offered;
    for (const std::string& language : LanguageChoice::Shipped(folder)) {
        offered.push_back({language, LanguageChoice::OwnName(folder, language)});
    }
    return offered;
}

// The language of the texts on screen, for this run: the one chosen in the options, or else
// the system's. A catalogue that does not read leaves them English, which the log says.
void UseLanguage(const Settings& settings) {
    const std::string folder = LocaleFolder();
    const std::vector<std::string> shipped = LanguageChoice::Shipped(folder);
    std::string chosen = settings.language;
    if (!chosen.empty() && std::find(shipped.begin(), shipped.end(), chosen) == shipped.end()) {
        Vireo::Log::WriteWarning(
            "The language \"" + chosen +
            "\" in the settings has no translations here; the system's is used");
        chosen.clear();
    }
    const std::string language = LanguageChoice::Pick(
        LanguageChoice::Wanted(chosen, [](const char* name) { return std::getenv(name); }),
        LanguageChoice::Shipped(folder));
    if (language.empty()) {
        return;
    }
    const std::string path = LanguageChoice::CataloguePath(folder, language);
    Vireo::MessageCatalog catalog;
    std::string reason;
    if (!catalog.Load(path, reason)) {
        Vireo::Log::WriteWarning("Translations " + path + " not read: " + reason +
                                 ". The texts stay English.");
        return;
    }
    Vireo::Log::Write("Language: " + language);
    Vireo::Translation::Use(std::move(catalog));
}

int RunApplication() {
    Vireo::Log::Open();
    if (Vireo::Init() != 0) {
        return EndFailedStart();
    }
    // A closed terminal or a quit key ends the game as a logout does, with the editor's
    // unsaved work kept.
    Vireo::ForwardQuitSignals();
    // The title card's PNG takes about half as long to decode as the window and its renderer
    // take to open, so a second core decodes it meanwhile. Not earlier: starting SDL waits on
    // the X server, which the decoding would hold up.
    Vireo::ImageDecode splash(SPLASH_PATH);
    SDL_StartTextInput();
    // Before the window: it opens at the size and in the mode the player left it.
    Settings settings;
    settings.Load();
    UseLanguage(settings);
    auto display = std::make_unique<Vireo::Display>();
    if (!display->Create2D(WINDOW_TITLE, settings.ChooseWindowMode(Vireo::DisplayModes()))) {
        // The window, if there is one, goes before SDL.
        display.reset();
        // The title card may still be decoding on the other core, inside the SDL_image that
        // the shutdown is about to stop.
        splash.Discard();
        return EndFailedStart();
    }
    auto engine = std::make_unique<Vireo::Engine>(display.get());
    engine->gamepads.Start(PadMappingFile(settings));
    engine->audio.SetMusicVolume(settings.musicVolume);
    engine->audio.SetSoundVolume(settings.soundVolume);
    // The window shows the title card at once; the fonts, sounds and other images, a good part
    // of the start, load behind it.
    LoadSplashImage(*display, *engine, splash);
    ShowSplash(*display, *engine);
    LoadAssetsAfterSplash(*display, *engine);

    Vireo::TickPacer pacer(TICK_LENGTH);
    pacer.Start(Vireo::GetTime);
    display->SetRenderColor(255, 255, 255);
    // The pacer has already started: the time the screens take to load is made up by ticks
    // back to back when the loop begins.
    auto screens = std::make_unique<ScreenManager>();
    screens->settings = std::move(settings);
    screens->Init(*engine);
    screens->options.languages = OfferedLanguages(LocaleFolder());

    bool running = true;
    while (running) {
        if (!pacer.Pass(Vireo::GetTime)) {
            // Sleeping while ahead keeps an idle game from spinning a core; the tick's timing
            // comes from the counter, not from the sleep.
            SDL_Delay(1);
            continue;
        }
        running = RunTick(*display, *engine, *screens);
    }

    Mix_CloseAudio();
    // Textures, fonts and map textures go before the renderer that made them.
    screens.reset();
    engine.reset();
    display.reset();
    Vireo::Log::Close();
    ShutDownLibraries();
    return 0;
}

}  // namespace Tessaly
