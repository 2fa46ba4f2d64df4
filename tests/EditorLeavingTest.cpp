#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tessaly/Application.h"
#include "Tessaly/Editor/MapDirectory.h"
#include "Tessaly/ScreenId.h"
#include "Tessaly/World/World.h"
#include "tests/GameSession.h"

namespace {

using Tessaly::MapCreator;
using TestSupport::EditorTest;

constexpr int PAINTED_COLUMN = 5;
constexpr int PAINTED_ROW = 6;

class EditorLeavingTest : public EditorTest {
protected:
    // A block on an empty cell, as a left click paints it.
    void Paint() {
        PointerOnCell(PAINTED_COLUMN, PAINTED_ROW);
        Button(true);
        Tick();
        Button(false);
        Tick();
        ASSERT_EQ(Tessaly::TILE_BLOCK, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
    }

    // Ticks until the main menu is on top; false when it never comes.
    bool ReachesTheMenu() {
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
        ASSERT_EQ(1, SDL_PushEvent(&event));
        const bool running = Tessaly::RunTick(*display, *engine, *screens);
        EXPECT_FALSE(running);
    }

    // The next run of the game: the same data directory, a new set of screens, the editor on
    // top for the first time.
    void StartAgainInTheEditor() {
        screens = std::make_unique<Tessaly::ScreenManager>();
        screens->Init(*engine);
        log.Clear();
        Show(Tessaly::SCREEN_EDITOR);
    }

    // The recovery map this game writes, named for it.
    std::string RecoveryFile() const { return MapDirectory() + Tessaly::OwnRecoveryFileName(); }
    // The one name of earlier versions, still offered.
    std::string EarlierRecoveryFile() const { return MapDirectory() + MapCreator::RECOVERY_FILE; }

    static std::int32_t TypeIn(const std::string& file) {
        Tessaly::World saved;
        const bool loaded = saved.Load(Vireo::Utf8ToWide(file));
        EXPECT_TRUE(loaded) << file;
        return saved.GetTile(PAINTED_COLUMN, PAINTED_ROW).type;
    }
};

// --- Escape ---------------------------------------------------------------------------------

TEST_F(EditorLeavingTest, EscapeWithNothingUnsavedFadesToTheMenuAndKeepsTheMap) {
    Paint();
    Key(true, SDLK_LCTRL);
    Press(SDLK_z);
    Key(false, SDLK_LCTRL);
    Tick();
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::UNSAVED)) << "every edit was undone";
    EXPECT_TRUE(screens->fade.active);
    EXPECT_TRUE(ReachesTheMenu());
    EXPECT_FALSE(Editor().leaving);
    Show(Tessaly::SCREEN_EDITOR);
    EXPECT_EQ("Untitled", Editor().mapName);
    EXPECT_EQ(1u, Editor().history.RedoCount()) << "the editor was left as it was";
}

TEST_F(EditorLeavingTest, EscapeFirstClosesADialogOrDropsAPendingLink) {
    Click(Editor().newButton.box);
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::NEW_MAP));
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(Editor().AnyDialogOpen());
    Editor().portalPending = true;
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(Editor().portalPending);
    Tick(5);
    EXPECT_FALSE(screens->fade.active);
    EXPECT_FALSE(Editor().leaving);
    EXPECT_EQ(Tessaly::SCREEN_EDITOR, engine->screens.back());
}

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
    Click(Editor().unsavedDialog.cancelButton.box);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::UNSAVED));
    Tick(5);
    EXPECT_FALSE(screens->fade.active);
    EXPECT_EQ(Tessaly::TILE_BLOCK, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
}

