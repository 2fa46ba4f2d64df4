// The level editor in the whole game, fed an arbitrary stream of SDL events (keys from the set the
// editor, its text boxes, the test-play and the main menu react to, typed text of arbitrary
// bytes, mouse buttons, the wheel, pointer warps anywhere, inside the window or not, aimed at the
// buttons a player would click, window resizes and the window closing) for up to MAX_TICKS ticks
// of the real main loop, drawing every tick on SDL's offscreen driver with the real assets.
//
// The run follows the game wherever the editor's keys lead: a test-play and back, the question
// about unsaved edits, the main menu and back into the editor, and a quit, after which the game
// starts again on the same data folder and offers the work it kept. The menu's other screens
// are not the editor's: a run ends when the menu leaves for one of them.
//
// Nothing may crash, leak or trip a sanitizer, and no unsaved edit may be lost without one of
// the game's own questions answered (EditorWatch below says what that means tick by tick).
#include <SDL.h>
#include <stdlib.h>  // Required for: mkdtemp(), setenv()
#include <unistd.h>  // Required for: chdir()

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tessaly/Application.h"
#include "Tessaly/Files/MapDirectory.h"
#include "Tessaly/ScreenManager.h"
#include "Tessaly/UI/ScreenId.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/System.h"
#include "tests/support/SdlEvents.h"

