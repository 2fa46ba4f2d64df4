/*
 * Drives the map editor with simulated SDL input and checks what becomes of unsaved work when the
 * editor is left, another map replaces it or the game quits. A test usually paints one tile as the
 * unsaved edit, then presses keys, clicks dialog buttons or pushes SDL events, and reads the
 * outcome from the live editor and from the files on disk. A fresh ScreenManager on the same data
 * directory plays the next run, so a recovery map written by the first half of a test is found by
 * the second. The parameterized fixtures build on the same base and run one scenario over a table
 * of cases. Dialogs need a tick after opening before their buttons can be clicked.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tessaly/Application.h"
#include "Tessaly/Files/MapDirectory.h"
#include "Tessaly/UI/ScreenId.h"
#include "Tessaly/World/World.h"
#include "tests/GameSession.h"

namespace {

using Tessaly::MapCreator;
using TestSupport::EditorTest;

// Column 5, row 6 lies inside the 20 x 20 walled maps written here and reads as TILE_EMPTY in
// them, so a painted tile found there tells the edited map from an untouched one.
constexpr int PAINTED_COLUMN = 5;
constexpr int PAINTED_ROW = 6;

// The helpers use the display, engine, screens, log and environment that the base fixture
// supplies. They are shared by the parameterized fixtures further down, so a change here reaches
// those tables too.
class EditorLeavingTest : public EditorTest {
protected:
    // A block (or tile) on an empty cell, as a left click paints it.
    void Paint(std::int32_t tile = Tessaly::TILE_BLOCK) {
        Editor().selectedTile = tile;
        PointerOnCell(PAINTED_COLUMN, PAINTED_ROW);
        // Press and release get a tick each, so the editor sees the button go down and come up in
        // separate ticks and the stroke is over before the tile is read.
        Button(true);
        Tick();
        Button(false);
        Tick();
        // A fatal assertion in a helper returns from the helper alone; the calling test is marked
        // as failed but runs on.
        ASSERT_EQ(tile, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
    }

    // Ticks until the main menu is on top; false when it never comes.
    bool ReachesTheMenu() {
        // The bound turns a fade that does not end into a failed test instead of a hang. The
        // screen is checked before each tick, so a menu already on top returns true without
        // ticking, and one that arrives in the 400th tick is not seen.
        for (int tick = 0; tick < 400; ++tick) {
            if (engine->screens.back() == Tessaly::SCREEN_MAIN_MENU) {
                return true;
            }
            Tick();
        }
        return false;
    }

    // The quit event SDL posts when the window closes or a SIGTERM comes.
    void Quit() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        // SDL_PushEvent returns 1 on success, 0 when a filter drops the event and a negative
        // number on error, hence the comparison with 1 and not a plain truth test.
        ASSERT_EQ(1, SDL_PushEvent(&event));
        // RunTick is called directly because its return value says whether the main loop goes on.
        const bool running = Tessaly::RunTick(*display, *engine, *screens);
        EXPECT_FALSE(running);
    }

    // The next run of the game: the same data directory, a new set of screens, the editor on
    // top for the first time.
    void StartAgainInTheEditor() {
        // The old screens are dropped without a quit, so no recovery map is written here. What the
        // new run knows of earlier work comes from the files on disk.
        screens = std::make_unique<Tessaly::ScreenManager>();
        screens->Init(*engine);
        // Cleared before the editor is shown, so messages found later belong to the new run,
        // including the one logged with the first recovery offer.
        log.Clear();
        Show(Tessaly::SCREEN_EDITOR);
    }

    // The recovery map this game writes, named for it.
    std::string RecoveryFile() const { return MapDirectory() + Tessaly::OwnRecoveryFileName(); }
    // The one name of earlier versions, still offered.
    std::string EarlierRecoveryFile() const { return MapDirectory() + MapCreator::RECOVERY_FILE; }

    // A window close as SDL reports it: the window's close, then the quit it makes of it.
    // True when the game goes on.
    bool CloseTheWindow() {
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        close.window.windowID = SDL_GetWindowID(display->window);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // Both events are queued before the single RunTick, close first, so that one tick handles
        // the pair. With a tick between them the quit would look like one that came alone.
        EXPECT_EQ(1, SDL_PushEvent(&close));
        EXPECT_EQ(1, SDL_PushEvent(&quit));
        return Tessaly::RunTick(*display, *engine, *screens);
    }

    // A data directory below a plain file cannot be made, so there is no map directory to keep
    // a recovery map in.
    void LoseTheMapDirectory() {
        // The file in the way defeats root as well, which taking away write permission would not.
        // Call this after the work that needs the directory, such as SaveAs.
        TestSupport::WriteFile(userData.File("blocker"), "");
        environment.Set("XDG_DATA_HOME", userData.File("blocker"));
    }

    // Reads the painted cell from disk through a World of its own, which leaves the editor's map
    // alone. After a failed load, reported with the file name, the returned type says nothing
    // about the file.
    static std::int32_t TypeIn(const std::string& file) {
        Tessaly::World saved;
        const bool loaded = saved.Load(Vireo::Utf8ToWide(file));
        EXPECT_TRUE(loaded) << file;
        return saved.GetTile(PAINTED_COLUMN, PAINTED_ROW).type;
    }
};

// --- Escape ---------------------------------------------------------------------------------

TEST_F(EditorLeavingTest, EscapeWithNothingUnsavedFadesToTheMenuAndKeepsTheMap) {
    // One edit and one Ctrl+Z bring the map back to its starting state, so Escape has nothing to
    // ask about although the history still holds the undone edit.
    Paint();
    Key(true, SDLK_LCTRL);
    Press(SDLK_z);
    Key(false, SDLK_LCTRL);
    Tick();
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::UNSAVED)) << "every edit was undone";
    EXPECT_TRUE(screens->fade.active);
    EXPECT_TRUE(ReachesTheMenu());
    // The flag has to be down again once the menu is reached, or the next visit to the editor
    // would begin in the middle of leaving.
    EXPECT_FALSE(Editor().leaving);
    Show(Tessaly::SCREEN_EDITOR);
    EXPECT_EQ("Untitled", Editor().mapName);
    // The painted edit still waits to be redone, which shows that leaving did not reset the editor
    // as Discard does.
    EXPECT_EQ(1u, Editor().history.RedoCount()) << "the editor was left as it was";
}

// Each Escape takes away one thing, first the dialog and then the pending link, and neither press
// goes on to leave the editor.
TEST_F(EditorLeavingTest, EscapeFirstClosesADialogOrDropsAPendingLink) {
    Click(Editor().newButton.box);
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::NEW_MAP));
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(Editor().AnyDialogOpen());
    Editor().portalPending = true;
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(Editor().portalPending);
    // A fade set off by mistake gets five ticks to show itself before the checks that nothing
    // happened.
    Tick(5);
    EXPECT_FALSE(screens->fade.active);
    EXPECT_FALSE(Editor().leaving);
    EXPECT_EQ(Tessaly::SCREEN_EDITOR, engine->screens.back());
}

// The key stays down for ten ticks. If a held key counted as a new press, the question would close
// and open again while the user holds Escape.
TEST_F(EditorLeavingTest, EscapeWithUnsavedEditsAsksAndHoldingItKeepsTheQuestion) {
    Paint();
    Key(true, SDLK_ESCAPE);
    Tick(10);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::UNSAVED));
    EXPECT_FALSE(screens->fade.active);
    Key(false, SDLK_ESCAPE);
    Tick();
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::UNSAVED))
        << "a new press takes the question away";
    EXPECT_EQ(Tessaly::SCREEN_EDITOR, engine->screens.back());
}

TEST_F(EditorLeavingTest, CancelStaysWithTheEdits) {
    Paint();
    Press(SDLK_ESCAPE);
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::UNSAVED));
    Click(Editor().unsavedDialog.CancelButton().box);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::UNSAVED));
    Tick(5);
    EXPECT_FALSE(screens->fade.active);
    EXPECT_EQ(Tessaly::TILE_BLOCK, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
}

TEST_F(EditorLeavingTest, DiscardLeavesAndDropsTheEdits) {
    // Saved before painting, so level.sav holds the cell empty and the painted tile is the one
    // unsaved edit.
    SaveAs("level");
    Paint();
    Press(SDLK_ESCAPE);
    Click(Editor().unsavedDialog.DiscardButton().box);
    EXPECT_TRUE(ReachesTheMenu());
    EXPECT_EQ(Tessaly::TILE_EMPTY, TypeIn(MapDirectory() + "level.sav")) << "nothing was saved";
    Show(Tessaly::SCREEN_EDITOR);
    EXPECT_EQ(Tessaly::TILE_EMPTY, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
    // Discard resets the whole editor and not just the edit: the map had been saved as "level",
    // yet it comes back without a file name and with an empty undo history.
    EXPECT_FALSE(Editor().hasFileName);
    EXPECT_EQ(0u, Editor().history.UndoCount());
    Quit();
    EXPECT_FALSE(TestSupport::FileExists(RecoveryFile())) << "discarded work is not kept";
}

TEST_F(EditorLeavingTest, SaveWritesAMapWithANameAtOnceAndLeaves) {
    SaveAs("level");
    Paint();
    Press(SDLK_ESCAPE);
    // The map already has a file, so no name dialog comes in between and the fade can start from
    // this click.
    Click(Editor().unsavedDialog.SaveButton().box);
    EXPECT_TRUE(ReachesTheMenu());
    EXPECT_EQ(Tessaly::TILE_BLOCK, TypeIn(MapDirectory() + "level.sav"));
    EXPECT_TRUE(Editor().history.IsSaved());
}

TEST_F(EditorLeavingTest, SaveAsksForANameFirstAndLeavesOnlyOnceSaved) {
    Paint();
    Press(SDLK_ESCAPE);
    Click(Editor().unsavedDialog.SaveButton().box);
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE));
    // The dialog places its buttons in its first tick.
    Tick();
    // Cancelled: no save, so the editor stays.
    Click(Editor().cancelButton.box);
    // Cancelling the name must also drop the wish to leave. Were it kept, a later ordinary save
    // would throw the user out to the menu.
    Tick(5);
    EXPECT_FALSE(screens->fade.active);
    EXPECT_EQ(Tessaly::SCREEN_EDITOR, engine->screens.back());

    // The cancelled attempt left the edits unsaved, so a new Escape asks again and the same route
    // is followed through to a save.
    Press(SDLK_ESCAPE);
    Click(Editor().unsavedDialog.SaveButton().box);
    Tick();
    TypeInto(Editor().saveDialog.nameBox.position, "named");
    Tick(5);
    EXPECT_FALSE(screens->fade.active) << "not before the save";
    Click(Editor().confirmButton.box);
    EXPECT_TRUE(ReachesTheMenu());
    EXPECT_EQ(Tessaly::TILE_BLOCK, TypeIn(MapDirectory() + "named.sav"));
}

// --- the recovery map -----------------------------------------------------------------------

TEST_F(EditorLeavingTest, AQuitKeepsUnsavedWorkAndTheNextRunOffersItBack) {
    Paint();
    // The menu is on top when the quit comes, so this covers unsaved work in an editor that is not
    // the current screen.
    Show(Tessaly::SCREEN_MAIN_MENU);
    Quit();
    ASSERT_TRUE(TestSupport::FileExists(RecoveryFile())) << log;
    EXPECT_EQ(Tessaly::TILE_BLOCK, TypeIn(RecoveryFile()));
    // The safe save goes through a temporary file, and a finished one must not leave it behind
    // among the maps.
    EXPECT_TRUE(TestSupport::TemporaryFilesIn(MapDirectory()).empty());

    StartAgainInTheEditor();
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::RECOVERY));
    // The offer alone loads nothing into the editor; the map stays empty until Restore is clicked.
    EXPECT_EQ(Tessaly::TILE_EMPTY, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
    Click(Editor().recoveryDialog.RestoreButton().box);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::RECOVERY));
    EXPECT_EQ(Tessaly::TILE_BLOCK, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
    // Restored work comes back untitled, so the next plain save asks for a name instead of writing
    // to the recovery file.
    EXPECT_FALSE(Editor().hasFileName);
    EXPECT_EQ("Untitled", Editor().mapName);
    EXPECT_FALSE(Editor().history.IsSaved()) << "restored work is not saved yet";
    EXPECT_TRUE(TestSupport::FileExists(RecoveryFile())) << "kept until saved or discarded";
    // Asked once a run: back in the editor, nothing more is offered.
    Show(Tessaly::SCREEN_MAIN_MENU);
    Show(Tessaly::SCREEN_EDITOR);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::RECOVERY));
}

TEST_F(EditorLeavingTest, DiscardingTheOfferRemovesTheRecoveryMap) {
    Paint();
    Quit();
    StartAgainInTheEditor();
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::RECOVERY));
    Click(Editor().recoveryDialog.DiscardButton().box);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::RECOVERY));
    EXPECT_EQ(Tessaly::TILE_EMPTY, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
    EXPECT_FALSE(TestSupport::FileExists(RecoveryFile()));
}

TEST_F(EditorLeavingTest, AQuitWithNothingUnsavedLeavesNoRecoveryMap) {
    // Nothing is painted after the save, so the history counts as saved and the quit has no work
    // to keep.
    SaveAs("level");
    Quit();
    EXPECT_FALSE(TestSupport::FileExists(RecoveryFile()));
}

TEST_F(EditorLeavingTest, ARecoveryMapThatDoesNotLoadIsPutAsideAndNotOffered) {
    std::filesystem::create_directories(MapDirectory());
    // A file put aside earlier is already there. The newer bad map has to replace it, so its text
    // must read "not a map" afterwards and no longer "older".
    TestSupport::WriteFile(MapDirectory() + MapCreator::BAD_RECOVERY_FILE, "older");
    // Written under the earlier name, which also shows that such files go through the same loading
    // check before they are offered.
    TestSupport::WriteFile(EarlierRecoveryFile(), "not a map\n");
    StartAgainInTheEditor();
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::RECOVERY));
    EXPECT_FALSE(TestSupport::FileExists(EarlierRecoveryFile()));
    EXPECT_EQ("not a map\n", TestSupport::ReadFile(MapDirectory() + MapCreator::BAD_RECOVERY_FILE));
    EXPECT_THAT(log.Messages(),
                testing::Contains(testing::StartsWith("[ERROR] Couldn't load the recovery map")));
}

// Two games quitting with unsaved work, each its own recovery map: neither writes over the
// other's, nor over one an earlier version left.
TEST_F(EditorLeavingTest, AQuitNeverWritesOverAnotherGamesRecoveryMap) {
    std::filesystem::create_directories(MapDirectory());
    const std::string others[] = {MapDirectory() + ".recovery-1-0badcafe.sav",
                                  EarlierRecoveryFile()};
    for (const std::string& other : others) {
        // Real maps are copied, so both files are valid recovery maps and not ones that would be
        // put aside.
        std::filesystem::copy_file("resources/maps/world1.sav", other);
    }
    // Both files are copies of world1.sav, so one snapshot serves to check the two of them.
    const std::string before = TestSupport::ReadFile(others[0]);
    Paint();
    Quit();
    for (const std::string& other : others) {
        EXPECT_EQ(before, TestSupport::ReadFile(other)) << other;
    }
    EXPECT_EQ(Tessaly::TILE_BLOCK, TypeIn(RecoveryFile()));
}

// Every recovery map found is offered, one after another; a restored one is saved (or
// discarded) before the next could replace it in the editor.
TEST_F(EditorLeavingTest, EveryRecoveryMapFoundIsOfferedInTurn) {
    // Three files end up waiting: this game's own from the quit, another game's, and one under the
    // earlier name.
    Paint();
    Quit();
    const std::string other = MapDirectory() + ".recovery-1-0badcafe.sav";
    std::filesystem::copy_file("resources/maps/world1.sav", other);
    std::filesystem::copy_file("resources/maps/world2.sav", EarlierRecoveryFile());
    StartAgainInTheEditor();
    // Collects the offer messages in the order they first appear, to be compared as a whole at the
    // end.
    std::vector<std::string> offered;
    // The next offer comes in the tick after a choice.
    const auto offer = [&] {
        // Ticks once, then scans the whole log, which still holds the messages of earlier offers;
        // the search in the list keeps those from being added twice. Finding the prefix at
        // position 0 with rfind is a starts-with test.
        Tick();
        for (const std::string& message : log.Messages()) {
            if (message.rfind("Found unsaved work in ", 0) == 0 &&
                std::find(offered.begin(), offered.end(), message) == offered.end()) {
                offered.push_back(message);
            }
        }
        return Editor().IsShown(Tessaly::EditorDialog::RECOVERY);
    };
    ASSERT_TRUE(offer());
    Click(Editor().recoveryDialog.DiscardButton().box);
    ASSERT_TRUE(offer()) << "the second at once";
    Click(Editor().recoveryDialog.RestoreButton().box);
    Tick(3);
    // Two offers are answered and the third is held back, because restoring it now would overwrite
    // the unsaved map from the second.
    EXPECT_FALSE(offer()) << "not over the restored map, unsaved";
    SaveAs("restored");
    Tick();
    ASSERT_TRUE(offer()) << "the third once the restored map is saved";
    Click(Editor().recoveryDialog.DiscardButton().box);
    Tick(3);
    EXPECT_FALSE(offer());
    // The expected order is the other game's file, then this game's own, then the earlier name.
    const std::vector<std::string> all = {"Found unsaved work in " + other,
                                          "Found unsaved work in " + RecoveryFile(),
                                          "Found unsaved work in " + EarlierRecoveryFile()};
    EXPECT_EQ(all, offered);
    // All three files are gone by different ways: the first and third by Discard, the second
    // because its restored work was saved.
    for (const std::string& path : {other, RecoveryFile(), EarlierRecoveryFile()}) {
        EXPECT_FALSE(TestSupport::FileExists(path)) << path;
    }
}

// --- the recovery offer waits for an answer ---------------------------------------------------

TEST_F(EditorLeavingTest, OnlyRestoreOrDiscardEndsTheRecoveryOffer) {
    Paint();
    Quit();
    // The bytes are compared after all the presses, to show that none of them rewrote or emptied
    // the recovery map.
    const std::string kept = TestSupport::ReadFile(RecoveryFile());
    StartAgainInTheEditor();
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::RECOVERY));
    MapCreator& editor = Editor();
    const struct {
        const char* name;
        Vireo::Rect button;
    } toolbar[] = {{"New", editor.newButton.box},
                   {"Open", editor.openButton.box},
                   {"Save", editor.saveButton.box},
                   {"Save As", editor.saveAsButton.box},
                   {"Configure", editor.configureButton.box},
                   {"Play", editor.playButton.box},
                   {"Check", editor.checkButton.box}};
    // Each toolbar button gets a click while the question is open. The name in the table tells
    // which one broke through when a check fails.
    for (const auto& entry : toolbar) {
        Click(entry.button);
        EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::RECOVERY)) << entry.name;
    }
    Press(SDLK_ESCAPE);
    Tick(3);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::RECOVERY)) << "Escape";
    // The shortcuts are tried as well as the buttons, since a key could reach the editor by a path
    // that a dialog covering the mouse does not block.
    Key(true, SDLK_LCTRL);
    Press(SDLK_s);
    Key(false, SDLK_LCTRL);
    Press(SDLK_F5);
    Tick();
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::RECOVERY)) << "Ctrl+S and F5";
    EXPECT_EQ(Tessaly::SCREEN_EDITOR, engine->screens.back());
    EXPECT_FALSE(screens->fade.active);
    EXPECT_EQ(kept, TestSupport::ReadFile(RecoveryFile()));

    Click(Editor().recoveryDialog.RestoreButton().box);
    EXPECT_FALSE(Editor().AnyDialogOpen());
    EXPECT_EQ(Tessaly::TILE_BLOCK, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
}

// --- a restored recovery map stays until its work is saved or discarded --------------------

TEST_F(EditorLeavingTest, ARestoredRecoveryMapOutlivesACrashAndGoesOnceSaved) {
    Paint();
    Quit();
    StartAgainInTheEditor();
    // Restore leaves the file in place. Deleting it here would lose the work if the game died
    // before the next save.
    Click(Editor().recoveryDialog.RestoreButton().box);
    // The game dies without a quit: the next run finds the same work.
    StartAgainInTheEditor();
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::RECOVERY)) << "offered again";
    Click(Editor().recoveryDialog.RestoreButton().box);
    ASSERT_EQ(Tessaly::TILE_BLOCK, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
    // The save under a real name is what removes the recovery map, once the work exists in another
    // file.
    SaveAs("rescued");
    EXPECT_EQ(Tessaly::TILE_BLOCK, TypeIn(MapDirectory() + "rescued.sav"));
    EXPECT_FALSE(TestSupport::FileExists(RecoveryFile())) << "saved, so no longer needed";
}

TEST_F(EditorLeavingTest, ARestoredRecoveryMapGoesWhenItsWorkIsDiscarded) {
    Paint();
    Quit();
    StartAgainInTheEditor();
    Click(Editor().recoveryDialog.RestoreButton().box);
    // Nothing was painted in this run, yet Escape asks, because restored work counts as unsaved
    // from the start.
    Press(SDLK_ESCAPE);
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::UNSAVED));
    Click(Editor().unsavedDialog.CancelButton().box);
    EXPECT_TRUE(TestSupport::FileExists(RecoveryFile())) << "Cancel keeps it";
    Press(SDLK_ESCAPE);
    Click(Editor().unsavedDialog.DiscardButton().box);
    EXPECT_TRUE(ReachesTheMenu());
    EXPECT_FALSE(TestSupport::FileExists(RecoveryFile()));
}

// --- New and Open ask about unsaved edits first ----------------------------------------------

enum class Replacing { NEW_MAP, OPEN };
enum class Answer { SAVE, DISCARD, CANCEL };

// One row of the New and Open table. The name becomes part of the test's name, so it must be
// unique within the table and use letters and digits.
struct ReplaceCase {
    const char* name;
    Replacing replacing;
    // Saved as "level" before the edit, so that Save writes at once.
    bool named;
    Answer answer;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case's name in
// place of its raw bytes.
void PrintTo(const ReplaceCase& tested, std::ostream* out) {
    *out << tested.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test
// through its base; TestWithParam would bring in a second copy of that class.
class EditorReplacingTest : public EditorLeavingTest,
                            public testing::WithParamInterface<ReplaceCase> {
protected:
    // Another map to open, without the painted tile.
    void WriteOtherMap() {
        Tessaly::World other;
        ASSERT_TRUE(other.Resize(20, 20));
        other.MakeWalledEmpty();
        // The directory may not exist yet, as the editor has saved nothing at this point. The call
        // does no harm when it does.
        std::filesystem::create_directories(MapDirectory());
        ASSERT_TRUE(other.Save(Vireo::Utf8ToWide(MapDirectory() + "other.sav")));
    }

    Vireo::Rect ButtonFor(Replacing replacing) {
        return replacing == Replacing::OPEN ? Editor().openButton.box : Editor().newButton.box;
    }

    Vireo::Rect AnswerButton(Answer answer) {
        Tessaly::UnsavedDialog& dialog = Editor().unsavedDialog;
        switch (answer) {
            case Answer::SAVE:
                return dialog.SaveButton().box;
            case Answer::DISCARD:
                return dialog.DiscardButton().box;
            case Answer::CANCEL:
                // CANCEL falls out to the return below the switch, which also gives the function a
                // result on every path.
                break;
        }
        return dialog.CancelButton().box;
    }

    // The dialog that replaces the map, finished: a 10 x 8 map, or other.sav opened.
    void ReplaceTheMap(Replacing replacing) {
        // The dialog was only just opened, and its boxes and rows need this tick to be placed
        // before they can be typed into or clicked.
        Tick();
        if (replacing == Replacing::NEW_MAP) {
            TypeInto(Editor().newDialog.widthBox.position, "10");
            TypeInto(Editor().newDialog.heightBox.position, "8");
            Click(Editor().newDialog.createButton.box);
            return;
        }
        // The row is found by its text, not its position, because the list also holds level.sav or
        // kept.sav in some cases.
        const std::vector<Vireo::GUIButton>& rows = Editor().openDialog.fileButtons;
        const auto row = std::find_if(rows.begin(), rows.end(), [](const Vireo::GUIButton& b) {
            return b.GetText() == u"other.sav";
        });
        // Guards the use of the iterator: without the row, the click below would read past the end
        // of the list.
        ASSERT_NE(rows.end(), row);
        Click(row->position);
        Click(Editor().confirmButton.box);
    }
};

// Take NewSaveUntitled: New brings up the unsaved question, Save asks for a name, "kept" is
// confirmed and kept.sav holds the block; then the New dialog opens by itself and makes a map 10
// wide.
TEST_P(EditorReplacingTest, AsksFirstAndCarriesOutTheAnswer) {
    const ReplaceCase& c = GetParam();
    WriteOtherMap();
    if (c.named) {
        SaveAs("level");
    }
    Paint();
    Click(ButtonFor(c.replacing));
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::UNSAVED)) << "asked before replacing";
    Tick();
    Click(AnswerButton(c.answer));
    // Only an untitled map takes this detour. A named one is written by the click on Save itself.
    if (c.answer == Answer::SAVE && !c.named) {
        ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE)) << "a name is asked first";
        Tick();
        TypeInto(Editor().saveDialog.nameBox.position, "kept");
        Click(Editor().confirmButton.box);
    }
    Tick();
    if (c.answer == Answer::CANCEL) {
        EXPECT_FALSE(Editor().AnyDialogOpen());
        EXPECT_EQ(Tessaly::TILE_BLOCK, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
        EXPECT_FALSE(Editor().history.IsSaved());
        EXPECT_EQ(c.named ? "level" : "Untitled", Editor().mapName);
        // The quit proves that Cancel left the edits marked as unsaved, since a saved map would
        // leave no recovery file. The case ends here, as nothing is replaced.
        Quit();
        EXPECT_EQ(Tessaly::TILE_BLOCK, TypeIn(RecoveryFile())) << "a quit still keeps the edits";
        return;
    }
    const std::string savedAs = MapDirectory() + (c.named ? "level.sav" : "kept.sav");
    if (c.answer == Answer::SAVE) {
        EXPECT_EQ(Tessaly::TILE_BLOCK, TypeIn(savedAs));
    } else if (c.named) {
        // level.sav was written before the edit, so an empty cell shows that Discard did not save
        // on the way.
        EXPECT_EQ(Tessaly::TILE_EMPTY, TypeIn(savedAs)) << "nothing was saved";
    }
    const Tessaly::EditorDialog next = c.replacing == Replacing::OPEN
                                           ? Tessaly::EditorDialog::OPEN
                                           : Tessaly::EditorDialog::NEW_MAP;
    ASSERT_TRUE(Editor().IsShown(next)) << "goes on";
    ReplaceTheMap(c.replacing);
    if (c.replacing == Replacing::OPEN) {
        EXPECT_EQ("other", Editor().mapName);
        EXPECT_TRUE(Editor().history.IsSaved());
    } else {
        EXPECT_EQ(10, EditorWorld().width);
    }
}

// Seven of the twelve combinations of button, name and answer. The last argument names each test
// after its row.
INSTANTIATE_TEST_SUITE_P(
    NewAndOpen, EditorReplacingTest,
    testing::Values(ReplaceCase{"NewSaveUntitled", Replacing::NEW_MAP, false, Answer::SAVE},
                    ReplaceCase{"NewSaveNamed", Replacing::NEW_MAP, true, Answer::SAVE},
                    ReplaceCase{"NewDiscard", Replacing::NEW_MAP, true, Answer::DISCARD},
                    ReplaceCase{"NewCancel", Replacing::NEW_MAP, false, Answer::CANCEL},
                    ReplaceCase{"OpenSaveUntitled", Replacing::OPEN, false, Answer::SAVE},
                    ReplaceCase{"OpenDiscard", Replacing::OPEN, true, Answer::DISCARD},
                    ReplaceCase{"OpenCancel", Replacing::OPEN, true, Answer::CANCEL}),
    [](const testing::TestParamInfo<ReplaceCase>& tested) { return tested.param.name; });

// Discard in front of Open is only leave to go on. The edits are dropped once another map is
// really opened, so backing out of the file list must find them intact and still unsaved.
TEST_F(EditorLeavingTest, DiscardThenCancellingTheOpenKeepsTheEditsAndAsksAgain) {
    Paint();
    Click(Editor().openButton.box);
    Tick();
    Click(Editor().unsavedDialog.DiscardButton().box);
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::OPEN));
    Tick();
    Click(Editor().cancelButton.box);
    EXPECT_EQ(Tessaly::TILE_BLOCK, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
    Press(SDLK_ESCAPE);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::UNSAVED)) << "the edits are unsaved yet";
}

// --- a recovery map that cannot be written ---------------------------------------------------

struct LostWorkCase {
    const char* name;
    // A window close, or a quit alone as a signal or the menu brings it.
    bool windowClose;
    bool writeFails;
    // The expected result of RunTick, and with it whether the KEEP_FAILED question shows. It is
    // true just for a window close whose recovery map could not be written.
    bool goesOn;
};

void PrintTo(const LostWorkCase& tested, std::ostream* out) {
    *out << tested.name;
}

class EditorLostWorkTest : public EditorLeavingTest,
                           public testing::WithParamInterface<LostWorkCase> {};

TEST_P(EditorLostWorkTest, OnlyAWindowCloseWaitsToSaySo) {
    const LostWorkCase& c = GetParam();
    Paint();
    if (c.writeFails) {
        // The directory is lost after painting, so the edit itself is normal and the failure
        // strikes only when the quit tries to keep it.
        LoseTheMapDirectory();
    }
    bool goesOn = false;
    if (c.windowClose) {
        goesOn = CloseTheWindow();
    } else {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(1, SDL_PushEvent(&quit));
        goesOn = Tessaly::RunTick(*display, *engine, *screens);
    }
    EXPECT_EQ(c.goesOn, goesOn);
    // The question shows exactly when the game goes on, as an exiting loop would leave nobody to
    // answer it.
    EXPECT_EQ(c.goesOn, Editor().IsShown(Tessaly::EditorDialog::KEEP_FAILED));
    // The reason is logged in both failing cases, so a quit by signal leaves a trace although it
    // does not wait.
    EXPECT_EQ(c.writeFails,
              log.AnyHolds("Couldn't keep the unsaved map! There is no map directory"))
        << log;
}

INSTANTIATE_TEST_SUITE_P(Quits, EditorLostWorkTest,
                         testing::Values(LostWorkCase{"WindowCloseThatFails", true, true, true},
                                         LostWorkCase{"SignalThatFails", false, true, false},
                                         LostWorkCase{"WindowCloseThatKeeps", true, false, false}),
                         [](const testing::TestParamInfo<LostWorkCase>& tested) {
                             return tested.param.name;
                         });

TEST_F(EditorLeavingTest, AFailedKeepSaysWhyAndOffersBothWays) {
    Paint();
    Show(Tessaly::SCREEN_MAIN_MENU);
    LoseTheMapDirectory();
    ASSERT_TRUE(CloseTheWindow());
    EXPECT_EQ(Tessaly::SCREEN_EDITOR, engine->screens.back()) << "the question needs the editor";
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::KEEP_FAILED));
    EXPECT_EQ(u"Your unsaved map could not be kept: there is no map directory.",
              Editor().keepFailedQuestion.question);
    Tick();
    // The answers are "Quit anyway" and "Back to the editor".
    ASSERT_EQ(2u, Editor().keepFailedQuestion.answers.size());
    // The second answer closes the question and cancels the quit, with the map unchanged.
    Click(Editor().keepFailedQuestion.answers[1].box);
    EXPECT_FALSE(Editor().AnyDialogOpen());
    EXPECT_EQ(Tessaly::TILE_BLOCK, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
    Press(SDLK_ESCAPE);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::UNSAVED)) << "still unsaved";
    // Closes the question again, so that the next window close starts with no dialog open.
    Press(SDLK_ESCAPE);

    ASSERT_TRUE(CloseTheWindow());
    Tick();
    // The click is done by hand to read what RunTick returns at each half: the press alone keeps
    // the loop running, and the release on "Quit anyway" ends it.
    PointerTo(Editor().keepFailedQuestion.answers[0].box);
    Button(true);
    EXPECT_TRUE(Tessaly::RunTick(*display, *engine, *screens));
    Button(false);
    EXPECT_FALSE(Tessaly::RunTick(*display, *engine, *screens)) << "Quit anyway ends the loop";
}

// The system's own words reach the question: a folder where the recovery map would go makes
// the last step of the safe save fail even for root.
TEST_F(EditorLeavingTest, AFailedKeepGivesTheSystemsReason) {
    Paint();
    // This also creates the map directory above it, so the save gets as far as moving its finished
    // file onto the folder, and there the system answers "Is a directory".
    std::filesystem::create_directories(RecoveryFile());
    ASSERT_TRUE(CloseTheWindow());
    EXPECT_EQ(u"Your unsaved map could not be kept: Is a directory.",
              Editor().keepFailedQuestion.question);
}

TEST_F(EditorLeavingTest, AFailedKeepDuringATestPlayEndsItForTheQuestion) {
    // The start tile is itself the unsaved edit that the later quit fails to keep.
    Paint(Tessaly::TILE_START);
    Press(SDLK_F5);
    ASSERT_EQ(Tessaly::SCREEN_GAME, engine->screens.back());
    LoseTheMapDirectory();
    ASSERT_TRUE(CloseTheWindow());
    EXPECT_EQ(Tessaly::SCREEN_EDITOR, engine->screens.back());
    ASSERT_NE(nullptr, screens->testPlay);
    // The test play object is still there but no longer testing: the play was ended so that the
    // editor, which holds the question, could come to the top.
    EXPECT_FALSE(screens->testPlay->testing);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::KEEP_FAILED));
}

// --- saving over another map ------------------------------------------------------------------

struct OverwriteCase {
    const char* name;
    // Saved as "level" before the edit.
    bool named;
    // Chooses between the Save As and the plain Save route, and so which of the two dialogs must
    // still be open while the question waits.
    bool saveAs;
    // The name as typed, without the extension; the file looked at afterwards is this name plus
    // ".sav".
    const char* typed;
    bool asks;
};

void PrintTo(const OverwriteCase& tested, std::ostream* out) {
    *out << tested.name;
}

class EditorOverwriteTest : public EditorLeavingTest,
                            public testing::WithParamInterface<OverwriteCase> {
protected:
    // Puts other.sav on disk with the painted cell empty, so reading that cell later tells whether
    // the file was overwritten.
    void SaveAnother() {
        Tessaly::World other;
        ASSERT_TRUE(other.Resize(20, 20));
        other.MakeWalledEmpty();
        std::filesystem::create_directories(MapDirectory());
        ASSERT_TRUE(other.Save(Vireo::Utf8ToWide(MapDirectory() + "other.sav")));
    }
};

TEST_P(EditorOverwriteTest, AsksOnlyBeforeWritingOverAnotherMap) {
    const OverwriteCase& c = GetParam();
    SaveAnother();
    if (c.named) {
        SaveAs("level");
    }
    Paint();
    SaveAs(c.typed, c.saveAs);
    const std::string file = MapDirectory() + c.typed + ".sav";
    EXPECT_EQ(c.asks, Editor().saveDialog.askingToReplace);
    EXPECT_EQ(c.asks, Editor().IsShown(c.saveAs ? Tessaly::EditorDialog::SAVE_AS
                                                : Tessaly::EditorDialog::SAVE));
    // While the question is open nothing may be written: SaveAsOverAnother still reads empty from
    // other.sav, whereas SaveAsANewName reads the block from fresh.sav.
    EXPECT_EQ(c.asks ? Tessaly::TILE_EMPTY : Tessaly::TILE_BLOCK, TypeIn(file));
    if (c.asks) {
        EXPECT_EQ(Vireo::Utf8ToWide(std::string(c.typed) + " exists. Replace it?"),
                  Editor().saveDialog.replaceQuestion.question);
    }
}

// SaveAsItsOwnName is the case that keeps the check from being a mere test for an existing file:
// level.sav exists, but it is this map's own, so no question comes.
INSTANTIATE_TEST_SUITE_P(
    Names, EditorOverwriteTest,
    testing::Values(OverwriteCase{"SaveAsOverAnother", true, true, "other", true},
                    OverwriteCase{"UntitledSaveOverAnother", false, false, "other", true},
                    OverwriteCase{"SaveAsItsOwnName", true, true, "level", false},
                    OverwriteCase{"SaveAsANewName", true, true, "fresh", false}),
    [](const testing::TestParamInfo<OverwriteCase>& tested) { return tested.param.name; });

TEST_F(EditorLeavingTest, CancelGoesBackToTheNameAndReplaceWritesOverTheMap) {
    Tessaly::World other;
    ASSERT_TRUE(other.Resize(20, 20));
    other.MakeWalledEmpty();
    std::filesystem::create_directories(MapDirectory());
    ASSERT_TRUE(other.Save(Vireo::Utf8ToWide(MapDirectory() + "other.sav")));
    Paint();
    SaveAs("other", true);
    ASSERT_TRUE(Editor().saveDialog.askingToReplace);
    Tick();
    // The answers are "Replace" and "Cancel".
    Click(Editor().saveDialog.replaceQuestion.answers[1].box);
    // Cancel takes away the question and not the dialog under it, so the user can change the name
    // without starting over.
    EXPECT_FALSE(Editor().saveDialog.askingToReplace);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE_AS));
    EXPECT_EQ(u"other", Editor().saveDialog.nameBox.GetText()) << "the typed name stays";
    EXPECT_EQ(Tessaly::TILE_EMPTY, TypeIn(MapDirectory() + "other.sav"));
    EXPECT_FALSE(Editor().history.IsSaved());

    // Confirming the same name asks once more; the earlier Cancel is not remembered as an answer.
    Click(Editor().confirmButton.box);
    ASSERT_TRUE(Editor().saveDialog.askingToReplace);
    Tick();
    Click(Editor().saveDialog.replaceQuestion.answers[0].box);
    EXPECT_FALSE(Editor().AnyDialogOpen());
    EXPECT_EQ(Tessaly::TILE_BLOCK, TypeIn(MapDirectory() + "other.sav"));
    // The editor takes on the name of the map it replaced, and the edits count as saved there.
    EXPECT_EQ("other", Editor().mapName);
    EXPECT_TRUE(Editor().history.IsSaved());
}

}  // namespace
