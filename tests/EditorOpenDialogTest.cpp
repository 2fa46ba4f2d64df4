#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "Tessaly/Editor/MapCreator.h"
#include "Tessaly/Editor/OpenDialog.h"
#include "Tessaly/World/World.h"
#include "tests/GameSession.h"
#include "tests/TestSupport.h"

namespace {

using TestSupport::EditorTest;
using TestSupport::ReadFile;
using TestSupport::WriteFile;
using Vireo::Color;
using Vireo::Rect;

const Color WHITE(255, 255, 255, 255);
const Color SELECTED_BLUE(0, 122, 204, 255);
const Color HOVER_BLUE(201, 222, 245, 255);

// Three by three with a finish tile in the middle: small enough to tell from the editor's
// own 32 x 32 map at a glance.
const char* const SMALL_MAP = "0 0 2\n3 3\n1 300 0.08 10\n1 1 1\n1 3 1\n1 1 1\n";

class EditorOpenDialogTest : public EditorTest {
protected:
    Tessaly::OpenDialog& Dialog() { return Editor().openDialog; }
    std::vector<Vireo::GUIButton>& Rows() { return Editor().openDialog.fileButtons; }

    Rect Viewport() const {
        return Tessaly::OpenDialog::Viewport(display->GetWindowWidth(), display->GetWindowHeight());
    }
    int ThumbX() const { return display->GetWindowWidth() / 2 + 118 + 6; }

    void WriteMap(const std::string& name, const std::string& contents = SMALL_MAP) {
        std::filesystem::create_directories(MapDirectory());
        WriteFile(MapDirectory() + name, contents);
    }

    // map00.sav, map01.sav, ...: the list order is the number order.
    void WriteNumberedMaps(int count) {
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "map%02d.sav", i);
            WriteMap(name);
        }
    }

    void OpenTheDialog() {
        Click(Editor().openButton.box);
        DiscardIfAsked();
        ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::OPEN));
    }

    std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        for (const Vireo::GUIButton& row : Rows()) {
            captions.push_back(Vireo::WideToUtf8(row.GetText()));
        }
        return captions;
    }

    int RowOf(const std::string& caption) {
        const std::vector<std::string> captions = Captions();
        const auto found = std::find(captions.begin(), captions.end(), caption);
        return found == captions.end() ? -1 : static_cast<int>(found - captions.begin());
    }

    // Where row i lies on screen with the current scroll.
    Rect RowOnScreen(int i) {
        const Rect& base = Rows()[static_cast<std::size_t>(i)].position;
        return Rect(base.x, base.y - Dialog().scrollOffset, base.w, base.h);
    }

    void SelectRow(const std::string& caption) {
        const int row = RowOf(caption);
        ASSERT_GE(row, 0) << caption << " is not listed";
        Click(RowOnScreen(row));
        ASSERT_TRUE(Dialog().fileSelected);
        ASSERT_EQ(row, Dialog().selectedFile);
    }

    void OpenMap(const std::string& caption) {
        OpenTheDialog();
        SelectRow(caption);
        Click(Editor().confirmButton.box);
    }

    // Grabs at fromY and moves to toY in one tick, leaving the button held: the scroll is read
    // in the tick the pointer moved, before a later tick's clamping could hide a bad value.
    void DragThumb(int fromY, int toY) {
        PointerAt(ThumbX(), fromY);
        Tick();
        Button(true);
        Tick();
        ASSERT_TRUE(Dialog().thumbDragging);
        PointerAt(ThumbX(), toY);
        Tick();
    }

    void LetGo() {
        Button(false);
        Tick();
    }

    void CtrlS() {
        Key(true, SDLK_LCTRL);
        Key(true, SDLK_s);
        Tick();
        Key(false, SDLK_s);
        Key(false, SDLK_LCTRL);
        Tick();
    }

    // Fill colour of a row as drawn, read left of its centred caption.
    Color DrawnRowColor(int i) {
        display->Clear();
        screens->Draw(*engine);
        const Rect row = RowOnScreen(i);
        return PixelAt(row.x + 3, row.y + row.h / 2);
    }

    // Lines of standard output that are exactly text, with no time stamp in front.
    int RawLines(const std::string& text) const {
        const std::vector<std::string> lines = log.Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
};

TEST_F(EditorOpenDialogTest, ListsOnlyFilesEndingExactlyInDotSavWithANameSaveAccepts) {
    WriteMap("a.sav");
    WriteMap("b.txt");
    WriteMap("c.SAV");
    WriteMap("x");
    // Its name without ".sav" is empty: Save could not write it again.
    WriteMap(".sav");
    std::filesystem::create_directories(MapDirectory() + "d.sav");
    OpenTheDialog();
    EXPECT_EQ(std::vector<std::string>{"a.sav"}, Captions());
}

