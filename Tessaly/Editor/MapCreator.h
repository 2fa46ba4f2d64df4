#pragma once

#include <cstdint>
#include <string>

#include "Tessaly/Editor/ConfigureDialog.h"
#include "Tessaly/Editor/EditHistory.h"
#include "Tessaly/Editor/NewMapDialog.h"
#include "Tessaly/Editor/OpenDialog.h"
#include "Tessaly/Editor/SaveDialog.h"
#include "Tessaly/World/World.h"
#include "Vireo/GUIButton.h"
#include "Vireo/PictureKey.h"

namespace Vireo {
class Engine;
class TextureManager;
}  // namespace Vireo

namespace Tessaly {

// The level editor: a map to scroll over with the arrow keys and paint with the mouse (left
// paints the chosen tile, right erases, middle picks, Ctrl with a left click links portals),
// a toolbar of five buttons, the chosen tile in a square at the top right, and four modal
// dialogs, at most one open at a time. Ctrl+Z undoes an edit, Ctrl+Y or Ctrl+Shift+Z redoes
// it. Nothing in it leaves the screen.
//
// The screen manager builds it with the other screens, walls its map once at start-up, and
// calls Update while the editor is on top and Draw every tick.
class MapCreator {
public:
    // Tile codes the left button can paint.
    static constexpr std::int32_t FIRST_PAINTABLE = 1;
    static constexpr std::int32_t LAST_PAINTABLE = 7;
    // Pixels the view moves per tick for each arrow key held.
    static constexpr int SCROLL_SPEED = 5;
    // The chosen-tile square at the window's top-right corner.
    static constexpr int PREVIEW_SIZE = 96;

    MapCreator();

    // Tile choice, toolbar, scrolling, Escape, undo and redo, editing, then the dialogs, in that
    // order.
    void Update(Vireo::Engine& engine);

    // The map, the toolbar, the preview square and the open dialog, in window order.
    void Draw(Vireo::TextureManager& tileTextures, Vireo::Engine& engine);

    // True when a draw now would show the frame drawn last: the view has not scrolled, no
    // dialog opened or closed, no edit was made, undone or redone, and no caret blinked. Input
    // that changes anything else comes with events, which draw anyway. Asked by the screen
    // manager.
    bool PictureIsStill(const Vireo::Engine& engine) const;
    // Called by the screen manager just before Draw.
    void NoteDrawnPicture(const Vireo::Engine& engine) { drawnPicture = Picture(engine); }

    // Closes whatever dialog is open, abandons a pending portal link, and empties every text
    // box and the file list. Every way of opening a dialog calls it first.
    void CloseDialogs();

    bool AnyDialogOpen() const;

    // The map and its name, as undo and redo see them.
    EditedMap Edited() { return {world, hasFileName, mapName}; }

    std::int32_t selectedTile = FIRST_PAINTABLE;
    Vireo::GUIButton newButton;
    Vireo::GUIButton openButton;
    Vireo::GUIButton saveButton;
    Vireo::GUIButton saveAsButton;
    Vireo::GUIButton configureButton;
    // Shared by the dialogs: only one is ever open. Each sets the confirming caption it needs.
    Vireo::GUIButton cancelButton;
    Vireo::GUIButton confirmButton;
    SaveDialog saveDialog;
    OpenDialog openDialog;
    NewMapDialog newDialog;
    ConfigureDialog configureDialog;
    bool saveDialogOpen = false;
    bool saveAsDialogOpen = false;
    bool openDialogOpen = false;
    bool newDialogOpen = false;
    bool configureDialogOpen = false;
    bool portalPending = false;
    float portalFirstColumn = 0.0f;
    float portalFirstRow = 0.0f;
    // mapName names a file that Save writes again without asking.
    bool hasFileName = false;
    // Without directory and without ".sav".
    std::string mapName = "Untitled";
    World world;
    // Every edit of the map, for undo and redo. Saving leaves it as it is.
    EditHistory history;

private:
    Vireo::PictureKey Picture(const Vireo::Engine& engine) const;
    void ChooseTileWithWheel(const Vireo::Engine& engine);
    void UpdateToolbar(Vireo::Engine& engine);
    void Scroll(Vireo::Engine& engine);
    void EndStrokeOnRelease(const Vireo::Engine& engine);
    void UndoOrRedoOnKeys(const Vireo::Engine& engine);
    bool MayEdit(const Vireo::Engine& engine) const;
    void Edit(const Vireo::Engine& engine);
    void LinkPortal(int column, int row, const Tile& tile);
    void OpenDialogsFromToolbar(const Vireo::Engine& engine);
    void UpdateOpenDialog(Vireo::Engine& engine);
    void DrawPreview(Vireo::TextureManager& tileTextures, Vireo::Engine& engine);

    Vireo::PictureKey drawnPicture;
};

}  // namespace Tessaly
