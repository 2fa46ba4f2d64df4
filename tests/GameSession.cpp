/*
 * Brings up the game with real assets and audio, and plays it through SDL events. The input
 * helpers only queue events or move the pointer; the game acts on them when Tick runs its main
 * loop, so the compound helpers place ticks between press and release. The editor helpers build on
 * these and find their targets from the live dialogs' boxes, which must have been laid out by an
 * earlier tick.
 */
#include "tests/GameSession.h"

#include <SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Tessaly/Application.h"
#include "Tessaly/Play/GameScreen.h"
#include "Tessaly/Rules/LevelRun.h"
#include "Tessaly/Runs/BestRuns.h"
#include "Tessaly/Runs/RunFile.h"
#include "Tessaly/Solver/RouteProof.h"
#include "Tessaly/UI/ScreenId.h"
#include "tests/support/SdlEvents.h"

namespace TestSupport {

namespace {

void Push(SDL_Event& event) {
    // A failed assertion returns from this function only: the test is marked as failed, but the
    // caller carries on.
    ASSERT_TRUE(PushEvent(event)) << SDL_GetError();
}

}  // namespace

void GameTest::SetUp() {
    // Set before anything of the game is built, so that the paths it derives from these variables
    // lie in the temporary directory.
    environment.Set("XDG_DATA_HOME", userData.Path());
    environment.Set("HOME", userData.Path());
    environment.Set("XDG_CONFIG_HOME", userData.Path() + "/config");
    RendererTest::SetUp();
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_AUDIO)) << SDL_GetError();
    ASSERT_EQ(0, Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096)) << Mix_GetError();
    previousDirectory = std::filesystem::current_path();
    // Relative paths resolve against the source tree from here on, wherever the test was started;
    // TearDown goes back.
    std::filesystem::current_path(TESSALY_SOURCE_DIR);
    engine = std::make_unique<Vireo::Engine>(display.get());
    screens = std::make_unique<Tessaly::ScreenManager>();
    Tessaly::LoadEngineAssets(*display, *engine);
    display->SetRenderColor(255, 255, 255);
    screens->Init(*engine);
    // Drops events left over from start-up, so the first tick sees only the test's own input.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Tests read what happens from here on.
    log.Clear();
}

void GameTest::Show(std::int32_t screen) {
    screens->fade.active = false;
    // Replaces the top of the stack instead of pushing, so its depth stays the same.
    engine->screens.back() = screen;
    display->camera.x = 0;
    display->camera.y = 0;
    PointerAt(600, 600);
    Tick();
}

void EditorTest::SetUp() {
    GameTest::SetUp();
    // A fatal failure in the base SetUp can leave engine and screens null, and Show would
    // dereference them.
    if (!HasFatalFailure()) {
        Show(Tessaly::SCREEN_EDITOR);
    }
}

void EditorTest::CtrlClickCell(int column, int row) {
    Key(true, SDLK_LCTRL);
    PointerOnCell(column, row);
    Button(true);
    Tick();
    Button(false);
    Key(false, SDLK_LCTRL);
    Tick();
}

void GameTest::TearDown() {
    Mix_CloseAudio();
    screens.reset();
    engine.reset();
    // Empty when SetUp stopped before saving it, as when audio fails to open; TearDown runs even
    // then.
    if (!previousDirectory.empty()) {
        std::filesystem::current_path(previousDirectory);
    }
    RendererTest::TearDown();
}

std::string GameTest::MapDirectory() const {
    return userData.Path() + "/Kestrow/Tessaly/";
}

void GameTest::KeepTheSolversRunOfLevelOne() {
    auto level = std::make_unique<Tessaly::LevelRun>();
    const std::string path = Tessaly::GameScreen::LevelPath(1);
    ASSERT_TRUE(level->Load(Vireo::Utf8ToWide(path)));
    Tessaly::RouteProof proof;
    ASSERT_EQ(Tessaly::RouteProof::Result::PROVED, proof.Run(level->world));
    Tessaly::RunRecord run;
    std::string hash;
    std::string reason;
    ASSERT_TRUE(Tessaly::RunFile::HashFile(path, hash, reason)) << reason;
    run.Start(1, hash);
    for (const Tessaly::KeyHold& hold : proof.holds) {
        for (int tick = 0; tick < hold.ticks; ++tick) {
            // Each hold becomes one note per tick, with the portal key only in the first: right
            // and portal held for 3 ticks give right+portal, right, right.
            run.Note({tick == 0 ? hold.keys : hold.keys & ~unsigned{Tessaly::PLAY_PORTAL}});
        }
    }
    std::filesystem::create_directories(MapDirectory() + "runs");
    TestSupport::WriteFile(Tessaly::BestRuns::PathFor(MapDirectory(), 1),
                           Tessaly::RunFile::Serialize(run));
}

