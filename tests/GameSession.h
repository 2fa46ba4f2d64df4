#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Tessaly/Editor/MapCreator.h"
#include "Tessaly/ScreenManager.h"
#include "Vireo/Engine.h"
#include "tests/LogCapture.h"
#include "tests/SdlTestSession.h"
#include "tests/TestSupport.h"

namespace TestSupport {

// The whole game as the main loop runs it, on the offscreen video driver with the real
// assets; Show puts a screen on top without the splash or a fade. Input arrives as real SDL
// events. The user's data directory is a private temporary one, so maps are saved and opened
// where no real user keeps theirs.
class GameTest : public RendererTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts a screen on top at once, without the fade, with the camera at the origin.
    void Show(std::int32_t screen);

    // Where the editor keeps its maps in this test, with a trailing separator.
    std::string MapDirectory() const;
    // Where the game keeps settings.ini in this test.
    std::string SettingsFile() const {
        return userData.Path() + "/config/Kestrow/Tessaly/settings.ini";
    }

    // Runs whole ticks of the main loop.
    void Tick(int count = 1);

    // The pointer at window pixel (x, y), as a real mouse movement leaves it.
    void PointerAt(int x, int y);
    void PointerTo(const Vireo::Rect& box) { PointerAt(box.x + box.w / 2, box.y + box.h / 2); }
    void PointerOnCell(int column, int row);
    static void Button(bool down, Uint8 button = SDL_BUTTON_LEFT);
    static void Key(bool down, SDL_Keycode key, Uint16 modifiers = KMOD_NONE, bool repeat = false);
    static void Type(const char* utf8);
    static void Wheel(int steps);

    // Press, a tick, release, a tick: a click as a person makes it.
    void Click(const Vireo::Rect& box, Uint8 button = SDL_BUTTON_LEFT);
    void ClickAt(int x, int y, Uint8 button = SDL_BUTTON_LEFT);
    // Holds the key for one tick, then lets it go in the next.
    void Press(SDL_Keycode key);

    // Gives the box the focus with a click and types text into it.
    void TypeInto(const Vireo::Rect& box, const char* utf8);
    // Gives the box the focus with a click, selects all its text with Ctrl+A and types over
    // it; an empty text erases it with Backspace.
    void Retype(const Vireo::Rect& box, const char* utf8);

    // Keeps the route the solver proves on level 1 as its best run, as a pass played with keys
    // would have kept it, for the viewer to play.
    void KeepTheSolversRunOfLevelOne();

    // How many log lines since SetUp are exactly message.
    int CountLines(const std::string& message) const { return log.Count(message); }
    bool Logged(const std::string& message) const { return log.Logged(message); }

    std::unique_ptr<Vireo::Engine> engine;
    std::unique_ptr<Tessaly::ScreenManager> screens;
    // What the game logged since SetUp ended.
    LogCapture log;
    TemporaryDirectory userData;

private:
    std::filesystem::path previousDirectory;
};

// The game with the level editor on top.
class EditorTest : public GameTest {
protected:
    void SetUp() override;

    Tessaly::MapCreator& Editor() { return screens->editor; }
    Tessaly::World& EditorWorld() { return screens->editor.world; }

    // A click on the cell with Ctrl held, as a portal link is made.
    void CtrlClickCell(int column, int row);
    // New and Open ask first about edits that were not saved: answers Discard when asked, which
    // lets them go once the map is replaced.
    void DiscardIfAsked();
    // Opens the new-map dialog, past the question about unsaved edits, and creates a map of
    // that size.
    void CreateMap(const char* width, const char* height);
    // Opens a save dialog (Save As when saveAs) and confirms name.
    void SaveAs(const char* name, bool saveAs = false);
};

}  // namespace TestSupport