TEST_F(EditorOpenDialogTest, SkipsNamesThatAreNotUtf8AndSortsTheRestByLetter) {
    WriteMap("c.sav");
    WriteMap("B.sav");
    WriteMap("\xff\xfe.sav");
    WriteMap("a.sav");
    OpenTheDialog();
    EXPECT_EQ((std::vector<std::string>{"a.sav", "B.sav", "c.sav"}), Captions());
    // The rows stack downward from the top of the viewport in list order.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Viewport().y + 30 * i, Rows()[static_cast<std::size_t>(i)].box.y) << i;
    }
}

TEST_F(EditorOpenDialogTest, ThumbShowsTheViewportsShareOfTheList) {
    struct Case {
        int files;
        int thumbHeight;
    };
    // Below ten rows the list fits; from ten on the share is worked out in floats and
    // truncated, which gives the ten-row list a thumb taller than its track.
    for (const Case& c : {Case{8, 310}, Case{10, 320}, Case{11, 291}, Case{20, 160}}) {
        std::filesystem::remove_all(MapDirectory());
        WriteNumberedMaps(c.files);
        OpenTheDialog();
        ASSERT_EQ(static_cast<std::size_t>(c.files), Rows().size());
        EXPECT_EQ(Viewport().y, Dialog().scrollThumb.box.y) << c.files << " files";
        EXPECT_EQ(c.thumbHeight, Dialog().scrollThumb.box.h) << c.files << " files";
        Press(SDLK_ESCAPE);
    }
}

TEST_F(EditorOpenDialogTest, AListThatFitsScrollsNeitherByWheelNorByDrag) {
    WriteNumberedMaps(8);
    OpenTheDialog();
    PointerTo(RowOnScreen(3));
    Wheel(-1);
    Tick();
    Wheel(-1);
    Tick();
    EXPECT_EQ(0, Dialog().scrollOffset);
    DragThumb(Viewport().y + 100, Viewport().y + 180);
    EXPECT_EQ(0, Dialog().scrollOffset);
    EXPECT_EQ(Viewport().y, Rows()[0].box.y);
    LetGo();
    EXPECT_EQ(0, Dialog().scrollOffset);
}

TEST_F(EditorOpenDialogTest, WheelScrollsTwentyPixelsAStepUpToTheListsEnd) {
    WriteNumberedMaps(20);
    OpenTheDialog();
    PointerTo(RowOnScreen(3));
    Wheel(-1);
    Tick();
    EXPECT_EQ(20, Dialog().scrollOffset);
    Wheel(-1);
    Tick();
    EXPECT_EQ(40, Dialog().scrollOffset);
    for (int step = 0; step < 20; ++step) {
        Wheel(-1);
        Tick();
    }
    EXPECT_EQ(290, Dialog().scrollOffset) << "600 pixels of rows less the 310 of the viewport";
    // The last row's bottom meets the viewport's bottom.
    Tick();
    EXPECT_EQ(Viewport().y + Viewport().h, Rows()[19].box.y + Rows()[19].box.h);
    EXPECT_EQ(Viewport().y + 149, Dialog().scrollThumb.box.y);
    Wheel(1);
    Tick();
    EXPECT_EQ(270, Dialog().scrollOffset);
    for (int step = 0; step < 20; ++step) {
        Wheel(1);
        Tick();
    }
    EXPECT_EQ(0, Dialog().scrollOffset);
}

TEST_F(EditorOpenDialogTest, DraggingTheThumbScrollsByTheListToTrackRatio) {
    WriteNumberedMaps(20);
    OpenTheDialog();
    const int grab = Viewport().y + 40;
    DragThumb(grab, grab + 31);
    EXPECT_EQ(60, Dialog().scrollOffset);
    EXPECT_EQ(Viewport().y, Rows()[2].box.y) << "row 2 now at the top of the viewport";
    EXPECT_EQ(Vireo::Color(106, 106, 106, 255), Dialog().scrollThumb.backgroundColor);
    LetGo();
    EXPECT_FALSE(Dialog().thumbDragging);
    EXPECT_EQ(60, Dialog().scrollOffset);
    // Dragged far past the end, the list stops at its last row.
    DragThumb(grab + 40, grab + 300);
    EXPECT_EQ(290, Dialog().scrollOffset);
    LetGo();
}

