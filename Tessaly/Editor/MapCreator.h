#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Tessaly/Editor/ConfigureDialog.h"
#include "Tessaly/Editor/EditHistory.h"
#include "Tessaly/Editor/LevelCheck.h"
#include "Tessaly/Editor/NewMapDialog.h"
#include "Tessaly/Editor/OpenDialog.h"
#include "Tessaly/Editor/RecoveryDialog.h"
#include "Tessaly/Editor/SaveDialog.h"
#include "Tessaly/Editor/UnsavedDialog.h"
#include "Tessaly/UI/MapView.h"
#include "Tessaly/UI/QuestionPanel.h"
#include "Tessaly/World/World.h"
#include "Vireo/GUIButton.h"
#include "Vireo/PictureKey.h"
#include "Vireo/Translation.h"

namespace Vireo {
class Engine;
class TextureManager;
}  // namespace Vireo

namespace Tessaly {

class Fade;

// The editor's modal dialogs. Save and Save As share one dialog, which saves at once under the
// map's name when opened as Save for a named map. KEEP_FAILED holds a window close whose
// recovery map could not be written.
enum class EditorDialog {
    NONE,
    NEW_MAP,
    SAVE,
    SAVE_AS,
    OPEN,
    CONFIGURE,
    UNSAVED,
    RECOVERY,
    KEEP_FAILED
};

// Where the question about unsaved edits goes on to once it is answered with Save (and the save
// went through) or Discard: out of the editor, or to the dialog that replaces the map.
enum class AfterUnsaved { LEAVE, NEW_MAP, OPEN };

// What a quit's attempt to keep the unsaved work came to.
enum class KeepResult { NOTHING_TO_KEEP, KEPT, FAILED };

// The level editor: a map to scroll over with the arrow keys and paint with the mouse (left
// paints the chosen tile, right erases, middle picks, Ctrl with a left click links portals),
// a toolbar of seven buttons (New, Open, Save, Save As, Configure, Play, Check), the chosen
// tile in a square at the top right, and eight modal dialogs (new map, save, save as, open,
// configure, the question about unsaved edits, recovery, a keep that failed), at most one open
// at a time. Ctrl+Z undoes an edit, Ctrl+Y or Ctrl+Shift+Z redoes
// it. Escape with nothing to close leaves for the main menu, asking first about edits that
// were not saved, as New and Open do; work a quit would lose is kept in a recovery map and offered
// back the next time the editor opens.
//
// The screen manager builds it with the other screens, walls its map once at start-up, and
// calls Update while the editor is on top and Draw every tick.
class MapCreator {
public:
    // Tile codes the left button can paint.
    static constexpr std::int32_t FIRST_PAINTABLE = 1;
    static constexpr std::int32_t LAST_PAINTABLE = 7;
    // The recovery map of earlier versions, still offered. Each game now writes its own,
    // OwnRecoveryFileName(), so that two running at once never write over each other's.
    static constexpr const char* RECOVERY_FILE = ".recovery.sav";
    // Where that recovery map is put aside when it does not load; one of a game's own goes to
    // its name with ".bad" in place of ".sav".
    static constexpr const char* BAD_RECOVERY_FILE = ".recovery.bad";
    // Pixels the view moves per tick for each arrow key held.
    static constexpr int SCROLL_SPEED = 5;
    // The chosen-tile square at the window's top-right corner.
    static constexpr int PREVIEW_SIZE = 96;
    // How long a short notice stays along the bottom: three seconds.
    static constexpr int NOTICE_TICKS = 180;

    MapCreator();

    // The recovery offer, tile choice, toolbar, scrolling, Escape, undo and redo, editing, then
    // the dialogs, in that order. fade is the screen manager's, which leaving the editor runs.
    void Update(Vireo::Engine& engine, Fade& fade);

    // Called on the way out of the program, whatever screen is on top: writes a map with edits
    // that were not saved to the recovery map in the map directory, with the safe save. Never
    // asks anything. A write that failed is logged, and keepFailure says why in a few words.
    KeepResult KeepUnsavedWork();

    // Called by the main loop when a window close could not keep the unsaved work: the editor
    // comes on top and says so, offering "Quit anyway" and "Back to the editor". The quit
    // waits for the answer.
    void HoldQuitForLostWork(Vireo::Engine& engine);
    // True once after "Quit anyway": the main loop then ends without trying again.
    bool TakeQuitAnyway();

    // The map as it stands is in its file now. Whoever saves the map calls this; a recovery
    // map restored in this run has then served its purpose and goes.
    void NoteSaved();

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

    // Closes whatever dialog is open, as CloseDialogs does, then opens which.
    void ShowDialog(EditorDialog which);
    // Called by a dialog that has done its work: closes it if it is the one open, leaving its
    // text and the list as they are.
    void FinishDialog(EditorDialog which);
    bool IsShown(EditorDialog which) const { return shownDialog == which; }
    bool AnyDialogOpen() const { return shownDialog != EditorDialog::NONE; }

    // The map and its name, as undo and redo see them.
    EditedMap Edited() { return {world, hasFileName, mapName}; }

    // True once after F5 or Play asked to test-play a map that has a start tile; the screen
    // manager then hands the map to the play screen.
    bool TakeTestRequest();
    // The test-play is over and the editor is on top again: the view goes back where it was,
    // and the keys and buttons still held from the play screen are ignored until let go.
    void ResumeAfterTest(Vireo::Engine& engine);

