#pragma once

#include <cstdint>
#include <string>

#include "Tessaly/Files/Progress.h"
#include "Tessaly/Play/Darkness.h"
#include "Tessaly/Play/Footsteps.h"
#include "Tessaly/Play/GeneratedPlay.h"
#include "Tessaly/Play/PausePanel.h"
#include "Tessaly/Play/Player.h"
#include "Tessaly/Play/WayHint.h"
#include "Tessaly/Rules/LevelRun.h"
#include "Tessaly/Runs/RunRecord.h"
#include "Tessaly/UI/ButtonFocus.h"
#include "Tessaly/UI/Fade.h"
#include "Tessaly/UI/MapView.h"
#include "Tessaly/UI/ScreenId.h"
#include "Tessaly/World/World.h"
#include "Vireo/GUIButton.h"
#include "Vireo/PictureKey.h"

namespace Vireo {
class Engine;
class TextureManager;
}  // namespace Vireo

namespace Tessaly {

// Where the level being played comes from. Only shipped levels count towards the campaign's
// progress; generated ones keep records of their own.
enum class LevelSource { SHIPPED, OWN_MAP, GENERATED };

// The play screen: runs a level until the player reaches the finish or the light runs out,
// then blackens the view and offers "Next Level" or "Retry", and "Main Menu". Levels are
// "resources/maps/world<n>.sav" from n = 1 up to the first number without a file. Escape or P
// pauses a level in play, and so does the window losing the focus. A shipped level passed is
// recorded in the player's progress file. "Show a way", on the pause panel and on the failed
// panel after a second failure of the level, shows the way the solver proved from where the
// player stands (from the start, on the failed panel); a pass after one is marked "with a
// hint".
class GameScreen {
public:
    // How long "All levels finished!" shows before the level select comes.
    static constexpr int ALL_FINISHED_TICKS = 180;

    GameScreen();

    // Reads the player's progress, loads the first level not yet finished and places the
    // panel's buttons. Called once by the screen manager before the first tick.
    void Init(Vireo::Engine& engine);

    // Loads a map and starts it: the player at its start, the light at its settings, not
    // paused. A map that cannot be loaded is not played: the loader's error line is logged,
    // loadFailed is set and the screen shows only "This level could not be loaded." with Back,
    // so nothing is recorded for it. Returns whether the map loaded.
    bool LoadLevel(const std::string& path);

    // Starts shipped level number, whose result is recorded when it is passed.
    void PlayShippedLevel(int number);

    // "Play" in the main menu: the first shipped level not finished yet, or level 1 when all
    // are. Called by the screen manager when the menu brings this screen on top.
    void PlayFirstUnfinished();

    // Starts a map of the player's own, whose result is not recorded.
    void PlayOwnMap(const std::string& path);

    // Starts a level the generator made for info. Its pass is kept among the generated
    // levels' records, never as a shipped level's, and its panel offers "Keep this level".
    void PlayGenerated(const World& made, const GeneratedLevel& info);

    // Test-play of the editor's map: a copy of it is played with the line "Testing: Esc
    // returns to the editor" at the top, and Escape, or Back on the result panel, hands the
    // window back to the editor. Nothing is saved or recorded. False (logged) when the copy
    // cannot be made.
    bool StartTest(const World& map);
    // True once after a test-play has put the editor back on top, for the screen manager to
    // let the editor take over again.
    bool TakeTestEnded();

    // One tick while the play screen is on top. screenFade is the screen manager's, used to
    // bring the menu in when the player leaves.
    void Update(Vireo::Engine& engine, Fade& screenFade);

    void Draw(Vireo::TextureManager& tileTextures, Vireo::TextureManager& playerTextures,
              Vireo::Engine& engine);

    // True when a draw now would show the frame drawn last: the camera, the player, the lit
    // square, the light bar, the fade and the panel are as they were. A player standing still,
    // a dark level between two changes of the lit square's side, and a panel that is shown
    // are still. Asked by the screen manager.
    bool PictureIsStill(const Vireo::Engine& engine) const;
    // Called by the screen manager just before Draw.
    void NoteDrawnPicture(const Vireo::Engine& engine) { drawnPicture = Picture(engine); }

    bool IsOver() const { return run.IsOver(); }
    bool IsPassed() const { return run.IsPassed(); }
    bool IsOutOfLight() const { return run.IsOutOfLight(); }

    static std::string LevelPath(int level);

    // How many shipped levels there are: world1.sav, world2.sav, ... up to the first missing.
    static int CountLevels();

