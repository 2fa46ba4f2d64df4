/*
 * Drives the options screen with simulated pointer and key input and checks its size list, button
 * texts, the real SDL window and the stored settings. A test describes a monitor by filling modes,
 * then calls Enter, which shows the screen and so makes it build its list from that vector through
 * the two hooks set in SetUp. Presses change only the pending choice; the Apply button carries it
 * over to the window and the settings file, while Back drops it. The expectations rely on a window
 * that starts at 1024 x 768, windowed.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "Tessaly/Menus/OptionScreen.h"
#include "Tessaly/UI/ScreenId.h"
#include "tests/GameSession.h"

namespace {

using Resolution = Tessaly::OptionScreen::Resolution;
using TestSupport::GameTest;

// Two entries may differ in refreshRate alone, which is how a test offers the same size twice.
struct Mode {
    int width;
    int height;
    int refreshRate;
};

// The option screen on top, reading the modes of a monitor the test describes, largest first
// as SDL lists them.
class OptionScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A fatal failure inside the base SetUp returns from that function only, so without this
        // check the lines below would reach through screens even when it was not set up.
        if (HasFatalFailure()) {
            return;
        }
        // The hooks capture the fixture and read modes at the time of the call, so a test can fill
        // or change the vector after SetUp. They ignore the display index: each display has the
        // same modes.
        Options().displayModes.modeCount = [this](int) { return static_cast<int>(modes.size()); };
        Options().displayModes.mode = [this](int, int index, SDL_DisplayMode* mode) {
            mode->w = modes[static_cast<size_t>(index)].width;
            mode->h = modes[static_cast<size_t>(index)].height;
            mode->refresh_rate = modes[static_cast<size_t>(index)].refreshRate;
            // Zero is SDL's result for success.
            return 0;
        };
    }

    Tessaly::OptionScreen& Options() { return screens->options; }

    void Enter() {
        // Cleared before the screen is shown, so that lines counted later come from this entry and
        // the updates after it.
        log.Clear();
        Show(Tessaly::SCREEN_OPTIONS);
    }

    // A press and a release pushed in one tick.
    void Tap(const Vireo::Rect& box) {
        // Both button events wait in the queue for the single Tick, so the button is already up
        // again when that tick ends. Code that looked only at the final button state would miss
        // the press.
        PointerTo(box);
        Button(true);
        Button(false);
        Tick();
    }

    std::vector<Mode> modes;
};

TEST_F(OptionScreenTest, ListsEachSizeOnceSmallestFirstAndLogsThem) {
    // Three modes, two sizes: 1920 x 1080 comes at 60 and at 59 Hz and must be merged. The list is
    // also turned round, since the modes arrive largest first.
    modes = {{1920, 1080, 60}, {1920, 1080, 59}, {1280, 720, 60}};
    Enter();
    ASSERT_EQ(2u, Options().resolutions.size());
    EXPECT_EQ(1280.0f, Options().resolutions[0].width);
    EXPECT_EQ(720.0f, Options().resolutions[0].height);
    EXPECT_EQ(1920.0f, Options().resolutions[1].width);
    EXPECT_EQ(1080.0f, Options().resolutions[1].height);
    const std::vector<std::string> lines = log.Messages();
    const auto heading = std::find(lines.begin(), lines.end(), "Available resolutions:");
    ASSERT_NE(lines.end(), heading) << log;
    // The heading and two sizes need three lines; with fewer, heading[2] would read past the end.
    ASSERT_GE(lines.end() - heading, 3);
    EXPECT_EQ("1280 720", heading[1]);
    EXPECT_EQ("1920 1080", heading[2]);
    // Computed once: later updates keep the list.
    log.Clear();
    Tick(3);
    EXPECT_FALSE(Logged("Available resolutions:"));
}

TEST_F(OptionScreenTest, FindsTheWindowsPresentSizeInTheList) {
    // With 800 x 600 dropped and the rest sorted upwards, the window's own 1024 x 768 lands at
    // index 0.
    modes = {{1920, 1080, 60}, {1024, 768, 60}, {800, 600, 60}};
    Enter();
    EXPECT_EQ(2u, Options().resolutions.size()) << "800 x 600 is smaller than the screens fit";
    EXPECT_EQ(0, Options().currentResolution);
    EXPECT_EQ(0, Options().selectedResolution);
    EXPECT_EQ(u"1024x768", Options().resolutionButton.GetText());
    EXPECT_EQ(u"Windowed", Options().fullscreenButton.GetText());
}

TEST_F(OptionScreenTest, AMonitorWithOnlySmallSizesOffersItsLargest) {
    // Neither size is big enough, so the usual filter would leave nothing; the larger of the two
    // is kept instead.
    modes = {{800, 600, 60}, {640, 480, 60}};
    Enter();
    ASSERT_EQ(1u, Options().resolutions.size());
    EXPECT_EQ(800, static_cast<int>(Options().resolutions.front().width));
    EXPECT_EQ(1, CountLines("Available resolutions:")) << "read once, not on every tick";
}

TEST_F(OptionScreenTest, TheSizeButtonCyclesThroughTheListAndWraps) {
    modes = {{1920, 1080, 60}, {1280, 1024, 60}, {1024, 768, 60}};
    Enter();
    // The sorted list is 1024x768, 1280x1024, 1920x1080. Starting at the last index makes the
    // first press the one that wraps, so three presses go 2, 0, 1, 2.
    Options().selectedResolution = 2;
    Tick();
    std::vector<std::u16string> shown;
    for (int press = 0; press < 3; ++press) {
        Click(Options().resolutionButton.box);
        shown.push_back(Options().resolutionButton.GetText());
    }
    EXPECT_EQ((std::vector<std::u16string>{u"1024x768", u"1280x1024", u"1920x1080"}), shown);
}

TEST_F(OptionScreenTest, OnePressTogglesFullscreenOnceHoweverLongItIsHeld) {
    modes = {{1024, 768, 60}};
    Enter();
    PointerTo(Options().fullscreenButton.box);
    Button(true);
    // Thirty ticks with the button down count as one press. Toggling on every one of these ticks
    // would end where it began, since thirty is even.
    Tick(30);
    Button(false);
    Tick();
    EXPECT_TRUE(Options().fullscreen);
    EXPECT_EQ(u"Fullscreen", Options().fullscreenButton.GetText());
    Tap(Options().fullscreenButton.box);
    EXPECT_FALSE(Options().fullscreen) << "a tap is a press too";
}

TEST_F(OptionScreenTest, ApplySetsTheChosenSizeAndTheGameDrawsAtIt) {
    modes = {{1280, 960, 60}, {1024, 768, 60}};
    Enter();
    // The window's size is index 0 of the sorted list, so one press chooses index 1, 1280 x 960.
    Click(Options().resolutionButton.box);
    ASSERT_EQ(u"1280x960", Options().resolutionButton.GetText());
    log.Clear();
    Click(Options().applyButton.box);
    int width = 0;
    int height = 0;
    // The size is asked of SDL, not of the screen's fields, to show that the window itself
    // changed.
    SDL_GetWindowSize(display->window, &width, &height);
    EXPECT_EQ(1280, width);
    EXPECT_EQ(960, height);
    EXPECT_EQ(1, Options().currentResolution);
    // The play screen makes its map texture again at the new size.
    Show(Tessaly::SCREEN_GAME);
    Tick();
    EXPECT_TRUE(Logged("Creating new Map Texture! W: 1280 H: 960")) << log;
    EXPECT_EQ(1280, screens->game.mapView.mapTextureWidth);
    EXPECT_EQ(960, display->camera.h);
}

TEST_F(OptionScreenTest, BackDropsAnUnappliedSizeAndFadesToTheMenu) {
    modes = {{1920, 1080, 60}, {1024, 768, 60}};
    Enter();
    Click(Options().resolutionButton.box);
    EXPECT_EQ(u"1920x1080", Options().resolutionButton.GetText());
    Tap(Options().backButton.box);
    EXPECT_TRUE(screens->fade.active) << "a tap on Back counts";
    // Back sets the target and resets the selection at once, but the options screen stays on top
    // until the fade has done its part.
    EXPECT_EQ(Tessaly::SCREEN_MAIN_MENU, Options().target);
    EXPECT_EQ(Options().currentResolution, Options().selectedResolution);
    int ticks = 0;
    // The limit of 400 ticks turns a fade that never ends into a failed expectation below instead
    // of an endless loop.
    while (engine->screens.back() == Tessaly::SCREEN_OPTIONS && ticks < 400) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(Tessaly::SCREEN_MAIN_MENU, engine->screens.back());
    EXPECT_EQ(Tessaly::SCREEN_OPTIONS, Options().target);
    int width = 0;
    SDL_GetWindowSize(display->window, &width, nullptr);
    EXPECT_EQ(1024, width) << "nothing was applied";
    Show(Tessaly::SCREEN_OPTIONS);
    EXPECT_EQ(u"1024x768", Options().resolutionButton.GetText());
}

TEST_F(OptionScreenTest, WithoutModesTheListStaysEmptyAndIsAskedForAgain) {
    struct Case {
        const char* name;
        bool noDisplay;
        const char* error;
    };
    // Both cases run with an empty modes vector; the first also fails one step earlier, at the
    // search for the display.
    for (const Case& c : {Case{"no display", true, "[ERROR] Couldn't get Display Index! Error: "},
                          Case{"no modes", false, "[ERROR] No Display Mode detected! "}}) {
        SCOPED_TRACE(c.name);
        modes.clear();
        if (c.noDisplay) {
            Options().displayModes.displayIndexOf = [](SDL_Window*) { return -1; };
        }
        Enter();
        Tick(2);
        // One update in Enter and two in Tick(2) make three attempts.
        EXPECT_EQ(3, CountLines("Available resolutions:")) << "tried at every update";
        EXPECT_THAT(log.Messages(), testing::Contains(testing::StartsWith(c.error)));
        EXPECT_TRUE(Options().resolutions.empty());
        EXPECT_EQ(Vireo::Utf8ToWide(Tessaly::OptionScreen::NO_SIZES),
                  Options().resolutionButton.GetText());
        // With no entries there is nothing to step to or wrap around, so the index has to stay at
        // 0.
        Click(Options().resolutionButton.box);
        EXPECT_EQ(0, Options().selectedResolution);
        // Apply still switches the mode and leaves the size alone.
        Click(Options().applyButton.box);
        int width = 0;
        SDL_GetWindowSize(display->window, &width, nullptr);
        EXPECT_EQ(1024, width);
        // The real lookup goes back in, so the second case fails for want of modes and the check
        // after the loop can succeed.
        Options().displayModes.displayIndexOf = SDL_GetWindowDisplayIndex;
    }
    modes = {{1024, 768, 60}};
    Tick();
    EXPECT_EQ(1u, Options().resolutions.size()) << "found once the monitor answers";
}

TEST_F(OptionScreenTest, ApplyStoresTheChoiceAndKeepsWhatElseTheFileHolds) {
    // Writing a file does not create its folders.
    std::filesystem::create_directories(std::filesystem::path(SettingsFile()).parent_path());
    TestSupport::WriteFile(SettingsFile(), "[audio]\nmusic = 80\n[display]\nwidth = 1024\n");
    screens->settings.LoadFrom(SettingsFile());
    modes = {{1280, 960, 60}, {1024, 768, 60}};
    Enter();
    Click(Options().fullscreenButton.box);
    Click(Options().resolutionButton.box);
    EXPECT_EQ("[audio]\nmusic = 80\n[display]\nwidth = 1024\n",
              TestSupport::ReadFile(SettingsFile()))
        << "nothing is stored before Apply";
    Click(Options().applyButton.box);
    // Keys already in the file keep their place, with width changed from 1024 to 1280. Missing
    // ones are added at the end of their section: sounds under audio, the others under display.
    EXPECT_EQ(
        "[audio]\nmusic = 80\nsounds = 70\n[display]\nwidth = 1280\nfullscreen = true\n"
        "height = 960\nlanguage = system\n",
        TestSupport::ReadFile(SettingsFile()));
}

TEST_F(OptionScreenTest, ApplyInAWindowCentresItOnItsDisplay) {
    modes = {{1280, 960, 60}, {1024, 768, 60}};
    Enter();
    // Moved into the corner first, so the centred position can only come from Apply.
    SDL_SetWindowPosition(display->window, 0, 0);
    Click(Options().resolutionButton.box);
    Click(Options().applyButton.box);
    SDL_Rect bounds;
    ASSERT_EQ(0, SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(display->window), &bounds));
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(display->window, &x, &y);
    // On a 1920 x 1080 display whose corner is at 0, 0 this gives x = (1920 - 1280) / 2 = 320 and
    // y = 60. Adding the corner keeps it right on a second monitor.
    EXPECT_EQ(bounds.x + (bounds.w - 1280) / 2, x);
    EXPECT_EQ(bounds.y + (bounds.h - 960) / 2, y);
}

TEST_F(OptionScreenTest, AltEnterTogglesFullscreenOnAnyScreenAndStoresIt) {
    // The editor is included to show that the shortcut does not depend on the options screen being
    // on top.
    for (const std::int32_t screen : {Tessaly::SCREEN_OPTIONS, Tessaly::SCREEN_EDITOR}) {
        SCOPED_TRACE(screen);
        Show(screen);
        for (const bool expected : {true, false}) {
            Key(true, SDLK_LALT);
            Press(SDLK_RETURN);
            Key(false, SDLK_LALT);
            Tick();
            // SDL's desktop fullscreen flag contains this bit too, so either kind of fullscreen
            // counts.
            EXPECT_EQ(expected, (SDL_GetWindowFlags(display->window) & SDL_WINDOW_FULLSCREEN) != 0);
            EXPECT_EQ(expected, screens->settings.fullscreen);
            EXPECT_EQ(expected, Options().fullscreen) << "the option screen shows the mode";
            const std::string stored = TestSupport::ReadFile(SettingsFile());
            EXPECT_NE(std::string::npos,
                      stored.find(expected ? "fullscreen = true" : "fullscreen = false"))
                << stored;
        }
    }
    Press(SDLK_RETURN);
    EXPECT_FALSE(screens->settings.fullscreen) << "Enter alone is no toggle";
}

TEST_F(OptionScreenTest, DrawsItsButtonsAndLabels) {
    modes = {{1024, 768, 60}};
    Enter();
    display->Clear();
    screens->Draw(*engine);
    // The buttons' default fill, and black label text somewhere left of the first button.
    EXPECT_EQ(Vireo::Color(238, 238, 242, 255),
              PixelAt(Options().applyButton.box.x + 3, Options().applyButton.box.y + 3));
    bool labelInk = false;
    for (int x = 412; x < 502 && !labelInk; ++x) {
        for (int y = 55; y < 70 && !labelInk; ++y) {
            const Vireo::Color pixel = PixelAt(x, y);
            // A threshold instead of exact black also accepts text pixels blended with the
            // background.
            labelInk = pixel.r < 100 && pixel.g < 100 && pixel.b < 100;
        }
    }
    EXPECT_TRUE(labelInk);
}

}  // namespace
