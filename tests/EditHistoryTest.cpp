/*
 * Checks the editor's undo history by editing a real World, stepping back and forth, and comparing
 * whole-map images taken along the way. Cell edits reach the history as strokes, which become one
 * edit when EndStroke is called or the kind changes; replacing the map and changing the light
 * settings are edits of their own. The tests also cover the two bounds, by number of edits and by
 * bytes, and how the history knows that the map is as saved. Undo and Redo change the world,
 * file-name flag and map name passed to them, so these must be the same ones the edits were made
 * on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tessaly/Editor/EditHistory.h"
#include "Tessaly/World/World.h"
#include "tests/LogCapture.h"
#include "tests/MapImage.h"
#include "tests/TestSupport.h"

namespace {

using Tessaly::EditedMap;
using Tessaly::EditHistory;
using Tessaly::EditKind;
using Tessaly::Tile;
using Tessaly::World;
using TestSupport::Difference;
using TestSupport::MapImage;

// A walled map with a name, edited the way the editor edits it: the cell changed first, the
// history told afterwards.
class EditHistoryTest : public testing::Test {
protected:
    void SetUp() override {
        world.Resize(12, 9);
        world.MakeWalledEmpty();
    }

    // Stands for the fixture's own world and name, not copies of them: undoing a replaced map has
    // to write back through it.
    EditedMap Edited() { return {world, hasFileName, mapName}; }
    MapImage Image() const { return MapImage::Of(world, hasFileName, mapName); }

    // Changes one cell and adds it to the open stroke, which stays open until EndStroke or a
    // stroke of another kind. The state before must be read before SetTile, or the history would
    // have nothing to go back to.
    void Stroke(EditKind kind, int column, int row, std::int32_t type) {
        const Tile before = world.GetTile(column, row);
        Tile tile = before;
        tile.type = type;
        // Erasing also makes the cell passable, while painting keeps whatever solidity it had.
        tile.solid = kind == EditKind::ERASE ? false : tile.solid;
        world.SetTile(column, row, tile);
        // The cell is read back from the world, so the history records what was really stored.
        history.RecordStrokeCell(kind, column, row, before, world.GetTile(column, row));
    }

    void OneCellEdit(int column, int row, std::int32_t type) {
        Stroke(EditKind::PAINT, column, row, type);
        history.EndStroke();
    }

    std::string UndoText() {
        // Undo gives an empty optional when there is nothing to step back to, shown here as a word
        // the tests can compare.
        const auto step = history.Undo(Edited());
        return step ? step->description : "nothing";
    }
    std::string RedoText() {
        const auto step = history.Redo(Edited());
        return step ? step->description : "nothing";
    }

    World world;
    bool hasFileName = true;
    std::string mapName = "level";
    EditHistory history;
};

TEST_F(EditHistoryTest,
       AStrokeIsOneEditKeepingEachCellsFirstStateAndDroppingCellsThatEndUnchanged) {
    const MapImage start = Image();
    Stroke(EditKind::PAINT, 2, 2, Tessaly::TILE_BLOCK);
    Stroke(EditKind::PAINT, 3, 2, Tessaly::TILE_BLOCK);
    // The wheel turned mid-stroke: the same cell changes twice, and one goes back to floor.
    Stroke(EditKind::PAINT, 2, 2, Tessaly::TILE_FINISH);
    Stroke(EditKind::PAINT, 3, 2, Tessaly::TILE_EMPTY);
    // Of the three cells touched, 2, 2 went from floor to finish and counts once, 3, 2 came back
    // to floor and drops out, and 4, 2 never changed. That leaves the one tile in the description.
    Stroke(EditKind::PAINT, 4, 2, Tessaly::TILE_EMPTY);  // already floor: no change at all
    EXPECT_TRUE(history.StrokeInProgress());
    // An open stroke is not yet something to undo; it joins the count at EndStroke.
    EXPECT_EQ(0u, history.UndoCount());
    history.EndStroke();
    const MapImage painted = Image();
    ASSERT_EQ(1u, history.UndoCount());
    EXPECT_EQ("paint, 1 tile", UndoText());
    EXPECT_EQ("", Difference(start, Image()));
    EXPECT_EQ("paint, 1 tile", RedoText());
    EXPECT_EQ("", Difference(painted, Image()));
}

TEST_F(EditHistoryTest, AStrokeThatChangedNothingIsNotAnEdit) {
    Stroke(EditKind::PAINT, 3, 3, Tessaly::TILE_EMPTY);
    Stroke(EditKind::ERASE, 3, 4, Tessaly::TILE_EMPTY);  // floor erased to floor
    Stroke(EditKind::PAINT, 5, 5, Tessaly::TILE_LIGHT);
    // The light is painted over with floor in the same stroke, so first and last state match and
    // the cell drops out like the two above.
    Stroke(EditKind::PAINT, 5, 5, Tessaly::TILE_EMPTY);
    history.EndStroke();
    EXPECT_EQ(0u, history.UndoCount());
    EXPECT_EQ("nothing", UndoText());
}

TEST_F(EditHistoryTest, ChangingFromPaintingToErasingStartsAnotherEdit) {
    Stroke(EditKind::PAINT, 2, 2, Tessaly::TILE_LIGHT);
    // Column 0 is wall, so erasing there is a real change. The new kind closes the paint stroke
    // without a call to EndStroke.
    Stroke(EditKind::ERASE, 0, 3, Tessaly::TILE_EMPTY);
    Stroke(EditKind::ERASE, 0, 4, Tessaly::TILE_EMPTY);
    history.EndStroke();
    EXPECT_EQ(2u, history.UndoCount());
    EXPECT_EQ("erase, 2 tiles", UndoText());
    EXPECT_EQ("paint, 1 tile", UndoText());
}

TEST_F(EditHistoryTest, ANewEditAfterAnUndoDropsWhatCouldHaveBeenRedone) {
    OneCellEdit(2, 2, Tessaly::TILE_START);
    OneCellEdit(3, 3, Tessaly::TILE_FINISH);
    // Takes back the finish at 3, 3, which is what the next edit makes impossible to redo.
    UndoText();
    ASSERT_EQ(1u, history.RedoCount());
    OneCellEdit(4, 4, Tessaly::TILE_LIGHT);
    EXPECT_EQ(0u, history.RedoCount());
    EXPECT_EQ("nothing", RedoText());
    EXPECT_EQ(Tessaly::TILE_EMPTY, world.GetTile(3, 3).type);
    // The start tile and the light: the undone finish no longer counts on either side.
    EXPECT_EQ(2u, history.UndoCount());
}

TEST_F(EditHistoryTest, HoldsTheLatest200EditsAndForgetsOlderOnes) {
    const MapImage start = Image();
    OneCellEdit(1, 1, Tessaly::TILE_START);
    const MapImage afterFirst = Image();
    // 200 more edits of two cells, alternating so that every one changes something.
    TestSupport::LogCapture log;
    for (int edit = 0; edit < 200; ++edit) {
        // The column repeats every 9 edits and the row every 6, so a cell comes round again after
        // 18. By then the type has moved on by 18 % 7 = 4 and differs from the one there. Columns
        // start at 2, so the first edit's cell at 1, 1 is never touched.
        OneCellEdit(2 + edit % 9, 2 + edit % 6, 1 + edit % 7);
    }
    // 201 edits were made in total, so just one fell out, and it is reported once.
    EXPECT_EQ(std::vector<std::string>{"Undo history is full (200 edits): the oldest edit, paint, "
                                       "1 tile, can no longer be undone."},
              log.Messages());
    const MapImage last = Image();
    EXPECT_EQ(EditHistory::MAX_EDITS, history.UndoCount());
    for (std::size_t undo = 0; undo < EditHistory::MAX_EDITS; ++undo) {
        ASSERT_NE("nothing", UndoText()) << "undo " << undo;
    }
    EXPECT_EQ("nothing", UndoText());
    // The first edit fell out of the history: its start tile stays.
    EXPECT_EQ("", Difference(afterFirst, Image()));
    EXPECT_NE("", Difference(start, Image()));
    // Going all the way forward again must rebuild the final map, though the start of the history
    // is gone.
    while (history.RedoCount() > 0) {
        RedoText();
    }
    EXPECT_EQ("", Difference(last, Image()));
}

TEST_F(EditHistoryTest, CellEditsCostMemoryByCellsNotByMapSize) {
    world.Resize(1000, 1000);
    world.MakeWalledEmpty();
    OneCellEdit(500, 500, Tessaly::TILE_BLOCK);
    const std::size_t oneCell = history.BytesHeld();
    // The map has a million cells, so a history that kept a copy of the grid for an edit would be
    // far over this.
    EXPECT_LT(oneCell, 1024u);
    for (int column = 1; column <= 100; ++column) {
        Stroke(EditKind::PAINT, column, 7, Tessaly::TILE_LIGHT);
    }
    history.EndStroke();
    // Takes off the first edit, leaving the cost of the hundred-cell stroke: under 64 bytes a
    // cell.
    const std::size_t hundredCells = history.BytesHeld() - oneCell;
    EXPECT_LT(hundredCells, 100 * 64u);
}

TEST_F(EditHistoryTest, ReplacingTheMapSwapsMapAndNameBothWays) {
    // Sets state of several kinds, from a portal's destination to lights, settings and start
    // position, so that a swap which forgot one of them would show up in the image.
    Tile portal = world.GetTile(3, 4);
    portal.type = Tessaly::TILE_RED_PORTAL;
    portal.destinationX = 7.0f;
    portal.destinationY = 2.0f;
    world.SetTile(3, 4, portal);
    world.SetDarknessEnabled(false);
    world.SetLightWorth(2.5f);
    world.lights.push_back(Vireo::Rect(48, 48, 48, 48));
    world.startX = 56.0f;
    const MapImage before = Image();
    // The callback makes the change and returns whether it worked; the history keeps the old map
    // only on true.
    history.ReplaceMap(EditKind::NEW_MAP, "new map", Edited(), [&] {
        world.Resize(40, 30);
        world.MakeWalledEmpty();
        hasFileName = false;
        mapName = "Untitled";
        return true;
    });
    const MapImage after = Image();
    EXPECT_EQ("new map", UndoText());
    EXPECT_EQ("", Difference(before, Image()));
    EXPECT_EQ("new map", RedoText());
    EXPECT_EQ("", Difference(after, Image()));
    // A second undo shows that the redo handed the old map back to the history intact and did not
    // use it up.
    EXPECT_EQ("new map", UndoText());
    EXPECT_EQ("", Difference(before, Image()));
}

TEST_F(EditHistoryTest, AReplacementThatFailedIsNotAnEditAndLeavesTheMapAsItWas) {
    OneCellEdit(3, 3, Tessaly::TILE_FINISH);
    // Put in behind the history's back, so the image would differ if the failed replacement lost
    // the lights.
    world.lights.push_back(Vireo::Rect(96, 96, 48, 48));
    const MapImage before = Image();
    // As World::Resize does with a size it refuses: nothing changed, false.
    history.ReplaceMap(EditKind::OPEN, "open x.sav", Edited(),
                       [&] { return world.Resize(5000, 5000); });
    // Just the earlier cell edit is left, since the failed replacement must not push one of its
    // own.
    EXPECT_EQ(1u, history.UndoCount());
    EXPECT_EQ("", Difference(before, Image()));
    EXPECT_EQ("paint, 1 tile", UndoText()) << "the cell edits still fit the map";
}

// The old map is moved into the history, not copied: the history holds what the World held.
TEST_F(EditHistoryTest, ReplacingAMapKeepsItsGridWithoutACopy) {
    world.Resize(1000, 1000);
    world.MakeWalledEmpty();
    const std::size_t grid = world.tiles.MemoryUsed();
    history.ReplaceMap(EditKind::NEW_MAP, "new map", Edited(), [&] { return world.Resize(8, 8); });
    EXPECT_GE(history.BytesHeld(), grid);
    // The allowance of 1024 bytes covers the bookkeeping; a second grid would go far beyond it.
    EXPECT_LT(history.BytesHeld(), grid + 1024);
    EXPECT_EQ("new map", UndoText());
    EXPECT_EQ(1000, world.width);
    // The far corner is wall again, so the grid itself came back and not merely the size.
    EXPECT_EQ(Tessaly::TILE_BLOCK, world.GetTile(999, 999).type);
    EXPECT_LT(history.BytesHeld(), 64u * 1024u) << "now the small map is the one kept";
}

TEST(EditHistoryBoundTest, TheOldestEditsGoWhenTheHistoryWouldHoldTooManyBytes) {
    // The bound is passed to the constructor here, so that a few maps are enough to reach it.
    constexpr std::size_t MB = 1024 * 1024;
    // Grids of about a megabyte each: three fit under three megabytes, four do not.
    EditHistory history(3 * MB);
    World world;
    bool hasFileName = false;
    std::string mapName = "Untitled";
    const auto replaceWithWidth = [&](int width) {
        // The edit holds the map being replaced, so its cost is that of the old width, not the new
        // one.
        history.ReplaceMap(EditKind::NEW_MAP, "new map", {world, hasFileName, mapName},
                           [&] { return world.Resize(width, 1000); });
    };
    world.Resize(1000, 1000);
    TestSupport::LogCapture log;
    // The maps put away are 1000 to 1004 wide. The fourth replacement pushes out 1000 and the
    // fifth 1001, hence the two log lines and the three edits left.
    for (int generation = 1; generation <= 5; ++generation) {
        replaceWithWidth(1000 + generation);
        EXPECT_LE(history.BytesHeld(), 3 * MB) << "after map " << generation;
    }
    const std::vector<std::string> lines = log.Messages();
    EXPECT_EQ((std::vector<std::string>(
                  2,
                  "Undo history is full (3 MB): the oldest edit, new map, can no longer be "
                  "undone.")),
              lines);
    ASSERT_EQ(3u, history.UndoCount());
    // The three latest replacements step back, each to the map it replaced.
    for (int width : {1004, 1003, 1002}) {
        ASSERT_TRUE(history.Undo({world, hasFileName, mapName}).has_value());
        EXPECT_EQ(width, world.width);
        EXPECT_TRUE(world.IsInside(width - 1, 999));
    }
    // The maps 1000 and 1001 wide are gone, so a fourth step back finds nothing.
    EXPECT_FALSE(history.Undo({world, hasFileName, mapName}).has_value());
    while (history.Redo({world, hasFileName, mapName}).has_value()) {
    }
    EXPECT_EQ(1005, world.width);

    // An edit bigger than the whole bound is still kept, alone.
    replaceWithWidth(4000);
    // This puts away the map 4000 wide, about four megabytes against a bound of three. The older
    // edits are dropped to make room, yet this one stays so that the latest edit can still be
    // undone.
    replaceWithWidth(10);
    EXPECT_EQ(1u, history.UndoCount());
    ASSERT_TRUE(history.Undo({world, hasFileName, mapName}).has_value());
    EXPECT_EQ(4000, world.width);
}

TEST_F(EditHistoryTest, AConfigureThatChangedNothingIsNotAnEdit) {
    const auto settings = world.lightSettings;
    // Equal settings before and after mean no edit, just as with a stroke that ends where it
    // began.
    history.RecordConfigure(settings, settings);
    EXPECT_EQ(0u, history.UndoCount());
    Tessaly::LightSettings darker = settings;
    darker.darknessEnabled = false;
    darker.lightWorth = 0.5f;
    // As with cells, the world is changed first and the history is then told the settings before
    // and after.
    world.SetLightSettings(darker);
    history.RecordConfigure(settings, darker);
    EXPECT_EQ("configure", UndoText());
    EXPECT_TRUE(world.lightSettings.darknessEnabled);
    // Undo puts the settings back as a whole: both the darkness switch and the light's worth of 10
    // return.
    EXPECT_EQ(10.0f, world.lightSettings.lightWorth);
}

}  // namespace

namespace {

// --- whether the map is as saved ----------------------------------------------------------

TEST_F(EditHistoryTest, TheMapIsSavedWhileEveryEditSinceTheSaveIsUndone) {
    EXPECT_TRUE(history.IsSaved()) << "the map the editor starts with";
    OneCellEdit(2, 2, Tessaly::TILE_BLOCK);
    EXPECT_FALSE(history.IsSaved());
    // The saved point now lies after the first edit. Two more follow, so two undos reach it, a
    // third goes past it, and one redo returns to it.
    history.MarkSaved();
    EXPECT_TRUE(history.IsSaved());
    OneCellEdit(3, 3, Tessaly::TILE_BLOCK);
    Stroke(Tessaly::EditKind::PAINT, 4, 4, Tessaly::TILE_LIGHT);
    EXPECT_FALSE(history.IsSaved()) << "a stroke in progress is an edit too";
    history.EndStroke();
    history.Undo(Edited());
    EXPECT_FALSE(history.IsSaved());
    history.Undo(Edited());
    EXPECT_TRUE(history.IsSaved()) << "back at the save";
    history.Undo(Edited());
    EXPECT_FALSE(history.IsSaved()) << "before the save";
    history.Redo(Edited());
    EXPECT_TRUE(history.IsSaved()) << "redone up to the save";
}

TEST_F(EditHistoryTest, ASavedPointThatCanNoLongerBeReachedLeavesTheMapUnsaved) {
    // Saved, undone, and a new edit made: the saved state went with the redo side.
    OneCellEdit(2, 2, Tessaly::TILE_BLOCK);
    history.MarkSaved();
    history.Undo(Edited());
    OneCellEdit(2, 2, Tessaly::TILE_LIGHT);
    history.Undo(Edited());
    EXPECT_FALSE(history.IsSaved()) << "the map before the save is not the saved one";
    // Saved and then edited past the bound: undoing all that is kept stops short of it.
    EditHistory bounded;
    world.MakeWalledEmpty();
    bounded.MarkSaved();
    // Runs once more than the bound, 201 edits, so the first edit after the save is forgotten.
    for (std::size_t edit = 0; edit <= EditHistory::MAX_EDITS; ++edit) {
        const Tile before = world.GetTile(1 + static_cast<int>(edit % 10), 1);
        Tile tile = before;
        // Ten cells are visited in turn, switching between light and block, so a repeat visit is
        // still a change and no stroke is dropped as empty.
        tile.type = tile.type == Tessaly::TILE_LIGHT ? Tessaly::TILE_BLOCK : Tessaly::TILE_LIGHT;
        world.SetTile(1 + static_cast<int>(edit % 10), 1, tile);
        bounded.RecordStrokeCell(EditKind::PAINT, 1 + static_cast<int>(edit % 10), 1, before, tile);
        bounded.EndStroke();
    }
    // Undoing the 200 edits kept ends at the map after the first edit, one step short of the saved
    // one, even though nothing is left to undo.
    while (bounded.UndoCount() > 0) {
        bounded.Undo(Edited());
    }
    EXPECT_FALSE(bounded.IsSaved());
    // Forgetting everything forgets the saved point too, until a save or a load.
    history.Clear();
    // An empty history does not by itself mean saved: a new one starts out saved, a cleared one
    // does not.
    EXPECT_FALSE(history.IsSaved());
    history.MarkSaved();
    EXPECT_TRUE(history.IsSaved());
}

}  // namespace