namespace {

// Bounds each input to a few seconds of game time.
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
// The screen fade covers in five ticks instead of 183: at the game's pace a trip to the main
// menu and back would take more ticks than an input has. Everything the fade orders (the switch
// once covered, the dead buttons meanwhile) still happens, only sooner.
constexpr float FUZZ_FADE_SPEED = 255.0f / 5;
// Floats are written with six significant digits, so a reloaded light setting may differ from
// the one saved by half a unit in the sixth digit.
constexpr double FLOAT_TOLERANCE = 1e-5;

// New keys go at the end: the committed seeds choose keys by their index.
const SDL_Keycode KEYS[] = {
    SDLK_UP,     SDLK_DOWN,   SDLK_LEFT, SDLK_RIGHT,     SDLK_LCTRL,  SDLK_RCTRL,  SDLK_LSHIFT,
    SDLK_RSHIFT, SDLK_ESCAPE, SDLK_TAB,  SDLK_BACKSPACE, SDLK_RETURN, SDLK_s,      SDLK_a,
    SDLK_c,      SDLK_x,      SDLK_v,    SDLK_g,         SDLK_0,      SDLK_1,      SDLK_2,
    SDLK_5,      SDLK_9,      SDLK_e,    SDLK_q,         SDLK_z,      SDLK_PERIOD, SDLK_MINUS,
    SDLK_SPACE,  SDLK_DELETE, SDLK_F5,   SDLK_p,         SDLK_y,      SDLK_w,      SDLK_d,
};
constexpr int KEY_COUNT = sizeof KEYS / sizeof KEYS[0];

// What each input byte that starts an operation asks for, taken modulo OPERATION_COUNT. The
// committed seeds use 0 to 9, with 9 as the end of a tick.
enum Operation {
    KEY_DOWN,
    KEY_UP,
    KEY_REPEAT,
    TEXT,
    BUTTON_DOWN,
    BUTTON_UP,
    WHEEL,
    WARP,
    RESIZE,
    END_TICK,
    AIM,
    CLICK,
    // The window closed, or SIGTERM: the only way to quit with edits unsaved, since the menu's
    // Quit is reached only through the question.
    QUIT,
    OPERATION_COUNT = 16
};

[[noreturn]] void Fail(const char* message) {
    std::fprintf(stderr, "EditorEventsFuzzer: %s: %s\n", message, SDL_GetError());
    std::abort();
}

[[noreturn]] void Lost(const std::string& what) {
    std::fprintf(stderr, "EditorEventsFuzzer: unsaved work lost: %s\n", what.c_str());
    std::abort();
}

// The whole game, made once: starting SDL and loading the assets takes far longer than a run.
struct Game {
    std::string userData;
    std::unique_ptr<Vireo::Display> display;
    std::unique_ptr<Vireo::Engine> engine;
    std::unique_ptr<Tessaly::ScreenManager> screens;
    // Maps read back from files, to compare with the editor's.
    Tessaly::World fromFile;
    // The map a quit kept for the next start, as that start will read it.
    Tessaly::World kept;
    bool keptWork = false;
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

// ---- Events --------------------------------------------------------------------------------

void Push(SDL_Event& event) {
    if (SDL_PushEvent(&event) != 1) {
        Fail("cannot push an event");
    }
}

void Key(bool down, SDL_Keycode key, bool repeat) {
    SDL_Event event = TestSupport::KeyEvent(down, key, KMOD_NONE, repeat);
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

void Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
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

// The buttons a player aims at on the screens this run can reach: a random warp lands on an
// 80 x 25 button once in a thousand tries, far too seldom to answer a question.
std::vector<const Vireo::GUIButton*> AimableButtons(const Tessaly::ScreenManager& screens) {
    const Tessaly::MapCreator& editor = screens.editor;
    std::vector<const Vireo::GUIButton*> buttons = {
        &editor.newButton,
        &editor.openButton,
        &editor.saveButton,
        &editor.saveAsButton,
        &editor.configureButton,
        &editor.playButton,
        &editor.checkButton,
        &editor.confirmButton,
        &editor.cancelButton,
        &editor.unsavedDialog.SaveButton(),
        &editor.unsavedDialog.DiscardButton(),
        &editor.unsavedDialog.CancelButton(),
        &editor.recoveryDialog.RestoreButton(),
        &editor.recoveryDialog.DiscardButton(),
        &editor.newDialog.createButton,
        &screens.mainMenu.editorButton,
        &screens.mainMenu.quitButton,
    };
    if (screens.testPlay != nullptr) {
        buttons.push_back(&screens.testPlay->backButton);
    }
    return buttons;
}

void Aim(Game& g, std::uint8_t choice) {
    const std::vector<const Vireo::GUIButton*> buttons = AimableButtons(*g.screens);
    const Vireo::Rect& box = buttons[choice % buttons.size()]->box;
    SDL_WarpMouseInWindow(g.display->window, box.x + box.w / 2, box.y + box.h / 2);
}

// ---- What must hold ------------------------------------------------------------------------

std::string MapPath(const std::string& name) {
    const std::optional<std::string> directory = Tessaly::GetMapDirectory();
    if (!directory) {
        Fail("no map directory");
    }
    return *directory + name;
}

// Every tile and setting an edit can change, exactly: any change shows, a false match between
// two different maps is one in 2^64.
std::uint64_t Fingerprint(const Tessaly::World& world) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    };
    mix(&world.width, sizeof world.width);
    mix(&world.height, sizeof world.height);
    const Tessaly::LightSettings& lights = world.lightSettings;
    mix(&lights.defaultLightLevel, sizeof lights.defaultLightLevel);
    mix(&lights.lightDecayRate, sizeof lights.lightDecayRate);
    mix(&lights.lightWorth, sizeof lights.lightWorth);
    mix(&lights.darknessEnabled, sizeof lights.darknessEnabled);
    for (int row = 0; row < world.height; ++row) {
        for (int column = 0; column < world.width; ++column) {
            const Tessaly::Tile tile = world.GetTile(column, row);
            mix(&tile.type, sizeof tile.type);
            mix(&tile.destinationX, sizeof tile.destinationX);
            mix(&tile.destinationY, sizeof tile.destinationY);
            mix(&tile.solid, sizeof tile.solid);
        }
    }
    return hash;
}

bool Close(float first, float second) {
    const double difference = std::fabs(static_cast<double>(first) - second);
    return difference <= FLOAT_TOLERANCE * std::fmax(std::fabs(first), std::fabs(second));
}

// What a file keeps of a map: the loader works out whether a tile is solid from its type, and
// the light settings are rounded.
bool SameAsFile(const Tessaly::World& map, const Tessaly::World& read) {
    if (map.width != read.width || map.height != read.height) {
        return false;
    }
    const Tessaly::LightSettings& a = map.lightSettings;
    const Tessaly::LightSettings& b = read.lightSettings;
    if (a.darknessEnabled != b.darknessEnabled ||
        !Close(a.defaultLightLevel, b.defaultLightLevel) ||
        !Close(a.lightDecayRate, b.lightDecayRate) || !Close(a.lightWorth, b.lightWorth)) {
        return false;
    }
    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            const Tessaly::Tile x = map.GetTile(column, row);
            const Tessaly::Tile y = read.GetTile(column, row);
            if (x.type != y.type || x.destinationX != y.destinationX ||
                x.destinationY != y.destinationY) {
                return false;
            }
        }
    }
    return true;
}

