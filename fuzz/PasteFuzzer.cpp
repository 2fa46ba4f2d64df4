// The input layer's paste of arbitrary clipboard bytes into a focused text box: the bytes (up to
// the first NUL, as a C string ends) go on the clipboard, and a short script of Ctrl+V, Ctrl+A,
// Ctrl+C, Ctrl+X, Backspace, the arrows, clicks and drags runs through Engine::PollEvent into the
// box, which is updated and drawn every tick. The box takes the settings of a plain box, a
// digits-only box or one of the editor's six boxes. Nothing may crash or trip a sanitizer.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <stdlib.h>  // Required for: setenv()
#include <unistd.h>  // Required for: chdir()

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Tessaly/Editor/ConfigureDialog.h"
#include "Tessaly/Editor/NewMapDialog.h"
#include "Tessaly/Editor/SaveDialog.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/GUITextbox.h"
#include "tests/support/SdlEvents.h"

namespace {

constexpr int MAX_SCRIPT = 16;
const Vireo::Rect BOX_RECT(100, 100, 300, 30);

[[noreturn]] void Fail(const char* message) {
    std::fprintf(stderr, "PasteFuzzer: %s: %s\n", message, SDL_GetError());
    std::abort();
}

struct Session {
    std::unique_ptr<Vireo::Display> display;
    std::unique_ptr<Vireo::Engine> engine;
    // The boxes whose settings a run may take, as their owners configure them.
    std::vector<Vireo::GUITextBox> prototypes;
};
Session* session = nullptr;

void Push(SDL_Event& event) {
    if (SDL_PushEvent(&event) != 1) {
        Fail("cannot push an event");
    }
}

void Key(bool down, SDL_Keycode key) {
    if (!TestSupport::PushKey(down, key)) {
        Fail("cannot push an event");
    }
}

void Button(bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(event);
}

// Any event: while Ctrl and V are held, every polled event pastes once more.
void Nudge() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    Push(event);
}

void PointerAt(int x, int y) {
    SDL_WarpMouseInWindow(session->display->window, x, y);
}

void Tick(Vireo::GUITextBox& box) {
    Vireo::Engine& engine = *session->engine;
    while (engine.PollEvent()) {
    }
    box.Update(engine);
    session->display->Clear();
    box.Draw(engine);
    SDL_RenderPresent(session->display->renderer);
}

// Holds the keys for one tick and lets them go in the next.
void Chord(Vireo::GUITextBox& box, std::initializer_list<SDL_Keycode> keys) {
    for (SDL_Keycode key : keys) {
        Key(true, key);
    }
    Tick(box);
    for (SDL_Keycode key : keys) {
        Key(false, key);
    }
    Tick(box);
}

int PointerX(std::uint8_t step) {
    return BOX_RECT.x - 20 + (step >> 4) * 24;
}

void Run(Vireo::GUITextBox& box, std::uint8_t step, const std::string& clipboard) {
    const int y = BOX_RECT.y + BOX_RECT.h / 2;
    switch (step % 12) {
        case 0:
            Chord(box, {SDLK_LCTRL, SDLK_v});
            break;
        case 1:
            // Ctrl+V held while other events arrive: one paste for each of them.
            Key(true, SDLK_RCTRL);
            Key(true, SDLK_v);
            Nudge();
            Nudge();
            Tick(box);
            Key(false, SDLK_v);
            Key(false, SDLK_RCTRL);
            Tick(box);
            break;
        case 2:
            Chord(box, {SDLK_LCTRL, SDLK_a});
            break;
        case 3:
            Chord(box, {SDLK_LCTRL, SDLK_c});
            break;
        case 4:
            Chord(box, {SDLK_LCTRL, SDLK_x});
            break;
        case 5:
            Chord(box, {SDLK_BACKSPACE});
            break;
        case 6:
            Chord(box, {SDLK_LEFT});
            break;
        case 7:
            Chord(box, {SDLK_RIGHT});
            break;
        case 8:
            Chord(box, {SDLK_RCTRL, SDLK_a, SDLK_x});
            break;
        case 9:
            PointerAt(PointerX(step), y);
            Button(true);
            Tick(box);
            Button(false);
            Tick(box);
            break;
        case 10:
            PointerAt(PointerX(step), y);
            Button(true);
            Tick(box);
            PointerAt(PointerX(static_cast<std::uint8_t>(step * 7)), y + (step & 1) * 40);
            Tick(box);
            Button(false);
            Tick(box);
            break;
        default:
            box.SetText(Vireo::Utf8ToWide(clipboard));
            Tick(box);
            break;
    }
}