// A tap sends the press and the release in one tick; the drag it starts must end with it.
TEST_F(EditorOpenDialogTest, ATapOnTheThumbLeavesNoDragBehind) {
    WriteNumberedMaps(20);
    OpenTheDialog();
    const int grab = Viewport().y + 40;
    PointerAt(ThumbX(), grab);
    Tick();
    Button(true);
    Button(false);
    Tick();
    EXPECT_FALSE(Dialog().thumbDragging);
    PointerAt(ThumbX(), grab + 100);
    Tick();
    EXPECT_EQ(0, Dialog().scrollOffset) << "the list follows no pointer without a button";
    // A drag after the tap still works.
    DragThumb(grab, grab + 31);
    EXPECT_EQ(60, Dialog().scrollOffset);
    LetGo();
}

TEST_F(EditorOpenDialogTest, EscapeDuringAThumbDragEndsIt) {
    WriteNumberedMaps(20);
    OpenTheDialog();
    const int grab = Viewport().y + 40;
    DragThumb(grab, grab + 31);
    ASSERT_EQ(60, Dialog().scrollOffset);
    Key(true, SDLK_ESCAPE);
    Tick();
    Key(false, SDLK_ESCAPE);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::OPEN));
    EXPECT_FALSE(Dialog().thumbDragging);
    // The button comes up while the dialog is closed, where nothing sees it.
    LetGo();
    OpenTheDialog();
    EXPECT_FALSE(Dialog().thumbDragging);
    EXPECT_EQ(Vireo::Color(222, 223, 231, 255), Dialog().scrollThumb.backgroundColor);
    PointerAt(ThumbX(), grab + 150);
    Tick();
    EXPECT_EQ(0, Dialog().scrollOffset);
}

TEST_F(EditorOpenDialogTest, AClickSelectsOneRowInBlueAndHoverShowsLightBlue) {
    WriteNumberedMaps(8);
    OpenTheDialog();
    EXPECT_FALSE(Dialog().fileSelected);
    SelectRow("map02.sav");
    SelectRow("map05.sav");
    for (int i = 0; i < 8; ++i) {
        const Vireo::GUIButton& row = Rows()[static_cast<std::size_t>(i)];
        EXPECT_EQ(i == 5 ? SELECTED_BLUE : WHITE, row.backgroundColor) << "row " << i;
        EXPECT_EQ(i == 5 ? SELECTED_BLUE : HOVER_BLUE, row.backgroundHoverColor) << "row " << i;
    }
    // The pointer is still on the selected row, which stays blue under it.
    EXPECT_TRUE(Rows()[5].hovered);
    EXPECT_EQ(SELECTED_BLUE, DrawnRowColor(5));
    EXPECT_EQ(WHITE, DrawnRowColor(2));
    PointerTo(RowOnScreen(3));
    Tick();
    EXPECT_TRUE(Rows()[3].hovered);
    EXPECT_EQ(HOVER_BLUE, DrawnRowColor(3));
    EXPECT_EQ(SELECTED_BLUE, DrawnRowColor(5));
}

TEST_F(EditorOpenDialogTest, HoldingTheButtonOverAnotherRowNeitherSelectsNorPressesIt) {
    WriteNumberedMaps(8);
    OpenTheDialog();
    PointerTo(RowOnScreen(1));
    Button(true);
    Tick();
    ASSERT_EQ(1, Dialog().selectedFile);
    PointerTo(RowOnScreen(4));
    Tick();
    EXPECT_TRUE(Rows()[4].clicked);
    EXPECT_EQ(1, Dialog().selectedFile);
    EXPECT_EQ(WHITE, DrawnRowColor(4)) << "no pressed look";
    Button(false);
    Tick();
    EXPECT_EQ(1, Dialog().selectedFile);
}

TEST_F(EditorOpenDialogTest, ARowHalfUnderTheBottomBandIsPickedOnlyInsideTheViewport) {
    WriteNumberedMaps(20);
    OpenTheDialog();
    // Row 10 starts 10 pixels above the viewport's bottom edge, the rest under the band.
    const Rect row = RowOnScreen(10);
    const Rect viewport = Viewport();
    ASSERT_LT(row.y, viewport.y + viewport.h);
    ASSERT_GT(row.y + row.h, viewport.y + viewport.h);
    const int x = row.x + row.w / 2;
    ClickAt(x, viewport.y + viewport.h + 5);
    EXPECT_FALSE(Dialog().fileSelected);
    // Hovered from below the viewport it shows no hover colour.
    EXPECT_TRUE(Rows()[10].hovered);
    EXPECT_EQ(WHITE, Rows()[10].backgroundHoverColor);
    ClickAt(x, viewport.y + viewport.h - 3);
    EXPECT_TRUE(Dialog().fileSelected);
    EXPECT_EQ(10, Dialog().selectedFile);
}