bool FileHolds(Game& g, const std::string& path, const Tessaly::World& map) {
    return std::filesystem::is_regular_file(path) && g.fromFile.Load(Vireo::Utf8ToWide(path)) &&
           SameAsFile(map, g.fromFile);
}

// The editor as it stands after a tick, as far as the designer's work goes.
struct EditorState {
    std::uint64_t map = 0;
    std::uint64_t revision = 0;
    std::size_t undoable = 0;
    std::size_t redoable = 0;
    bool saved = true;
    bool asking = false;
    bool offeringRecovery = false;
    bool leaving = false;

    static EditorState Of(const Tessaly::MapCreator& editor) {
        EditorState state;
        state.map = Fingerprint(editor.world);
        state.revision = editor.history.Revision();
        state.undoable = editor.history.UndoCount();
        state.redoable = editor.history.RedoCount();
        state.saved = editor.history.IsSaved();
        state.asking = editor.IsShown(Tessaly::EditorDialog::UNSAVED);
        state.offeringRecovery = editor.IsShown(Tessaly::EditorDialog::RECOVERY);
        state.leaving = editor.leaving;
        return state;
    }
};

// Follows the editor from tick to tick. Unsaved work may go only where the game sends it on
// purpose:
// - the map changes only with its history (an edit, an undo or a redo, New, Open, Restore);
// - the history is emptied only when the question on leaving was answered with Discard;
// - the map counts as saved again only when its file holds it, when undo or redo went back to
//   the map last saved, or after that same Discard;
// - a quit with unsaved edits leaves them in the recovery map, and Restore at the next start
//   brings back exactly that map.
// Known and left out, since other work covers them: New and Open move the saved mark to the
// map they make, so the edits before them survive only in the undo history (a quit keeps none
// of them), and a recovery offer closed with Escape is not offered again in that run and is
// overwritten by the next quit that keeps work.
class EditorWatch {
public:
    void Start(const Tessaly::MapCreator& editor) {
        last = EditorState::Of(editor);
        lastSavedMap = last.map;
    }

    void AfterTick(Game& g) {
        const Tessaly::MapCreator& editor = g.screens->editor;
        const EditorState now = EditorState::Of(editor);
        // Only Discard answers the question and leaves in the same tick; Save leaves later,
        // through the save dialog.
        const bool discarded = last.asking && !now.asking && now.leaving;
        if (now.map != last.map && now.revision == last.revision) {
            Lost("the map changed without an edit, an undo or a redo");
        }
        if (!last.saved && last.undoable + last.redoable > 0 && now.undoable + now.redoable == 0 &&
            !discarded) {
            Lost("the edit history was emptied without Discard answered");
        }
        if (!last.saved && now.saved && !discarded && now.map != lastSavedMap) {
            const std::string path = MapPath(editor.mapName + ".sav");
            if (!FileHolds(g, path, editor.world)) {
                Lost("the map counts as saved, but " + path + " does not hold it");
            }
        }
        // Restore and the offer's Discard both remove the kept map, and only Restore changes
        // the editor's: an Escape that closes the offer lets an undo or a stroke follow in the
        // same tick, but leaves the file.
        if (last.offeringRecovery && !now.offeringRecovery && now.map != last.map &&
            !std::filesystem::exists(MapPath(Tessaly::OwnRecoveryFileName()))) {
            RequireRestored(g);
        }
        if (now.saved) {
            lastSavedMap = now.map;
        }
        last = now;
    }

