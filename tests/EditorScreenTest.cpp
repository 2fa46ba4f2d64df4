/*
 * Drives the map editor with simulated pointer, key and wheel input and checks the effect on its
 * state, its map and its drawn pixels. Input calls only queue events, so a test runs a tick before
 * it looks at the result. Cells are 48 pixels wide and high, and a screen position plus the camera
 * offset gives the cell it addresses. The tests cover choosing, painting, erasing and picking
 * tiles, moving the view, linking portals, and the rules that let the toolbar, the preview square
 * or an open dialog keep input away from the map.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "Tessaly/Editor/MapCreator.h"
#include "tests/GameSession.h"

namespace {

using Tessaly::Tile;
using TestSupport::EditorTest;

class EditorScreenTest : public EditorTest {
protected:
    std::int32_t TypeAt(int column, int row) { return EditorWorld().GetTile(column, row).type; }

    // Writes the map directly, with no input and no tick. The tile is read first and only its type
    // replaced, so solidity and any portal destination stay as they were.
    void Paint(int column, int row, std::int32_t type) {
        Tile tile = EditorWorld().GetTile(column, row);
        tile.type = type;
        EditorWorld().SetTile(column, row, tile);
    }
};

TEST_F(EditorScreenTest, WheelChoosesAmongTheSevenPaintableTiles) {
    // The choice starts at tile 1, so six steps up reach 7. One more step stays there instead of
    // wrapping round, and the lower end at 1 behaves the same way.
    for (int step = 0; step < 6; ++step) {
        Wheel(1);
        Tick();
    }
    EXPECT_EQ(7, Editor().selectedTile);
    Wheel(1);
    Tick();
    EXPECT_EQ(7, Editor().selectedTile);
    Editor().selectedTile = 1;
    Wheel(-1);
    Tick();
    EXPECT_EQ(1, Editor().selectedTile);
    // Up and down in one tick cancel out.
    Editor().selectedTile = 4;
    Wheel(1);
    Wheel(-1);
    Tick();
    EXPECT_EQ(4, Editor().selectedTile);
}

TEST_F(EditorScreenTest, ArrowKeysMoveTheViewFivePixelsPerTickWithoutBounds) {
    // 60 ticks at 5 pixels give 300. Then 100 ticks with both keys held take 500 off each axis,
    // ending at x = 300 - 500 = -200 and y = -500; the negative values show that the view is not
    // clamped to the map.
    Key(true, SDLK_RIGHT);
    Tick(60);
    Key(false, SDLK_RIGHT);
    Tick();
    EXPECT_EQ(300, display->camera.x);
    Key(true, SDLK_UP);
    Key(true, SDLK_LEFT);
    Tick(100);
    Key(false, SDLK_UP);
    Key(false, SDLK_LEFT);
    Tick();
    EXPECT_EQ(-200, display->camera.x);
    EXPECT_EQ(-500, display->camera.y);
}

TEST_F(EditorScreenTest, LeftDragPaintsATrailChangingOnlyTheType) {
    // A portal that already has a destination lies in the path of the drag, to show what painting
    // over it keeps.
    Tile portal = EditorWorld().GetTile(3, 5);
    portal.type = Tessaly::TILE_RED_PORTAL;
    portal.destinationX = 9.0f;
    portal.destinationY = 8.0f;
    EditorWorld().SetTile(3, 5, portal);
    Editor().selectedTile = Tessaly::TILE_YELLOW_PORTAL;
    // The pointer is placed before the button goes down, so the first tick with the button held
    // already paints column 2 and no stray cell elsewhere.
    PointerOnCell(2, 5);
    Button(true);
    for (int column = 2; column <= 6; ++column) {
        PointerOnCell(column, 5);
        Tick();
    }
    Button(false);
    Tick();
    for (int column = 2; column <= 6; ++column) {
        EXPECT_EQ(Tessaly::TILE_YELLOW_PORTAL, TypeAt(column, 5)) << column;
    }
    EXPECT_EQ(Tessaly::TILE_EMPTY, TypeAt(7, 5));
    const Tile kept = EditorWorld().GetTile(3, 5);
    EXPECT_EQ(9.0f, kept.destinationX);
    EXPECT_EQ(8.0f, kept.destinationY);
}

TEST_F(EditorScreenTest, CellUnderThePointerTruncatesTowardZero) {
    struct Case {
        int cameraX;
        int pointerX;
        bool paintsColumnZero;
    };
    // With the camera left of the map, the 47 pixels before it still address column 0;
    // one pixel more is column -1, outside the map.
    for (const Case& c : {Case{-30, 20, true}, Case{-60, 5, false}, Case{0, 47, true}}) {
        // A case that paints leaves a block here, which would make the following case, where
        // nothing may be painted, fail.
        Paint(0, 5, Tessaly::TILE_EMPTY);
        // Camera plus pointer gives the map position: -30 + 20 = -10, and -10 / 48 truncates to 0;
        // -60 + 5 = -55 gives -1.
        display->camera.x = c.cameraX;
        ClickAt(c.pointerX, 5 * 48 + 24);
        EXPECT_EQ(c.paintsColumnZero ? Tessaly::TILE_BLOCK : Tessaly::TILE_EMPTY, TypeAt(0, 5))
            << "camera " << c.cameraX << ", pointer " << c.pointerX;
    }
}

TEST_F(EditorScreenTest, RightDragErasesToEmptyNonSolidFloor) {
    // The walls must be solid to begin with, or the check below that erasing clears solidity would
    // prove nothing.
    for (int column = 0; column < 4; ++column) {
        ASSERT_TRUE(EditorWorld().GetTile(column, 0).solid);
    }
    // At the default camera row 0 lies under the toolbar, which shields it. This offset moves it
    // down to screen y 100 to 147, where the pointer can reach it.
    display->camera.y = -100;
    Button(true, SDL_BUTTON_RIGHT);
    for (int column = 0; column < 4; ++column) {
        PointerOnCell(column, 0);
        Tick();
    }
    Button(false, SDL_BUTTON_RIGHT);
    Tick();
    for (int column = 0; column < 4; ++column) {
        const Tile tile = EditorWorld().GetTile(column, 0);
        EXPECT_EQ(Tessaly::TILE_EMPTY, tile.type) << column;
        EXPECT_FALSE(tile.solid) << column;
    }
}

TEST_F(EditorScreenTest, MiddleButtonPicksTheTileTypeButNotEmptyFloor) {
    Editor().selectedTile = 5;
    PointerOnCell(6, 6);
    Click(Vireo::Rect(6 * 48 + 24, 6 * 48 + 24, 1, 1), SDL_BUTTON_MIDDLE);
    EXPECT_EQ(5, Editor().selectedTile) << "empty floor keeps the choice";
    Paint(6, 6, Tessaly::TILE_FINISH);
    Click(Vireo::Rect(6 * 48 + 24, 6 * 48 + 24, 1, 1), SDL_BUTTON_MIDDLE);
    EXPECT_EQ(3, Editor().selectedTile);
}

TEST_F(EditorScreenTest, ToolbarAndPreviewSquareShieldTheMapUnderThem) {
    Editor().selectedTile = Tessaly::TILE_FINISH;
    const int width = display->GetWindowWidth();
    // Row 0, a wall, lies under the toolbar and the preview square.
    ClickAt(Editor().newButton.box.x + 30, 10);
    EXPECT_EQ(Tessaly::TILE_BLOCK, TypeAt(30 / 48, 0)) << "the press opened New, not paint";
    // Closes the New dialog, since an open dialog blocks painting by itself and the next clicks
    // would then say nothing about the preview square.
    Press(SDLK_ESCAPE);
    ClickAt(width - 10, 20);
    EXPECT_EQ(Tessaly::TILE_BLOCK, TypeAt((width - 10) / 48, 0));
    EXPECT_FALSE(Editor().AnyDialogOpen());
    // 100 / 48 is row 2, which starts at y 96, where the preview square ends.
    ClickAt(width - 10, 100);
    EXPECT_EQ(Tessaly::TILE_FINISH, TypeAt((width - 10) / 48, 2)) << "just below the square";
}

TEST_F(EditorScreenTest, CtrlClicksLinkARedPortalToABluePortalOneWay) {
    Paint(3, 3, Tessaly::TILE_RED_PORTAL);
    Paint(10, 7, Tessaly::TILE_BLUE_PORTAL);
    CtrlClickCell(3, 3);
    EXPECT_TRUE(Editor().portalPending);
    CtrlClickCell(3, 3);
    EXPECT_TRUE(Editor().portalPending) << "the first end's own cell does not finish a link";
    CtrlClickCell(10, 7);
    EXPECT_FALSE(Editor().portalPending);
    // The link is stored in the first end only, as the column and row of the second, so the blue
    // portal gets no way back.
    const Tile red = EditorWorld().GetTile(3, 3);
    EXPECT_EQ(10.0f, red.destinationX);
    EXPECT_EQ(7.0f, red.destinationY);
    const Tile blue = EditorWorld().GetTile(10, 7);
    EXPECT_FALSE(blue.HasDestination());
    EXPECT_EQ(1, CountLines("First"));
    EXPECT_EQ(1, CountLines("Second"));
    EXPECT_EQ(Tessaly::TILE_RED_PORTAL, TypeAt(3, 3)) << "Ctrl-clicks paint nothing";
}

TEST_F(EditorScreenTest, LinksStartOnlyFromRedOrYellowAndEscapeAbandonsThem) {
    Paint(3, 3, Tessaly::TILE_BLUE_PORTAL);
    Paint(5, 3, Tessaly::TILE_YELLOW_PORTAL);
    Paint(8, 3, Tessaly::TILE_YELLOW_PORTAL);
    CtrlClickCell(3, 3);
    EXPECT_FALSE(Editor().portalPending) << "a blue portal is only a landing place";
    CtrlClickCell(5, 3);
    ASSERT_TRUE(Editor().portalPending);
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(Editor().portalPending);
    // Were the link still pending, this click on the blue portal would complete it and give (5, 3)
    // a destination.
    CtrlClickCell(3, 3);
    EXPECT_FALSE(EditorWorld().GetTile(5, 3).HasDestination());
    // Two yellow portals leading to each other take two links.
    CtrlClickCell(5, 3);
    CtrlClickCell(8, 3);
    // The click before finished the first link and did not begin another, so (8, 3) is clicked
    // again as the start of the link back.
    CtrlClickCell(8, 3);
    CtrlClickCell(5, 3);
    EXPECT_EQ(8.0f, EditorWorld().GetTile(5, 3).destinationX);
    EXPECT_EQ(5.0f, EditorWorld().GetTile(8, 3).destinationX);
}

TEST_F(EditorScreenTest, DraggingWithCtrlHeldPaintsNothing) {
    Key(true, SDLK_RCTRL);
    Button(true);
    for (int column = 2; column < 6; ++column) {
        PointerOnCell(column, 4);
        Tick();
    }
    // The button comes up before Ctrl, so it is at no point held without Ctrl, which would count
    // as painting.
    Button(false);
    Key(false, SDLK_RCTRL);
    Tick();
    for (int column = 2; column < 6; ++column) {
        EXPECT_EQ(Tessaly::TILE_EMPTY, TypeAt(column, 4)) << column;
    }
}

TEST_F(EditorScreenTest, NewAndOpenShareColumn79AndOpenWins) {
    PointerAt(79, 10);
    Button(true);
    // The button stays down for several ticks to show that the outcome settles on Open and does
    // not flip to New.
    Tick(3);
    EXPECT_TRUE(Editor().newButton.hovered);
    EXPECT_TRUE(Editor().openButton.hovered);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::OPEN));
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::NEW_MAP));
    Button(false);
    Tick();
}

TEST_F(EditorScreenTest, AtMostOneDialogIsOpenAndTheToolbarSwitchesBetweenThem) {
    // The map is unchanged here, so New and Open show at once; with unsaved changes a question
    // about discarding them can come first.
    Click(Editor().saveButton.box);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE));
    Click(Editor().openButton.box);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::OPEN));
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::SAVE));
    Click(Editor().configureButton.box);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::CONFIGURE));
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::OPEN));
    Click(Editor().newButton.box);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::NEW_MAP));
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::CONFIGURE));
    Click(Editor().saveAsButton.box);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE_AS));
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::NEW_MAP));
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(Editor().AnyDialogOpen());
}

TEST_F(EditorScreenTest, CtrlSOpensSaveAndCtrlShiftSOpensSaveAs) {
    Key(true, SDLK_LCTRL);
    Key(true, SDLK_s);
    Tick();
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE));
    // Shift joins while Ctrl and S are still held, so the dialog switches without a new press of
    // S.
    Key(true, SDLK_RSHIFT);
    Tick();
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE_AS));
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::SAVE));
    // Shift is let go first, leaving Ctrl and S down for a moment; that must not bring Save back.
    Key(false, SDLK_RSHIFT);
    Key(false, SDLK_s);
    Key(false, SDLK_LCTRL);
    Tick();
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE_AS));
}

TEST_F(EditorScreenTest, AnOpenDialogFreezesTheMapTheViewAndTheTileChoice) {
    Click(Editor().configureButton.box);
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::CONFIGURE));
    // Without the dialog this input would choose tile 2, move the view down 5 x 5 = 25 pixels and
    // paint a block at (2, 14).
    Wheel(1);
    Key(true, SDLK_DOWN);
    PointerOnCell(2, 14);
    Button(true);
    Tick(5);
    Button(false);
    Key(false, SDLK_DOWN);
    Tick();
    EXPECT_EQ(1, Editor().selectedTile);
    EXPECT_EQ(0, display->camera.y);
    EXPECT_EQ(Tessaly::TILE_EMPTY, TypeAt(2, 14));
}

TEST_F(EditorScreenTest, DrawsMapToolbarPreviewAndDialogInThatOrder) {
    Editor().selectedTile = Tessaly::TILE_FINISH;
    Click(Editor().newButton.box);
    Tick();
    const int width = display->GetWindowWidth();
    const int height = display->GetWindowHeight();
    // Read back the frame the tick drew, before it is presented again.
    display->Clear();
    screens->Draw(*engine);
    // The toolbar's fill over the wall of row 0.
    EXPECT_EQ(Vireo::Color(238, 238, 242, 255), PixelAt(Editor().saveButton.box.x + 3, 3));
    // The preview's outline, and inside it the finish image, not the wall under it.
    EXPECT_EQ(Vireo::Color(0, 0, 0, 255), PixelAt(width - 96, 50));
    const Vireo::Color preview = PixelAt(width - 48, 48);
    display->Clear();
    // The map is the same in both frames, so a changed pixel can only come from the preview
    // following the chosen tile.
    Editor().selectedTile = Tessaly::TILE_BLOCK;
    screens->Draw(*engine);
    EXPECT_NE(preview, PixelAt(width - 48, 48));
    // The new-map panel, with its outline, over the map.
    EXPECT_EQ(Vireo::Color(238, 238, 242, 255), PixelAt(width / 2 - 140, height / 2 + 70));
    // The panel's left outline is 150 pixels from the window's centre; the fill was read 10 pixels
    // inside it.
    EXPECT_EQ(Vireo::Color(0, 0, 0, 255), PixelAt(width / 2 - 150, height / 2));
}

}  // namespace
