// The level editor in the whole game, fed an arbitrary stream of SDL events (keys from the set the
// editor and its text boxes react to, typed text of arbitrary bytes, mouse buttons, the wheel,
// pointer warps anywhere, inside the window or not, and window resizes) for up to MAX_TICKS ticks
// of the real main loop, drawing every tick on SDL's offscreen driver with the real assets.
// Nothing may crash, leak or trip a sanitizer.
#include <SDL.h>
#include <stdlib.h>  // Required for: mkdtemp(), setenv()
#include <unistd.h>  // Required for: chdir()

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Tessaly/Application.h"
#include "Tessaly/ScreenId.h"
#include "Tessaly/ScreenManager.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/System.h"

namespace {

// Bounds each input to a second or so of game time.
constexpr int MAX_TICKS = 300;
// SDL's queue holds far more; this only keeps a single tick from swallowing a whole input.
constexpr int MAX_EVENTS_PER_TICK = 64;
// Six digits per size allow maps of 16 million tiles, which take seconds and half a gigabyte
// each under the sanitizers and would turn the runs that find them into timeouts; large maps
// are the size tests' and the benchmarks' business.
constexpr unsigned SIZE_DIGITS = 3;
constexpr int MAX_WINDOW_WIDTH = 1600;
constexpr int MAX_WINDOW_HEIGHT = 1200;
// Warps reach this far beyond every edge of the window.
constexpr int OUTSIDE_MARGIN = 200;
constexpr int WINDOW_WIDTH = 1024;
constexpr int WINDOW_HEIGHT = 768;
// Each input starts on a fresh walled map of this size.
constexpr int MAP_COLUMNS = 12;
constexpr int MAP_ROWS = 9;

const SDL_Keycode KEYS[] = {
    SDLK_UP,     SDLK_DOWN,   SDLK_LEFT,   SDLK_RIGHT, SDLK_LCTRL,     SDLK_RCTRL,
    SDLK_LSHIFT, SDLK_RSHIFT, SDLK_ESCAPE, SDLK_TAB,   SDLK_BACKSPACE, SDLK_RETURN,
    SDLK_s,      SDLK_a,      SDLK_c,      SDLK_x,     SDLK_v,         SDLK_g,
    SDLK_0,      SDLK_1,      SDLK_2,      SDLK_5,     SDLK_9,         SDLK_e,
    SDLK_q,      SDLK_z,      SDLK_PERIOD, SDLK_MINUS, SDLK_SPACE,     SDLK_DELETE,
};
constexpr int KEY_COUNT = sizeof KEYS / sizeof KEYS[0];

[[noreturn]] void Fail(const char* message) {
    std::fprintf(stderr, "EditorEventsFuzzer: %s: %s\n", message, SDL_GetError());
    std::abort();
}

// The whole game, made once: starting SDL and loading the assets takes far longer than a run.
struct Game {
    std::string userData;
    std::unique_ptr<Vireo::Display> display;
    std::unique_ptr<Vireo::Engine> engine;
    std::unique_ptr<Tessaly::ScreenManager> screens;
};
Game* game = nullptr;

void RemoveUserData() {
    if (game != nullptr) {
        std::error_code ignored;
        std::filesystem::remove_all(game->userData, ignored);
    }
}

class Bytes {
public:
    Bytes(const std::uint8_t* input, std::size_t length) : data(input), size(length) {}
    bool Done() const { return position >= size; }
    std::uint8_t Next() { return position < size ? data[position++] : 0; }
    std::uint16_t Next16() { return static_cast<std::uint16_t>(Next() | Next() << 8); }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

void Push(SDL_Event& event) {
    if (SDL_PushEvent(&event) != 1) {
        Fail("cannot push an event");
    }
}

void Key(bool down, SDL_Keycode key, bool repeat) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    Push(event);
}

void Text(Bytes& bytes) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    const std::size_t length = bytes.Next() % sizeof event.text.text;
    for (std::size_t i = 0; i < length; ++i) {
        event.text.text[i] = static_cast<char>(bytes.Next());
    }
    Push(event);
}

void Button(bool down, Uint8 button) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(event);
}

void Wheel(int amount) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = amount;
    Push(event);
}

int Coordinate(std::uint16_t raw, int windowSize) {
    return static_cast<int>(raw % (windowSize + 2 * OUTSIDE_MARGIN)) - OUTSIDE_MARGIN;
}

void ResetInput(Vireo::Engine& engine) {
    engine.keyboard.held.clear();
    engine.keyboard.pressed.clear();
    engine.mouse.held.clear();
    engine.mouse.pressed.clear();
    engine.mouse.released.clear();
    engine.mouse.wheel = 0;
    engine.mouse.wheelUp = false;
    engine.mouse.wheelDown = false;
    engine.textInput.StartTick();
    engine.newTick = true;
}