    // What the line along the bottom says: a short notice while it lasts, else the check's.
    std::string StatusLine() const;
    // The same in the player's language, as drawn.
    Vireo::WideString ShownStatusLine() const;

    std::int32_t selectedTile = FIRST_PAINTABLE;
    Vireo::GUIButton newButton;
    Vireo::GUIButton openButton;
    Vireo::GUIButton saveButton;
    Vireo::GUIButton saveAsButton;
    Vireo::GUIButton configureButton;
    Vireo::GUIButton playButton;
    Vireo::GUIButton checkButton;
    // Shared by the dialogs: only one is ever open. Each sets the confirming caption it needs.
    Vireo::GUIButton cancelButton;
    Vireo::GUIButton confirmButton;
    SaveDialog saveDialog;
    OpenDialog openDialog;
    NewMapDialog newDialog;
    ConfigureDialog configureDialog;
    UnsavedDialog unsavedDialog;
    RecoveryDialog recoveryDialog;
    // On the way to the main menu, waiting for the fade to cover the window.
    bool leaving = false;
    // Save was chosen in the question about unsaved edits: go on once the save dialog saved.
    std::optional<AfterUnsaved> afterSave;
    // What the question about unsaved edits, while it is open, was asked for.
    AfterUnsaved afterUnsaved = AfterUnsaved::LEAVE;
    // A restored recovery map stays on disk until the work in it is saved or discarded, so
    // that a crash before then still finds it.
    std::optional<std::string> restoredRecovery;
    // Why the last KeepUnsavedWork failed, as the system put it.
    std::string keepFailure;
    QuestionPanel keepFailedQuestion{Vireo::Tr("Quit anyway"), Vireo::Tr("Back to the editor")};
    // The recovery maps are looked for once a run, the first time the editor is on top.
    bool recoveryChecked = false;
    // The recovery maps found then and not yet offered, the next to offer first.
    std::vector<std::string> recoveryPaths;
    bool portalPending = false;
    float portalFirstColumn = 0.0f;
    float portalFirstRow = 0.0f;
    // mapName names a file that Save writes again without asking.
    bool hasFileName = false;
    // Without directory and without ".sav".
    std::string mapName = "Untitled";
    World world;
    MapView mapView;
    // Every edit of the map, for undo and redo. Saving leaves it as it is.
    EditHistory history;
    // Whether the map can be finished, asked with F6 or Check.
    LevelCheck check;

private:
    Vireo::PictureKey Picture(const Vireo::Engine& engine) const;
    void ChooseTileWithWheel(const Vireo::Engine& engine);
    std::vector<Vireo::GUIButton*> ToolbarButtons();
    void PlaceToolbar(Vireo::Engine& engine);
    void UpdateToolbar(Vireo::Engine& engine);
    void Scroll(Vireo::Engine& engine);
    void EndStrokeOnRelease(const Vireo::Engine& engine);
    void UndoOrRedoOnKeys(const Vireo::Engine& engine);
    bool MayEdit(const Vireo::Engine& engine) const;
    // Paints, erases or picks under the pointer; a cell whose tile changes sounds once.
    void Edit(Vireo::Engine& engine);
    void LinkPortal(int column, int row, const Tile& tile);
    void OpenDialogsFromToolbar(const Vireo::Engine& engine, Fade& fade);
    void UpdateShownDialog(Vireo::Engine& engine, Fade& fade);
    void DrawShownDialog(Vireo::Engine& engine);
    void DrawPreview(Vireo::TextureManager& tileTextures, Vireo::Engine& engine);
    // Leaving for the main menu.
    void LeaveOnEscape(const Vireo::Engine& engine, Fade& fade);
    void AskToLeave(Fade& fade);
    void Leave(Fade& fade);
    void SwitchWhenCovered(Vireo::Engine& engine, const Fade& fade);
    void UpdateUnsavedDialog(Vireo::Engine& engine, Fade& fade);
    // Goes on to then at once with nothing unsaved; asks about the edits first otherwise.
    void AskBefore(AfterUnsaved then, Fade& fade);
    void GoOn(AfterUnsaved then, Fade& fade);
    void SaveThenGoOn(AfterUnsaved then);
    void GoOnOnceSaved(Fade& fade);
    void DiscardMap();
    // The designer let the restored work go: its recovery map goes too.
    void ForgetRestoredRecovery();
    void UpdateKeepFailedDialog(Vireo::Engine& engine);
    // The recovery maps.
    void OfferRecoveredWork();
    void FindRecoveryMaps();
    void UpdateRecoveryDialog(Vireo::Engine& engine);
    void RestoreRecovery(const std::string& path);
    bool WaitingAfterTest(const Vireo::Engine& engine);
    bool HasStartTile() const;
    void AskForTest(const Vireo::Engine& engine);
    void TestOrCheckFromToolbar(const Vireo::Engine& engine);
    void RunCheck();
    void WatchCheck(Vireo::Engine& engine);
    void DrawStatusLine(Vireo::Engine& engine);

    EditorDialog shownDialog = EditorDialog::NONE;
    bool testRequested = false;
    // Where the view was when a test-play began: the play screen moves it with the player.
    Vireo::Rect cameraBeforeTest;
    bool waitingAfterTest = false;
    std::string notice;
    int noticeTicksLeft = 0;
    bool quitAnyway = false;
    // The history's revision that the check's verdict and route belong to.
    std::uint64_t checkedRevision = 0;

    Vireo::PictureKey drawnPicture;
};

}  // namespace Tessaly
