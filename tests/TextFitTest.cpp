// Every text the player reads fits where it is drawn, in every language the game ships and at
// the smallest window the options offer: a caption inside its button, a line over a panel
// inside the panel, and everything inside the window. Translations run longer than English, and
// a caption cut off or spilling over its neighbour reads as a broken game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Tessaly/Files/LanguageChoice.h"
#include "Tessaly/Files/Settings.h"
#include "Tessaly/Menus/OptionScreen.h"
#include "Tessaly/Play/GameScreen.h"
#include "Tessaly/Play/WayHint.h"
#include "Tessaly/UI/ScreenId.h"
#include "Vireo/LayoutRecord.h"
#include "Vireo/MessageCatalog.h"
#include "Vireo/Translation.h"
#include "tests/GameSession.h"

namespace {

using Tessaly::EditorDialog;
using Vireo::Rect;

// The smallest windows the option screen offers: the narrowest, and the shortest that a
// common monitor lists.
struct WindowSize {
    // Becomes the last part of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    int width;
    int height;
};
constexpr WindowSize SMALLEST_SIZES[] = {
    {"Narrowest", Tessaly::Settings::SMALLEST_WIDTH, 768},
    {"Shortest", 1280, Tessaly::Settings::SMALLEST_HEIGHT},
};

// Edges may touch: a text from x 10 with width 20 fits a box of the same span, and one pixel more
// fails.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Decides which panel a text belongs to even when the text sticks out of it. A text at x 90, 40
// wide, has its centre at 110, so it belongs to a panel spanning 0 to 120 and then fails Inside,
// because it ends at 130.
bool CentreInside(const Rect& inner, const Rect& outer) {
    const int x = inner.x + inner.w / 2;
    const int y = inner.y + inner.h / 2;
    return x >= outer.x && x < outer.x + outer.w && y >= outer.y && y < outer.y + outer.h;
}

std::string Describe(const Rect& rect) {
    std::ostringstream text;
    text << "(" << rect.x << ", " << rect.y << ", " << rect.w << " x " << rect.h << ")";
    return text.str();
}

// Each test runs once per pair of language and window size. The fixture hooks a layout record into
// the display; a test brings the game into a state, then calls ExpectTextsFit, which draws that
// state afresh and measures what the record caught.
class TextFitTest : public TestSupport::GameTest,
                    public testing::WithParamInterface<std::tuple<const char*, WindowSize>> {
protected:
    void SetUp() override {
        // The catalogue goes in before the base set-up, so whatever that set-up translates already
        // comes out in the language under test.
        UseLanguage(std::get<0>(GetParam()));
        GameTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // asked for here before display and screens are used.
        if (HasFatalFailure()) {
            return;
        }
        SDL_SetWindowSize(display->window, Size().width, Size().height);
        display->layoutRecord = &record;
        for (const std::string& language : Tessaly::LanguageChoice::Shipped(TESSALY_LOCALE_DIR)) {
            screens->options.languages.push_back(
                {language, Tessaly::LanguageChoice::OwnName(TESSALY_LOCALE_DIR, language)});
        }
        Tick();
    }

    void TearDown() override {
        // TearDown runs even after a failed SetUp, when there may be no display. Otherwise the
        // display must let go of the record, which is a member of this fixture.
        if (display != nullptr) {
            display->layoutRecord = nullptr;
        }
        GameTest::TearDown();
        // The catalogue in use outlives the fixture. An empty one is put back so that a following
        // English run, which loads none, does not inherit this language.
        Vireo::Translation::Use(Vireo::MessageCatalog());
    }

    static void UseLanguage(const std::string& language) {
        if (language == "en") {
            return;
        }
        Vireo::MessageCatalog catalog;
        std::string reason;
        const std::string path =
            Tessaly::LanguageChoice::CataloguePath(TESSALY_LOCALE_DIR, language);
        // A catalogue that does not load marks the test as failed without stopping it, and the
        // failure is not a fatal one, so SetUp carries on.
        if (!catalog.Load(path, reason)) {
            ADD_FAILURE() << path << ": " << reason;
        }
        Vireo::Translation::Use(std::move(catalog));
    }

    // Draws the screen on top as it stands and holds every text drawn to where it belongs.
    void ExpectTextsFit(const std::string& state) {
        // The record still holds the texts of earlier draws; without clearing, a text from a
        // previous state would be blamed on this one.
        record.Clear();
        display->Clear();
        // Draws without a tick, so the state a test has just set up is measured before the game
        // can move on.
        screens->Draw(*engine);
        // With no texts the loop below would pass without checking a thing. The assertion leaves
        // only this helper; the calling test goes on to its next state.
        ASSERT_FALSE(record.texts.empty()) << state << ": nothing drawn";
        const Rect window(0, 0, Size().width, Size().height);
        for (const Vireo::LayoutRecord::DrawnText& drawn : record.texts) {
            const std::string text = Vireo::WideToUtf8(drawn.text);
            EXPECT_TRUE(Inside(drawn.bounds, window))
                << state << ": \"" << text << "\" at " << Describe(drawn.bounds)
                << " runs out of the window";
            // A text with an owner is held to its button and to the window, but not to the panels
            // behind it.
            if (drawn.owner) {
                EXPECT_TRUE(Inside(drawn.bounds, *drawn.owner))
                    << state << ": \"" << text << "\" at " << Describe(drawn.bounds)
                    << " runs out of its button " << Describe(*drawn.owner);
                ExpectNoButtonOver(state, text, *drawn.owner);
                continue;
            }
            // A text without a button must fit every panel its centre lies in, so nested panels
            // all count. With its centre in no panel, only the window limits it.
            for (const Rect& panel : record.panels) {
                if (CentreInside(drawn.bounds, panel)) {
                    EXPECT_TRUE(Inside(drawn.bounds, panel))
                        << state << ": \"" << text << "\" at " << Describe(drawn.bounds)
                        << " runs out of its panel " << Describe(panel);
                }
            }
        }
    }

    static const WindowSize& Size() { return std::get<1>(GetParam()); }
    // A button grown for its caption must not run over its neighbour; neighbours that share a
    // border line, as the toolbar's do, overlap by that one pixel.
    void ExpectNoButtonOver(const std::string& state, const std::string& text, const Rect& box) {
        for (const Vireo::LayoutRecord::DrawnText& other : record.texts) {
            // A button is told from the others by its top left corner, so further texts in the
            // same button are not taken for a neighbour.
            if (!other.owner || (other.owner->x == box.x && other.owner->y == box.y)) {
                continue;
            }
            const Rect& next = *other.owner;
            // The overlap is the nearer far edge minus the farther near edge, and is negative when
            // the boxes lie apart. Boxes spanning 0 to 100 and 99 to 149 give 100 - 99 = 1, a
            // shared border; starting the second at 98 gives 2, too much.
            const int across = std::min(box.x + box.w, next.x + next.w) - std::max(box.x, next.x);
            const int down = std::min(box.y + box.h, next.y + next.h) - std::max(box.y, next.y);
            // Both directions must overlap: buttons stacked in a column share their whole width
            // and are still apart.
            EXPECT_FALSE(across > 1 && down > 1)
                << state << ": the button of \"" << text << "\" " << Describe(box)
                << " runs over the button of \"" << Vireo::WideToUtf8(other.text) << "\" "
                << Describe(next);
        }
    }

    Tessaly::GameScreen& Game() { return screens->game; }
    Tessaly::MapCreator& Editor() { return screens->editor; }

    // The play screen on the test room, lit, with the player on the start tile.
    void StartInTheTestRoom() {
        Show(Tessaly::SCREEN_GAME);
        Game().LoadLevel(TestSupport::FixturePath("frames/lit-room.sav"));
        Tick();
    }

    // Long enough for a result panel's fade to cover the view.
    void WaitForThePanel() { Tick(90); }

    // Moves the player straight there, to x 728 and y 680. The 8 centres a player 32 wide on a
    // tile of 48, and the ticks that follow let the game notice the finish.
    void Finish() {
        // Onto the test room's finish tile at (15, 14).
        Game().run.player.x = 15 * 48 + 8;
        Game().run.player.y = 14 * 48 + 8;
        WaitForThePanel();
    }

    void RunOutOfLight() {
        Game().run.light = 0.0f;
        WaitForThePanel();
    }

    // F6 in the editor, then ticks until the verdict is in, and until a notice that would
    // cover it has gone.
    void CheckAndWait() {
        Press(SDLK_F6);
        // The bound turns a check that never ends into a failed assertion below instead of a
        // hanging test.
        for (int tick = 0; tick < 100000 && Editor().check.Running(); ++tick) {
            Tick();
        }
        ASSERT_FALSE(Editor().check.Running());
        Tick(Tessaly::MapCreator::NOTICE_TICKS);
        // Proves that the verdict is what the status line shows, so the caller measures that text
        // and not another notice.
        ASSERT_EQ(Editor().check.Line(), Editor().StatusLine());
    }

    // A start and a finish eight tiles apart with light for about half the walk: the longest
    // verdict the check gives.
    void PaintAWalkTooLongForTheLight() {
        // Writes to the world directly and not through the editor's pointer handling, which is why
        // the caller still paints a tile by hand to have an unsaved edit.
        Tessaly::World& world = Editor().world;
        world.Resize(10, 3);
        for (int column = 0; column < 10; ++column) {
            for (int row = 0; row < 3; ++row) {
                Tessaly::Tile tile = world.GetTile(column, row);
                // The outer ring is wall, which leaves a corridor in row 1 from column 1 to 8. The
                // two lines after the next put start and finish over its ends, so they must come
                // after the wall or empty choice.
                const bool wall = row != 1 || column == 0 || column == 9;
                tile.type = wall ? Tessaly::TILE_BLOCK : Tessaly::TILE_EMPTY;
                tile.type = column == 1 && row == 1 ? Tessaly::TILE_START : tile.type;
                tile.type = column == 8 && row == 1 ? Tessaly::TILE_FINISH : tile.type;
                tile.solid = false;
                world.SetTile(column, row, tile);
            }
        }
        world.SetDarknessEnabled(true);
        world.SetDefaultLightLevel(5.0f);
        world.SetLightDecayRate(0.1f);
        world.SetLightWorth(20.0f);
    }

    Vireo::LayoutRecord record;
};

TEST_P(TextFitTest, MenusOptionsAndControls) {
    screens->mainMenu.Init(*engine);
    Show(Tessaly::SCREEN_MAIN_MENU);
    Tick(3);
    ExpectTextsFit("main menu");

    Show(Tessaly::SCREEN_OPTIONS);
    Tick(2);
    ExpectTextsFit("options");
    Click(screens->options.languageButton.box);
    Tick();
    ExpectTextsFit("options, a language chosen for the next start");
    // Starts at 1 because one click was made above: with six languages that is one click there and
    // five here.
    for (std::size_t language = 1; language < screens->options.languages.size(); ++language) {
        Click(screens->options.languageButton.box);
        Tick();
        ExpectTextsFit("options, language " + screens->settings.language);
    }

    Show(Tessaly::SCREEN_CONTROLS);
    Tick(2);
    ExpectTextsFit("controls");
    Click(screens->controls.slotButtons[4][0].box);
    Tick();
    ExpectTextsFit("controls, waiting for a key");
    Press(SDLK_d);
    Tick();
    ExpectTextsFit("controls, a key moved from one action to another");
}

TEST_P(TextFitTest, LevelSelectWithRecordsAndOwnMaps) {
    Game().progress.RecordPass(1, 812.5f, 1480);
    Game().progress.RecordPass(2, 40.0f, 2210, true);
    // The directory has to exist before the map file is written, and both records and map are in
    // place before the screen is shown.
    std::filesystem::create_directories(MapDirectory());
    TestSupport::WriteFile(MapDirectory() + "my first maze.sav", "");
    Show(Tessaly::SCREEN_LEVEL_SELECT);
    Tick(2);
    ExpectTextsFit("level select");
}

TEST_P(TextFitTest, PlayPausePanelsAndResults) {
    StartInTheTestRoom();
    Press(SDLK_ESCAPE);
    ASSERT_TRUE(Game().paused);
    ExpectTextsFit("pause");
    // The notes are set by hand, so each line is measured without running a search that ends that
    // way.
    for (const char* note : {Tessaly::WayHint::SEARCHING_LINE, Tessaly::WayHint::NO_WAY_LINE,
                             Tessaly::WayHint::NOT_FOUND_LINE, Tessaly::WayHint::GAVE_UP_LINE}) {
        Game().pausePanel.note = note;
        ExpectTextsFit(std::string("pause, saying \"") + note + "\"");
    }
    Game().pausePanel.note.clear();
    Press(SDLK_ESCAPE);
    Finish();
    ASSERT_TRUE(Game().IsPassed());
    ExpectTextsFit("level passed");

    StartInTheTestRoom();
    RunOutOfLight();
    ExpectTextsFit("level failed");
    // The second failure in a row is a state of its own, since the panel then also offers to show
    // a way.
    StartInTheTestRoom();
    RunOutOfLight();
    ExpectTextsFit("level failed again, a way offered");

    Show(Tessaly::SCREEN_GAME);
    EXPECT_FALSE(Game().LoadLevel(TestSupport::FixturePath("maps/no-such-level.sav")));
    Tick();
    ExpectTextsFit("a level that could not be loaded");
}

TEST_P(TextFitTest, TheLastLevelFinished) {
    Show(Tessaly::SCREEN_GAME);
    int last = 1;
    // Counts up until a number has no file: with levels 1 to 3 present, last ends at 3. A gap in
    // the numbering would end the count early.
    while (std::filesystem::exists(Tessaly::GameScreen::LevelPath(last + 1))) {
        ++last;
    }
    Game().PlayShippedLevel(last);
    Tick();
    for (int column = 0; column < Game().run.world.width; ++column) {
        for (int row = 0; row < Game().run.world.height; ++row) {
            if (Game().run.world.GetTile(column, row).type == Tessaly::TILE_FINISH) {
                // Puts the player in the middle of the finish tile; tile (3, 2) gives x 152 and y
                // 104.
                Game().run.player.Set(column * 48 + 8, row * 48 + 8, 32, 32);
            }
        }
    }
    WaitForThePanel();
    ASSERT_TRUE(Game().IsPassed());
    ExpectTextsFit("all levels finished");
}

TEST_P(TextFitTest, ReplayAndItsProblems) {
    screens->replay.Open(1, MapDirectory());
    Show(Tessaly::SCREEN_REPLAY);
    Tick();
    ExpectTextsFit("replay, no kept run");

    KeepTheSolversRunOfLevelOne();
    // An assertion that fails inside the helper leaves only the helper, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    // Opened a second time so that the screen picks up the run that has just been kept.
    screens->replay.Open(1, MapDirectory());
    Show(Tessaly::SCREEN_REPLAY);
    Tick(10);
    Press(SDLK_4);
    ExpectTextsFit("replay at speed 4");
    Press(SDLK_SPACE);
    ExpectTextsFit("replay paused");
}

TEST_P(TextFitTest, EditorToolbarStatusLineAndDialogs) {
    Show(Tessaly::SCREEN_EDITOR);
    Tick();
    ExpectTextsFit("editor");
    Click(Editor().playButton.box);
    ExpectTextsFit("editor, asking for a start tile");
    CheckAndWait();
    ExpectTextsFit("editor, check without a start");
    PaintAWalkTooLongForTheLight();
    CheckAndWait();
    ExpectTextsFit("editor, check with too little light");
    // One tile painted as the designer paints: an edit the new map would lose.
    PointerOnCell(4, 1);
    Button(true);
    Tick();
    Button(false);
    Tick();

    Click(Editor().configureButton.box);
    Tick();
    // Without this check a dialog that failed to open would leave the plain editor to be measured
    // under the dialog's name.
    ASSERT_TRUE(Editor().IsShown(EditorDialog::CONFIGURE));
    ExpectTextsFit("configure dialog");
    Click(Editor().cancelButton.box);

    Click(Editor().openButton.box);
    Tick();
    ExpectTextsFit("open dialog");
    Click(Editor().cancelButton.box);

    Click(Editor().saveAsButton.box);
    Tick();
    ASSERT_TRUE(Editor().IsShown(EditorDialog::SAVE_AS));
    ExpectTextsFit("save dialog");
    Click(Editor().confirmButton.box);
    ExpectTextsFit("save dialog, no name typed");
    Click(Editor().cancelButton.box);

    Click(Editor().newButton.box);
    Tick();
    ASSERT_TRUE(Editor().IsShown(EditorDialog::UNSAVED)) << "the painted map is not saved";
    ExpectTextsFit("unsaved changes question");
    Click(Editor().unsavedDialog.DiscardButton().box);
    Tick();
    ASSERT_TRUE(Editor().IsShown(EditorDialog::NEW_MAP));
    ExpectTextsFit("new map dialog");
    // 9000 by 9000 asks for 81 million tiles, which Create is expected to refuse with a message in
    // the dialog.
    TypeInto(Editor().newDialog.widthBox.position, "9000");
    TypeInto(Editor().newDialog.heightBox.position, "9000");
    Click(Editor().newDialog.createButton.box);
    ExpectTextsFit("new map dialog, too many tiles");
    Click(Editor().cancelButton.box);

    // The reason is set by hand, so the message can be measured without making a real save fail.
    Editor().keepFailure = "there is no map directory";
    Editor().HoldQuitForLostWork(*engine);
    Tick();
    ExpectTextsFit("unsaved map that could not be kept");
}

// Six languages by two sizes run every test twelve times. The languages are listed by hand, so a
// newly shipped one must be added here to be measured.
INSTANTIATE_TEST_SUITE_P(
    Languages, TextFitTest,
    testing::Combine(testing::Values("en", "de", "es", "fr", "pt_BR", "ru"),
                     testing::ValuesIn(SMALLEST_SIZES)),
    [](const testing::TestParamInfo<std::tuple<const char*, WindowSize>>& tested) {
        // Gives names such as pt_BR_Shortest, which must be unique within the suite.
        return std::string(std::get<0>(tested.param)) + "_" + std::get<1>(tested.param).name;
    });

}  // namespace