TEST_F(EditorOpenDialogTest, OpenWithNothingSelectedDoesNothing) {
    WriteMap("a.sav");
    OpenTheDialog();
    Click(Editor().confirmButton.box);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::OPEN));
    EXPECT_EQ(1u, Rows().size());
    EXPECT_EQ("Untitled", Editor().mapName);
    EXPECT_FALSE(Editor().hasFileName);
    EXPECT_FALSE(log.AnyHolds("Loading from ")) << log;
    EXPECT_EQ(32, EditorWorld().width);
}

TEST_F(EditorOpenDialogTest, OpenLoadsTheSelectedMapAndTakesItsName) {
    WriteMap("a.sav");
    WriteMap("b.sav", "0 0 2\n2 2\n1 300 0.08 10\n1 1\n1 1\n");
    OpenMap("a.sav");
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::OPEN));
    EXPECT_TRUE(Rows().empty());
    const std::vector<std::string> lines = log.Messages();
    const auto loading =
        std::find(lines.begin(), lines.end(), "Loading from " + MapDirectory() + "a.sav");
    ASSERT_NE(lines.end(), loading) << log;
    ASSERT_NE(lines.end(), loading + 1);
    EXPECT_EQ("a", *(loading + 1));
    EXPECT_EQ("a", Editor().mapName);
    EXPECT_TRUE(Editor().hasFileName);
    EXPECT_EQ(3, EditorWorld().width);
    EXPECT_EQ(3, EditorWorld().height);
    EXPECT_EQ(Tessaly::TILE_FINISH, EditorWorld().GetTile(1, 1).type);
}

TEST_F(EditorOpenDialogTest, SaveAfterOpenWritesTheOpenedFileWithoutAsking) {
    WriteMap("a.sav");
    OpenMap("a.sav");
    ASSERT_TRUE(Editor().hasFileName);
    struct Way {
        const char* name;
        bool withKeys;
        std::int32_t paint;
    };
    for (const Way& way : {Way{"Ctrl+S", true, Tessaly::TILE_LIGHT},
                           Way{"Save button", false, Tessaly::TILE_START}}) {
        Tessaly::Tile tile = EditorWorld().GetTile(1, 1);
        tile.type = way.paint;
        EditorWorld().SetTile(1, 1, tile);
        if (way.withKeys) {
            CtrlS();
        } else {
            Click(Editor().saveButton.box);
        }
        EXPECT_FALSE(Editor().AnyDialogOpen()) << way.name;
        EXPECT_TRUE(Logged("Saving as " + MapDirectory() + "a.sav")) << way.name;
        Tessaly::World saved;
        ASSERT_TRUE(saved.Load(Vireo::Utf8ToWide(MapDirectory() + "a.sav"))) << way.name;
        EXPECT_EQ(3, saved.width) << way.name;
        EXPECT_EQ(way.paint, saved.GetTile(1, 1).type) << way.name;
    }
    EXPECT_EQ(std::vector<std::string>{"a.sav"}, TestSupport::ListDirectory(MapDirectory()));
}

TEST_F(EditorOpenDialogTest, CancelThenOpenAgainShowsTheListFromTheTopUnselected) {
    WriteNumberedMaps(20);
    OpenTheDialog();
    PointerTo(RowOnScreen(3));
    for (int step = 0; step < 5; ++step) {
        Wheel(-1);
        Tick();
    }
    ASSERT_EQ(100, Dialog().scrollOffset);
    SelectRow("map06.sav");
    Click(Editor().cancelButton.box);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::OPEN));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ("Untitled", Editor().mapName);
    OpenTheDialog();
    EXPECT_EQ(20u, Rows().size());
    EXPECT_EQ(0, Dialog().scrollOffset);
    EXPECT_FALSE(Dialog().fileSelected);
    EXPECT_EQ(Viewport().y, Rows()[0].box.y);
    EXPECT_EQ(Viewport().y, Dialog().scrollThumb.box.y);
    for (const Vireo::GUIButton& row : Rows()) {
        EXPECT_EQ(WHITE, row.backgroundColor);
    }
}

