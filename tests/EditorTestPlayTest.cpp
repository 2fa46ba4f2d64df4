#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tessaly/Editor/MapCreator.h"
#include "Tessaly/UI/ScreenId.h"
#include "tests/GameSession.h"

namespace {

using Tessaly::Tile;

// Everything of the editor that a test-play must leave as it found it.
struct EditorState {
    std::vector<Tile> tiles;
    int width = 0;
    int height = 0;
    float startX = 0.0f;
    size_t lights = 0;
    int cameraX = 0;
    int cameraY = 0;
    std::int32_t selectedTile = 0;
    std::string mapName;
    bool hasFileName = false;
    size_t undoCount = 0;
    size_t redoCount = 0;
    bool newDialogOpen = false;
    Vireo::WideString widthText;
};

bool SameTile(const Tile& a, const Tile& b) {
    return a.type == b.type && a.solid == b.solid && a.destinationX == b.destinationX &&
           a.destinationY == b.destinationY;
}

class EditorTestPlayTest : public TestSupport::EditorTest {
protected:
    EditorState State() {
        Tessaly::MapCreator& editor = Editor();
        EditorState state;
        state.width = editor.world.width;
        state.height = editor.world.height;
        for (int row = 0; row < state.height; ++row) {
            for (int column = 0; column < state.width; ++column) {
                state.tiles.push_back(editor.world.GetTile(column, row));
            }
        }
        state.startX = editor.world.startX;
        state.lights = editor.world.lights.size();
        state.cameraX = display->camera.x;
        state.cameraY = display->camera.y;
        state.selectedTile = editor.selectedTile;
        state.mapName = editor.mapName;
        state.hasFileName = editor.hasFileName;
        state.undoCount = editor.history.UndoCount();
        state.redoCount = editor.history.RedoCount();
        state.newDialogOpen = editor.IsShown(Tessaly::EditorDialog::NEW_MAP);
        state.widthText = editor.newDialog.widthBox.GetText();
        return state;
    }

    void ExpectSame(const EditorState& before, const EditorState& after) {
        ASSERT_EQ(before.width, after.width);
        ASSERT_EQ(before.height, after.height);
        for (size_t cell = 0; cell < before.tiles.size(); ++cell) {
            EXPECT_TRUE(SameTile(before.tiles[cell], after.tiles[cell])) << "cell " << cell;
        }
        EXPECT_EQ(before.startX, after.startX);
        EXPECT_EQ(before.lights, after.lights);
        EXPECT_EQ(before.cameraX, after.cameraX);
        EXPECT_EQ(before.cameraY, after.cameraY);
        EXPECT_EQ(before.selectedTile, after.selectedTile);
        EXPECT_EQ(before.mapName, after.mapName);
        EXPECT_EQ(before.hasFileName, after.hasFileName);
        EXPECT_EQ(before.undoCount, after.undoCount);
        EXPECT_EQ(before.redoCount, after.redoCount);
        EXPECT_EQ(before.newDialogOpen, after.newDialogOpen);
        EXPECT_TRUE(before.widthText == after.widthText);
    }

    // Paints a cell as a designer does: the tile chosen, then a click on the cell.
    void PaintCell(int column, int row, std::int32_t type) {
        Editor().selectedTile = type;
        PointerOnCell(column, row);
        Button(true);
        Tick();
        Button(false);
        Tick();
    }

    // A 6 x 3 walled map with the start at (1, 1) and the finish at (4, 1), made with the
    // editor's own controls so that its undo history is real.
    void MakeShortWalk() {
        CreateMap("6", "3");
        PaintCell(1, 1, Tessaly::TILE_START);
        PaintCell(4, 1, Tessaly::TILE_FINISH);
    }

    void HoldKey(SDL_Keycode key, int ticks) {
        Key(true, key);
        Tick(ticks);
        Key(false, key);
        Tick();
    }

