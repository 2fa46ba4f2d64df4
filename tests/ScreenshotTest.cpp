/*
 * Checks how screenshots are named, saved and triggered, by drawing with a real renderer and
 * looking at the files that appear. The first fixture gives each test its own working directory;
 * the second adds an engine and a screen manager, so that a test can push SDL events and run
 * single ticks. The base SetUp has to come first because it makes the display that the engine is
 * given, and teardown goes the other way round.
 */
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "Tessaly/Application.h"
#include "Tessaly/ScreenManager.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "tests/LogCapture.h"
#include "tests/SdlTestSession.h"
#include "tests/TestSupport.h"
#include "tests/support/SdlEvents.h"

namespace {

using testing::StartsWith;

// Screenshots land in "screenshots/" of the working directory: each test gets its own.
class ScreenshotTest : public TestSupport::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        std::filesystem::create_directory(directory.File("screenshots"));
    }
    // Shot(2) is "screenshots/screenshot-", the engine's date string, then "-2.png". The path is
    // relative, so it depends on inDirectory.
    std::string Shot(int n) const {
        return "screenshots/screenshot-" + Vireo::GetDateString() + "-" + std::to_string(n) +
               ".png";
    }

    TestSupport::TemporaryDirectory directory;
    // Declared after directory because it needs that path when constructed; it is also destroyed
    // first, before the folder's owner.
    TestSupport::WorkingDirectory inDirectory{directory.Path()};
};

TEST_F(ScreenshotTest, NumbersFillTheFirstGapOfTheDay) {
    TestSupport::WriteFile(Shot(1), "x");
    TestSupport::WriteFile(Shot(2), "x");
    EXPECT_EQ(Shot(3), Vireo::MakeScreenshotFileName());
    // With 1 and 2 taken the next name was 3. Now only 2 is left and 1 is expected, so the number
    // is not simply the highest plus one.
    std::filesystem::remove(Shot(1));
    EXPECT_EQ(Shot(1), Vireo::MakeScreenshotFileName());
}

TEST_F(ScreenshotTest, SavesTheLastPresentedFrameAtWindowSize) {
    display->SetRenderColor(0, 122, 204);
    display->Clear();
    SDL_RenderPresent(display->renderer);
    TestSupport::LogCapture log;
    Vireo::CreateScreenshot2D(*display);
    const auto lines = log.Messages();
    EXPECT_EQ(std::vector<std::string>{"Created Screenshot: " + Shot(1) + "!"}, lines);
    SDL_Surface* saved = IMG_Load(Shot(1).c_str());
    ASSERT_NE(nullptr, saved) << SDL_GetError();
    EXPECT_EQ(1024, saved->w);
    EXPECT_EQ(768, saved->h);
    Uint8 r, g, b;
    // A loaded PNG may have another pixel layout; converting to 32 bits makes the Uint32 indexing
    // below valid.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_ARGB8888, 0);
    // The centre pixel: row 384 times 1024 pixels plus column 512 is index 393728.
    const Uint32 pixel = static_cast<const Uint32*>(rgb->pixels)[768 / 2 * rgb->w + 512];
    SDL_GetRGB(pixel, rgb->format, &r, &g, &b);
    EXPECT_EQ(Vireo::Color(0, 122, 204), Vireo::Color(r, g, b));
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(saved);
}

TEST_F(ScreenshotTest, MissingFolderLogsTheSaveErrorAndNothingElse) {
    std::filesystem::remove(directory.File("screenshots"));
    TestSupport::LogCapture log;
    Vireo::CreateScreenshot2D(*display);
    const auto lines = log.Messages();
    ASSERT_EQ(1u, lines.size());
    EXPECT_THAT(lines[0], StartsWith("[ERROR] Screenshot couldn't be saved! Error: "));
    EXPECT_NE(std::string::npos, lines[0].find(" CreateScreenshot2D() Vireo/Display.cpp line "));
    // The empty listing shows that a failed save neither makes the folder again nor leaves a stray
    // file.
    EXPECT_EQ(std::vector<std::string>{}, TestSupport::ListDirectory(directory.Path()));
}

// The main loop's tick, driven with real events.
class TickTest : public ScreenshotTest {
protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        engine = std::make_unique<Vireo::Engine>(display.get());
        screens = std::make_unique<Tessaly::ScreenManager>();
        // What the screen manager's Init binds: F2 is the screenshot action's key.
        screens->settings.controls.ApplyTo(engine->actions);
    }
    // The engine was given a raw pointer to the display, so it goes before the base class destroys
    // the display.
    void TearDown() override {
        screens.reset();
        engine.reset();
        ScreenshotTest::TearDown();
    }
    static void Key(bool down, SDL_Keycode key, bool repeat = false) {
        ASSERT_TRUE(TestSupport::PushKey(down, key, KMOD_NONE, repeat)) << SDL_GetError();
    }
    static void Quit() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        ASSERT_TRUE(TestSupport::PushEvent(event)) << SDL_GetError();
    }
    bool Tick() { return Tessaly::RunTick(*display, *engine, *screens); }
    size_t Screenshots() { return TestSupport::ListDirectory("screenshots").size(); }

    std::unique_ptr<Vireo::Engine> engine;
    std::unique_ptr<Tessaly::ScreenManager> screens;
    TestSupport::LogCapture log;
};

TEST_F(TickTest, HoldingF2TakesOneScreenshotAndEachNewPressAnother) {
    Key(true, SDLK_F2);
    EXPECT_TRUE(Tick());
    EXPECT_EQ(1u, Screenshots());
    Key(true, SDLK_F2, true);
    Tick();
    Tick();
    EXPECT_EQ(1u, Screenshots());
    // Release and press are both queued before one tick, and still count as a new press.
    Key(false, SDLK_F2);
    Key(true, SDLK_F2);
    Tick();
    Key(false, SDLK_F2);
    Key(true, SDLK_F2);
    Tick();
    EXPECT_EQ(3u, Screenshots()) << log;
}

TEST_F(TickTest, AQuitStillFinishesTheTickWithTheEventsAfterIt) {
    // The quit is queued ahead of the key, so the key state and the screenshot below prove that
    // the tick went on past it.
    Quit();
    Key(true, SDLK_F2);
    EXPECT_FALSE(Tick());
    EXPECT_TRUE(engine->keyboard.IsKeyPressed(SDLK_F2));
    EXPECT_EQ(1u, Screenshots());
}

TEST_F(TickTest, CameraTakesTheWindowSizeBeforeTheScreensUpdate) {
    SDL_SetWindowSize(display->window, 1280, 720);
    Tick();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(display->window, &width, &height);
    EXPECT_EQ(Vireo::Rect(0, 0, width, height), display->camera);
    EXPECT_EQ(width, display->windowWidth);
    EXPECT_EQ(height, display->windowHeight);
    // Shows that the resize took effect; otherwise the checks above could pass at the old size.
    EXPECT_EQ(1280, width);
}

}  // namespace