// The editor keeps its name when a load fails: taking the refused file's name would make the
// next Save write the map still in the editor over that file.
TEST_F(EditorOpenDialogTest, AMapTheLoaderRefusesIsNeverTheTargetOfTheNextSave) {
    struct Broken {
        const char* name;
        const char* contents;
    };
    const Broken broken[] = {{"empty.sav", ""}, {"nothing.sav", "0 0 2\n0 0\n1 300 0.08 10\n"}};
    for (const Broken& file : broken) {
        WriteMap(file.name, file.contents);
    }
    WriteMap("a.sav");

    // Without a name yet, the editor stays unnamed and Save asks for one.
    OpenMap("empty.sav");
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::OPEN));
    EXPECT_EQ("Untitled", Editor().mapName);
    EXPECT_FALSE(Editor().hasFileName);
    EXPECT_EQ(32, EditorWorld().width) << "the map in the editor is kept";
    CtrlS();
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE));
    EXPECT_EQ("", ReadFile(MapDirectory() + "empty.sav"));
    Press(SDLK_ESCAPE);

    // With a name, the editor keeps the one it had.
    OpenMap("a.sav");
    ASSERT_EQ("a", Editor().mapName);
    for (const Broken& file : broken) {
        OpenMap(file.name);
        EXPECT_EQ("a", Editor().mapName) << file.name;
        EXPECT_TRUE(Editor().hasFileName) << file.name;
        EXPECT_EQ(3, EditorWorld().width) << file.name;
        CtrlS();
        EXPECT_FALSE(Editor().AnyDialogOpen()) << file.name;
        EXPECT_EQ(file.contents, ReadFile(MapDirectory() + file.name)) << file.name;
    }
}

TEST_F(EditorOpenDialogTest, OpenWithoutAMapDirectoryLogsLoadingFailedAndCloses) {
    WriteMap("a.sav");
    OpenTheDialog();
    SelectRow("a.sav");
    // A data directory below a plain file cannot be created, so there is no map directory.
    WriteFile(userData.File("blocker"), "");
    environment.Set("XDG_DATA_HOME", userData.File("blocker"));
    Click(Editor().confirmButton.box);
    EXPECT_TRUE(Logged("Loading failed!"));
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::OPEN));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ("Untitled", Editor().mapName);
    EXPECT_FALSE(Editor().hasFileName);
    EXPECT_EQ(32, EditorWorld().width);
}

TEST_F(EditorOpenDialogTest, UnreadableMapDirectoryIsReportedOnStandardOutput) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads a directory whatever its permissions";
    }
    WriteMap("a.sav");
    // Given back even when an assertion ends the test, so the directory can be removed.
    struct Unlock {
        std::string path;
        ~Unlock() { chmod(path.c_str(), 0700); }
    } unlock{MapDirectory()};
    ASSERT_EQ(0, chmod(MapDirectory().c_str(), 0));
    OpenTheDialog();
    Tick(3);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(1, RawLines("Couldn't open the directory")) << "once per opening";
}

// Also for root: the map directory's path names a plain file, so listing it fails.
TEST_F(EditorOpenDialogTest, MapDirectoryThatIsAFileIsReportedAndListsNothing) {
    // Opening the editor looked for a recovery map there, which made the folder.
    std::filesystem::remove(userData.File("Kestrow/Tessaly"));
    std::filesystem::create_directories(userData.File("Kestrow"));
    // Start-up made the folder, empty, when it looked for the player's progress there.
    std::filesystem::remove(userData.File("Kestrow/Tessaly"));
    WriteFile(userData.File("Kestrow/Tessaly"), "not a directory");
    OpenTheDialog();
    Tick(3);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(1, RawLines("Couldn't open the directory")) << "once per opening";
    Click(Editor().confirmButton.box);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::OPEN));
    EXPECT_EQ("not a directory", ReadFile(userData.File("Kestrow/Tessaly")));
    Click(Editor().cancelButton.box);
    OpenTheDialog();
    Tick();
    EXPECT_EQ(2, RawLines("Couldn't open the directory")) << "read again at the next opening";
}

// The folder is read once when the dialog opens, also when it holds no map: a map saved into
// it meanwhile shows at the next opening.
TEST_F(EditorOpenDialogTest, AnEmptyFolderIsReadOncePerOpening) {
    std::filesystem::create_directories(MapDirectory());
    OpenTheDialog();
    Tick();
    WriteMap("late.sav");
    Tick(2);
    EXPECT_TRUE(Rows().empty());
    Press(SDLK_ESCAPE);
    OpenTheDialog();
    EXPECT_EQ(std::vector<std::string>{"late.sav"}, Captions());
}

}  // namespace