    bool Testing() {
        return engine->screens.back() == Tessaly::SCREEN_GAME && screens->testPlay != nullptr &&
               screens->testPlay->testing;
    }
};

TEST_F(EditorTestPlayTest, EscapeReturnsToTheEditorExactlyAsItWas) {
    MakeShortWalk();
    SaveAs("trip");
    // Unsaved since: a pick-up on the way to the finish, which the test will take.
    PaintCell(3, 1, Tessaly::TILE_LIGHT);
    Editor().selectedTile = Tessaly::TILE_RED_PORTAL;
    HoldKey(SDLK_DOWN, 3);
    Click(Editor().newButton.box);
    Click(Editor().unsavedDialog.DiscardButton().box);
    TypeInto(Editor().newDialog.widthBox.position, "12");
    const EditorState before = State();
    ASSERT_TRUE(before.newDialogOpen);

    Press(SDLK_F5);
    ASSERT_TRUE(Testing());
    EXPECT_TRUE(Logged("Testing the map"));
    HoldKey(SDLK_RIGHT, 40);
    EXPECT_TRUE(screens->testPlay->IsPassed());
    Press(SDLK_ESCAPE);

    EXPECT_EQ(Tessaly::SCREEN_EDITOR, engine->screens.back());
    ExpectSame(before, State());
    // The undo acts on the map as it was before the test: the pick-up goes.
    Press(SDLK_ESCAPE);
    ASSERT_FALSE(Editor().AnyDialogOpen());
    Key(true, SDLK_LCTRL);
    Press(SDLK_z);
    Key(false, SDLK_LCTRL);
    Tick();
    EXPECT_EQ(Tessaly::TILE_EMPTY, EditorWorld().GetTile(3, 1).type);
    EXPECT_EQ(Tessaly::TILE_FINISH, EditorWorld().GetTile(4, 1).type);
}

struct EndCase {
    const char* name;
    bool darkness;
    float light;
    bool passed;
};

class EditorTestPlayEndTest : public EditorTestPlayTest,
                              public testing::WithParamInterface<EndCase> {};

// Passing or failing, the panel offers only Back, which returns to the editor; the game's own
// level stays where the player left it.
TEST_P(EditorTestPlayEndTest, BackOnThePanelReturnsToTheEditor) {
    const EndCase& c = GetParam();
    MakeShortWalk();
    EditorWorld().SetDarknessEnabled(c.darkness);
    EditorWorld().SetDefaultLightLevel(c.light);
    EditorWorld().SetLightDecayRate(1.0f);
    const int gameWidth = screens->game.run.world.width;
    const EditorState before = State();

    Press(SDLK_F5);
    ASSERT_TRUE(Testing());
    HoldKey(SDLK_RIGHT, 40);
    // The view blackens, then the panel shows.
    Tick(90);
    Tessaly::GameScreen& test = *screens->testPlay;
    EXPECT_EQ(c.passed, test.IsPassed());
    EXPECT_EQ(!c.passed, test.IsOutOfLight());
    ASSERT_TRUE(Testing());
    Click(test.backButton.box);

    EXPECT_EQ(Tessaly::SCREEN_EDITOR, engine->screens.back());
    ExpectSame(before, State());
    EXPECT_EQ(1, screens->game.level);
    EXPECT_EQ(gameWidth, screens->game.run.world.width);
    // The click on Back painted nothing, though the pointer was over the map.
    Tick(2);
    ExpectSame(before, State());
}

INSTANTIATE_TEST_SUITE_P(Ends, EditorTestPlayEndTest,
                         testing::Values(EndCase{"Passed", false, 300.0f, true},
                                         EndCase{"Failed", true, 5.0f, false}),
                         [](const testing::TestParamInfo<EndCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST_F(EditorTestPlayTest, AMapWithoutAStartIsNotPlayed) {
    Press(SDLK_F5);
    EXPECT_EQ(Tessaly::SCREEN_EDITOR, engine->screens.back());
    EXPECT_TRUE(Logged("Place a start tile first."));
    EXPECT_EQ("Place a start tile first.", Editor().StatusLine());
    // The toolbar button does the same.
    Click(Editor().playButton.box);
    EXPECT_EQ(Tessaly::SCREEN_EDITOR, engine->screens.back());
    EXPECT_EQ(2, CountLines("Place a start tile first."));
}

// The editor paints types only: a wall painted over floor is not solid in its own map, and its
// start and pick-ups are those of the last load. The test plays the map as its file would load.
TEST_F(EditorTestPlayTest, PlaysTheMapAsItsFileWouldLoad) {
    CreateMap("8", "3");
    PaintCell(1, 1, Tessaly::TILE_START);
    PaintCell(3, 1, Tessaly::TILE_BLOCK);
    PaintCell(2, 1, Tessaly::TILE_LIGHT);
    PaintCell(6, 1, Tessaly::TILE_FINISH);
    ASSERT_FALSE(EditorWorld().GetTile(3, 1).solid);

    Press(SDLK_F5);
    ASSERT_TRUE(Testing());
    const Tessaly::GameScreen& test = *screens->testPlay;
    EXPECT_EQ(1 * 48 + 8, test.run.player.x);
    EXPECT_EQ(1 * 48 + 8, test.run.player.y);
    ASSERT_EQ(1u, test.run.pickups.size());
    EXPECT_EQ(2 * 48, test.run.pickups.front().x);
    HoldKey(SDLK_RIGHT, 60);
    EXPECT_FALSE(test.IsPassed());
    EXPECT_LE(test.run.player.x + test.run.player.w, 3 * 48);
}

}  // namespace