// Every run starts from the same editor, as the game leaves it after start-up but on a small
// map, with no saved maps and an empty clipboard, so that runs do not depend on each other.
void Reset(Game& g) {
    Vireo::Display& display = *g.display;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(display.window, &width, &height);
    if (width != WINDOW_WIDTH || height != WINDOW_HEIGHT) {
        SDL_SetWindowSize(display.window, WINDOW_WIDTH, WINDOW_HEIGHT);
    }
    SDL_WarpMouseInWindow(display.window, WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_SetClipboardText("");
    ResetInput(*g.engine);
    g.engine->mouse.x = WINDOW_WIDTH / 2;
    g.engine->mouse.y = WINDOW_HEIGHT / 2;
    g.engine->mouse.cursor = Vireo::Rect(WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2, 1, 1);

    RemoveUserData();
    Tessaly::MapCreator& editor = g.screens->editor;
    editor.CloseDialogs();
    editor.openDialog.thumbDragging = false;
    editor.openDialog.fileSelected = false;
    editor.openDialog.selectedFile = 0;
    editor.openDialog.grabPoint = Vireo::Rect();
    editor.selectedTile = Tessaly::MapCreator::FIRST_PAINTABLE;
    editor.hasFileName = false;
    editor.mapName = "Untitled";
    editor.world.Resize(MAP_COLUMNS, MAP_ROWS);
    editor.world.MakeWalledEmpty();
    // An earlier input's edits must not be undone onto this input's map.
    editor.history.Clear();
    display.camera.x = 0;
    display.camera.y = 0;
    g.screens->fade.active = false;
    g.engine->screens.back() = Tessaly::SCREEN_EDITOR;
}

void Tick(Game& g) {
    Tessaly::RunTick(*g.display, *g.engine, *g.screens);
    if (g.engine->screens.back() != Tessaly::SCREEN_EDITOR) {
        std::fprintf(stderr, "EditorEventsFuzzer: the editor left its screen for %d\n",
                     g.engine->screens.back());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL would turn SIGINT and SIGTERM into quit events, which the loop here never reads; the
    // fuzzer's own handlers must see them to stop and report.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    game = new Game();
    // Saved maps and settings go to private folders, never to a real user's.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/tessaly-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        Fail("cannot make a temporary directory");
    }
    game->userData = pattern;
    setenv("XDG_DATA_HOME", game->userData.c_str(), 1);
    setenv("HOME", game->userData.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (game->userData + "/config").c_str(), 1);
    std::atexit(RemoveUserData);
    // The game finds resources/ relative to the working directory, as when it is played.
    if (chdir(TESSALY_SOURCE_DIR) != 0) {
        Fail("cannot enter the repository root");
    }
    if (Vireo::Init() != 0) {
        Fail("start-up failed");
    }
    SDL_StartTextInput();
    game->display = std::make_unique<Vireo::Display>();
    if (!game->display->Create2D(Tessaly::WINDOW_TITLE)) {
        Fail("no window");
    }
    game->engine = std::make_unique<Vireo::Engine>(game->display.get());
    Tessaly::LoadEngineAssets(*game->display, *game->engine);
    game->display->SetRenderColor(255, 255, 255);
    game->screens = std::make_unique<Tessaly::ScreenManager>();
    game->screens->Init(*game->engine);
    Tessaly::NewMapDialog& newDialog = game->screens->editor.newDialog;
    newDialog.widthBox.maxLength = SIZE_DIGITS;
    newDialog.heightBox.maxLength = SIZE_DIGITS;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (game == nullptr) {
        LLVMFuzzerInitialize(nullptr, nullptr);
    }
    Game& g = *game;
    Reset(g);
    Bytes bytes(data, size);
    int ticks = 0;
    int events = 0;
    while (!bytes.Done() && ticks < MAX_TICKS) {
        const std::uint8_t operation = bytes.Next();
        switch (operation % 12) {
            case 0:
                Key(true, KEYS[bytes.Next() % KEY_COUNT], false);
                break;
            case 1:
                Key(false, KEYS[bytes.Next() % KEY_COUNT], false);
                break;
            case 2:
                Key(true, KEYS[bytes.Next() % KEY_COUNT], true);
                break;
            case 3:
                Text(bytes);
                break;
            case 4:
                Button(true, static_cast<Uint8>(1 + bytes.Next() % 3));
                break;
            case 5:
                Button(false, static_cast<Uint8>(1 + bytes.Next() % 3));
                break;
            case 6:
                Wheel(static_cast<std::int8_t>(bytes.Next()));
                break;
            case 7: {
                int width = 0;
                int height = 0;
                SDL_GetWindowSize(g.display->window, &width, &height);
                const int x = Coordinate(bytes.Next16(), width);
                const int y = Coordinate(bytes.Next16(), height);
                SDL_WarpMouseInWindow(g.display->window, x, y);
                break;
            }
            case 8: {
                const int width = 1 + bytes.Next16() % MAX_WINDOW_WIDTH;
                const int height = 1 + bytes.Next16() % MAX_WINDOW_HEIGHT;
                SDL_SetWindowSize(g.display->window, width, height);
                break;
            }
            default:
                events = MAX_EVENTS_PER_TICK;
                break;
        }
        if (++events >= MAX_EVENTS_PER_TICK) {
            Tick(g);
            ++ticks;
            events = 0;
        }
    }
    // The last events are taken and drawn.
    Tick(g);
    return 0;
}