TEST_F(EditorLeavingTest, DiscardLeavesAndDropsTheEdits) {
    SaveAs("level");
    Paint();
    Press(SDLK_ESCAPE);
    Click(Editor().unsavedDialog.discardButton.box);
    EXPECT_TRUE(ReachesTheMenu());
    EXPECT_EQ(Tessaly::TILE_EMPTY, TypeIn(MapDirectory() + "level.sav")) << "nothing was saved";
    Show(Tessaly::SCREEN_EDITOR);
    EXPECT_EQ(Tessaly::TILE_EMPTY, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
    EXPECT_FALSE(Editor().hasFileName);
    EXPECT_EQ(0u, Editor().history.UndoCount());
    Quit();
    EXPECT_FALSE(TestSupport::FileExists(RecoveryFile())) << "discarded work is not kept";
}

TEST_F(EditorLeavingTest, SaveWritesAMapWithANameAtOnceAndLeaves) {
    SaveAs("level");
    Paint();
    Press(SDLK_ESCAPE);
    Click(Editor().unsavedDialog.saveButton.box);
    EXPECT_TRUE(ReachesTheMenu());
    EXPECT_EQ(Tessaly::TILE_BLOCK, TypeIn(MapDirectory() + "level.sav"));
    EXPECT_TRUE(Editor().history.IsSaved());
}

TEST_F(EditorLeavingTest, SaveAsksForANameFirstAndLeavesOnlyOnceSaved) {
    Paint();
    Press(SDLK_ESCAPE);
    Click(Editor().unsavedDialog.saveButton.box);
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::SAVE));
    // The dialog places its buttons in its first tick.
    Tick();
    // Cancelled: no save, so the editor stays.
    Click(Editor().cancelButton.box);
    Tick(5);
    EXPECT_FALSE(screens->fade.active);
    EXPECT_EQ(Tessaly::SCREEN_EDITOR, engine->screens.back());

    Press(SDLK_ESCAPE);
    Click(Editor().unsavedDialog.saveButton.box);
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
    Show(Tessaly::SCREEN_MAIN_MENU);
    Quit();
    ASSERT_TRUE(TestSupport::FileExists(RecoveryFile())) << log;
    EXPECT_EQ(Tessaly::TILE_BLOCK, TypeIn(RecoveryFile()));
    EXPECT_TRUE(TestSupport::TemporaryFilesIn(MapDirectory()).empty());

    StartAgainInTheEditor();
    ASSERT_TRUE(Editor().IsShown(Tessaly::EditorDialog::RECOVERY));
    EXPECT_EQ(Tessaly::TILE_EMPTY, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
    Click(Editor().recoveryDialog.restoreButton.box);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::RECOVERY));
    EXPECT_EQ(Tessaly::TILE_BLOCK, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
    EXPECT_FALSE(Editor().hasFileName);
    EXPECT_EQ("Untitled", Editor().mapName);
    EXPECT_FALSE(Editor().history.IsSaved()) << "restored work is not saved yet";
    EXPECT_FALSE(TestSupport::FileExists(RecoveryFile()));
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
    Click(Editor().recoveryDialog.discardButton.box);
    EXPECT_FALSE(Editor().IsShown(Tessaly::EditorDialog::RECOVERY));
    EXPECT_EQ(Tessaly::TILE_EMPTY, EditorWorld().GetTile(PAINTED_COLUMN, PAINTED_ROW).type);
    EXPECT_FALSE(TestSupport::FileExists(RecoveryFile()));
}

TEST_F(EditorLeavingTest, AQuitWithNothingUnsavedLeavesNoRecoveryMap) {
    SaveAs("level");
    Quit();
    EXPECT_FALSE(TestSupport::FileExists(RecoveryFile()));
}

TEST_F(EditorLeavingTest, ARecoveryMapThatDoesNotLoadIsPutAsideAndNotOffered) {
    std::filesystem::create_directories(MapDirectory());
    TestSupport::WriteFile(MapDirectory() + MapCreator::BAD_RECOVERY_FILE, "older");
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
        std::filesystem::copy_file("resources/maps/world1.sav", other);
    }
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
    Paint();
    Quit();
    const std::string other = MapDirectory() + ".recovery-1-0badcafe.sav";
    std::filesystem::copy_file("resources/maps/world1.sav", other);
    std::filesystem::copy_file("resources/maps/world2.sav", EarlierRecoveryFile());
    StartAgainInTheEditor();
    std::vector<std::string> offered;
    // The next offer comes in the tick after a choice.
    const auto offer = [&] {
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
    Click(Editor().recoveryDialog.discardButton.box);
    ASSERT_TRUE(offer()) << "the second at once";
    Click(Editor().recoveryDialog.restoreButton.box);
    Tick(3);
    EXPECT_FALSE(offer()) << "not over the restored map, unsaved";
    SaveAs("restored");
    Tick();
    ASSERT_TRUE(offer()) << "the third once the restored map is saved";
    Click(Editor().recoveryDialog.discardButton.box);
    Tick(3);
    EXPECT_FALSE(offer());
    const std::vector<std::string> all = {"Found unsaved work in " + other,
                                          "Found unsaved work in " + RecoveryFile(),
                                          "Found unsaved work in " + EarlierRecoveryFile()};
    EXPECT_EQ(all, offered);
    for (const std::string& path : {other, RecoveryFile(), EarlierRecoveryFile()}) {
        EXPECT_FALSE(TestSupport::FileExists(path)) << path;
    }
}

}  // namespace