    // After the tick that ended the program.
    static void AfterQuit(Game& g) {
        const Tessaly::MapCreator& editor = g.screens->editor;
        if (editor.history.IsSaved()) {
            return;
        }
        const std::string path = MapPath(Tessaly::OwnRecoveryFileName());
        if (!FileHolds(g, path, editor.world)) {
            Lost("quit with unsaved edits, but " + path + " does not hold them");
        }
    }

private:
    static void RequireRestored(Game& g) {
        if (!g.keptWork) {
            Lost("the recovery offer changed the map with no work kept");
        }
        if (!SameAsFile(g.screens->editor.world, g.kept)) {
            Lost("Restore brought back another map than the one the quit kept");
        }
    }

    EditorState last;
    // The map as it was the last time it counted as saved.
    std::uint64_t lastSavedMap = 0;
};

// ---- Running the game ----------------------------------------------------------------------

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

void CenterPointer(Game& g) {
    SDL_WarpMouseInWindow(g.display->window, WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ResetInput(*g.engine);
    g.engine->mouse.x = WINDOW_WIDTH / 2;
    g.engine->mouse.y = WINDOW_HEIGHT / 2;
    g.engine->mouse.cursor = Vireo::Rect(WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2, 1, 1);
}

// The editor as a new start of the game leaves it, on a small map, on top at once (the menu's
// way into it is fuzzed on the way back). Only the data folder tells one start from the next.
void StartEditor(Game& g) {
    Tessaly::ScreenManager& screens = *g.screens;
    Tessaly::MapCreator& editor = screens.editor;
    editor.CloseDialogs();
    editor.openDialog.thumbDragging = false;
    editor.openDialog.fileSelected = false;
    editor.openDialog.selectedFile = 0;
    editor.openDialog.grabPoint = Vireo::Rect();
    editor.selectedTile = Tessaly::MapCreator::FIRST_PAINTABLE;
    editor.hasFileName = false;
    editor.mapName = "Untitled";
    editor.leaving = false;
    editor.afterSave.reset();
    editor.restoredRecovery.reset();
    editor.recoveryChecked = false;
    editor.recoveryPaths.clear();
    editor.world.Resize(MAP_COLUMNS, MAP_ROWS);
    editor.world.MakeWalledEmpty();
    // An earlier run's edits must not be undone onto this one's map, and a fresh editor holds
    // nothing unsaved.
    editor.history.Clear();
    editor.history.MarkSaved();
    screens.mainMenu.target = Tessaly::SCREEN_MAIN_MENU;
    screens.mainMenu.quitRequested = false;
    screens.mainMenu.focus.focused = 0;
    if (screens.testPlay != nullptr) {
        screens.testPlay->testing = false;
    }
    g.display->camera.x = 0;
    g.display->camera.y = 0;
    screens.fade = Tessaly::Fade{0.0f, FUZZ_FADE_SPEED, true, false};
    g.engine->screens.back() = Tessaly::SCREEN_EDITOR;
    CenterPointer(g);
}

// Every input starts from the same game, with no saved maps and an empty clipboard, so that
// inputs do not depend on each other.
void Reset(Game& g) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(g.display->window, &width, &height);
    if (width != WINDOW_WIDTH || height != WINDOW_HEIGHT) {
        SDL_SetWindowSize(g.display->window, WINDOW_WIDTH, WINDOW_HEIGHT);
    }
    SDL_SetClipboardText("");
    RemoveUserData();
    g.keptWork = false;
    StartEditor(g);
}

// The kept map is read now, as the next start reads it, so that Restore can be held to it.
void Restart(Game& g) {
    const std::string path = MapPath(Tessaly::OwnRecoveryFileName());
    g.keptWork = std::filesystem::is_regular_file(path) && g.kept.Load(Vireo::Utf8ToWide(path));
    StartEditor(g);
}

