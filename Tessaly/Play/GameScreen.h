#pragma once

#include <cstdint>
#include <string>

#include "Tessaly/Fade.h"
#include "Tessaly/Play/Lights.h"
#include "Tessaly/Play/Player.h"
#include "Tessaly/World/World.h"
#include "Vireo/GUIButton.h"
#include "Vireo/PictureKey.h"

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

private:
    // What the frame shows, in the pixels the draw rounds to.
    Vireo::PictureKey Picture(const Vireo::Engine& engine) const;
    void PlacePanelButton(Vireo::GUIButton& button, int x, Vireo::Engine& engine);
    int MainMenuButtonX(Vireo::Engine& engine) const;
    void UpdatePanel(Vireo::Engine& engine, Fade& screenFade);
    void Play(Vireo::Engine& engine);
    void CoverView();
    void StartLevel(Vireo::Engine& engine, int number);
    void DrawPanelText(Vireo::Engine& engine, const Vireo::WideString& text);

    Vireo::PictureKey drawnPicture;
};

}  // namespace Tessaly
