/*
 * Drives the map editor through real input events and checks that its undo history restores
 * earlier states exactly and can replay them. Helpers turn chords, drags and dialog clicks into
 * events and ticks; snapshots of the map, taken before and after, are then compared, an empty
 * difference meaning equal. A table of edit sequences shares one parameterized test that undoes
 * everything and redoes it. The separate tests cover stroke size, saving after an undo, blocked
 * moments, key repeat, empty history and portal links.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

#include "Tessaly/Editor/MapCreator.h"
#include "Tessaly/World/World.h"
#include "tests/GameSession.h"
#include "tests/MapImage.h"
#include "tests/TestSupport.h"

namespace {

using TestSupport::Difference;
using TestSupport::EditorTest;
using TestSupport::MapImage;

// Undo and redo in the whole game, with real key and mouse events, on the editor's walled
// 32 x 32 map.
class EditorUndoTest : public EditorTest {
public:
    // Public for the table of sequences below.
    using EditorTest::CreateMap;
    using EditorTest::CtrlClickCell;
    using EditorTest::Editor;
    using EditorTest::SaveAs;

    // The snapshot holds the file name state beside the tiles, so a comparison also fails when
    // undo restores the map but not the name it is saved under.
    MapImage Image() { return MapImage::Of(EditorWorld(), Editor().hasFileName, Editor().mapName); }

    std::int32_t TypeAt(int column, int row) { return EditorWorld().GetTile(column, row).type; }

    // Ctrl (and Shift) with key, pressed for one tick and let go in the next.
    void Chord(SDL_Keycode key, bool shift = false) {
        // Modifiers go down before the key and come up after it, so the key's press finds them
        // held.
        Key(true, SDLK_LCTRL);
        if (shift) {
            Key(true, SDLK_LSHIFT);
        }
        Key(true, key);
        Tick();
        Key(false, key);
        if (shift) {
            Key(false, SDLK_LSHIFT);
        }
        // The tick after the release matters: the next chord must count as a new press, not as a
        // key still held.
        Key(false, SDLK_LCTRL);
        Tick();
    }
    void Undo() { Chord(SDLK_z); }
    void Redo() { Chord(SDLK_y); }

    // One press of the button dragged over the cells of a row, a cell a tick.
    void Drag(int row, int firstColumn, int lastColumn, Uint8 button = SDL_BUTTON_LEFT) {
        // The pointer is in place before the button goes down, so the stroke begins on the first
        // cell. Drag(3, 2, 6) takes five ticks with the button down and one for the release. With
        // firstColumn above lastColumn no tick would see the button down.
        PointerOnCell(firstColumn, row);
        Button(true, button);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            PointerOnCell(column, row);
            Tick();
        }
        Button(false, button);
        Tick();
    }
    void PaintCell(int column, int row, std::int32_t type) {
        // The chosen tile stays selected afterwards, so a later left drag paints with it unless it
        // is set again.
        Editor().selectedTile = type;
        Drag(row, column, column);
    }
    // The name must match the listed row with its extension, as in "kept.sav". A failed assertion
    // here returns from this helper only, so the caller has to check HasFatalFailure() before
    // going on.
    void OpenMap(const std::string& name) {
        Click(Editor().openButton.box);
        DiscardIfAsked();
        ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::OPEN));
        const auto& rows = Editor().openDialog.fileButtons;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (Vireo::WideToUtf8(rows[i].GetText()) == name) {
                Click(rows[i].position);
                Click(Editor().confirmButton.box);
                return;
            }
        }
        FAIL() << name << " is not listed";
    }
    std::size_t UndoCount() { return Editor().history.UndoCount(); }
    std::size_t RedoCount() { return Editor().history.RedoCount(); }
    void ConfigureLightLevel(const char* level, bool toggleDarkness) {
        Click(Editor().configureButton.box);
        ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::CONFIGURE));
        Retype(Editor().configureDialog.lightLevelBox.position, level);
        // This flips the current setting and does not set a given one, so the result depends on
        // the state before the dialog opened.
        if (toggleDarkness) {
            Click(Editor().configureDialog.darknessToggle.box);
        }
        Click(Editor().confirmButton.box);
        ASSERT_FALSE(Editor().IsShown(Tessaly::EditorDialog::CONFIGURE));
    }
};

// A sequence of edits made with the mouse and the dialogs, what comes before it, and how many
// edits it makes.
struct Sequence {
    const char* name;
    std::function<void(EditorUndoTest&)> prepare;
    std::function<void(EditorUndoTest&)> edit;
    // Counts history entries, not calls: the two Ctrl+clicks that link a pair of portals make one
    // edit between them.
    int edits;
};

class EditSequenceTest : public EditorUndoTest, public testing::WithParamInterface<Sequence> {};

// For sequences that start on the fixture's map as it is.
void Nothing(EditorUndoTest&) {}

const Sequence SEQUENCES[] = {
    {"two overlapping paint strokes", Nothing,
     [](EditorUndoTest& t) {
         t.Editor().selectedTile = Tessaly::TILE_BLOCK;
         // The strokes share columns 5 and 6 of row 3. Undoing must take those cells from light to
         // block to empty, and redoing must leave them light.
         t.Drag(3, 2, 6);
         t.Editor().selectedTile = Tessaly::TILE_LIGHT;
         t.Drag(3, 5, 9);
     },
     2},
    {"an erase stroke over paint and the outer wall", Nothing,
     [](EditorUndoTest& t) {
         t.PaintCell(3, 4, Tessaly::TILE_FINISH);
         // Begins on the wall at column 0 and crosses the tile just painted at column 3; however
         // many cells it changes, it is one entry.
         t.Drag(4, 0, 4, SDL_BUTTON_RIGHT);
     },
     2},
    {"portals painted and linked", Nothing,
     [](EditorUndoTest& t) {
         t.PaintCell(2, 6, Tessaly::TILE_RED_PORTAL);
         t.PaintCell(8, 2, Tessaly::TILE_BLUE_PORTAL);
         t.CtrlClickCell(2, 6);
         // The first Ctrl+click only picks an end; the link is made, and recorded, by this one.
         // With the two paints that makes 3 edits.
         t.CtrlClickCell(8, 2);
     },
     3},
    {"a confirmed configure between strokes", Nothing,
     [](EditorUndoTest& t) {
         t.PaintCell(5, 5, Tessaly::TILE_START);
         // Light level and darkness change in one confirmation and so count as one edit.
         t.ConfigureLightLevel("150", true);
         t.PaintCell(6, 5, Tessaly::TILE_BLOCK);
     },
     3},
    {"a new map painted on, after a save", [](EditorUndoTest& t) { t.SaveAs("first"); },
     [](EditorUndoTest& t) {
         t.PaintCell(4, 4, Tessaly::TILE_LIGHT);
         // Replacing the whole map is an edit like a stroke. Undoing it has to bring back the
         // saved file name too, which is why the map is saved first.
         t.CreateMap("10", "8");
         t.PaintCell(2, 2, Tessaly::TILE_START);
     },
     3},
    {"an open over a changed map",
     [](EditorUndoTest& t) {
         t.PaintCell(7, 7, Tessaly::TILE_FINISH);
         t.SaveAs("kept");
         t.CreateMap("20", "15");
     },
     [](EditorUndoTest& t) {
         t.PaintCell(3, 3, Tessaly::TILE_LIGHT);
         // The painted 20 x 15 map has to survive being replaced, since undoing this open must
         // bring it back with its light tile.
         t.OpenMap("kept.sav");
         t.PaintCell(9, 9, Tessaly::TILE_BLOCK);
     },
     3},
};

TEST_P(EditSequenceTest, UndoneBackToTheStartAndRedoneToTheEnd) {
    const Sequence& sequence = GetParam();
    sequence.prepare(*this);
    // Fatal assertions inside the helpers leave only the helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    // Preparation may leave entries of its own, so counts are relative to this one and the undo
    // loop stops here, not at an empty history.
    const std::size_t before = Editor().history.UndoCount();
    const MapImage start = Image();
    sequence.edit(*this);
    ASSERT_FALSE(HasFatalFailure());
    const MapImage end = Image();
    // Without this, a sequence that did nothing would pass both comparisons below.
    ASSERT_NE("", Difference(start, end)) << "the sequence changed nothing";
    ASSERT_EQ(before + static_cast<std::size_t>(sequence.edits), Editor().history.UndoCount());
    for (int undo = 0; undo < sequence.edits; ++undo) {
        Undo();
    }
    EXPECT_EQ("", Difference(start, Image()));
    EXPECT_EQ(before, UndoCount());
    EXPECT_EQ(static_cast<std::size_t>(sequence.edits), RedoCount());
    for (int redo = 0; redo < sequence.edits; ++redo) {
        Redo();
    }
    EXPECT_EQ("", Difference(end, Image()));
    EXPECT_EQ(before + static_cast<std::size_t>(sequence.edits), UndoCount());
    EXPECT_EQ(0u, RedoCount());
}

INSTANTIATE_TEST_SUITE_P(Editor, EditSequenceTest, testing::ValuesIn(SEQUENCES),
                         [](const testing::TestParamInfo<Sequence>& tested) {
                             std::string name;
                             for (const char* c = tested.param.name; *c != '\0'; ++c) {
                                 // Test names may hold only letters, digits and underscores: "on,
                                 // after" becomes "on__after". The cast is needed because
                                 // isalnum() is undefined for negative char values.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST_F(EditorUndoTest, AStrokeOverFiveHundredCellsIsOneEdit) {
    // A small window draws fast; the view moves each cell under the pointer in turn, in rows 1
    // to 25 of columns 1 to 20, while the button stays down.
    SDL_SetWindowSize(display->window, 320, 240);
    const MapImage start = Image();
    Editor().selectedTile = Tessaly::TILE_BLOCK;
    PointerAt(100, 150);
    Button(true);
    for (int row = 1; row <= 25; ++row) {
        for (int step = 1; step <= 20; ++step) {
            // Odd rows run left to right and even rows back, so each step reaches a neighbouring
            // cell: row 1 ends at column 20 and row 2 starts there.
            const int column = row % 2 == 1 ? step : 21 - step;
            // Puts the centre of the 48-pixel cell under the still pointer. For column 1 the
            // camera is at 48 + 24 - 100 = -28, and the pointer's 100 then falls on world x 72,
            // the middle of 48 to 96.
            display->camera.x = column * 48 + 24 - 100;
            display->camera.y = row * 48 + 24 - 150;
            Tick();
        }
    }
    Button(false);
    Tick();
    const MapImage painted = Image();
    // All 25 x 20 = 500 cells belong to one entry because the button was never released.
    ASSERT_EQ(1u, Editor().history.UndoCount());
    Undo();
    EXPECT_TRUE(Logged("Undo: paint, 500 tiles")) << log;
    EXPECT_EQ("", Difference(start, Image()));
    Chord(SDLK_z, true);
    EXPECT_TRUE(Logged("Redo: paint, 500 tiles")) << log;
    EXPECT_EQ("", Difference(painted, Image()));
}

TEST_F(EditorUndoTest, UndoingCreateBringsBackTheOldMapAndTheFileSaveWritesTo) {
    PaintCell(6, 6, Tessaly::TILE_FINISH);
    SaveAs("before");
    const std::string path = MapDirectory() + "before.sav";
    const std::string saved = TestSupport::ReadFile(path);
    // Painted after the save, so the map in memory differs from the file; the second save can then
    // be told from the first by its bytes and by this tile.
    PaintCell(7, 6, Tessaly::TILE_LIGHT);
    const MapImage old = Image();
    CreateMap("10", "8");
    ASSERT_EQ(10, EditorWorld().width);
    ASSERT_EQ("Untitled", Editor().mapName);
    Undo();
    EXPECT_TRUE(Logged("Undo: new map")) << log;
    EXPECT_EQ("", Difference(old, Image()));
    // Save goes straight to the old map's file again, and writes the old map into it.
    Chord(SDLK_s);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::SAVE));
    // One line comes from SaveAs above and one from this save, both to the same path.
    EXPECT_EQ(2, CountLines("Saving as " + path));
    EXPECT_NE(saved, TestSupport::ReadFile(path));
    // Loading into a separate world checks what the file holds, not what the editor has in memory.
    Tessaly::World written;
    ASSERT_TRUE(written.Load(Vireo::Utf8ToWide(path)));
    EXPECT_EQ(Tessaly::TILE_LIGHT, written.GetTile(7, 6).type);
    // Saving kept the history: the new map comes back without a file name.
    Redo();
    EXPECT_EQ(10, EditorWorld().width);
    EXPECT_EQ(8, EditorWorld().height);
    EXPECT_FALSE(Editor().hasFileName);
    EXPECT_EQ("Untitled", Editor().mapName);
}

TEST_F(EditorUndoTest, NothingIsUndoneWhileADialogIsOpenOrAStrokeButtonIsDown) {
    PaintCell(5, 5, Tessaly::TILE_START);
    const MapImage painted = Image();
    const std::size_t undos = UndoCount();
    for (Vireo::GUIButton* opener : {&Editor().saveAsButton, &Editor().configureButton,
                                     &Editor().newButton, &Editor().openButton}) {
        Click(opener->box);
        ASSERT_TRUE(Editor().AnyDialogOpen());
        Undo();
        EXPECT_EQ(undos, UndoCount()) << "undone behind a dialog";
        Chord(SDLK_y);
        EXPECT_EQ("", Difference(painted, Image()));
        // Closes the dialog so that the next opener can be clicked.
        Press(SDLK_ESCAPE);
    }
    // With either stroke button down, even where it edits nothing (the preview square).
    for (Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT}) {
        PointerAt(display->GetWindowWidth() - 48, 48);
        Button(true, button);
        Tick();
        Undo();
        EXPECT_EQ(undos, UndoCount()) << "undone mid-stroke";
        EXPECT_EQ("", Difference(painted, Image()));
        Button(false, button);
        Tick();
    }
    EXPECT_EQ(undos, UndoCount());
    EXPECT_EQ(0u, RedoCount());
    // Shows the entry could be undone all along; otherwise an undo that never worked would pass
    // the checks above.
    Undo();
    EXPECT_EQ(Tessaly::TILE_EMPTY, TypeAt(5, 5));
    EXPECT_TRUE(Logged("Undo: paint, 1 tile")) << log;
}

TEST_F(EditorUndoTest, EachPressActsOnceHoweverLongTheKeysAreHeld) {
    for (int column = 2; column <= 5; ++column) {
        PaintCell(column, 2, Tessaly::TILE_BLOCK);
    }
    // Four one-cell strokes, undone from column 5 backwards, so the columns still painted tell how
    // many undos have run.
    const std::size_t strokes = UndoCount();
    Key(true, SDLK_LCTRL);
    Key(true, SDLK_z);
    Tick();
    for (int repeat = 0; repeat < 30; ++repeat) {
        // Sent as key repeats, with no release between them; thirty must not add to the one undo
        // of the first press.
        Key(true, SDLK_z, KMOD_NONE, true);
        Tick();
    }
    Key(false, SDLK_z);
    Tick();
    EXPECT_EQ(strokes - 1, UndoCount());
    EXPECT_EQ(Tessaly::TILE_BLOCK, TypeAt(4, 2));
    EXPECT_EQ(Tessaly::TILE_EMPTY, TypeAt(5, 2));
    // Z again with Ctrl still down is another press.
    Key(true, SDLK_z);
    Tick();
    Key(false, SDLK_z);
    Key(false, SDLK_LCTRL);
    Tick();
    EXPECT_EQ(strokes - 2, UndoCount());
    EXPECT_EQ(Tessaly::TILE_EMPTY, TypeAt(4, 2));
    // Z or Y without Ctrl does nothing; with Shift, Z redoes.
    Press(SDLK_z);
    Press(SDLK_y);
    EXPECT_EQ(Tessaly::TILE_EMPTY, TypeAt(4, 2));
    Chord(SDLK_z, true);
    EXPECT_EQ(Tessaly::TILE_BLOCK, TypeAt(4, 2));
    EXPECT_TRUE(Logged("Redo: paint, 1 tile")) << log;
}

TEST_F(EditorUndoTest, UndoWithNothingToUndoSaysSoAndChangesNothing) {
    const MapImage start = Image();
    Undo();
    Redo();
    EXPECT_TRUE(Logged("Nothing to undo")) << log;
    EXPECT_TRUE(Logged("Nothing to redo")) << log;
    EXPECT_EQ("", Difference(start, Image()));
}

TEST_F(EditorUndoTest, UndoingALinkPutsBackTheDestinationThePortalHad) {
    Tessaly::Tile red = EditorWorld().GetTile(2, 6);
    red.type = Tessaly::TILE_RED_PORTAL;
    red.destinationX = 4.0f;
    red.destinationY = 4.0f;
    // Written straight into the world, past the history, so the portal has an earlier destination
    // of (4, 4) with no entry of its own. Undoing the link must restore those numbers, not merely
    // clear the link.
    EditorWorld().SetTile(2, 6, red);
    PaintCell(8, 2, Tessaly::TILE_BLUE_PORTAL);
    CtrlClickCell(2, 6);
    CtrlClickCell(8, 2);
    ASSERT_EQ(8.0f, EditorWorld().GetTile(2, 6).destinationX);
    Undo();
    EXPECT_TRUE(Logged("Undo: portal link")) << log;
    EXPECT_EQ(4.0f, EditorWorld().GetTile(2, 6).destinationX);
    EXPECT_EQ(4.0f, EditorWorld().GetTile(2, 6).destinationY);
    EXPECT_EQ(Tessaly::TILE_BLUE_PORTAL, TypeAt(8, 2)) << "only the link was undone";
}

TEST_F(EditorUndoTest, OnlyUndoingOrRedoingAWholeMapAbandonsAPendingLink) {
    PaintCell(2, 2, Tessaly::TILE_RED_PORTAL);
    PaintCell(9, 9, Tessaly::TILE_BLUE_PORTAL);
    CtrlClickCell(2, 2);
    ASSERT_TRUE(Editor().portalPending);
    // Takes away and returns the blue portal at (9, 9); the pending end at (2, 2) is untouched.
    Undo();
    Redo();
    EXPECT_TRUE(Editor().portalPending) << "cell edits leave the link pending, as painting does";
    CreateMap("12", "9");
    Undo();
    ASSERT_EQ(32, EditorWorld().width);
    // Picks a first end on the restored map. This records no edit, so the new map can still be
    // redone below.
    CtrlClickCell(2, 2);
    ASSERT_TRUE(Editor().portalPending);
    Redo();
    EXPECT_EQ(12, EditorWorld().width);
    EXPECT_FALSE(Editor().portalPending) << "its first end was on the map swapped away";
}

}  // namespace
