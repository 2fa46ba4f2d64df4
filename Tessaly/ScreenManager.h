#pragma once

#include <memory>

#include "Tessaly/Editor/MapCreator.h"
#include "Tessaly/Files/Settings.h"
#include "Tessaly/Menus/ControlsScreen.h"
#include "Tessaly/Menus/LevelSelect.h"
#include "Tessaly/Menus/MainMenu.h"
#include "Tessaly/Menus/MakingScreen.h"
#include "Tessaly/Menus/OptionScreen.h"
#include "Tessaly/Play/GameScreen.h"
#include "Tessaly/Play/RunViewer.h"
#include "Tessaly/UI/Fade.h"
#include "Vireo/TextureManager.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

// Owns the screens, the tile and player images they draw with, and the screen fade; each tick
// dispatches update and draw to the screen on top of the engine's screen stack, then runs the
// fade over it. The splash has no object: it is drawn and ended here.
class ScreenManager {
public:
    // Speed of the screen fade: 183 ticks to cover, 183 to uncover.
    static constexpr float FADE_SPEED = 1.4f;

    // Loads the tile and player images, loads the first level not yet finished, resets the
    // editor's map and starts the splash with a fade. Called once by the entry routine after the
    // engine's assets are in, and after settings holds what was read at start-up.
    void Init(Vireo::Engine& engine);

    // Alt+Enter, then ends the splash once it is covered, updates the current screen, steps the
    // fade. Each test reads the current screen afresh, so a switch to a higher id updates that
    // screen in the same tick.
    void Update(Vireo::Engine& engine);

    // Alt+Enter on any screen: fullscreen on or off, stored in the settings.
    void ToggleFullscreenOnAltEnter(Vireo::Engine& engine);

    // Draws the current screen, then the fade over it.
    void Draw(Vireo::Engine& engine);

    // Whether the main loop must draw this tick, asked after the update. Input and window
    // events (an uncovered or resized window among them) always draw, and so does the tick
    // after them, since a press or a tap lasts one tick and ends without an event of its own.
    // Otherwise the picture is drawn only when it is not still.
    bool NeedsDrawing(const Vireo::Engine& engine, bool eventsCame);

    // True when the last frame drawn is still the picture: same screen, no fade running now or
    // over that frame, and the current screen says that nothing it shows has changed. Each screen
    // answers for itself; a screen that cannot answer is never still, so it is drawn every tick.
    bool PictureIsStill(const Vireo::Engine& engine) const;

    // A window close could not keep the editor's unsaved work: a test-play of it ends, the fade
    // stops, and the editor comes on top asking whether to quit anyway. Called by the main loop.
    void HoldQuitForLostWork(Vireo::Engine& engine);

    // The 1024 x 768 title card, centred and not scaled. It needs only the engine's splash
    // image, so start-up can show it before the screens exist.
    static void DrawSplash(Vireo::Engine& engine);

    GameScreen game;
    MapCreator editor;
    MainMenu mainMenu;
    OptionScreen options;
    ControlsScreen controls;
    LevelSelect levelSelect;
    // "Watch best run": the kept run of a level, played again without recording anything.
    RunViewer replay;
    MakingScreen making;
    Fade fade{0.0f, FADE_SPEED, true, false};
    Settings settings;
    Vireo::TextureManager tileTextures;
    Vireo::TextureManager playerTextures;
    // The play screen of the editor's test-plays, made on the first one: a test never touches
    // the game's own level, which the menu's "Play" comes back to.
    std::unique_ptr<GameScreen> testPlay;

private:
    void EndSplashWhenCovered(Vireo::Engine& engine);
    // The play screen on top while SCREEN_GAME is: the test-play's during a test.
    GameScreen& PlayScreen();
    const GameScreen& PlayScreen() const;
    void StartTestWhenAsked(Vireo::Engine& engine);
    void ResumeEditorAfterTest(Vireo::Engine& engine);
    // Before the screen draws: what the coming frame shows, for PictureIsStill to compare.
    void NoteDrawnPicture(const Vireo::Engine& engine);

    // The screen of the last frame drawn; none before the first.
    std::int32_t drawnScreen = -1;
    // Whether the fade was over the last frame drawn: the fade's last step leaves a trace of
    // it, which the tick that ends the fade must draw away.
    bool drawnWithFade = false;
    bool eventsLastTick = true;
};

}  // namespace Tessaly
