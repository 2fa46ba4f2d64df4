/*
 * Drives the map editor's New, Save, Save As and Configure dialogs with simulated clicks, keys and
 * typing, then compares the editor's state, its log and the files in the map directory with what a
 * user should get. The input helpers come from the inherited fixture. Held keys and buttons follow
 * a fixed order: set down, Tick so that the editor sees them, then release. The log gathers lines
 * for the whole test, so a test that counts or rules out messages clears it just before the action
 * in question. The last test chains painting, portal linking, configuring, saving and reopening
 * into one round trip.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Tessaly/Editor/MapCreator.h"
#include "Vireo/Log.h"
#include "tests/GameSession.h"
#include "tests/MemoryCappedChild.h"
#include "tests/TestSupport.h"

namespace {

using Tessaly::Tile;
using testing::Contains;
using testing::StartsWith;
using TestSupport::EditorTest;
using Vireo::WideString;

// Adds to the editor session the two helpers that several dialog tests share. The open dialog, the
// map, the log and the user directory all come from the base fixture.
class EditorDialogTest : public EditorTest {
protected:
    // The ASSERT leaves only this helper, not the calling test: if the dialog fails to open, the
    // failure is recorded and the caller still runs on.
    void OpenConfigure() {
        Click(Editor().configureButton.box);
        ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::CONFIGURE));
    }
    // A missing map directory counts as holding no files, so a test that expects nothing written
    // passes whether or not the directory was made.
    std::vector<std::string> SavedFiles() const {
        if (!std::filesystem::exists(MapDirectory())) {
            return {};
        }
        return TestSupport::ListDirectory(MapDirectory());
    }
};

// New-map dialog

TEST_F(EditorDialogTest, CreateMakesAnEmptyWalledMapOfTheTypedSize) {
    // The settings, name and file flag are first moved off the values expected below, so the
    // checks prove that Create resets them and not merely that nobody had touched them.
    EditorWorld().SetDarknessEnabled(false);
    EditorWorld().SetDefaultLightLevel(5.0f);
    Editor().mapName = "old";
    Editor().hasFileName = true;
    CreateMap("10", "8");
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::NEW_MAP));
    ASSERT_EQ(10, EditorWorld().width);
    ASSERT_EQ(8, EditorWorld().height);
    int walls = 0;
    for (int column = 0; column < 10; ++column) {
        for (int row = 0; row < 8; ++row) {
            const Tile tile = EditorWorld().GetTile(column, row);
            const bool border = column == 0 || row == 0 || column == 9 || row == 7;
            EXPECT_EQ(border ? Tessaly::TILE_BLOCK : Tessaly::TILE_EMPTY, tile.type)
                << column << ", " << row;
            walls += tile.type == Tessaly::TILE_BLOCK ? 1 : 0;
        }
    }
    // The border of a 10 x 8 map is 2 * 10 + 2 * 8 - 4 = 32 tiles, the four corners being shared
    // by a row and a column.
    EXPECT_EQ(32, walls);
    EXPECT_EQ("Untitled", Editor().mapName);
    EXPECT_FALSE(Editor().hasFileName);
    EXPECT_TRUE(EditorWorld().lightSettings.darknessEnabled);
    EXPECT_EQ(300.0f, EditorWorld().lightSettings.defaultLightLevel);
    EXPECT_EQ(0.08f, EditorWorld().lightSettings.lightDecayRate);
    EXPECT_EQ(10.0f, EditorWorld().lightSettings.lightWorth);
    // A successful Create also empties the size boxes, so the next new map does not start from the
    // old numbers.
    EXPECT_TRUE(Editor().newDialog.widthBox.GetText().empty());
}

// Covers a zero on either side and two sizes that are too large. 5000 x 5000 is 25,000,000 tiles
// against the 16,777,216 of 4096 x 4096, and 999999 x 999999 is close to 10^12, a product that
// does not fit in 32 bits.
TEST_F(EditorDialogTest, CreateRefusesSizesTheMapFilesCannotHoldAndStaysOpen) {
    struct Case {
        const char* width;
        const char* height;
    };
    for (const Case& c :
         {Case{"0", "5"}, Case{"5", "0"}, Case{"5000", "5000"}, Case{"999999", "999999"}}) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        // Without this, a message left by an earlier case would still be in the log while this one
        // is checked.
        log.Clear();
        CreateMap(c.width, c.height);
        EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::NEW_MAP));
        // 32 is the width of the map the editor holds when the test begins, so a refused size must
        // leave that map in place.
        EXPECT_EQ(32, EditorWorld().width);
        EXPECT_FALSE(Editor().newDialog.problem.empty()) << "the dialog says why";
        EXPECT_THAT(log.Messages(),
                    Contains(StartsWith(std::string("[ERROR] Couldn't create a map of ") + c.width +
                                        " x " + c.height + " tiles!")));
        // A refusal leaves the dialog open, so it is closed here before the next case goes through
        // CreateMap again.
        Press(SDLK_ESCAPE);
    }
    // The largest map the files allow is made.
    CreateMap("4096", "4096");
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::NEW_MAP));
    EXPECT_EQ(4096, EditorWorld().height);
}

#if !defined(__SANITIZE_ADDRESS__)
// In a child process whose address space is capped just above what it uses, so that the
// 16 MB grid of a 4096 x 4096 map cannot be had. The child touches no SDL: it works on its
// copy of the editor only. Not under AddressSanitizer, which reserves its shadow memory up
// front and reports an allocation it cannot make instead of failing it.
TEST_F(EditorDialogTest, CreateWithoutMemoryForTheGridKeepsTheMapAndStaysOpen) {
    Tessaly::MapCreator& editor = Editor();
    // These two are written at the end of prepare and compared in create, both lambdas capturing
    // by reference. Prepare therefore has to run first, or the comparisons would be made against
    // zero.
    std::size_t undos = 0;
    long errors = 0;
    // Sets up a small map that is easy to recognise, with a name and a file, and fills in the size
    // boxes directly. All of this needs memory of its own, so it belongs before the attempt that
    // is meant to fail.
    const auto prepare = [&] {
        editor.world.Resize(20, 10);
        editor.world.MakeWalledEmpty();
        Tile start = editor.world.GetTile(3, 3);
        start.type = Tessaly::TILE_START;
        editor.world.SetTile(3, 3, start);
        editor.mapName = "mine";
        editor.hasFileName = true;
        editor.ShowDialog(Tessaly::EditorDialog::NEW_MAP);
        editor.newDialog.widthBox.SetText(u"4096");
        editor.newDialog.heightBox.SetText(u"4096");
        // Taken after the setup above, so that only undo steps and errors added by Create itself
        // can make a difference.
        undos = editor.history.UndoCount();
        errors = Vireo::Log::ErrorCount();
    };
    // Returns 0 when the failed Create left everything as it was, otherwise a sum of bits. A
    // result of 66, for example, is 2 + 64: the dialog closed or gave no reason, and no error was
    // logged.
    const auto create = [&] {
        const bool created = editor.newDialog.Create(editor);
        // Each failure its own bit, so the parent can say which.
        int failures = 0;
        failures |= created ? 1 : 0;
        failures |=
            editor.IsShown(Tessaly::EditorDialog::NEW_MAP) && !editor.newDialog.problem.empty() ? 0
                                                                                                : 2;
        failures |= editor.world.width == 20 && editor.world.height == 10 ? 0 : 4;
        // Looks at the start tile set in prepare, an inner floor tile and the last corner (19, 9)
        // of the 20 x 10 grid, so a grid that was cleared or partly replaced shows up even if the
        // size is still right.
        failures |= editor.world.GetTile(3, 3).type == Tessaly::TILE_START &&
                            editor.world.GetTile(1, 1).type == Tessaly::TILE_EMPTY &&
                            editor.world.GetTile(19, 9).type == Tessaly::TILE_BLOCK
                        ? 0
                        : 8;
        failures |= editor.mapName == "mine" && editor.hasFileName ? 0 : 16;
        failures |= editor.history.UndoCount() == undos ? 0 : 32;
        failures |= Vireo::Log::ErrorCount() > errors ? 0 : 64;
        return failures;
    };
    EXPECT_EQ(0, TestSupport::RunWithMemoryCap(prepare, create))
        << "1 created, 2 dialog closed or silent, 4 size changed, 8 tiles changed, 16 name "
           "changed, 32 history changed, 64 nothing logged";
}
#endif

// Create needs both sizes: with only the width typed it keeps the dialog open. By the time Cancel
// is clicked the boxes hold a valid 12 x 9, so it is the cancelling that keeps the old map and not
// a bad size.
TEST_F(EditorDialogTest, CreateWithAnEmptyBoxOrCancelChangesNothing) {
    Click(Editor().newButton.box);
    TypeInto(Editor().newDialog.widthBox.position, "12");
    Click(Editor().newDialog.createButton.box);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::NEW_MAP));
    EXPECT_EQ(32, EditorWorld().width);
    TypeInto(Editor().newDialog.heightBox.position, "x9y");
    EXPECT_EQ(u"9", Editor().newDialog.heightBox.GetText()) << "letters are dropped as typed";
    Click(Editor().cancelButton.box);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::NEW_MAP));
    EXPECT_EQ(32, EditorWorld().width);
    Click(Editor().newButton.box);
    EXPECT_TRUE(Editor().newDialog.widthBox.GetText().empty()) << "closing empties the boxes";
}

// Opening the dialog focuses neither box, and Tab does not pick one by itself. Once a box has been
// clicked, Tab moves the focus to the other and back.
TEST_F(EditorDialogTest, TabSwapsTheFocusBetweenTheSizeBoxesOnlyWhenOneHasIt) {
    Click(Editor().newButton.box);
    Press(SDLK_TAB);
    EXPECT_FALSE(Editor().newDialog.widthBox.IsFocused());
    EXPECT_FALSE(Editor().newDialog.heightBox.IsFocused());
    Click(Editor().newDialog.widthBox.position);
    Press(SDLK_TAB);
    EXPECT_TRUE(Editor().newDialog.heightBox.IsFocused());
    EXPECT_FALSE(Editor().newDialog.widthBox.IsFocused());
    // The typed 7 goes to whichever box has the focus, so finding it in the height box afterwards
    // shows that Tab moved the input too, not just the focus flag.
    Type("7");
    Tick();
    Press(SDLK_TAB);
    EXPECT_TRUE(Editor().newDialog.widthBox.IsFocused());
    EXPECT_EQ(u"7", Editor().newDialog.heightBox.GetText());
}

// Save dialogs

TEST_F(EditorDialogTest, ConfirmedSaveWritesTheFileAndLaterSavesGoStraightToIt) {
    SaveAs("level");
    const std::string path = MapDirectory() + "level.sav";
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::SAVE));
    ASSERT_TRUE(TestSupport::FileExists(path));
    EXPECT_TRUE(Logged("Saving as " + path));
    EXPECT_TRUE(Logged("Map Saved!"));
    EXPECT_EQ("level", Editor().mapName);
    EXPECT_TRUE(Editor().hasFileName);

    // Changes the map after the first save, so that the reloaded file can hold this finish tile
    // only if the second save really wrote it.
    Tile tile = EditorWorld().GetTile(2, 2);
    tile.type = Tessaly::TILE_FINISH;
    EditorWorld().SetTile(2, 2, tile);
    log.Clear();
    Click(Editor().saveButton.box);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::SAVE))
        << "no dialog: the map was written at once";
    EXPECT_EQ(1, CountLines("Saving as " + path));
    Tessaly::World reloaded;
    ASSERT_TRUE(reloaded.Load(Vireo::Utf8ToWide(path)));
    EXPECT_EQ(Tessaly::TILE_FINISH, reloaded.GetTile(2, 2).type);

    // Held, Ctrl+S writes again in every tick.
    log.Clear();
    Key(true, SDLK_RCTRL);
    Key(true, SDLK_s);
    Tick(3);
    // The keys go up before the last Tick, so that tick saves nothing: four ticks run, but only
    // the three with the keys held write the file.
    Key(false, SDLK_s);
    Key(false, SDLK_RCTRL);
    Tick();
    EXPECT_EQ(3, CountLines("Saving as " + path));
}

// The map already has a file name here, so plain Save would write at once. Ctrl+Shift+S has to ask
// all the same, and the name it is given becomes the map's name.
TEST_F(EditorDialogTest, SaveAsAlwaysAsksAndRenamesWhileCreateForgetsTheName) {
    SaveAs("first");
    Key(true, SDLK_LCTRL);
    Key(true, SDLK_LSHIFT);
    Key(true, SDLK_s);
    Tick();
    Key(false, SDLK_s);
    Key(false, SDLK_LSHIFT);
    Key(false, SDLK_LCTRL);
    Tick();
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE_AS));
    EXPECT_EQ(u"Save As", Editor().confirmButton.GetText());
    TypeInto(Editor().saveDialog.nameBox.position, "second");
    Click(Editor().confirmButton.box);
    EXPECT_EQ("second", Editor().mapName);
    EXPECT_TRUE(TestSupport::FileExists(MapDirectory() + "second.sav"));

    // Creating a map clears the file flag, which is why the Save below opens the dialog instead of
    // writing the new map over second.sav.
    CreateMap("5", "5");
    Click(Editor().saveButton.box);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE))
        << "a new map has no name to save under";
    EXPECT_EQ(u"Save", Editor().confirmButton.GetText());
}

// Confirming an empty name keeps the dialog open. A name typed and then cancelled is dropped, and
// the box is empty when the dialog opens again.
TEST_F(EditorDialogTest, ConfirmWithAnEmptyNameOrCancelWritesNothing) {
    Click(Editor().saveButton.box);
    Click(Editor().confirmButton.box);
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE));
    TypeInto(Editor().saveDialog.nameBox.position, "kept");
    Click(Editor().cancelButton.box);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::SAVE));
    Click(Editor().saveButton.box);
    EXPECT_TRUE(Editor().saveDialog.nameBox.GetText().empty());
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(Editor().AnyDialogOpen());
    EXPECT_TRUE(SavedFiles().empty());
    EXPECT_FALSE(Editor().hasFileName);
}

// The names cover both kinds of slash, the two special directory names, a leading dot and a
// control character. The refused text stays in the box, so the user can correct it instead of
// typing it again.
TEST_F(EditorDialogTest, NamesThatAreNotPlainFileNamesAreRefusedAndNothingIsWritten) {
    for (const char* name : {"../../x", "a/b", "a\\b", ".", "..", ".hidden", "tab\there"}) {
        SCOPED_TRACE(name);
        log.Clear();
        SaveAs(name);
        EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE)) << "the dialog stays open";
        EXPECT_EQ(Vireo::Utf8ToWide(name), Editor().saveDialog.nameBox.GetText());
        EXPECT_FALSE(Editor().saveDialog.problem.empty());
        EXPECT_THAT(log.Messages(), Contains(StartsWith("[ERROR] Couldn't save map! The name \"")));
        EXPECT_FALSE(Logged("Map Saved!"));
        Press(SDLK_ESCAPE);
    }
    EXPECT_FALSE(Editor().hasFileName);
    EXPECT_EQ("Untitled", Editor().mapName);
    EXPECT_TRUE(SavedFiles().empty());
    // Nothing landed beside or above the map directory either.
    EXPECT_FALSE(TestSupport::FileExists(userData.Path() + "/x.sav"));
    EXPECT_FALSE(TestSupport::FileExists(userData.Path() + "/Kestrow/x.sav"));
}

// A map that came by a name the dialog would refuse (a file named ".sav" once opened with an
// empty one) is never "saved" without a word: Save says why and asks for a name.
TEST_F(EditorDialogTest, SaveUnderANameTheDialogWouldRefuseAsksForANameInstead) {
    for (const char* name : {"", ".hidden", "a/b"}) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        log.Clear();
        Editor().mapName = name;
        // The flag is what makes Save write without asking, so setting it by hand beside a bad
        // name puts the editor in the state under test.
        Editor().hasFileName = true;
        Key(true, SDLK_LCTRL);
        Key(true, SDLK_s);
        Tick();
        Key(false, SDLK_s);
        Key(false, SDLK_LCTRL);
        Tick();
        EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE)) << "the dialog asks for a name";
        // The flag must be cleared as well: left set, the next Save would again go by the name
        // that was just refused.
        EXPECT_FALSE(Editor().hasFileName);
        EXPECT_THAT(log.Messages(), Contains(StartsWith("[ERROR] Couldn't save map! The name \"")));
        EXPECT_FALSE(Logged("Map Saved!"));
        EXPECT_TRUE(SavedFiles().empty());
        Press(SDLK_ESCAPE);
    }
    // Given a good name in the dialog, the map is saved under it.
    SaveAs("fine");
    // Comparing the whole listing shows both that the good name was written and that the refused
    // names left no file behind.
    EXPECT_EQ(std::vector<std::string>{"fine.sav"}, SavedFiles());
    EXPECT_TRUE(Editor().hasFileName);
}

// A map that could not be written is never reported as saved: the dialog stays with its name
// and says so, and Save retries once rather than on every tick.
TEST_F(EditorDialogTest, AMapThatCannotBeWrittenKeepsTheDialogOpenUntilItIs) {
    // A folder where the file would go defeats the write even for root.
    std::filesystem::create_directories(MapDirectory() + "blocked.sav");
    // Marks the map, so that the reload at the end can tell this map was written and not a blank
    // one.
    Tile tile = EditorWorld().GetTile(2, 2);
    tile.type = Tessaly::TILE_FINISH;
    EditorWorld().SetTile(2, 2, tile);
    const std::string before = Editor().mapName;

    SaveAs("blocked");
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE)) << "the dialog stays open";
    EXPECT_FALSE(Editor().saveDialog.problem.empty());
    EXPECT_THAT(log.Messages(), Contains(StartsWith("[ERROR] Couldn't save map! " + MapDirectory() +
                                                    "blocked.sav")));
    EXPECT_FALSE(Logged("Map Saved!"));
    EXPECT_EQ(before, Editor().mapName) << "the map did not take a name it was not saved under";

    // Save under the name a failed write left behind: asked once, not retried every tick.
    Press(SDLK_ESCAPE);
    // Sets by hand the name and flag that a map saved as blocked would have, so Save goes straight
    // for the path that cannot be written.
    Editor().mapName = "blocked";
    Editor().hasFileName = true;
    log.Clear();
    Click(Editor().saveButton.box);
    // Three more ticks give a repeated attempt time to show itself. The count below must still be
    // one, since the failed write opened the dialog instead of trying again.
    Tick(3);
    EXPECT_EQ(1, CountLines("Saving as " + MapDirectory() + "blocked.sav"));
    EXPECT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE));
    EXPECT_EQ(u"blocked", Editor().saveDialog.nameBox.GetText());

    // Once the way is clear, confirming writes it.
    std::filesystem::remove(MapDirectory() + "blocked.sav");
    // The folder could be removed because it was empty. The name box still holds the name, so
    // confirming is enough without typing.
    Click(Editor().confirmButton.box);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::SAVE));
    EXPECT_TRUE(Logged("Map Saved!"));
    EXPECT_TRUE(Editor().hasFileName);
    Tessaly::World reloaded;
    ASSERT_TRUE(reloaded.Load(Vireo::Utf8ToWide(MapDirectory() + "blocked.sav")));
    EXPECT_EQ(Tessaly::TILE_FINISH, reloaded.GetTile(2, 2).type);
}

TEST_F(EditorDialogTest, NamesWithSpacesAndAccentedLettersAreSaved) {
    SaveAs("my level");
    EXPECT_TRUE(TestSupport::FileExists(MapDirectory() + "my level.sav"));
    // The two escaped bytes are É in UTF-8. The second escape ends at the l, which is not a hex
    // digit, so the name is Élan both on disk and in mapName.
    SaveAs("\xC3\x89lan", true);
    EXPECT_TRUE(TestSupport::FileExists(MapDirectory() + "\xC3\x89lan.sav"));
    EXPECT_EQ("\xC3\x89lan", Editor().mapName);
}

// Configure dialog

TEST_F(EditorDialogTest, ConfigureShowsTheMapsSettingsCutToTheFieldsLength) {
    OpenConfigure();
    const Tessaly::ConfigureDialog& dialog = Editor().configureDialog;
    EXPECT_EQ(u"Enabled", dialog.darknessToggle.GetText());
    EXPECT_EQ(Vireo::Color(0, 122, 204, 255), dialog.darknessToggle.backgroundColor);
    // The texts here are six characters long with the point counted, which is why the number of
    // decimals differs from field to field.
    EXPECT_EQ(u"300.00", dialog.lightLevelBox.GetText());
    EXPECT_EQ(u"0.0800", dialog.decayRateBox.GetText());
    EXPECT_EQ(u"10.000", dialog.lightWorthBox.GetText());
    // Changes the map behind the open dialog. Confirm writes the field's text back, so the worth
    // returns to the 10.000 shown and does not stay at 1.
    EditorWorld().SetLightWorth(1.0f);
    Click(Editor().confirmButton.box);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::CONFIGURE));
    EXPECT_EQ(300.0f, EditorWorld().lightSettings.defaultLightLevel);
    EXPECT_EQ(0.08f, EditorWorld().lightSettings.lightDecayRate);
    EXPECT_EQ(10.0f, EditorWorld().lightSettings.lightWorth);
    EXPECT_TRUE(EditorWorld().lightSettings.darknessEnabled);
}

// Typing is filtered, not rejected: in 1.2.3 the second point is dropped, leaving 1.23, and -4e2
// loses its sign and its e, leaving 42. An empty field or a lone point is stored as 0.
TEST_F(EditorDialogTest, FieldsKeepDigitsAndOneDecimalPoint) {
    OpenConfigure();
    Tessaly::ConfigureDialog& dialog = Editor().configureDialog;
    struct Case {
        const char* typed;
        WideString shown;
        float stored;
    };
    for (const Case& c : {Case{"1.2.3", u"1.23", 1.23f}, Case{"abc", u"", 0.0f},
                          Case{"-4e2", u"42", 42.0f}, Case{"5.", u"5.", 5.0f},
                          Case{".5", u".5", 0.5f}, Case{".", u".", 0.0f}, Case{"", u"", 0.0f}}) {
        SCOPED_TRACE(c.typed);
        // Confirm closes the dialog at the end of a case, so it is opened again for every case but
        // the first, which finds it already open.
        if (!Editor().IsShown(Tessaly::EditorDialog::CONFIGURE)) {
            OpenConfigure();
        }
        Retype(dialog.lightLevelBox.position, c.typed);
        EXPECT_EQ(c.shown, dialog.lightLevelBox.GetText());
        Click(Editor().confirmButton.box);
        EXPECT_FLOAT_EQ(c.stored, EditorWorld().lightSettings.defaultLightLevel);
    }
}

// Confirming with darkness off still stores the light values from the hidden fields, so they are
// there when darkness is switched on again.
TEST_F(EditorDialogTest, SwitchingDarknessOffHidesTheFieldsAndStoresTheirTexts) {
    OpenConfigure();
    Tessaly::ConfigureDialog& dialog = Editor().configureDialog;
    Click(dialog.darknessToggle.box);
    EXPECT_EQ(u"Disabled", dialog.darknessToggle.GetText());
    EXPECT_EQ(Vireo::Color(255, 255, 255, 255), dialog.darknessToggle.backgroundColor);
    // A hidden field takes no input.
    dialog.lightLevelBox.SetFocused(true);
    Type("9");
    Tick();
    EXPECT_EQ(u"300.00", dialog.lightLevelBox.GetText());
    Click(Editor().confirmButton.box);
    EXPECT_FALSE(EditorWorld().lightSettings.darknessEnabled);
    EXPECT_EQ(300.0f, EditorWorld().lightSettings.defaultLightLevel);
    EXPECT_EQ(0.08f, EditorWorld().lightSettings.lightDecayRate);
}

// Fields that stay hidden hand back their full text, so 12.3456 and -3 survive a Confirm. Once the
// fields are shown, their text is cut and filtered, and the next Confirm stores the changed
// values.
TEST_F(EditorDialogTest, HiddenFieldsKeepTheFullTextTheyWereFilledWith) {
    EditorWorld().SetDarknessEnabled(false);
    EditorWorld().SetDefaultLightLevel(12.3456f);
    EditorWorld().SetLightWorth(-3.0f);
    OpenConfigure();
    EXPECT_EQ(u"Disabled", Editor().configureDialog.darknessToggle.GetText());
    Click(Editor().confirmButton.box);
    EXPECT_FLOAT_EQ(12.3456f, EditorWorld().lightSettings.defaultLightLevel);
    EXPECT_FLOAT_EQ(-3.0f, EditorWorld().lightSettings.lightWorth)
        << "a sign the fields never showed stays";

    OpenConfigure();
    Click(Editor().configureDialog.darknessToggle.box);
    // The text is cut, not rounded: 12.3456 becomes 12.345, where rounding would give 12.346. The
    // sign of -3 goes at the same time, which leaves the 3 checked below.
    EXPECT_EQ(u"12.345", Editor().configureDialog.lightLevelBox.GetText());
    Click(Editor().confirmButton.box);
    EXPECT_FLOAT_EQ(12.345f, EditorWorld().lightSettings.defaultLightLevel);
    EXPECT_FLOAT_EQ(3.0f, EditorWorld().lightSettings.lightWorth);
    EXPECT_TRUE(EditorWorld().lightSettings.darknessEnabled);
}

TEST_F(EditorDialogTest, CancelAndEscapeLeaveTheMapsSettingsAlone) {
    // Both ways out are tried in turn. The first pass must leave the map's settings as they were,
    // so the second starts from the same values.
    for (const bool escape : {false, true}) {
        OpenConfigure();
        Click(Editor().configureDialog.darknessToggle.box);
        Retype(Editor().configureDialog.decayRateBox.position, "7");
        if (escape) {
            Press(SDLK_ESCAPE);
        } else {
            Click(Editor().cancelButton.box);
        }
        EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::CONFIGURE));
        // The toggle was switched off in the dialog, but the map's own flag is still on, because
        // the dialog writes to the map only on Confirm.
        EXPECT_TRUE(EditorWorld().lightSettings.darknessEnabled);
        EXPECT_EQ(0.08f, EditorWorld().lightSettings.lightDecayRate);
    }
}

// The order is light level, decay rate, light worth and back to light level. As with the size
// boxes, Tab does nothing until one field has the focus.
TEST_F(EditorDialogTest, TabCyclesThroughTheThreeLightFields) {
    OpenConfigure();
    Tessaly::ConfigureDialog& dialog = Editor().configureDialog;
    Press(SDLK_TAB);
    EXPECT_FALSE(dialog.lightLevelBox.IsFocused() || dialog.decayRateBox.IsFocused() ||
                 dialog.lightWorthBox.IsFocused());
    Click(dialog.lightLevelBox.position);
    Press(SDLK_TAB);
    EXPECT_TRUE(dialog.decayRateBox.IsFocused());
    Press(SDLK_TAB);
    EXPECT_TRUE(dialog.lightWorthBox.IsFocused());
    Press(SDLK_TAB);
    EXPECT_TRUE(dialog.lightLevelBox.IsFocused());
    EXPECT_FALSE(dialog.lightWorthBox.IsFocused());
}

// The whole round

TEST_F(EditorDialogTest, SavedMapOpensAgainTileForTileWithLightsAndPortals) {
    CreateMap("12", "9");
    // One tile to paint and later to look for. The portal loop below uses the same type for plain
    // coordinates and leaves its type at 0, which nothing there reads.
    struct Painted {
        int column;
        int row;
        std::int32_t type;
    };
    // A 12 x 9 map has its open floor from (1, 1) to (10, 7). The start and the finish sit on
    // those two corners, so an offset or swapped axes in saving would show.
    const Painted painted[] = {
        {1, 1, Tessaly::TILE_START},       {10, 7, Tessaly::TILE_FINISH},
        {4, 2, Tessaly::TILE_BLOCK},       {4, 3, Tessaly::TILE_BLOCK},
        {6, 5, Tessaly::TILE_LIGHT},       {2, 6, Tessaly::TILE_RED_PORTAL},
        {9, 2, Tessaly::TILE_BLUE_PORTAL}, {7, 7, Tessaly::TILE_YELLOW_PORTAL}};
    for (const Painted& p : painted) {
        Editor().selectedTile = p.type;
        PointerOnCell(p.column, p.row);
        // One tick sees the button down and the next sees it up, so every tile gets a press of its
        // own.
        Button(true);
        Tick();
        Button(false);
        Tick();
    }
    // Links the red and the yellow portal to the same blue one at (9, 2), so two sources sharing a
    // destination have to survive the file as well.
    for (const auto& [from, to] : {std::pair{Painted{2, 6, 0}, Painted{9, 2, 0}},
                                   std::pair{Painted{7, 7, 0}, Painted{9, 2, 0}}}) {
        // The order of the two Ctrl+clicks matters: first the portal to leave from, then its
        // destination. That is why (2, 6) ends up holding 9 and 2.
        for (const Painted& end : {from, to}) {
            Key(true, SDLK_LCTRL);
            PointerOnCell(end.column, end.row);
            Button(true);
            Tick();
            Button(false);
            Key(false, SDLK_LCTRL);
            Tick();
        }
    }
    OpenConfigure();
    // Only two fields are retyped. The decay rate passes through its untouched text, 0.0800, and
    // must still come back as exactly 0.08f.
    Retype(Editor().configureDialog.lightLevelBox.position, "150");
    Retype(Editor().configureDialog.lightWorthBox.position, "2.5");
    Click(Editor().confirmButton.box);
    SaveAs("round trip");

    // Replaces the map with one of another size, so that the checks below cannot pass on tiles
    // left over from the painted map.
    CreateMap("20", "15");
    ASSERT_EQ(20, EditorWorld().width);
    Click(Editor().openButton.box);
    // The 20 x 15 map has not been saved, so Open may first ask whether to drop it.
    DiscardIfAsked();
    ASSERT_EQ(1u, Editor().openDialog.fileButtons.size());
    Click(Editor().openDialog.fileButtons[0].box);
    Click(Editor().confirmButton.box);
    EXPECT_EQ("round trip", Editor().mapName);

    // The size is asserted before the tiles are read, since the coordinates below, up to (10, 7),
    // make sense only in a map of this size.
    ASSERT_EQ(12, EditorWorld().width);
    ASSERT_EQ(9, EditorWorld().height);
    for (const Painted& p : painted) {
        EXPECT_EQ(p.type, EditorWorld().GetTile(p.column, p.row).type) << p.column << ", " << p.row;
    }
    EXPECT_EQ(9.0f, EditorWorld().GetTile(2, 6).destinationX);
    EXPECT_EQ(2.0f, EditorWorld().GetTile(2, 6).destinationY);
    EXPECT_EQ(9.0f, EditorWorld().GetTile(7, 7).destinationX);
    EXPECT_EQ(2.0f, EditorWorld().GetTile(7, 7).destinationY);
    EXPECT_EQ(150.0f, EditorWorld().lightSettings.defaultLightLevel);
    EXPECT_EQ(2.5f, EditorWorld().lightSettings.lightWorth);
    EXPECT_EQ(0.08f, EditorWorld().lightSettings.lightDecayRate);
    EXPECT_TRUE(EditorWorld().lightSettings.darknessEnabled);
    // Loading has to rebuild the list of lights from the tiles: one light was painted, at (6, 5),
    // so exactly one entry is expected.
    EXPECT_EQ(1u, EditorWorld().lights.size());
}

}  // namespace