void GameTest::Tick(int count) {
    for (int i = 0; i < count; ++i) {
        Tessaly::RunTick(*display, *engine, *screens);
    }
}

void GameTest::PointerAt(int x, int y) {
    SDL_WarpMouseInWindow(display->window, x, y);
}

void GameTest::PointerOnCell(int column, int row) {
    const Vireo::Rect& camera = display->camera;
    // Cells are 48 pixels wide, so 24 reaches the centre: column 3, row 2 with the camera at the
    // origin is (168, 120).
    PointerAt(column * 48 + 24 - camera.x, row * 48 + 24 - camera.y);
}

void GameTest::Button(bool down, Uint8 button) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(event);
}

void GameTest::Key(bool down, SDL_Keycode key, Uint16 modifiers, bool repeat) {
    ASSERT_TRUE(PushKey(down, key, modifiers, repeat)) << SDL_GetError();
}

void GameTest::Type(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The zeroed event keeps the last byte as terminator; longer text is cut to fit.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    Push(event);
}

void GameTest::Wheel(int steps) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = steps;
    Push(event);
}

void GameTest::Click(const Vireo::Rect& box, Uint8 button) {
    PointerTo(box);
    Button(true, button);
    Tick();
    Button(false, button);
    Tick();
}

void GameTest::ClickAt(int x, int y, Uint8 button) {
    Click(Vireo::Rect(x, y, 1, 1), button);
}

void GameTest::Press(SDL_Keycode key) {
    Key(true, key);
    Tick();
    Key(false, key);
    Tick();
}

void GameTest::TypeInto(const Vireo::Rect& box, const char* utf8) {
    Click(box);
    Type(utf8);
    Tick();
}

void GameTest::Retype(const Vireo::Rect& box, const char* utf8) {
    Click(box);
    Key(true, SDLK_LCTRL);
    Key(true, SDLK_a);
    Tick();
    // These releases are queued ahead of the text, so Ctrl is already up when the text arrives in
    // the same tick.
    Key(false, SDLK_a);
    Key(false, SDLK_LCTRL);
    if (*utf8 == '\0') {
        Key(true, SDLK_BACKSPACE);
        Tick();
        Key(false, SDLK_BACKSPACE);
    } else {
        Type(utf8);
    }
    Tick();
}

void EditorTest::DiscardIfAsked() {
    if (Editor().IsShown(Tessaly::EditorDialog::UNSAVED)) {
        Click(Editor().unsavedDialog.DiscardButton().box);
        // The dialog it goes on to places its parts in its first tick.
        Tick();
    }
}

void EditorTest::CreateMap(const char* width, const char* height) {
    Click(Editor().newButton.box);
    DiscardIfAsked();
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::NEW_MAP));
    // The boxes are placed by the dialog's first update.
    TypeInto(Editor().newDialog.widthBox.position, width);
    TypeInto(Editor().newDialog.heightBox.position, height);
    Click(Editor().newDialog.createButton.box);
}

void EditorTest::SaveAs(const char* name, bool saveAs) {
    Click(saveAs ? Editor().saveAsButton.box : Editor().saveButton.box);
    // Both buttons lead to the same name box and confirm button, but under different dialog
    // states. A plain Save must ask for a name here, or the assertion fails.
    ASSERT_TRUE(saveAs ? Editor().IsShown(Tessaly::EditorDialog::SAVE_AS)
                       : Editor().IsShown(Tessaly::EditorDialog::SAVE));
    TypeInto(Editor().saveDialog.nameBox.position, name);
    Click(Editor().confirmButton.box);
}

}  // namespace TestSupport