void ResetInput(Vireo::Engine& engine) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine.keyboard.held.clear();
    engine.keyboard.pressed.clear();
    engine.mouse.held.clear();
    engine.mouse.pressed.clear();
    engine.mouse.released.clear();
    engine.textInput.StartTick();
    engine.newTick = true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL would turn SIGINT and SIGTERM into quit events, which the loop here never reads; the
    // fuzzer's own handlers must see them to stop and report.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    // Nothing here saves a file; still, nothing may reach a real user's data directory.
    setenv("XDG_DATA_HOME", "/nonexistent-tessaly-fuzz", 1);
    if (chdir(TESSALY_SOURCE_DIR) != 0) {
        Fail("cannot enter the repository root");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || IMG_Init(IMG_INIT_PNG) == 0 ||
        TTF_Init() != 0) {
        Fail("start-up failed");
    }
    SDL_StartTextInput();
    session = new Session();
    session->display = std::make_unique<Vireo::Display>();
    if (!session->display->Create2D("Tessaly paste fuzzer")) {
        Fail("no window");
    }
    session->engine = std::make_unique<Vireo::Engine>(session->display.get());
    // The game's two fonts under the game's keys: the editor's boxes use key 1.
    session->engine->fonts.AddFont(*session->display, 0, 32, "resources/fonts/Comfortaa.ttf");
    session->engine->fonts.AddFont(*session->display, 1, 14, "resources/fonts/Comfortaa.ttf");
    session->display->SetRenderColor(255, 255, 255);

    Vireo::GUITextBox plain;
    Vireo::GUITextBox digits;
    digits.digitsOnly = true;
    const Tessaly::SaveDialog save;
    const Tessaly::NewMapDialog newMap;
    const Tessaly::ConfigureDialog configure;
    session->prototypes = {plain,
                           digits,
                           save.nameBox,
                           newMap.widthBox,
                           newMap.heightBox,
                           configure.lightLevelBox,
                           configure.decayRateBox,
                           configure.lightWorthBox};
    return 0;
}

// Byte 0 chooses the box, byte 1 the length of the script, the script's bytes follow, and the
// rest is the clipboard. An empty script runs a default one that exercises every key.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (session == nullptr) {
        LLVMFuzzerInitialize(nullptr, nullptr);
    }
    std::size_t position = 0;
    auto next = [&]() -> std::uint8_t { return position < size ? data[position++] : 0; };
    const std::uint8_t choice = next();
    std::vector<std::uint8_t> script(next() % (MAX_SCRIPT + 1));
    for (std::uint8_t& step : script) {
        step = next();
    }
    if (script.empty()) {
        script = {0, 2, 3, 0, 4, 5, 6, 0, 1, 7, 5, 9, 10, 8};
    }
    const std::string bytes(reinterpret_cast<const char*>(data) + position, size - position);
    // What a C string can carry: SDL takes the clipboard text up to its first NUL.
    const std::string clipboard(bytes.c_str());

    Vireo::Engine& engine = *session->engine;
    ResetInput(engine);
    Vireo::GUITextBox box = session->prototypes[choice % session->prototypes.size()];
    box.SetRect(BOX_RECT);
    box.SetFocused(true);
    SDL_SetClipboardText(clipboard.c_str());
    Tick(box);
    for (const std::uint8_t step : script) {
        Run(box, step, clipboard);
    }
    return 0;
}
