#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tessaly/Menus/GeneratedRow.h"
#include "Tessaly/Menus/WatchChoice.h"
#include "Tessaly/UI/ButtonFocus.h"
#include "Tessaly/UI/ScreenId.h"
#include "Vireo/GUIButton.h"
#include "Vireo/PictureKey.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class Fade;
class GameScreen;

// The level select: every shipped level as a numbered tile (locked, open, or finished with its
// most light left and fewest ticks), the "Generated" row (GeneratedRow), then a "My levels" row
// with the maps of the editor's map folder, listed as the editor's open list shows them, and
// "Back". An open level or an own map is played; a locked tile does nothing. A finished level
// with the focus offers "Watch best run" under its tile, and shows "with a hint" on it when its
// best pass came after one. Back and Escape return to the main menu. Choices cover the window
// with the screen fade, as the main menu's do.
class LevelSelect {
public:
    static constexpr int TILE_SIZE = 96;
    static constexpr int TILE_GAP = 16;
    static constexpr int TILES_PER_ROW = 8;

    LevelSelect();

    // One tick while the level select is on top; fade is the screen manager's. The tiles and
    // the list of own maps are built in the first tick after the screen comes on top, from the
    // play screen's progress and the map folder, and kept until it is left.
    void Update(Fade& fade, Vireo::Engine& engine, GameScreen& game);

    void Draw(Vireo::Engine& engine, const GameScreen& game);

    // Whether the last frame drawn still shows what the screen holds. Its tiles and maps move
    // only with input and window events, which are drawn anyway; the buttons are compared too,
    // since one under a resting pointer lights up when the fade ends and enables it.
    bool PictureIsStill() const { return Picture() == drawnPicture; }
    // Called by the screen manager before a draw.
    void NoteDrawnPicture() { drawnPicture = Picture(); }

    std::vector<Vireo::GUIButton> levelButtons;
    GeneratedRow generatedRow;
    std::vector<Vireo::GUIButton> mapButtons;
    // The file names of the own maps, in the order of mapButtons.
    std::vector<std::string> mapNames;
    std::string mapFolder;
    Vireo::GUIButton backButton;
    // The first row of own maps shown; the wheel scrolls the rows that do not fit.
    std::int32_t firstMapRow = 0;
    // The row of each own map, counted from the first row whether shown or not, as last placed.
    std::vector<int> mapRows;
    // The screen being switched to; SCREEN_LEVEL_SELECT while no switch is pending.
    ScreenId target = SCREEN_LEVEL_SELECT;
    // What the switch to the play screen starts: a shipped level, or else chosenMap.
    std::int32_t chosenLevel = 0;
    std::string chosenMap;
    // What the switch to the making screen asks to be made.
    GeneratedLevel chosenGenerated;
    bool listed = false;
    int watchedLevel = 0;
    // Over the tiles, the generated row, the own maps, "Back" and "Watch best run", in that
    // order.
    ButtonFocus focus;
    WatchChoice watch;

    // The level whose best run was chosen to be watched, once, for the screen manager to open
    // it in the viewer as the viewer comes on top; 0 when none was.
    int TakeWatchedLevel();

private:
    void BuildList(const GameScreen& game);
    void PlaceButtons(int windowWidth, int windowHeight);
    int GeneratedRowTop() const;
    int MapRowsTop() const;
    int VisibleMapRows(int windowHeight) const;
    void StyleTiles(const GameScreen& game);
    void ScrollMaps(const Vireo::Engine& engine);
    // Keys and pads reach the own maps outside the shown rows: Down on a map in the last shown
    // row, or Up on one in the first, scrolls the list one row before the focus moves, so that
    // the focus moves into the row that came into view.
    void ScrollWithFocus(const Vireo::Engine& engine, int windowHeight);
    // The own maps lie between the generated row and Back, where the nearest button up from
    // Back or a map, or down from the generated row or a map, can be a centred one past the
    // maps' next row: such a move goes into that row instead, to the map nearest across.
    // before is the focus before the move.
    void KeepMapsOnTheWay(const Vireo::Engine& engine, int before);
    void UpdateButtons(Vireo::Engine& engine);
    std::vector<Vireo::GUIButton*> Buttons();
    void SetButtonsEnabled(bool enabled, const GameScreen& game);
    void SwitchWhenCovered(Fade& fade, Vireo::Engine& engine, GameScreen& game);
    void TakeChoice(Fade& fade, Vireo::Engine& engine, const GameScreen& game);
    void Choose(ScreenId screen, Fade& fade);
    void DrawTileDetails(Vireo::Engine& engine, const GameScreen& game);
    Vireo::PictureKey Picture() const;

    Vireo::PictureKey drawnPicture;
};

}  // namespace Tessaly