    // The level in play, by its rules; the screen turns actions into its ticks and its events
    // into sounds.
    LevelRun run;
    // Every tick of the level in play, as the rules were given it; a shipped level's pass is
    // kept when it is the best.
    RunRecord record;
    // The SHA-256 of the level's file as it was loaded; empty when it could not be read.
    std::string mapHash;
    Player player;
    Darkness darkness;
    MapView mapView;
    Fade fade{0.0f, 3.0f, true, false};
    Vireo::GUIButton nextLevelButton;
    Vireo::GUIButton retryButton;
    Vireo::GUIButton mainMenuButton;
    std::int32_t level = 1;
    // Set while the level played is the editor's map under test.
    bool testing = false;
    // The last LoadLevel failed: the world still holds the map before it, which must not be
    // played, nor passed in the broken level's name.
    bool loadFailed = false;
    Vireo::GUIButton backButton;

    LevelSource source = LevelSource::SHIPPED;
    GeneratedPlay generated;
    // The file of the level being played, read again by Retry and Restart.
    std::string levelPath;
    std::int32_t levelCount = 0;
    Progress progress;
    // Where the progress file is kept, with a trailing separator; empty when progress is not
    // to be saved (no data folder, or a damaged file that could not be moved aside).
    std::string dataFolder;
    bool paused = false;
    // A way was just shown: the level stands still until the player holds a play key.
    bool waitingForAMove = false;
    PausePanel pausePanel;
    // The focus on the result panel and on a test-play's "Back".
    ButtonFocus panelFocus;
    Footsteps footsteps;
    // The way shown on asking, and the search for it.
    WayHint hint;
    // "Show a way" on the failed panel, from the second failure of a level on.
    Vireo::GUIButton showWayButton;
    // Failures of the level in play since it was chosen; Retry and Restart keep the count.
    std::int32_t failures = 0;
    // A way was shown since the level was chosen: its pass is marked, and never replaces a
    // pass made without one.
    bool hintUsed = false;
    // "Next Level" was chosen on the last level: "All levels finished!" shows.
    bool allFinished = false;
    std::int32_t allFinishedTicks = 0;

private:
    void LoadProgress();
    // A level chosen anew: its failures and hints are forgotten.
    void ForgetAttempts();
    void StartHint(Vireo::Engine& engine);
    void PollHint(Vireo::Engine& engine);
    void Resume(Vireo::Engine& engine);
    void UpdateFailedPanel(Vireo::Engine& engine, Fade& screenFade);
    void RecordPass();
    void RecordFailure();
    void SaveProgress();
    void StartGenerated();
    bool UpdatePause(Vireo::Engine& engine, Fade& screenFade);
    void UpdateAllFinished(Vireo::Engine& engine, Fade& screenFade);
    void GoToNextLevel(Vireo::Engine& engine, Fade& screenFade);
    void LeaveTo(ScreenId screen, Vireo::Engine& engine, Fade& screenFade);
    // What the frame shows, in the pixels the draw rounds to.
    Vireo::PictureKey Picture(const Vireo::Engine& engine) const;
    void PlacePanelButton(Vireo::GUIButton& button, int x, Vireo::Engine& engine);
    int MainMenuButtonX(Vireo::Engine& engine) const;
    void UpdatePanel(Vireo::Engine& engine);
    void UpdatePanelChoice(Vireo::GUIButton& choice, Vireo::Engine& engine, Fade& screenFade,
                           Vireo::GUIButton* another = nullptr);
    // One update of play, and the sounds of what happened in it.
    void Play(Vireo::Engine& engine);
    // Whether the level can be seen, so that its ticks may run: no fade is uncovering it.
    bool InView(const Fade& screenFade) const;
    bool WaitsForAMove(const Vireo::Engine& engine);
    void SoundEvents(const TickEvents& events, Vireo::Engine& engine);
    void CoverView();
    void RestartLevel(Vireo::Engine& engine);
    void DrawPanelText(Vireo::Engine& engine, const Vireo::WideString& text);
    void HashLevelFile(const std::string& path);
    void StartMap();
    void DrawLevel(Vireo::TextureManager& tileTextures, Vireo::TextureManager& playerTextures,
                   Vireo::Engine& engine);
    void UpdateTest(Vireo::Engine& engine);
    void UpdateLoadFailed(Vireo::Engine& engine, Fade& screenFade);
    void DrawLoadFailed(Vireo::Engine& engine);
    void PlaceBackButton(Vireo::Engine& engine);
    void EndTest(Vireo::Engine& engine);
    void DrawTest(Vireo::Engine& engine);

    bool testEnded = false;

    Vireo::PictureKey drawnPicture;
};

}  // namespace Tessaly
