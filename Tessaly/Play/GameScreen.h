#pragma once

#include <cstdint>
#include <string>

#include "Tessaly/Fade.h"
#include "Tessaly/Play/Lights.h"
#include "Tessaly/Play/Player.h"
#include "Tessaly/World/World.h"
#include "Vireo/GUIButton.h"

namespace Vireo {
class Engine;
class TextureManager;
}  // namespace Vireo

namespace Tessaly {

// The play screen: runs a level until the player reaches the finish or the light runs out,
// then blackens the view and offers "Next Level" or "Retry", and "Main Menu". Levels are
// "resources/maps/world<n>.sav" from n = 1 on.
class GameScreen {
public:
    GameScreen();

    // Loads level 1 and places the panel's buttons. Called once by the screen manager before
    // the first tick.
    void Init(Vireo::Engine& engine);

    // Loads a map and starts it: the player at its start, the light at its settings. A map that
    // cannot be opened leaves the world as it was, so the last map starts again.
    void LoadLevel(const std::string& path);

    // Starts a copy of map, as its saved file would load, from its start and with its light
    // settings; map itself is never touched. Logs nothing and draws no random number, so the
    // editor's check may play copies on a worker thread. False, with the level as it was,
    // when there is no memory for the copy.
    bool PlayCopy(const World& map);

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

    bool IsOver() const { return player.finished || IsOutOfLight(); }
    bool IsPassed() const { return player.finished; }
    bool IsOutOfLight() const { return lights.darknessEnabled && lights.lightLevel <= 0.0f; }

    static std::string LevelPath(int level);

    World world;
    Player player;
    Lights lights;
    Fade fade{0.0f, 3.0f, true, false};
    Vireo::GUIButton nextLevelButton;
    Vireo::GUIButton retryButton;
    Vireo::GUIButton mainMenuButton;
    std::int32_t level = 1;
    // Set while the level played is the editor's map under test.
    bool testing = false;
    Vireo::GUIButton backButton;

private:
    void PlacePanelButton(Vireo::GUIButton& button, int x, Vireo::Engine& engine);
    int MainMenuButtonX(Vireo::Engine& engine) const;
    void UpdatePanel(Vireo::Engine& engine, Fade& screenFade);
    void Play(Vireo::Engine& engine);
    void CoverView();
    void StartLevel(Vireo::Engine& engine, int number);
    void DrawPanelText(Vireo::Engine& engine, const Vireo::WideString& text);
    void StartMap();
    void DrawLevel(Vireo::TextureManager& tileTextures, Vireo::TextureManager& playerTextures,
                   Vireo::Engine& engine);
    void UpdateTest(Vireo::Engine& engine);
    void EndTest(Vireo::Engine& engine);
    void DrawTest(Vireo::Engine& engine);

    bool testEnded = false;
};

}  // namespace Tessaly
