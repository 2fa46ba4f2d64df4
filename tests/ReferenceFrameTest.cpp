// Whole frames of the game compared pixel for pixel with reference pictures, so that making
// the drawing cheaper cannot change what a player sees. SDL's software renderer draws the
// same pixels on every machine, where OpenGL drivers may differ in the last bit.
//
// To record the references again after a deliberate change to the picture, run the suite with
// TESSALY_RECORD_FRAMES=1 and look at every picture in tests/fixtures/frames/ before committing.
// A recording run compares nothing, so each test that records reports itself skipped, never
// passed; run the suite again without the variable to check the new pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Tessaly/UI/ScreenId.h"
#include "tests/GameSession.h"

namespace {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

class ReferenceFrameTest : public TestSupport::GameTest {
protected:
    void SetUp() override {
        // The choice ends with the test.
        environment.Set("SDL_RENDER_DRIVER", "software");
        GameTest::SetUp();
    }

    // The frame that the last tick presented, as the player's window shows it.
    SurfacePointer Frame() {
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(display->renderer, &width, &height);
        SurfacePointer frame(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888),
            SDL_FreeSurface);
        EXPECT_EQ(0, SDL_RenderReadPixels(display->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          frame->pixels, frame->pitch))
            << SDL_GetError();
        return frame;
    }

    // The largest difference of one colour channel between two pixels.
    static int ChannelDifference(Uint32 a, Uint32 b) {
        int largest = 0;
        for (const int shift : {0, 8, 16}) {
            const int difference =
                static_cast<int>((a >> shift) & 0xffu) - static_cast<int>((b >> shift) & 0xffu);
            largest = std::max(largest, std::abs(difference));
        }
        return largest;
    }

    // Compares the last presented frame with tests/fixtures/frames/<name>.png.
    void ExpectFrame(const std::string& name) {
        SurfacePointer actual = Frame();
        const std::string reference = TestSupport::FixturePath("frames/" + name + ".png");
        if (std::getenv("TESSALY_RECORD_FRAMES") != nullptr) {
            ASSERT_EQ(0, IMG_SavePNG(actual.get(), reference.c_str())) << SDL_GetError();
            GTEST_SKIP() << "TESSALY_RECORD_FRAMES is set: recorded " << reference
                         << " instead of comparing; look at it before committing";
        }
        SurfacePointer loaded(IMG_Load(reference.c_str()), SDL_FreeSurface);
        ASSERT_NE(nullptr, loaded) << "no reference picture " << reference;
        SurfacePointer expected(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0),
                                SDL_FreeSurface);
        ASSERT_EQ(expected->w, actual->w);
        ASSERT_EQ(expected->h, actual->h);
        long differing = 0;
        int largest = 0;
        std::string first;
        for (int y = 0; y < actual->h; ++y) {
            const auto* want = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
            const auto* got = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(actual->pixels) + y * actual->pitch);
            for (int x = 0; x < actual->w; ++x) {
                // Only the colour counts: the window has no alpha to show.
                if ((want[x] & 0xffffffu) != (got[x] & 0xffffffu)) {
                    largest = std::max(largest, ChannelDifference(want[x], got[x]));
                    if (differing++ == 0) {
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    }
                }
            }
        }
        if (differing != 0) {
            const std::string kept = "/tmp/tessaly-" + name + ".actual.png";
            IMG_SavePNG(actual.get(), kept.c_str());
            ADD_FAILURE() << differing << " pixels differ from " << reference << ", the first at "
                          << first << ", the largest by " << largest
                          << " colour levels; this frame is in " << kept;
        }
    }

    // The play screen on the test room, lit, with the player on the start tile.
    void StartInTheTestRoom() {
        Show(Tessaly::SCREEN_GAME);
        screens->game.LoadLevel(TestSupport::FixturePath("frames/lit-room.sav"));
    }

    // Long enough for the panel's fade to cover the view.
    static constexpr int PANEL_TICKS = 90;
};

TEST_F(ReferenceFrameTest, MainMenu) {
    screens->mainMenu.Init(*engine);
    Show(Tessaly::SCREEN_MAIN_MENU);
    Tick(3);
    ExpectFrame("main-menu");
}