// The screens this run follows: the editor, its test-play and the main menu.
void RequireFollowedScreen(const Game& g) {
    const Tessaly::ScreenId screen = g.engine->screens.back();
    const bool testing = g.screens->testPlay != nullptr && g.screens->testPlay->testing;
    if (screen != Tessaly::SCREEN_EDITOR && screen != Tessaly::SCREEN_MAIN_MENU &&
        !(screen == Tessaly::SCREEN_GAME && testing)) {
        std::fprintf(stderr, "EditorEventsFuzzer: the game went to screen %d\n", screen);
        std::abort();
    }
}

// The menu chose Play, Options or Levels: the run ends before the switch.
bool MenuLeavesForOtherScreen(const Game& g) {
    const Tessaly::ScreenId target = g.screens->mainMenu.target;
    return target != Tessaly::SCREEN_MAIN_MENU && target != Tessaly::SCREEN_EDITOR;
}

class Run {
public:
    explicit Run(Game& played) : g(played) { watch.Start(g.screens->editor); }

    // False once the run has nowhere more to go.
    bool Tick() {
        const bool running = Tessaly::RunTick(*g.display, *g.engine, *g.screens);
        ++ticks;
        if (!running) {
            EditorWatch::AfterQuit(g);
            Restart(g);
            watch.Start(g.screens->editor);
            return true;
        }
        watch.AfterTick(g);
        RequireFollowedScreen(g);
        return !MenuLeavesForOtherScreen(g);
    }

    bool HasTicksLeft() const { return ticks < MAX_TICKS; }

private:
    Game& g;
    EditorWatch watch;
    int ticks = 0;
};

// Pushes the events of one operation; false when they end the tick.
bool PushOperation(Game& g, Run& run, Bytes& bytes, bool& alive) {
    switch (bytes.Next() % OPERATION_COUNT) {
        case KEY_DOWN:
            Key(true, KEYS[bytes.Next() % KEY_COUNT], false);
            return true;
        case KEY_UP:
            Key(false, KEYS[bytes.Next() % KEY_COUNT], false);
            return true;
        case KEY_REPEAT:
            Key(true, KEYS[bytes.Next() % KEY_COUNT], true);
            return true;
        case TEXT:
            Text(bytes);
            return true;
        case BUTTON_DOWN:
            Button(true, static_cast<Uint8>(1 + bytes.Next() % 3));
            return true;
        case BUTTON_UP:
            Button(false, static_cast<Uint8>(1 + bytes.Next() % 3));
            return true;
        case WHEEL:
            Wheel(static_cast<std::int8_t>(bytes.Next()));
            return true;
        case WARP: {
            int width = 0;
            int height = 0;
            SDL_GetWindowSize(g.display->window, &width, &height);
            const int x = Coordinate(bytes.Next16(), width);
            const int y = Coordinate(bytes.Next16(), height);
            SDL_WarpMouseInWindow(g.display->window, x, y);
            return true;
        }
        case RESIZE: {
            const int width = 1 + bytes.Next16() % MAX_WINDOW_WIDTH;
            const int height = 1 + bytes.Next16() % MAX_WINDOW_HEIGHT;
            SDL_SetWindowSize(g.display->window, width, height);
            return true;
        }
        case AIM:
            Aim(g, bytes.Next());
            return true;
        case QUIT:
            Quit();
            return true;
        case CLICK:
            // As a person clicks: the release comes a tick after the press.
            Button(true, SDL_BUTTON_LEFT);
            alive = run.Tick();
            Button(false, SDL_BUTTON_LEFT);
            return false;
        default:
            return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL would turn SIGINT and SIGTERM into quit events, which the loop here takes for the
    // game's own quit; the fuzzer's own handlers must see them to stop and report.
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
    // The main menu places its buttons when the splash ends, which no run waits for.
    game->screens->mainMenu.Init(*game->engine);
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
    Run run(g);
    Bytes bytes(data, size);
    bool alive = true;
    int events = 0;
    while (alive && !bytes.Done() && run.HasTicksLeft()) {
        const bool sameTick = PushOperation(g, run, bytes, alive);
        if (!alive) {
            break;
        }
        if (!sameTick || ++events >= MAX_EVENTS_PER_TICK) {
            alive = run.Tick();
            events = 0;
        }
    }
    // The last events are taken and drawn.
    if (alive) {
        run.Tick();
    }
    return 0;
}