// An idle menu is not drawn again: what the window shows stays until an event comes, such as
// the window being uncovered.
TEST_F(ReferenceFrameTest, AnIdleMenuIsDrawnAgainOnlyWhenAnEventComes) {
    screens->mainMenu.Init(*engine);
    Show(Tessaly::SCREEN_MAIN_MENU);
    Tick(3);
    SDL_SetRenderDrawColor(display->renderer, 255, 0, 0, 255);
    SDL_RenderClear(display->renderer);
    SDL_RenderPresent(display->renderer);
    display->SetRenderColor(255, 255, 255);
    Tick(5);
    const Vireo::Color shown = PixelAt(512, 600);
    EXPECT_EQ(255, shown.r);
    EXPECT_EQ(0, shown.g);
    EXPECT_EQ(0, shown.b);

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(display->window);
    ASSERT_EQ(1, SDL_PushEvent(&exposed));
    Tick();
    ExpectFrame("main-menu");
}

TEST_F(ReferenceFrameTest, PlayInTheDarkWithTheLightBar) {
    StartInTheTestRoom();
    Tick(20);
    ExpectFrame("play-dark");
}

TEST_F(ReferenceFrameTest, LevelPassedPanel) {
    StartInTheTestRoom();
    Tick();
    // Onto the finish tile at (15, 14).
    screens->game.run.player.x = 15 * 48 + 8;
    screens->game.run.player.y = 14 * 48 + 8;
    Tick(PANEL_TICKS);
    ASSERT_TRUE(screens->game.IsPassed());
    ExpectFrame("level-passed");
}

TEST_F(ReferenceFrameTest, LevelFailedPanel) {
    StartInTheTestRoom();
    Tick();
    screens->game.run.light = 0.0f;
    Tick(PANEL_TICKS);
    ASSERT_TRUE(screens->game.IsOutOfLight());
    ExpectFrame("level-failed");
}

TEST_F(ReferenceFrameTest, PausePanelOverTheDimmedLevel) {
    StartInTheTestRoom();
    Tick(5);
    Press(SDLK_ESCAPE);
    Tick();
    ASSERT_TRUE(screens->game.paused);
    ExpectFrame("pause");
}

TEST_F(ReferenceFrameTest, LevelSelectWithTwoLevelsFinishedAndAnOwnMap) {
    screens->game.progress.RecordPass(1, 812.5f, 1480);
    screens->game.progress.RecordPass(2, 40.0f, 2210);
    std::filesystem::create_directories(MapDirectory());
    TestSupport::WriteFile(MapDirectory() + "my first maze.sav", "");
    Show(Tessaly::SCREEN_LEVEL_SELECT);
    Tick(2);
    ExpectFrame("level-select");
}

TEST_F(ReferenceFrameTest, EditorWithTheConfigureDialog) {
    Show(Tessaly::SCREEN_EDITOR);
    Click(screens->editor.configureButton.position);
    Tick(2);
    ASSERT_TRUE(screens->editor.IsShown(Tessaly::EditorDialog::CONFIGURE));
    ExpectFrame("editor-configure");
}

TEST_F(ReferenceFrameTest, EditorWithTheNewMapDialog) {
    Show(Tessaly::SCREEN_EDITOR);
    Click(screens->editor.newButton.position);
    Tick(2);
    ASSERT_TRUE(screens->editor.IsShown(Tessaly::EditorDialog::NEW_MAP));
    ExpectFrame("editor-new-map");
}

// The kept run of level 1, paused 60 ticks in: the level as play draws it, under "Replay"
// and the tick.
TEST_F(ReferenceFrameTest, ReplayOfAKeptRunPaused) {
    KeepTheSolversRunOfLevelOne();
    if (HasFatalFailure()) {
        return;
    }
    screens->replay.Open(1, MapDirectory());
    Show(Tessaly::SCREEN_REPLAY);
    Tick(59);
    Press(SDLK_SPACE);
    ASSERT_TRUE(screens->replay.paused);
    Tick(2);
    ExpectFrame("replay-paused");
}

// The dots of a way shown, from the player along the route.
TEST_F(ReferenceFrameTest, TheDotsOfAWayShown) {
    StartInTheTestRoom();
    Tick(5);
    Press(SDLK_ESCAPE);
    for (int down = 0; down < 4; ++down) {
        Press(SDLK_DOWN);
    }
    ASSERT_TRUE(screens->game.pausePanel.showWayButton.focused);
    // The search ends before the next tick, however busy the machine: the way is taken up in
    // that tick, and the light drained by the same ticks in every run.
    Key(true, SDLK_RETURN);
    Tick();
    screens->game.hint.WaitForSearch();
    Key(false, SDLK_RETURN);
    Tick();
    ASSERT_TRUE(screens->game.hint.Showing()) << screens->game.pausePanel.note;
    Tick(2);
    ExpectFrame("way-dots");
}

}  // namespace
